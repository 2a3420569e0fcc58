#pragma once

#include "platform/specialfolders.h"

namespace platform {

// The all-users folder is /var/lib/kronel, used only while it is a folder this user may write
// (an administrator makes it once for every account, mode 1777); the account's folder is the
// one in it named after the login name (the user id where there is none), made when missing
// and used only while this account owns it; the user's folder is "kronel" in the XDG data
// folder (~/.local/share), made when missing; the last resort is the home folder. The
// constructor takes other folders and another account name (none: no account's folder) for
// tests.
//
// Test override: a test that runs a real program sets KRONEL_ALL_USERS_DATA to a folder of its
// own, which then stands in for /var/lib/kronel (empty: no all-users folder), so that the program
// never writes to the PC's shared folder. Nothing else sets it.
class XdgSpecialFolders : public SpecialFolders
{
public:
    XdgSpecialFolders();
    XdgSpecialFolders(const QString &allUsersData,
                      const QString &userData,
                      const QString &systemFolder,
                      QString account = {});

    QString allUsersData() const override;
    QString accountData() const override;
    QString userData() const override;
    QString systemFolder() const override;

private:
    QString m_allUsersData;
    QString m_userData;
    QString m_systemFolder;
    QString m_account;
};

} // namespace platform
