#include "platform/linux/xdgspecialfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

#include <utility>
#include <vector>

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

QString accountName()
{
    const uid_t uid = geteuid();
    passwd entry {};
    passwd *found = nullptr;
    std::vector<char> buffer(4096);
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
        && found->pw_name != nullptr && found->pw_name[0] != '\0') {
        QString name = QFile::decodeName(found->pw_name);
        if (!name.contains(u'/') && name != u"." && name != u"..")
            return name;
    }
    return QString::number(uid);
}

} // namespace

XdgSpecialFolders::XdgSpecialFolders()
    : XdgSpecialFolders(allUsersDataFolder(), userDataFolder(), QDir::homePath(), accountName())
{
}

// Only tests pass the folders, each named at the call.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
XdgSpecialFolders::XdgSpecialFolders(const QString &allUsersData,
                                     const QString &userData,
                                     const QString &systemFolder,
                                     QString account)
    // NOLINTEND(bugprone-easily-swappable-parameters)
    : m_allUsersData(cleanFolder(allUsersData))
    , m_userData(cleanFolder(userData))
    , m_systemFolder(cleanFolder(systemFolder))
    , m_account(std::move(account))
{
}

QString XdgSpecialFolders::allUsersData() const
{
    return writableFolder(m_allUsersData);
}

QString XdgSpecialFolders::accountData() const
{
    const QString shared = allUsersData();
    if (shared.isEmpty() || m_account.isEmpty())
        return {};
    QString folder = shared + u'/' + m_account;
    QDir().mkdir(folder);
    // Any account may make a folder of any name in the shared folder: one made by another, or a
    // link, would let that account read and replace this one's files. One that is this
    // account's own no other can take away: the shared folder is sticky.
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != geteuid() || !info.isWritable())
        return {};
    return folder;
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
