/*
 * Backs the function menu. `abrir` rebuilds `controls` from the console state and the services
 * each time the window opens. The click handlers run reports, remote commands, the work shift and
 * the list functions, and `Form_Unload` does the closing steps once per opening. Reports and
 * resets pass the function locks first through `gate`, which hands over the shift state only where
 * asked. Most list functions leave the menu as keys sent through `commandKey`. The remote-command
 * buttons stay disabled while the sender runs and come back when it signals `expired`.
 */
#include "commands/functionmenu.h"

#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/values.h"

namespace commands {

namespace {

// Row 0 of `LstMode`; ticking it sends a remote command to every listed station, whatever else is
// ticked.
const QString kTodos = QStringLiteral("Todos");

// The function list; the first 12 characters of an item, trimmed, name what it does.
QStringList functionItems(bool invoicesOn)
{
    // The empty item trims to an empty key, which matches no branch in `LstMenu1_Click`, so
    // clicking it does nothing. The disabled invoice item keeps the same first 12 characters and
    // still reaches the "Cambiar Fo" branch.
    return {
        QStringLiteral("  Abrir Documento de Ayuda"),
        QStringLiteral("  Abrir Fondos de Pantalla"),
        QStringLiteral("  Abrir Carpeta de Iconos"),
        QStringLiteral("  Abrir Sonidos y Mensajes de Voz"),
        invoicesOn ? QStringLiteral("  Cambiar Formato de Factura")
                   : QStringLiteral("  Cambiar Formato de Factura  (DESACTIVADO)"),
        QStringLiteral("  Exportar Correos de Tarjetas Prepago"),
        QStringLiteral("  Bloquear Funciones con Contraseña"),
        QString(),
        QStringLiteral("  Reiniciar Registro de Cronómetros"),
        QStringLiteral("  Reiniciar Contador de Extras"),
    };
}

// Used only in the confirmation question; 1 to 4 are named, and any other value, 5 included, reads
// as the message command.
QString commandText(quint8 c)
{
    switch (c) {
    case 1:
        return QStringLiteral("Apagar equipo(s) bloqueado(s)");
    case 2:
        return QStringLiteral("Reiniciar equipo(s) bloqueado(s)");
    case 3:
        return QStringLiteral("Suspender equipo(s) bloqueado(s)");
    case 4:
        return QStringLiteral("Cerrar sesión de equipo(s) bloqueado(s)");
    default:
        return QStringLiteral("Enviar mensaje a equipo(s) activado(s)");
    }
}

} // namespace

// `messages` is declared before `m_messageFile`, so it is already constructed when handed over
// here.
FunctionMenu::FunctionMenu(timekeeping::Console &console, Services services, QObject *parent)
    : QObject(parent)
    , m_console(console)
    , m_services(services)
    , m_messageFile(console.programFolder(), messages)
{
    // Expiry may arrive while the window is closed; `remoteCommandsExpired` ignores it then,
    // because `abrir` recomputes the buttons anyway.
    connect(&services.remoteCommands,
            &timekeeping::RemoteCommandSender::expired,
            this,
            &FunctionMenu::remoteCommandsExpired);
}

void FunctionMenu::abrir()
{
    const timekeeping::ConsoleState &estado = m_console.state();
    m_console.showDateHint();
    // A full reset, so the tags and ticks of the last opening never carry over.
    controls = MenuControls();
    messages.clear();
    controls.CmdMenuEnabled.fill(true);
    controls.LstMode.append(kTodos);
    if (estado.CronometrosCreados() == estado.CronometrosEliminados) {
        controls.CmdMenuEnabled[0] = false;
    } else {
        // Hidden buttons are skipped, so list rows and station numbers part ways and `stations`
        // maps them back. For example, with station 2 hidden: `LstMenu0` rows 0 and 1 are stations
        // 1 and 3, `LstMode` rows 1 and 2 likewise, and `stations` is [1, 3]. The selected
        // station's indexes are read before its items are appended, so they point at those items.
        for (int i = 1; i <= estado.CronometrosCreados(); ++i) {
            if (!estado.boton(i).Visible)
                continue;
            if (i == estado.CronometroSeleccionado) {
                controls.LstMenu0Index = int(controls.LstMenu0.size());
                controls.LstModeIndex = int(controls.LstMode.size());
            }
            controls.LstMenu0.append(QStringLiteral("  Detalle Cronómetro ")
                                     + timekeeping::stationLabel(i));
            controls.LstMode.append(timekeeping::stationLabel(i));
            controls.stations.append(i);
        }
    }
    controls.LstModeChecked = QList<bool>(controls.LstMode.size(), false);
    // Any nonzero shift state means a shift is running; `workShift` sets -1 when one starts.
    controls.CmdMenu12Caption = estado.EstadoTurno != 0 ? QStringLiteral("TERMINAR TURNO")
                                                        : QStringLiteral("COMENZAR TURNO");
    // Without the printer picture the two printer reports, buttons 3 and 9, are disabled.
    if (!m_services.printerCounter.ImgImpresoraVisible()) {
        controls.CmdMenuEnabled[3] = false;
        controls.CmdMenuEnabled[9] = false;
    }
    controls.LstMenu1 = functionItems(m_services.invoices.ImgFacturaVisible);
    controls.LstMenu1Index = 0;
    // Buttons 4 to 8 stay off while earlier remote commands are still running.
    if (m_services.remoteCommands.isRunning()) {
        for (int k = kFirstRemote; k <= kLastRemote; ++k)
            controls.CmdMenuEnabled[k] = false;
    }
    // The messages are loaded before the window shows them; `m_shown` is set last, once the
    // controls are complete.
    m_messageFile.CargarMensaje();
    m_shown = true;
}

void FunctionMenu::Form_Unload()
{
    // The guard makes a second call within the same opening do nothing.
    if (!m_shown)
        return;
    m_shown = false;
    // Each step goes ahead whatever became of the one before.
    if (controls.CmdMenu8Tag)
        m_messageFile.CopiarMensaje();
    // A picture folder was opened from the list: the stations get command 6 and the room
    // background reloads. `EnviarComando` clears both tags, so after a sent command neither this
    // step nor the message save runs.
    if (controls.LstMenu1Tag) {
        ActualizarFondos();
        m_services.roomBackground.CargarImgFondo();
    }
    // The report file is deleted at every close, whether or not a report was printed.
    const QString report = m_services.reportFile.path();
    shared::deleteFile(report);
}

bool FunctionMenu::gate(int position, bool shiftBypass)
{
    const timekeeping::ConsoleState &estado = m_console.state();
    // With `shiftBypass` the current shift state goes to `ExisteFuncion`; otherwise 0 goes,
    // whatever the shift.
    return m_services.functionLocks.ExisteFuncion(estado.bloqueo(position),
                                                  shiftBypass ? estado.EstadoTurno : qint16(0));
}

FunctionMenu::Next FunctionMenu::CmdMenu_Click(int Index)
{
    // Out-of-range or disabled buttons are ignored and the window stays.
    if (Index < 0 || Index >= MenuControls::kButtons || !controls.CmdMenuEnabled[Index])
        return Next::Stay;
    // Buttons map to commands by offset: button 4 sends command 1, button 8 command 5.
    if (Index >= kFirstRemote && Index <= kLastRemote)
        return EnviarComando(quint8(Index - kFirstRemote + 1));
    if (Index == 12) {
        workShift();
        return Next::Close;
    }
    // The cue plays before the lock check, so it also sounds when the report is refused.
    shared::playConsoleCue(14, m_console.programFolder(), m_services.sound);
    switch (Index) {
    case 0:
        if (gate(2, true))
            m_services.panelReports.ImprimirValorTotal();
        break;
    case 1:
        if (gate(4, true))
            m_services.extrasReports.ImprimirValorExtra();
        break;
    case 2:
        if (gate(5, true))
            m_services.extrasReports.ImprimirContadorExtra();
        break;
    case 3:
        if (gate(8, false))
            m_services.printedPagesReports.ImprimirRegistroImpresora();
        break;
    case 9:
        if (gate(9, false))
            m_services.printedPagesReports.ImprimirContadorImpresora();
        break;
    case 10:
        if (gate(6, true))
            m_services.cardReports.ImprimirValorTarjeta();
        break;
    case 11:
        if (gate(7, false))
            m_services.cardReports.ImprimirCargaTarjeta();
        break;
    default:
        break;
    }
    return Next::FocusMessage;
}

FunctionMenu::Next FunctionMenu::EnviarComando(quint8 c)
{
    const bool todos = !controls.LstModeChecked.isEmpty() && controls.LstModeChecked.first();
    QList<int> targets;
    for (int row = 1; row < controls.LstMode.size(); ++row) {
        if (todos || controls.LstModeChecked.value(row))
            targets.append(controls.stations.value(row - 1));
    }
    // With no target ticked there is no question and no command; the focus goes back to the
    // function list.
    if (targets.isEmpty())
        return Next::FocusFunctions;
    const auto answer
        = m_services.messageBoxes.ask(QStringLiteral("¿Desea realmente ejecutar el comando \"")
                                          + commandText(c) + QStringLiteral("\"?"),
                                      QStringLiteral("Kronel - Comando Remoto"),
                                      platform::MessageBoxes::Icon::Exclamation,
                                      platform::MessageBoxes::Answer::No);
    // The default answer is No, so only an explicit Yes sends.
    if (answer != platform::MessageBoxes::Answer::Yes)
        return Next::Stay;
    m_services.remoteCommands.send(targets, c);
    // The messages are saved now, since the command may use them; both tags are then cleared so
    // that `Form_Unload` neither saves again nor sends command 6.
    m_messageFile.CopiarMensaje();
    controls.CmdMenu8Tag = false;
    controls.LstMenu1Tag = false;
    return Next::Close;
}

void FunctionMenu::ActualizarFondos()
{
    // Every listed station gets command 6, ticked or not.
    m_services.remoteCommands.send(controls.stations, 6);
}

void FunctionMenu::workShift()
{
    timekeeping::ConsoleState &estado = m_console.state();
    // A shift starts without a question and is marked -1. Ending one needs a Yes (default No) and
    // does not call `workShiftMarks`.
    if (estado.EstadoTurno == 0) {
        m_services.workShiftMarks.IniciarTurno();
        estado.ImgIndicador[1] = true;
        estado.EstadoTurno = -1;
        shared::playConsoleCue(11, m_console.programFolder(), m_services.sound);
        return;
    }
    const auto answer = m_services.messageBoxes.ask(
        QStringLiteral("¿Desea realmente terminar su turno de trabajo?"),
        QStringLiteral("Kronel - Terminar Turno"),
        platform::MessageBoxes::Icon::Exclamation,
        platform::MessageBoxes::Answer::No);
    if (answer != platform::MessageBoxes::Answer::Yes)
        return;
    estado.ImgIndicador[1] = false;
    estado.EstadoTurno = 0;
    shared::playConsoleCue(12, m_console.programFolder(), m_services.sound);
}

void FunctionMenu::LstMenu0_Click(int row)
{
    // Rows index `stations`, so the row's station is printed, not the row number.
    if (!m_shown || row < 0 || row >= controls.stations.size())
        return;
    if (!gate(3, true))
        return;
    // Unlike `CmdMenu_Click`, the cue plays only after the lock check passes.
    shared::playConsoleCue(14, m_console.programFolder(), m_services.sound);
    m_services.panelReports.ImprimirRegistroPC(controls.stations.at(row));
}

FunctionMenu::Next FunctionMenu::LstMenu1_Click(int row)
{
    if (row < 0 || row >= controls.LstMenu1.size())
        return Next::Stay;
    const QString item = controls.LstMenu1.at(row);
    // The first 12 characters, trimmed, form the key. For example, "  Abrir Fondos de Pantalla"
    // gives "Abrir Fond", and both reset items give "Reiniciar".
    const QString key = shared::trimSpaces(item.left(12));
    if (key == u"Abrir Docu") {
        if (controls.LstMenu1.size() >= 3)
            emit commandKey(112, 2);
    } else if (key == u"Abrir Fond") {
        // Opening a picture folder sets the tag so that the close refreshes the stations and the
        // background.
        controls.LstMenu1Tag = true;
        emit commandKey(49, 3);
    } else if (key == u"Abrir Carp") {
        controls.LstMenu1Tag = true;
        emit commandKey(50, 3);
    } else if (key == u"Abrir Soni") {
        emit commandKey(53, 3);
    } else if (key == u"Cambiar Fo") {
        emit commandKey(70, 3);
    } else if (key == u"Exportar C") {
        emit commandKey(88, 3);
    } else if (key == u"Bloquear F") {
        // The menu closes first; the window then calls `openFunctionLocks`.
        return Next::CloseThenLock;
    } else if (key == u"Reiniciar") {
        if (gate(8, false)) {
            // From character 24 on, "  Reiniciar Contador de Extras" leaves "Extras" and resets
            // the ITM counter, while "  Reiniciar Registro de Cronómetros" leaves "Cronómetros"
            // and resets ACM. Both need lock position 8.
            if (item.mid(24) == u"Extras")
                m_services.counterResets.ReiniciarContadorITM();
            else
                m_services.counterResets.ReiniciarContadorACM();
        }
    }
    return Next::Stay;
}

void FunctionMenu::TxtMensaje_Change(const QString &text)
{
    messages.TxtMensaje = text;
    // Any edit, even one back to the original text, marks the messages to be saved at close.
    controls.CmdMenu8Tag = true;
}

void FunctionMenu::openFunctionLocks()
{
    // Runs through `commandKey` like the list functions; the menu has already closed by the time
    // the window calls this.
    emit commandKey(67, 2);
}

void FunctionMenu::remoteCommandsExpired()
{
    if (!m_shown)
        return;
    // The buttons come back and `changed` makes the shown window redraw them.
    for (int k = kFirstRemote; k <= kLastRemote; ++k)
        controls.CmdMenuEnabled[k] = true;
    emit changed();
}

} // namespace commands
