#pragma once

#include "platform/specialfolders.h"

#include <QString>

namespace caducor {

// The settings folder and its fallbacks: each takes the next one when its own folder is not
// available.
QString WinDir(const platform::SpecialFolders &folders);
QString TmpDir(const platform::SpecialFolders &folders);
QString SisDir(const platform::SpecialFolders &folders);

// The folder of this account's work-hours log label + ".RGT": the account's own folder in the
// shared settings folder, so that every account of a station PC records its hours (in the
// shared folder itself each account could only read a log that another had made); without
// one, the folders that the settings folder falls back to. A log that this account kept in the
// shared folder itself is moved into its own folder first, so that its days stay listed.
QString workHoursFolder(const platform::SpecialFolders &folders, const QString &label);

} // namespace caducor
