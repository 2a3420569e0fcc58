#include "Sentrel/networkalarm.h"

#include "Sentrel/logging.h"

#include "shared/ansitext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/logging.h"
#include "shared/paths.h"
#include "shared/values.h"
#include "shared/wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace sentrel {

NetworkAlarm::NetworkAlarm(QString programFolder, Services services)
    : m_programFolder(std::move(programFolder))
    , m_services(services)
{
}

void NetworkAlarm::load()
{
    const shared::FileStepArea area(lcSentrel);
    if (shared::ContarProcesos(
            QStringLiteral("Sentrel"), m_services.processes, m_services.pendingEvents)
        > 1) {
        m_ended = true;
        return;
    }
    const std::optional<QList<shared::RecursoAlarma>> list = shared::CargarAlarma(m_programFolder);
    if (!list || list->isEmpty()) {
        m_ended = true;
        return;
    }
    m_TablaAlarma = *list;
}

void NetworkAlarm::tick()
{
    if (m_ended || m_inPass)
        return;
    m_inPass = true;

    QString line;
    for (const shared::RecursoAlarma &entry : std::as_const(m_TablaAlarma)) {
        if (entry.NumeroEquipo == 0 || entry.NumeroEquipo > kLastStation)
            continue;
        const QString ruta = shared::trimSpaces(entry.Ruta);
        m_services.pendingEvents.process();
        line += shared::zeroPadded(entry.NumeroEquipo, 2) + (reachable(ruta) ? u'+' : u'-');
    }
    m_EstadoRed = line;

    // Never made anew: a file that the console deleted while the pass probed ends the program.
    // Opening the file is the test that it still exists, so no moment lies between the two in
    // which a deletion would be undone.
    const QString path = shared::nativePath(shared::kAlarmStatusFile, m_programFolder);
    if (!writeStatusFile(path) && !QFileInfo(path).isFile())
        m_ended = true;
    m_inPass = false;
}

bool NetworkAlarm::reachable(const QString &ruta)
{
    if (ruta.startsWith(QLatin1String("\\\\")))
        return m_services.probe.FolderExists(ruta);
    return m_services.probe.FolderExists(shared::nativePath(ruta, m_programFolder));
}

bool NetworkAlarm::writeStatusFile(const QString &path) const
{
    shared::setNormalAttributes(path);
    QFile file(path);
    const shared::Status opened = shared::openFile(
        file, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly);
    if (!opened) {
        // A file that is gone was deleted by the console as it closed: no failure of ours.
        if (file.exists())
            shared::noteFileFailure("save", path, opened.reason(), lcSentrel);
        return false;
    }
    const QByteArray bytes = shared::ansi::encodeLines({ m_EstadoRed });
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        shared::noteFileFailure("save", path, file.errorString(), lcSentrel);
        return false;
    }
    shared::noteFileStepDone("save", path);
    return true;
}

} // namespace sentrel
