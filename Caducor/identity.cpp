/*
 * Reads a station number out of its label and joins folder and file names with a backslash.
 */
#include "Caducor/identity.h"

#include "shared/values.h"

namespace caducor {

int stationNumber(const QString &label)
{
    return shared::toInt16(shared::readNumber(QStringView(label).mid(4))).value_or(0);
}

QString joinPath(const QString &folder, const QString &name)
{
    return folder + u'\\' + name;
}

} // namespace caducor
