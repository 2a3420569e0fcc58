/*
 * Turns key presses on the console window into commands. Esc and Space work under any modifiers.
 * Ctrl, Ctrl+Shift and Ctrl+Alt each have a table, and a function key no table took selects a
 * station. Many commands check a function lock first through `gate`, which passes the shift state
 * only where asked. Handlers act on the console's state, panel and station commands, the report
 * and settings parts, and the platform services for beeps, message boxes, launching files and the
 * pointer. Files open through `edit` and folders through `explore`, both relative to the program
 * folder.
 */
#include "commands/keyboarddispatcher.h"

#include "reports/invoicesettings.h"
#include "timekeeping/console.h"

#include "platform/beep.h"
#include "platform/launcher.h"
#include "platform/messageboxes.h"
#include "platform/pointer.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"

#include <QDir>
#include <QFile>

#include <array>

namespace commands {

namespace {

using Answer = platform::MessageBoxes::Answer;
using Icon = platform::MessageBoxes::Icon;

const QString kFileErrorTitle = QStringLiteral("Kronel - Imposible Abrir Archivo");
// Appended after the folder path in `fileNotFound`, so the message reads: the caller's text, then
// ". La carpeta '", the folder, then this.
const QString kProtectedOrGone
    = QStringLiteral("' está protegida contra escritura o el archivo ya no existe.");

} // namespace

KeyboardDispatcher::KeyboardDispatcher(timekeeping::Console &console,
                                       timekeeping::ConsoleTables &tables,
                                       Services services,
                                       Parts parts)
    : m_console(console)
    , m_tables(tables)
    , m_services(services)
    , m_parts(parts)
    , m_programFolder(console.programFolder())
{
}

bool KeyboardDispatcher::gate(int position, bool bypass)
{
    const timekeeping::ConsoleState &estado = m_console.state();
    // With `bypass` the current shift state goes to `ExisteFuncion`; otherwise 0 goes.
    return m_parts.functionLocks.ExisteFuncion(estado.bloqueo(position),
                                               bypass ? estado.EstadoTurno : qint16(0));
}

void KeyboardDispatcher::explore(const QString &specPath)
{
    m_services.launcher.open(m_programFolder.filePath(specPath));
}

void KeyboardDispatcher::edit(const QString &specPath)
{
    // The editor is started as `Notepad` joined to the program folder's path, with the target file
    // below the program folder as its one argument.
    m_services.launcher.start(QDir(m_programFolder.path()).filePath(QStringLiteral("Notepad")),
                              { m_programFolder.filePath(specPath) });
}

void KeyboardDispatcher::fileNotFound(const QString &inicio)
{
    m_services.messageBoxes.show(inicio + QStringLiteral(". La carpeta '")
                                     + QDir::toNativeSeparators(m_programFolder.path())
                                     + kProtectedOrGone,
                                 kFileErrorTitle,
                                 Icon::Exclamation);
}

void KeyboardDispatcher::Form_KeyDown(int KeyCode, int Shift)
{
    timekeeping::ConsoleState &estado = m_console.state();
    // Esc and Space take any modifiers.
    if (KeyCode == kEsc) {
        // Esc first closes the minutes list when it is open; only with the list closed does it act
        // as a click on the panel.
        if (estado.ventana.LstMinSleepVisible)
            estado.ventana.LstMinSleepVisible = false;
        else
            m_console.panel().Form_Click();
        return;
    }
    if (KeyCode == kSpace) {
        if (m_console.state().selectedStation() != 0) {
            m_services.beep.beep();
            m_console.commands().CmdPause_Click();
        }
        return;
    }
    // A table returns false for keys it lacks, so those go on. For example, Ctrl+F2 is in no table
    // and reaches `stationKey`, while Ctrl+F1 stops at `ctrl`.
    if (Shift == kCtrl && ctrl(KeyCode))
        return;
    if (Shift == kCtrlShift && ctrlShift(KeyCode))
        return;
    if (Shift == kCtrlAlt && ctrlAlt(KeyCode))
        return;
    if (KeyCode >= kF1 && KeyCode <= kF12)
        stationKey({ KeyCode, Shift });
}

bool KeyboardDispatcher::ctrl(int KeyCode)
{
    timekeeping::StationCommands &stationCommands = m_console.commands();
    platform::Beep &beep = m_services.beep;
    // Each listed key returns true even when its lock check refuses, so it never falls through to
    // a station key.
    switch (KeyCode) {
    case '0':
        m_console.panel().PctInfo_DblClick();
        return true;
    case '1':
        if (m_console.state().selectedStation() != 0) {
            beep.beep();
            stationCommands.CmdReset_Click();
        }
        return true;
    case '3':
        timeByKey();
        return true;
    case '5':
        beep.beep();
        // Sleep is clicked even with no station selected, but the card item is chosen only when
        // one is.
        stationCommands.CmdSleep_Click();
        if (m_console.state().selectedStation() != 0)
            cardByKey();
        return true;
    case '7':
        if (gate(5, true))
            m_parts.extrasReports.ImprimirContadorExtra();
        return true;
    case '8':
        if (gate(6, true))
            m_parts.cardReports.ImprimirValorTarjeta();
        return true;
    case '9':
        m_console.panel().Form_DblClick();
        return true;
    case 'A':
        if (gate(12))
            switchAlarm();
        return true;
    case 'B':
        freeTime();
        return true;
    case 'C':
        // The menu is closed first because the lock window takes its place.
        m_parts.menu.Cerrar();
        m_parts.functionLockWindow.Mostrar();
        return true;
    case 'D':
        m_parts.allStations.DetenerCronometros();
        return true;
    case 'E':
        beep.beep();
        m_parts.functionBar.LblFuncion_Click(FunctionBar::kExtras);
        return true;
    case 'F':
        if (gate(11))
            facturas();
        return true;
    case 'H':
        if (gate(9))
            m_parts.allStations.HabilitarCronometros();
        return true;
    case 'I':
        avatarByKey();
        return true;
    case 'L':
        // A missing invoice history does nothing, with no message, unlike Ctrl+Alt+N.
        if (shared::Existe(m_programFolder.filePath(shared::kInvoiceHistoryFile)))
            edit(shared::kInvoiceHistoryFile);
        return true;
    case 'M':
        beep.beep();
        m_parts.functionBar.LblFuncion_Click(FunctionBar::kMenu);
        return true;
    case 'N':
        beep.beep();
        m_parts.functionBar.LblFuncion_Click(FunctionBar::kNotas);
        return true;
    case 'Q':
        toggleIconLock();
        return true;
    case 'R':
        if (gate(12))
            editAlarmList();
        return true;
    case 'T':
        if (gate(1))
            tarifas();
        return true;
    case 'S':
        beep.beep();
        m_parts.functionBar.LblFuncion_Click(FunctionBar::kSumar);
        return true;
    case 'V':
        beep.beep();
        m_parts.functionBar.LblFuncion_Click(FunctionBar::kMover);
        return true;
    case kF1:
        edit(QStringLiteral("Kronel Léame.TXT"));
        return true;
    default:
        return false;
    }
}

bool KeyboardDispatcher::ctrlShift(int KeyCode)
{
    switch (KeyCode) {
    case '1':
        explore(QStringLiteral("Multimedia\\Fondos"));
        return true;
    case '2':
        explore(QStringLiteral("Iconos"));
        return true;
    case '3':
        // The product page goes to the launcher as it stands, not below the program folder.
        m_services.launcher.open(shared::kProductPage);
        return true;
    case '5':
        explore(QStringLiteral("Multimedia\\Sonidos"));
        return true;
    case 'F':
        // Ctrl+Shift+F only edits the settings while the generator is on; Ctrl+F is what switches
        // it.
        if (gate(11))
            openInvoiceSettings();
        return true;
    case 'X':
        if (gate(13))
            m_parts.cardReports.ExportarCorreos();
        return true;
    default:
        return false;
    }
}

bool KeyboardDispatcher::ctrlAlt(int KeyCode)
{
    switch (KeyCode) {
    case 'D': {
        m_services.beep.beep();
        // The next save writes it again; meanwhile every station locks.
        const QString path = m_console.stationFile().path();
        shared::deleteFile(path);
        return true;
    }
    case 'N':
        if (shared::Existe(m_programFolder.filePath(QStringLiteral("Recursos\\Kronel.INI"))))
            edit(QStringLiteral("Recursos\\Kronel.INI"));
        else
            fileNotFound(QStringLiteral("No se puede encontrar el archivo \"Kronel.INI\""));
        return true;
    case 'R':
        if (gate(8))
            m_parts.resets.ReiniciarRegistros();
        return true;
    default:
        return false;
    }
}

void KeyboardDispatcher::stationKey(KeyStroke tecla)
{
    // F1 to F12 are stations 1 to 12, Shift+F1 to Shift+F3 stations 13 to 15. Pressing F10 on
    // Windows also arms the menu bar, which two more F10 keystrokes disarmed; here it arms nothing.
    int n = 0;
    // The two offsets differ by 12, so Shift+F(k) selects the station 12 above the one F(k)
    // selects. Any other modifier leaves n at 0 for `isLive` to judge.
    if (tecla.Shift == 0)
        n = tecla.KeyCode - 111;
    else if (tecla.Shift == kShift)
        n = tecla.KeyCode - 99;
    timekeeping::ConsoleState &estado = m_console.state();
    // Keys past the created stations, and stations that are not live, are ignored without a beep.
    if (n > estado.CronometrosCreados() || !estado.isLive(n))
        return;
    m_services.beep.beep();
    estado.ventana.LblSelPCVisible = false;
    m_console.commands().CmdPC_Click(n);
}

void KeyboardDispatcher::timeByKey()
{
    if (m_console.state().selectedStation() == 0)
        return;
    m_services.beep.beep();
    // Needs a selected station, like Space and Ctrl+1.
    m_console.commands().CmdSleep_Click();
    // Out of the way of the list that just opened.
    m_services.pointer.moveTo(1, 1);
}

void KeyboardDispatcher::avatarByKey()
{
    // The icon lock keeps the pictures too.
    if (m_console.state().selectedStation() != 0 && !m_console.state().ImgIndicador[2])
        m_parts.avatars.CambiarAvatar();
}

void KeyboardDispatcher::cardByKey()
{
    // The card item is chosen once: selecting it raises the list's Click, unless it already was
    // the selected item.
    timekeeping::ProgrammedTime &tiempo = m_console.programmedTime();
    if (tiempo.ListIndex() != timekeeping::ProgrammedTime::kTarjeta)
        tiempo.setListIndex(timekeeping::ProgrammedTime::kTarjeta);
    else
        tiempo.LstMinSleep_Click();
}

void KeyboardDispatcher::freeTime()
{
    const int s = m_console.state().selectedStation();
    if (s == 0)
        return;
    timekeeping::StationDetails &details = m_tables.details;
    timekeeping::RegistroDetalle &detalle = details.detalle(s);
    // Free time goes on only where no prepaid card pays; it always goes off.
    if (detalle.Bonus == 0 && !details.hasCardSession(s)) {
        if (!gate(9))
            return;
        detalle.Bonus = -1;
    } else {
        detalle.Bonus = 0;
    }
    details.CopiarDetalle(s);
}

void KeyboardDispatcher::switchAlarm()
{
    const std::array<bool, 2> &alarma = m_console.state().ImgAlarma;
    // With both alarm flags clear the alarm switches on at once; switching it off takes two Yes
    // answers, each defaulting to No.
    if (!alarma[0] && !alarma[1]) {
        m_parts.alarm.ActivarAlarma();
        return;
    }
    platform::MessageBoxes &boxes = m_services.messageBoxes;
    if (boxes.ask(QStringLiteral("¿Desea realmente desactivar la alarma de seguridad?"),
                  QStringLiteral("Kronel - Alarma de Seguridad"),
                  Icon::Exclamation,
                  Answer::No)
        != Answer::Yes)
        return;
    if (boxes.ask(QStringLiteral("Está a punto de desactivar la alarma de seguridad. ¿Desea "
                                 "continuar?"),
                  QStringLiteral("Kronel - ADVERTENCIA"),
                  Icon::Critical,
                  Answer::No)
        != Answer::Yes)
        return;
    silenceAlarm();
}

void KeyboardDispatcher::editAlarmList()
{
    if (!shared::Existe(m_programFolder.filePath(shared::kAlarmListFile))) {
        fileNotFound(QStringLiteral("No se puede encontrar el archivo \"Kronel.ALR\""));
        return;
    }
    // Opening the list for editing also silences the alarm and deletes its status file.
    silenceAlarm();
    edit(shared::kAlarmListFile);
}

void KeyboardDispatcher::silenceAlarm()
{
    timekeeping::ConsoleState &estado = m_console.state();
    estado.ImgAlarma = {};
    // No station is unreachable any more: each button shows its station's state again.
    for (int i = 1; i <= estado.CronometrosCreados(); ++i) {
        timekeeping::StationButton &boton = estado.boton(i);
        if (boton.BackColor == timekeeping::colores::Alarma)
            boton.BackColor = timekeeping::stateColor(estado.cronometro(i), boton);
    }
    // Without its status file the alarm program ends.
    const QString path = m_programFolder.filePath(shared::kAlarmStatusFile);
    shared::deleteFile(path);
}

void KeyboardDispatcher::toggleIconLock()
{
    bool &bloqueo = m_console.state().ImgIndicador[2];
    // Indicator 2 is the icon lock that `avatarByKey` checks.
    bloqueo = !bloqueo;
}

void KeyboardDispatcher::facturas()
{
    reports::InvoiceSettings &invoices = m_parts.invoices;
    // While the generator is off, Ctrl+F opens its settings with no question; switching it off
    // needs a Yes, with No the default.
    if (!invoices.ImgFacturaVisible) {
        invoices.fillForm3(m_services.printers);
        m_parts.invoiceWindow.Mostrar();
        return;
    }
    if (m_services.messageBoxes.ask(
            QStringLiteral("¿Desea realmente desactivar el generador de facturas?"),
            QStringLiteral("Kronel - Generador de Facturas"),
            Icon::Exclamation,
            Answer::No)
        != Answer::Yes)
        return;
    // Advanced by one, the number is stored as -1: the generator is off, its settings kept.
    invoices.FormatoFactura.NumeroFactura = -2;
    invoices.CopiarFactura(0);
    invoices.ImgFacturaVisible = false;
}

void KeyboardDispatcher::openInvoiceSettings()
{
    reports::InvoiceSettings &invoices = m_parts.invoices;
    if (!invoices.ImgFacturaVisible)
        return;
    invoices.fillForm3(m_services.printers);
    m_parts.invoiceWindow.Mostrar();
}

void KeyboardDispatcher::tarifas()
{
    // All three rate tables must exist; any one missing gives the same generic message.
    const bool tablesPresent
        = shared::Existe(m_programFolder.filePath(QStringLiteral("Recursos\\Kronel.EMP")))
        && shared::Existe(m_programFolder.filePath(QStringLiteral("Recursos\\Kronel.XTR")))
        && shared::Existe(m_programFolder.filePath(QStringLiteral("Recursos\\Kronel.RJE")));
    if (tablesPresent)
        m_parts.rateEditor.Mostrar();
    else
        fileNotFound(QStringLiteral("No se puede encontrar el archivo generador de tarifas"));
}

} // namespace commands
