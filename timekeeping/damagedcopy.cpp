#include "timekeeping/damagedcopy.h"

#include "shared/wholefile.h"

#include <QFileInfo>

namespace timekeeping {

QString keepDamagedCopy(const QString &path)
{
    const shared::Result<QByteArray> asItWas = shared::readWholeFile(path);
    if (!asItWas)
        return {};
    for (int n = 1;; ++n) {
        QString copy = path + QStringLiteral(".damaged");
        if (n > 1)
            copy += u'.' + QString::number(n);
        if (!QFileInfo::exists(copy))
            return shared::saveWholeFile(copy, *asItWas) ? copy : QString();
        const shared::Result<QByteArray> kept = shared::readWholeFile(copy, asItWas->size() + 1);
        if (kept && *kept == *asItWas)
            return copy;
    }
}

} // namespace timekeeping
