#pragma once

#include "platform/folderprobe.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <utility>

namespace platform {

// Answers yes for the folders set reachable, records every question, and runs the test's own
// callback before each answer (a tick that falls due while a probe waits, a file deleted).
class FakeFolderProbe : public FolderProbe
{
public:
    bool FolderExists(const QString &path) override
    {
        m_asked.append(path);
        if (m_callback)
            m_callback();
        return m_reachable.contains(path);
    }

    void setReachable(const QString &path, bool reachable = true)
    {
        if (reachable)
            m_reachable.insert(path);
        else
            m_reachable.remove(path);
    }
    void setCallback(std::function<void()> callback) { m_callback = std::move(callback); }
    const QStringList &asked() const { return m_asked; }
    void clearAsked() { m_asked.clear(); }

private:
    QSet<QString> m_reachable;
    QStringList m_asked;
    std::function<void()> m_callback;
};

} // namespace platform
