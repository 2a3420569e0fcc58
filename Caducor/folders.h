#pragma once

#include "platform/specialfolders.h"

#include <QString>

namespace caducor {

// The settings folder and its fallbacks: each takes the next one when its own folder is not
// available.
QString WinDir(const platform::SpecialFolders &folders);
QString TmpDir(const platform::SpecialFolders &folders);
QString SisDir(const platform::SpecialFolders &folders);

// The folder of this account's settings file and work-hours log label + ".RGT": the account's own
// folder in the shared settings folder, so that every account of a station PC records its hours
// and no account's settings rule another's (in the shared folder itself each account could only
// read what another had made); without one, the folders that the settings folder falls back to.
// A log that this account kept in the shared folder itself is moved into its own folder first, so
// that its days stay listed.
QString accountFolder(const platform::SpecialFolders &folders, const QString &label);

} // namespace caducor
