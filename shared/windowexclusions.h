#pragma once

#include "platform/topwindows.h"

#include <QList>

namespace shared {

// Of the listed top-level windows, the ones a locked station minimises, in the same order. Spared:
// windows without a title; windows whose whole title is "Start Menu", "Menú Inicio" or "Caducor"
// (the lock-picture window); the windows in ownWindowIds; the window manager's desktop and dock
// windows. ownWindowIds holds only the client's windows that must stay up (the lock window and
// the lock-picture window): its clock window goes down with the rest.
QList<platform::TopWindow> windowsToMinimise(const QList<platform::TopWindow> &windows,
                                             const QList<platform::WindowId> &ownWindowIds);

} // namespace shared
