#pragma once

#include "platform/topwindows.h"

#include <QList>

namespace caducor {

// The other programs' windows of a locked station.
class cWindows
{
public:
    explicit cWindows(platform::TopWindows &windows);

    // The windows a locked station minimises: every titled top-level window but the spared ones
    // and ownWindowIds (the lock window and the lock-picture window).
    QList<platform::TopWindow> EnumTopWindows(const QList<platform::WindowId> &ownWindowIds) const;
    // Each listed window is minimised by its own id, so that windows sharing a title all go down.
    void MinimizeAll(const QList<platform::WindowId> &ownWindowIds);

private:
    platform::TopWindows &m_windows;
};

} // namespace caducor
