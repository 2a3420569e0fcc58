#pragma once

#include "platform/folderprobe.h"
#include "platform/pendingevents.h"
#include "platform/processlist.h"
#include "shared/recursoalarma.h"

#include <QList>
#include <QString>

namespace sentrel {

// The network alarm: reads the alarm list once, at its start, then at every tick of `TmrAlarma`
// probes the shared folder of every listed station and writes the status line that the console
// reads. It runs as long as the console keeps the status file; the console deletes it to stop the
// program.
class NetworkAlarm
{
public:
    static constexpr int kTickMs = 4000; // `TmrAlarma`
    static constexpr int kLastStation = 15; // entries numbered above are never probed

    struct Services
    {
        platform::FolderProbe &probe;
        platform::PendingEvents &pendingEvents;
        const platform::ProcessList &processes;
    };

    // The list and the status file are read under programFolder, the console's program folder.
    NetworkAlarm(QString programFolder, Services services);

    // The start: the program ends at once when another copy runs or when the list is missing or
    // holds no entry; otherwise `TmrAlarma` starts.
    void load();
    // One pass of `TmrAlarma`. A tick that falls due while a pass still probes is skipped: the
    // line then holds one group per entry of one pass.
    void tick();

    bool hasEnded() const { return m_ended; }
    const QList<shared::RecursoAlarma> &TablaAlarma() const { return m_TablaAlarma; }
    // The line of the last pass.
    const QString &EstadoRed() const { return m_EstadoRed; }

private:
    bool reachable(const QString &ruta);
    // Rewrites the status file in place; false when it cannot be written or no longer exists.
    bool writeStatusFile(const QString &path) const;

    QString m_programFolder;
    Services m_services;
    QList<shared::RecursoAlarma> m_TablaAlarma;
    QString m_EstadoRed;
    bool m_ended = false;
    bool m_inPass = false;
};

} // namespace sentrel
