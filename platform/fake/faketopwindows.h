#pragma once

#include "platform/topwindows.h"

#include <utility>

namespace platform {

// A settable window list that records which windows were asked to minimise.
class FakeTopWindows : public TopWindows
{
public:
    explicit FakeTopWindows(QList<TopWindow> windows = {})
        : m_windows(std::move(windows))
    {
    }

    QList<TopWindow> list() const override { return m_windows; }

    bool minimise(WindowId id) override
    {
        m_minimised.append(id);
        for (const TopWindow &window : std::as_const(m_windows)) {
            if (window.id == id)
                return true;
        }
        return false;
    }

    bool clearTitle(WindowId id) override
    {
        m_untitled.append(id);
        return true;
    }

    bool compositing() const override { return m_compositing; }
    void setCompositing(bool compositing) { m_compositing = compositing; }

    void setWindows(const QList<TopWindow> &windows) { m_windows = windows; }
    // Every request in order, repeats included.
    const QList<WindowId> &minimised() const { return m_minimised; }
    void clearMinimised() { m_minimised.clear(); }
    // The windows whose title was cleared, in order.
    const QList<WindowId> &untitled() const { return m_untitled; }

private:
    QList<TopWindow> m_windows;
    QList<WindowId> m_minimised;
    QList<WindowId> m_untitled;
    bool m_compositing = true;
};

} // namespace platform
