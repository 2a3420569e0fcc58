#include "platform/linux/qtpointer.h"

#include <QCursor>

namespace platform {

void QtPointer::moveTo(int x, int y)
{
    QCursor::setPos(x, y);
}

} // namespace platform
