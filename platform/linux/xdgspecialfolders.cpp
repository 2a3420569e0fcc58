#include "platform/linux/xdgspecialfolders.h"

#include "platform/linux/logging.h"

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
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QDir().mkdir(folder, ownerOnly);
    // Any account may make a folder of any name in the shared folder: one made by another, or a
    // link, would let that account read and replace this one's files. One that is this
    // account's own no other can take away: the shared folder is sticky.
    const QFileInfo info(folder);
    QString refusal;
    if (info.isSymLink())
        refusal = QStringLiteral("It is a link");
    else if (!info.isDir())
        refusal = QStringLiteral("It is not a folder");
    else if (info.ownerId() != geteuid())
        refusal = QStringLiteral("Another account owns it");
    else if (!info.isWritable())
        refusal = QStringLiteral("It cannot be written");
    if (!refusal.isEmpty()) {
        noteRefusal(QStringLiteral("use the account's folder \"%1\"").arg(folder), refusal);
        return {};
    }
    // Its settings and work hours are no other account's business, whatever mask the session
    // made it under, or an earlier run left it with.
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (info.permissions().testAnyFlags(others))
        QFile::setPermissions(folder, ownerOnly);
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
