#include "platform/linux/desktoplauncher.h"

#include "platform/linux/logging.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {

DesktopLauncher::DesktopLauncher()
    : m_opener(QStandardPaths::findExecutable(QStringLiteral("xdg-open")))
{
}

namespace {

// Why the system would not start `program`, as far as the file tells.
QString whyNotStarted(const QString &program)
{
    const QFileInfo file(program);
    if (!file.exists())
        return QStringLiteral("No such program");
    if (!file.isFile() || !file.isExecutable())
        return QStringLiteral("Not a program that can run");
    return QStringLiteral("The system refused to start it");
}

bool startDetached(const QString &program, const QStringList &arguments)
{
    if (QProcess::startDetached(program, arguments))
        return true;
    noteRefusal(QStringLiteral("start \"%1\"").arg(program), whyNotStarted(program));
    return false;
}

} // namespace

bool DesktopLauncher::start(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    return startDetached(program, arguments);
}

bool DesktopLauncher::open(const QString &target)
{
    if (target.isEmpty())
        return false;
    if (m_opener.isEmpty()) {
        noteRefusal(QStringLiteral("open \"%1\"").arg(target),
                    QStringLiteral("xdg-open is not installed"));
        return false;
    }
    // Web addresses go as they are; a path is made absolute so that a name beginning with "-"
    // can never be taken for one of xdg-open's options.
    static const QRegularExpression webAddress(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QString argument
        = webAddress.match(target).hasMatch() ? target : QFileInfo(target).absoluteFilePath();
    return startDetached(m_opener, { argument });
}

} // namespace platform
