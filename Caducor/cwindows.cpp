#include "Caducor/cwindows.h"

#include "shared/windowexclusions.h"

namespace caducor {

cWindows::cWindows(platform::TopWindows &windows)
    : m_windows(windows)
{
}

QList<platform::TopWindow>
cWindows::EnumTopWindows(const QList<platform::WindowId> &ownWindowIds) const
{
    return shared::windowsToMinimise(m_windows.list(), ownWindowIds);
}

void cWindows::MinimizeAll(const QList<platform::WindowId> &ownWindowIds)
{
    // A window that refuses stays up until the next locked tick asks again.
    for (const platform::TopWindow &window : EnumTopWindows(ownWindowIds))
        m_windows.minimise(window.id);
}

} // namespace caducor
