/*
 * Rings the desktop's bell through Qt's application-wide beep call.
 */
#include "platform/linux/qtbeep.h"

#include <QApplication>

namespace platform {

void QtBeep::beep()
{
    QApplication::beep();
}

} // namespace platform
