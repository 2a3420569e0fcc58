#pragma once

#include <QString>

namespace caducor {

// The station number of a label "EQ #nn": the number its text holds from the fifth character on
// ("EQ #01" gives 1); 0 when there is none.
int stationNumber(const QString &label);

// A file or folder name under folder, joined with "\" as the programs' own paths are written;
// shared::nativePath turns the result into this machine's path.
QString joinPath(const QString &folder, const QString &name);

} // namespace caducor
