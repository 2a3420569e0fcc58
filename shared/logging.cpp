#include "logging.h"

#include <QMutex>
#include <QMutexLocker>

namespace shared {

Q_LOGGING_CATEGORY(lcShared, "kronel.shared")

namespace {

// The last failure noted, so that one which comes at every tick is noted only once.
struct LastNote
{
    QString path;
    QString text;
};

QMutex &lastNoteMutex()
{
    static QMutex mutex;
    return mutex;
}

LastNote &lastNote()
{
    static LastNote note;
    return note;
}

} // namespace

QString
noteFileFailure(const char *step, const QString &path, const QString &reason, LogCategory category)
{
    const QString text
        = QStringLiteral("Could not %1 \"%2\": %3").arg(QLatin1String(step), path, reason);
    {
        const QMutexLocker lock(&lastNoteMutex());
        if (lastNote().text == text)
            return reason;
        lastNote() = { path, text };
    }
    qCWarning(category).noquote() << text;
    return reason;
}

void noteFileStepDone(const QString &path)
{
    const QMutexLocker lock(&lastNoteMutex());
    if (lastNote().path == path)
        lastNote() = {};
}

} // namespace shared
