#pragma once

#include "platform/specialfolders.h"

#include <QString>

namespace caducor {

// The settings folder and its fallbacks: each takes the next one when its own folder is not
// available.
QString WinDir(const platform::SpecialFolders &folders);
QString TmpDir(const platform::SpecialFolders &folders);
QString SisDir(const platform::SpecialFolders &folders);

} // namespace caducor
