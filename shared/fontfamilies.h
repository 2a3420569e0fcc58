#pragma once

#include <QString>
#include <QStringList>

namespace shared {

// A font family of the windows' and the receipts' design, followed by the metric-compatible
// families that Debian installs to stand in where the design's family is missing. Plain names, so
// that the models can hand them to a printer without linking a graphics library.
QStringList fontFamilies(const QString &family);

} // namespace shared
