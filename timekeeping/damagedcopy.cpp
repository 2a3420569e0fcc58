#include "timekeeping/damagedcopy.h"

#include "timekeeping/logging.h"

#include "shared/logging.h"
#include "shared/wholefile.h"

#include "platform/plainfile.h"

#include <QList>

namespace timekeeping {

namespace {

// How far past the copies' own numbers a copy's name is looked for when names of theirs are
// taken by what no copy is: a folder of such entries never makes a start look through it all.
constexpr int kNamesLooked = 20 * kDamagedCopies;

QString copyName(const QString &path, int n)
{
    QString copy = path + QStringLiteral(".damaged");
    if (n > 1)
        copy += u'.' + QString::number(n);
    return copy;
}

// The numbers whose names a copy may hold, lowest first: those free, or held by a plain file,
// as every copy is. A name that something else holds (a folder, a link, a pipe) is none of the
// console's copies, and is passed over, never written through nor removed.
QList<int> copyNumbers(const QString &path)
{
    QList<int> numbers;
    for (int n = 1; n <= kNamesLooked && numbers.size() < kDamagedCopies; ++n) {
        const platform::FileEntry entry = platform::fileEntry(copyName(path, n));
        if (entry == platform::FileEntry::Missing || entry == platform::FileEntry::File)
            numbers.append(n);
    }
    return numbers;
}

} // namespace

QString keepDamagedCopy(const QString &path, qint64 limit)
{
    const shared::Result<QByteArray> asItWas = shared::readWholeFile(path, limit);
    if (!asItWas)
        return {};
    const QList<int> numbers = copyNumbers(path);
    if (numbers.isEmpty()) {
        shared::noteFileFailure("copy",
                                path,
                                QStringLiteral("Every name for a copy is taken by something else"),
                                lcTimekeeping);
        return {};
    }
    // Places in `numbers` that hold a copy.
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QString copy = copyName(path, numbers.at(i));
        if (shared::isMissing(copy))
            continue;
        const shared::Result<QByteArray> bytes = shared::readWholeFile(copy, asItWas->size() + 1);
        if (bytes && *bytes == *asItWas)
            return copy;
        kept.append(i);
    }
    qsizetype next = kept.isEmpty() ? 0 : kept.last() + 1;
    if (next >= numbers.size()) {
        // The oldest goes; the rest close up behind it, so the newest copy has the highest number.
        const QString oldest = copyName(path, numbers.at(kept.takeFirst()));
        if (const QString refused = platform::removeFile(oldest); !refused.isEmpty()) {
            shared::noteFileFailure("remove", oldest, refused, lcTimekeeping);
            return {};
        }
        next = 0;
        for (const qsizetype i : std::as_const(kept)) {
            const QString from = copyName(path, numbers.at(i));
            if (i != next) {
                const QString refused
                    = platform::renameFile(from, copyName(path, numbers.at(next)));
                if (!refused.isEmpty()) {
                    shared::noteFileFailure("rename", from, refused, lcTimekeeping);
                    return {};
                }
            }
            ++next;
        }
    }
    const QString copy = copyName(path, numbers.at(next));
    return shared::saveWholeFile(copy, *asItWas) ? copy : QString();
}

QString damagedCopyNote(const QString &copy)
{
    return copy.isEmpty() ? QStringLiteral("no copy of the file as it was could be kept")
                          : QStringLiteral("the file as it was is kept in \"%1\"").arg(copy);
}

} // namespace timekeeping
