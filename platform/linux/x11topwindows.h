#pragma once

#include "platform/topwindows.h"

#include <QByteArray>

typedef struct _XDisplay Display;

namespace platform {

// The top-level windows of an X display, through libX11: the window manager's client list, or
// the root window's mapped children without one. Without a display it lists nothing and
// minimises nothing.
class X11TopWindows : public TopWindows
{
public:
    // Qt's own connection when the program runs on xcb, else the display that DISPLAY names.
    X11TopWindows();
    // The display with this name, e.g. ":5".
    explicit X11TopWindows(const QByteArray &displayName);
    ~X11TopWindows() override;

    X11TopWindows(const X11TopWindows &) = delete;
    X11TopWindows &operator=(const X11TopWindows &) = delete;

    bool hasDisplay() const { return m_display != nullptr; }

    QList<TopWindow> list() const override;
    bool minimise(WindowId id) override;
    bool clearTitle(WindowId id) override;
    bool compositing() const override;

private:
    Display *m_display = nullptr;
    bool m_ownsDisplay = false;
};

} // namespace platform
