#pragma once

#include "platform/pointer.h"

#include <QList>
#include <QPoint>

namespace platform {

// Records where the pointer was moved.
class FakePointer : public Pointer
{
public:
    void moveTo(int x, int y) override { m_moves.append(QPoint(x, y)); }

    const QList<QPoint> &moves() const { return m_moves; }

private:
    QList<QPoint> m_moves;
};

} // namespace platform
