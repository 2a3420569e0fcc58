#pragma once

#include "platform/launcher.h"

#include <QList>

namespace platform {

// Records the starts and opens; each succeeds unless the test says otherwise.
class FakeLauncher : public Launcher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
    };

    bool start(const QString &program, const QStringList &arguments) override;
    bool open(const QString &target) override;

    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    const QList<Start> &starts() const { return m_starts; }
    const QStringList &opened() const { return m_opened; }

private:
    bool m_succeeds = true;
    QList<Start> m_starts;
    QStringList m_opened;
};

} // namespace platform
