/*
 * Starts and watches the printer-counter program Foliant, kept in the program folder's Objetos
 * subfolder. ActivarImpresora checks that the program exists, creates the print log if there is
 * none, and sets the icon visible. EjecutarImpresora writes a marker file and launches the
 * program, unless the marker exists and the program is already running. removeMarker deletes that
 * marker. Both ActivarImpresora and EjecutarImpresora show a warning box when the program is
 * missing.
 */
#include "commands/printercountersupervisor.h"

#include "commands/logging.h"

#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/logging.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/registroimpresion.h"
#include "shared/wholefile.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QScopedValueRollback>

#include <utility>

namespace commands {

namespace {

const QString kProgram = QStringLiteral("Foliant");

} // namespace

PrinterCounterSupervisor::PrinterCounterSupervisor(QString programFolder, Services services)
    : m_programFolder(std::move(programFolder))
    , m_services(services)
{
}

QString PrinterCounterSupervisor::missingProgramText() const
{
    // The Spanish text shows the Objetos folder path with native separators and serves both
    // message boxes.
    return QStringLiteral("No se puede encontrar la aplicación \"") + kProgram
        + QStringLiteral("\". La carpeta '")
        + QDir::toNativeSeparators(QDir(m_programFolder.path()).filePath(QStringLiteral("Objetos")))
        + QStringLiteral("' o el archivo ya no existen.");
}

void PrinterCounterSupervisor::ActivarImpresora()
{
    // The icon turns visible only when the program is found; otherwise the icon keeps its current
    // state.
    if (shared::Existe(m_programFolder.filePath(QStringLiteral("Objetos\\") + kProgram))) {
        CrearContadorMPR();
        m_visible = true;
        return;
    }
    // The print log stays: its jobs are the shop's record, and the program may come back.
    m_services.messageBoxes.show(missingProgramText(),
                                 QStringLiteral("Kronel - Imposible Activar"),
                                 platform::MessageBoxes::Icon::Exclamation);
}

void PrinterCounterSupervisor::CrearContadorMPR()
{
    const QString path = m_programFolder.filePath(shared::kPrintLogFile);
    // An existing log is never overwritten, so earlier jobs keep their records.
    if (shared::Existe(path))
        return;
    const QList<shared::RegistroImpresion> blank(shared::RegistroImpresion::kRecords,
                                                 shared::RegistroImpresion::blank());
    shared::saveRecords(path, std::span<const shared::RegistroImpresion>(blank));
}

void PrinterCounterSupervisor::EjecutarImpresora()
{
    const QString marker = m_programFolder.filePath(shared::kPrintMarkerFile);
    // The launch is skipped only when both the marker exists and the process is running. A marker
    // left behind by a run that has ended still leads to a fresh launch.
    if (shared::Existe(marker)
        && shared::ContarProcesos(kProgram, m_services.processList, m_services.pendingEvents) > 0)
        return;
    QFile file(marker);
    // If the marker cannot be created, the failure is only logged and the launch still goes ahead.
    if (const shared::Status made
        = shared::openFile(file, QIODevice::WriteOnly | QIODevice::Truncate);
        made) {
        file.close();
        shared::noteFileStepDone("create", marker);
    } else {
        shared::noteFileFailure("create", marker, made.reason(), lcCommands);
    }
    const QString program = m_programFolder.filePath(QStringLiteral("Objetos\\") + kProgram);
    if (shared::Existe(program)) {
        m_services.launcher.start(program, {});
        return;
    }
    if (m_messageOpen)
        return;
    // The rollback clears the flag once show returns, so a second call made while the box is open
    // shows no second box.
    const QScopedValueRollback open(m_messageOpen, true);
    m_services.messageBoxes.show(missingProgramText(),
                                 QStringLiteral("Kronel - Imposible Ejecutar"),
                                 platform::MessageBoxes::Icon::Exclamation);
}

void PrinterCounterSupervisor::removeMarker()
{
    const QString path = m_programFolder.filePath(shared::kPrintMarkerFile);
    shared::deleteFile(path);
}

} // namespace commands
