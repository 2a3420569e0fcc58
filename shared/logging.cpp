#include "logging.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <atomic>
#include <utility>

namespace shared {

Q_LOGGING_CATEGORY(lcShared, "kronel.shared")

namespace {

thread_local LogCategory currentArea = nullptr;

// The failures noted and not cleared since, by step and file.
struct Noted
{
    QMutex mutex;
    QSet<QString> failures;
    // Whether any is held: a step done, which is nearly every step, looks no further.
    std::atomic<bool> any = false;
};

Noted &noted()
{
    static Noted n;
    return n;
}

// Failures on this many files and steps at once are not a few files gone wrong: the program
// forgets them and notes each once more, rather than hold an ever longer list.
constexpr qsizetype kMaxNoted = 1024;

// A step is its verb: a failure on record 3 and one on record 4 of a file are the same step.
QString failureKey(const char *step, const QString &path)
{
    const QLatin1StringView text(step);
    const qsizetype blank = text.indexOf(u' ');
    QString key = blank < 0 ? QString(text) : QString(text.first(blank));
    key += u'\n';
    key += path;
    return key;
}

} // namespace

QString
noteFileFailure(const char *step, const QString &path, const QString &reason, LogCategory category)
{
    {
        Noted &n = noted();
        const QMutexLocker lock(&n.mutex);
        const QString key = failureKey(step, path);
        if (n.failures.contains(key))
            return reason;
        if (n.failures.size() >= kMaxNoted)
            n.failures.clear();
        n.failures.insert(key);
        n.any = true;
    }
    const LogCategory area = category != nullptr ? category
        : currentArea != nullptr                 ? currentArea
                                                 : lcShared;
    qCWarning(area).noquote()
        << QStringLiteral("Could not %1 \"%2\": %3").arg(QLatin1String(step), path, reason);
    return reason;
}

void noteFileStepDone(const char *step, const QString &path)
{
    Noted &n = noted();
    if (!n.any.load(std::memory_order_relaxed))
        return;
    const QMutexLocker lock(&n.mutex);
    n.failures.remove(failureKey(step, path));
    n.any = !n.failures.isEmpty();
}

FileStepArea::FileStepArea(LogCategory category)
    : m_outer(std::exchange(currentArea, category))
{
}

FileStepArea::~FileStepArea()
{
    currentArea = m_outer;
}

} // namespace shared
