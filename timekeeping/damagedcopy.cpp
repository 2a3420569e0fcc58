#include "timekeeping/damagedcopy.h"

#include "timekeeping/logging.h"

#include "shared/logging.h"
#include "shared/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace timekeeping {

namespace {

QString copyName(const QString &path, int n)
{
    QString copy = path + QStringLiteral(".damaged");
    if (n > 1)
        copy += u'.' + QString::number(n);
    return copy;
}

} // namespace

QString keepDamagedCopy(const QString &path, qint64 limit)
{
    const shared::Result<QByteArray> asItWas = shared::readWholeFile(path, limit);
    if (!asItWas)
        return {};
    QList<int> kept;
    for (int n = 1; n <= kDamagedCopies; ++n) {
        const QString copy = copyName(path, n);
        if (!QFileInfo::exists(copy))
            continue;
        const shared::Result<QByteArray> bytes = shared::readWholeFile(copy, asItWas->size() + 1);
        if (bytes && *bytes == *asItWas)
            return copy;
        kept.append(n);
    }
    int next = kept.isEmpty() ? 1 : kept.last() + 1;
    if (next > kDamagedCopies) {
        // The oldest goes; the rest close up behind it, so the newest copy has the highest number.
        const QString oldest = copyName(path, kept.takeFirst());
        if (!QFile::remove(oldest)) {
            shared::noteFileFailure(
                "remove", oldest, QStringLiteral("It could not be removed"), lcTimekeeping);
            return {};
        }
        next = 1;
        for (const int n : std::as_const(kept)) {
            if (n != next && !QFile::rename(copyName(path, n), copyName(path, next))) {
                shared::noteFileFailure("rename",
                                        copyName(path, n),
                                        QStringLiteral("It could not be renamed"),
                                        lcTimekeeping);
                return {};
            }
            ++next;
        }
    }
    const QString copy = copyName(path, next);
    return shared::saveWholeFile(copy, *asItWas) ? copy : QString();
}

} // namespace timekeeping
