#pragma once

#include "platform/pointer.h"

#include <QList>
#include <QPoint>

namespace platform {

// Records where the pointer was moved and each change to and from the hourglass.
class FakePointer : public Pointer
{
public:
    void moveTo(int x, int y) override { m_moves.append(QPoint(x, y)); }
    void setBusy(bool busy) override { m_busy.append(busy); }

    const QList<QPoint> &moves() const { return m_moves; }
    const QList<bool> &busyChanges() const { return m_busy; }

private:
    QList<QPoint> m_moves;
    QList<bool> m_busy;
};

} // namespace platform
