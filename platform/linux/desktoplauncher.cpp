#include "platform/linux/desktoplauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {

DesktopLauncher::DesktopLauncher()
    : m_opener(QStandardPaths::findExecutable(QStringLiteral("xdg-open")))
{
}

bool DesktopLauncher::start(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

bool DesktopLauncher::open(const QString &target)
{
    if (target.isEmpty() || m_opener.isEmpty())
        return false;
    // Web addresses go as they are; a path is made absolute so that a name beginning with "-"
    // can never be taken for one of xdg-open's options.
    static const QRegularExpression webAddress(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QString argument
        = webAddress.match(target).hasMatch() ? target : QFileInfo(target).absoluteFilePath();
    return QProcess::startDetached(m_opener, { argument });
}

} // namespace platform
