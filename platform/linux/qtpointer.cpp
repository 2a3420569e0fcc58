/*
 * Moves the pointer and shows or clears a wait cursor through Qt.
 */
#include "platform/linux/qtpointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

void QtPointer::moveTo(int x, int y)
{
    QCursor::setPos(x, y);
}

void QtPointer::setBusy(bool busy)
{
    // Qt stacks override cursors, so each setBusy(true) needs its own setBusy(false).
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace platform
