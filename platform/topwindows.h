#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace platform {

// An X window id; stays valid until the window is destroyed.
using WindowId = quint64;

// The window manager's own windows are told apart so that they are never minimised.
enum class WindowKind { Normal, Desktop, Dock };

struct TopWindow
{
    QString title;
    WindowId id = 0;
    WindowKind kind = WindowKind::Normal;

    friend bool operator==(const TopWindow &, const TopWindow &) = default;
};

// The other programs' top-level windows, which a locked station keeps minimised.
class TopWindows
{
public:
    virtual ~TopWindows() = default;

    // The top-level windows that are shown or minimised and have a title, in the window manager's
    // order. Empty when there is no display.
    virtual QList<TopWindow> list() const = 0;

    // Asks the window manager to minimise this one window. False when there is no display or the
    // window is gone; a window manager may still refuse, which the next call simply tries again.
    virtual bool minimise(WindowId id) = 0;

    // Leaves one of this program's own windows with an empty title. A toolkit may put the
    // program's name in place of an empty title, and an empty title is what keeps a window out
    // of every station client's minimising. False when there is no display or the window is gone.
    virtual bool clearTitle(WindowId id) = 0;

    // True when a compositing manager runs, so that a window's opacity shows; without one a
    // translucent window is drawn opaque.
    virtual bool compositing() const = 0;
};

} // namespace platform
