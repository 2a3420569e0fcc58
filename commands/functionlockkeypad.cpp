/*
 * Drives the function-lock window's keypad. With no password set, the window opens in full mode.
 * Otherwise five digits and Enter must match the gate's verifier before `full` turns on. In full
 * mode, Enter on the lock tab turns the ticked list into `FuncionesBloqueadas` and saves it
 * through the gate, and on the change tab five digits become the new password. `key` routes typed
 * characters into `digit` and `confirm`, and `closing` runs `confirm` once more when an unlock
 * left locked flags unarmed. Each `Result` tells the window whether to stay, hide, close or show
 * the full view.
 */
#include "functionlockkeypad.h"

#include "timekeeping/consolestate.h"

#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"

namespace commands {

using Icon = platform::MessageBoxes::Icon;

FunctionLockKeypad::FunctionLockKeypad(QString programFolder,
                                       FunctionLockGate &gate,
                                       timekeeping::ConsoleState &estado,
                                       Services services)
    : m_programFolder(std::move(programFolder))
    , m_gate(gate)
    , m_estado(estado)
    , m_services(services)
{
    // The default fill leaves zeros, which would frame the button for digit 0; -1 keeps every mark
    // hidden until a digit is typed in full mode.
    marks.fill(-1);
}

void FunctionLockKeypad::load()
{
    loaded = true;
    // With no password the window opens straight in full mode, on the lock list; with one,
    // `confirm` must first check five typed digits.
    full = !m_gate.hasPassword();
    LstBloqueo = {};
    LimpiarTeclado();
}

void FunctionLockKeypad::LimpiarTeclado()
{
    marks.fill(-1);
    // In full mode the completion mark shows at once; while a password is being checked it appears
    // only after the fifth digit.
    completionMark = full;
    digitsEnabled = false;
    DigitosIngresados = 0;
    ClaveIngresada.clear();
    m_changeTabActive = false;
}

void FunctionLockKeypad::clickChangeTab()
{
    m_changeTabActive = true;
    m_services.messageBoxes.show(
        QStringLiteral("Por favor ingrese la nueva contraseña de 5 dígitos seguido del botón de "
                       "confirmación derecho.\r\nPresione la tecla ESC para cancelar la "
                       "operación."),
        QStringLiteral("Kronel - Nueva Contraseña"),
        Icon::Information);
    digitsEnabled = true;
}

void FunctionLockKeypad::digit(int d)
{
    // A sixth digit is dropped, so with five typed only Esc or Enter changes the keypad. Marks are
    // set only in full mode, which leaves the digits of a password check unframed.
    if (DigitosIngresados == 5)
        return;
    if (full)
        marks[DigitosIngresados] = d;
    ClaveIngresada.append(QChar(u'0' + d));
    ++DigitosIngresados;
    if (DigitosIngresados == 5)
        completionMark = true;
    shared::playConsoleCue(10, m_programFolder, m_services.sound);
}

void FunctionLockKeypad::CargarBloqueos()
{
    // Flag position p+1 fills list item p: a flag of 1 ticks it, and any other value leaves it
    // clear.
    for (int p = 0; p < FunctionLockGate::kPositions; ++p)
        LstBloqueo[p] = m_estado.bloqueo(p + 1) == 1;
}

void FunctionLockKeypad::ActualizarBloqueos()
{
    // One character per list item, in list order, '1' for ticked, so the string is always
    // kPositions characters long.
    QString flags;
    for (bool ticked : LstBloqueo)
        flags.append(ticked ? u'1' : u'0');
    m_estado.FuncionesBloqueadas = flags;
}

void FunctionLockKeypad::saved(bool ok, const QString &text, const QString &title, Icon icon)
{
    // A save that did not reach the disk is not reported as done.
    if (!ok)
        m_services.messageBoxes.show(
            shared::writeProtectedText(m_gate.programFolder()), title, Icon::Exclamation);
    else if (!text.isEmpty())
        m_services.messageBoxes.show(text, title, icon);
}

FunctionLockKeypad::Result FunctionLockKeypad::confirm()
{
    // Password check. A wrong code clears the keypad and closes the window. A right one opens full
    // mode, loads the list from the stored flags and clears indicator 0. `FuncionesBloqueadas`
    // itself is left unchanged, and `closing` tests it afterwards.
    if (!full) {
        if (!m_gate.checkDigits(ClaveIngresada)) {
            LimpiarTeclado();
            loaded = false;
            m_services.messageBoxes.show(QStringLiteral("La contraseña no es valida."),
                                         QStringLiteral("Kronel - Acceso Denegado"),
                                         Icon::Exclamation);
            return Result::Close;
        }
        full = true;
        CargarBloqueos();
        LimpiarTeclado();
        m_estado.ImgIndicador[0] = false;
        if (m_estado.FuncionesBloqueadas.contains(u'1')) {
            m_services.messageBoxes.show(
                QStringLiteral("Todas las funciones seleccionadas previamente han sido "
                               "desbloqueadas."),
                QStringLiteral("Kronel - Acceso Permitido"),
                Icon::Exclamation);
            return Result::Hide;
        }
        return Result::ShowFull;
    }
    // Lock tab. With nothing ticked it saves and closes. With ticks and a password already set, it
    // saves and arms them under that password. With ticks and no password, it switches to the
    // change tab and falls through, so five digits already typed become the password at once;
    // otherwise a later Enter sets it.
    if (!m_changeTabActive) {
        ActualizarBloqueos();
        if (!m_estado.FuncionesBloqueadas.contains(u'1')) {
            saved(m_gate.CopiarContraseña(true),
                  {},
                  QStringLiteral("Kronel - ADVERTENCIA"),
                  Icon::Exclamation);
            loaded = false;
            return Result::Close;
        }
        if (m_gate.hasPassword()) {
            saved(m_gate.CopiarContraseña(true),
                  QStringLiteral("Las funciones seleccionadas han sido bloqueadas con su "
                                 "contraseña actual."),
                  QStringLiteral("Kronel - ADVERTENCIA"),
                  Icon::Exclamation);
            loaded = false;
            return Result::Close;
        }
        clickChangeTab();
    }
    if (DigitosIngresados == 5 && m_changeTabActive) {
        const bool set = m_gate.setPassword(ClaveIngresada);
        // A failed `setPassword` skips the save and shows the write-protection message; the false
        // argument saves without arming, since the lock tab is not the active one.
        saved(set && m_gate.CopiarContraseña(false),
              QStringLiteral("La contraseña ha sido cambiada."),
              QStringLiteral("Kronel - Nueva Contraseña"),
              Icon::Information);
        LimpiarTeclado();
    }
    return Result::Stay;
}

FunctionLockKeypad::Result FunctionLockKeypad::key(QChar c)
{
    if (c == u'\r')
        return confirm();
    // Any key other than Enter or a digit beeps first. Esc then clears typed digits, or closes the
    // window when none were typed.
    if (c >= u'0' && c <= u'9') {
        digit(c.unicode() - u'0');
        return Result::Stay;
    }
    m_services.beep.beep();
    if (c == QChar(27)) {
        if (DigitosIngresados > 0) {
            LimpiarTeclado();
            return Result::Stay;
        }
        return Result::Close;
    }
    return Result::Stay;
}

void FunctionLockKeypad::closing()
{
    loaded = false;
    // After an unlock in full mode the flags remain set while indicator 0 is cleared; on the lock
    // tab, closing then runs `confirm` to save and arm them again.
    if (m_gate.hasPassword() && m_estado.FuncionesBloqueadas.contains(u'1')
        && !m_estado.ImgIndicador[0] && full)
        confirm();
}

} // namespace commands
