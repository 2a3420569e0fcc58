#pragma once

#include "commands/functionlockgate.h"

#include "platform/beep.h"
#include "platform/messageboxes.h"
#include "platform/sound.h"

#include <QString>

#include <array>

namespace commands {

// What the function-lock window `Form7` shows and does: its keypad, its two tabs and the lock
// list. The window forwards its events here and shows the result.
class FunctionLockKeypad
{
public:
    enum class Result { Stay, Close, Hide, ShowFull };

    struct Services
    {
        platform::MessageBoxes &messageBoxes;
        platform::Sound &sound;
        platform::Beep &beep;
    };

    FunctionLockKeypad(QString programFolder,
                       FunctionLockGate &gate,
                       timekeeping::ConsoleState &estado,
                       Services services);

    void load();
    void LimpiarTeclado();
    void clickLockTab() { m_changeTabActive = false; }
    void clickChangeTab();
    void digit(int d);
    Result confirm();
    // A typed character; Enter is '\r', Esc 27.
    Result key(QChar c);
    // Run before the window closes while shown.
    void closing();

    bool loaded = false;
    bool full = true;
    bool changeTabActive() const { return m_changeTabActive; }
    QString ClaveIngresada;
    int DigitosIngresados = 0;
    std::array<int, 5> marks {}; // the digit button each red mark frames, -1 hidden
    bool completionMark = false;
    bool digitsEnabled = false;
    std::array<bool, FunctionLockGate::kPositions> LstBloqueo {};

private:
    void CargarBloqueos();
    void ActualizarBloqueos();
    void
    saved(bool ok, const QString &text, const QString &title, platform::MessageBoxes::Icon icon);

    QString m_programFolder;
    FunctionLockGate &m_gate;
    timekeeping::ConsoleState &m_estado;
    Services m_services;
    bool m_changeTabActive = false;
};

} // namespace commands
