#pragma once

#include <QString>

namespace timekeeping {

// Keeps the file at `path` as it stands, before the saves write over the records that a load could
// not read: beside it as "<name>.damaged", or as "<name>.damaged.2", "<name>.damaged.3" and so on
// when copies of earlier damage hold the lower numbers, so that no copy ever replaces another. A
// copy that already holds these very bytes serves again. The copy's path; empty when none could be
// kept (the file cannot be read, or the copy cannot be written).
QString keepDamagedCopy(const QString &path);

} // namespace timekeeping
