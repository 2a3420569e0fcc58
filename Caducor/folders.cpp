/*
 * Works out the folders the client keeps its files in. SisDir falls back to TmpDir, and TmpDir to
 * WinDir, whenever the platform reports an empty folder. accountFolder also falls back to TmpDir
 * when there is no account folder; otherwise it first moves this account's log out of the shared
 * folder and then returns the account folder.
 */
#include "Caducor/folders.h"

#include "Caducor/identity.h"
#include "shared/paths.h"

#include <QFile>
#include <QFileInfo>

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

QString accountFolder(const platform::SpecialFolders &folders, const QString &label)
{
    QString account = folders.accountData();
    if (account.isEmpty())
        return TmpDir(folders);
    const QString shared = folders.allUsersData();
    const QString name = label + QStringLiteral(".RGT");
    // Skipped when there is no shared folder to move from, or when it is the account folder itself
    // and the move would target the old file.
    if (!shared.isEmpty() && account != shared) {
        const QFileInfo old(shared::nativePath(joinPath(shared, name)));
        const QString moved = shared::nativePath(joinPath(account, name));
        // Only the account that made the old log may take it; the sticky shared folder refuses
        // the others anyway.
        if (old.isFile() && !old.isSymLink() && !QFileInfo::exists(moved)
            && old.ownerId() == QFileInfo(account).ownerId())
            QFile::rename(old.filePath(), moved);
    }
    return account;
}

} // namespace caducor
