#include "platform/linux/xdgspecialfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString cleanFolder(const QString &folder)
{
    return folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString writableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable() ? folder : QString();
}

QString userDataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/kronel");
}

QString allUsersDataFolder()
{
    static const char *const overrideName = "KRONEL_ALL_USERS_DATA";
    return qEnvironmentVariableIsSet(overrideName) ? qEnvironmentVariable(overrideName)
                                                   : QStringLiteral("/var/lib/kronel");
}

} // namespace

XdgSpecialFolders::XdgSpecialFolders()
    : XdgSpecialFolders(allUsersDataFolder(), userDataFolder(), QDir::homePath())
{
}

XdgSpecialFolders::XdgSpecialFolders(QString allUsersData, QString userData, QString systemFolder)
    : m_allUsersData(cleanFolder(allUsersData))
    , m_userData(cleanFolder(userData))
    , m_systemFolder(cleanFolder(systemFolder))
{
}

QString XdgSpecialFolders::allUsersData() const
{
    return writableFolder(m_allUsersData);
}

QString XdgSpecialFolders::userData() const
{
    if (!m_userData.isEmpty())
        QDir().mkpath(m_userData);
    return writableFolder(m_userData);
}

QString XdgSpecialFolders::systemFolder() const
{
    return m_systemFolder;
}

} // namespace platform
