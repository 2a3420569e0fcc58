#pragma once

#include <QString>

namespace timekeeping {

// How many copies of one file's damage are kept: enough to compare a few starts, never a folder
// that fills with them.
inline constexpr int kDamagedCopies = 5;

// Keeps the file at `path` as it stands, before the saves write over the records that a load could
// not read: its first `limit` bytes, all that its format holds and a load reads, beside it as
// "<name>.damaged", or as "<name>.damaged.2" up to "<name>.damaged.5" when copies of earlier damage
// hold the lower numbers, so that the numbers go from the oldest copy to the newest. A copy that
// already holds these very bytes serves again. With every number taken, the oldest copy goes and
// the others move down a number. A name that something other than a copy holds (a folder, a link)
// is passed over, and the next number takes its turn. The copy's path; empty when none could be
// kept (the file cannot be read, or the copy cannot be written).
QString keepDamagedCopy(const QString &path, qint64 limit);

// How a log line tells where the file as it was went: the copy's name, or that none was kept.
QString damagedCopyNote(const QString &copy);

} // namespace timekeeping
