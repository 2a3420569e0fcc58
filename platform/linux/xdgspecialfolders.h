#pragma once

#include "platform/specialfolders.h"

namespace platform {

// The all-users folder is /var/lib/kronel, used only while it is a folder this user may write
// (an administrator makes it once); the user's folder is "kronel" in the XDG data folder
// (~/.local/share), made when missing; the last resort is the home folder. The constructor
// takes other folders for tests.
//
// Test override: a test that runs a real program sets KRONEL_ALL_USERS_DATA to a folder of its
// own, which then stands in for /var/lib/kronel (empty: no all-users folder), so that the program
// never writes to the PC's shared folder. Nothing else sets it.
class XdgSpecialFolders : public SpecialFolders
{
public:
    XdgSpecialFolders();
    XdgSpecialFolders(QString allUsersData, QString userData, QString systemFolder);

    QString allUsersData() const override;
    QString userData() const override;
    QString systemFolder() const override;

private:
    QString m_allUsersData;
    QString m_userData;
    QString m_systemFolder;
};

} // namespace platform
