#include "Caducor/folders.h"

namespace caducor {

QString WinDir(const platform::SpecialFolders &folders)
{
    return folders.systemFolder();
}

QString TmpDir(const platform::SpecialFolders &folders)
{
    const QString folder = folders.userData();
    return folder.isEmpty() ? WinDir(folders) : folder;
}

QString SisDir(const platform::SpecialFolders &folders)
{
    const QString folder = folders.allUsersData();
    return folder.isEmpty() ? TmpDir(folders) : folder;
}

} // namespace caducor
