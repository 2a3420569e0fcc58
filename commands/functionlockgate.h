#pragma once

#include "commands/alarmsupervision.h"
#include "commands/commandbus.h"
#include "commands/printercountersupervisor.h"

#include "timekeeping/functionlocks.h"

#include "platform/messageboxes.h"

#include <QString>

namespace timekeeping {
class ConsoleState;
}

namespace commands {

// The function locks: the password's verifier, the lock flags and the switches that the
// administrator record of the extras sales log keeps (records 5001 and 5002).
class FunctionLockGate : public timekeeping::FunctionLocks
{
public:
    static constexpr qint64 kRegistroAdministrador = 5001;
    static constexpr qint64 kRegistroVerificador = 5002;
    static constexpr int kPosiciones = 14;
    static constexpr int kLargoBanderas = 18;

    struct Servicios
    {
        platform::MessageBoxes &messageBoxes;
        AlarmSupervision &alarm;
        PrinterCounterSupervisor &printerCounter;
    };

    FunctionLockGate(QString programFolder, Servicios servicios);

    // The console and its command bus, built after the gate; nothing reaches the gate before.
    void bind(timekeeping::ConsoleState &estado, CommandBus &bus)
    {
        m_estado = &estado;
        m_bus = &bus;
    }

    bool ExisteFuncion(quint8 Estado, qint16 Turno) override;
    void CargarContraseña() override;
    // Saves the flags, the verifier and the switches, then arms the locks when the tab
    // "Bloquear Funciones" is the active one. False when the file could not be written whole.
    bool CopiarContraseña(bool bloquearActiva);

    bool hasPassword() const { return !m_contraseña.isEmpty(); }
    // The typed digits match the password.
    bool checkDigits(const QString &digits) const;
    // A new salt and the verifier of the digits; false, with nothing changed, when the library
    // fails.
    bool setPassword(const QString &digits);
    // The folder that the write-protection message names.
    const QString &programFolder() const { return m_programFolder; }

private:
    QString path() const;

    QString m_programFolder;
    Servicios m_servicios;
    timekeeping::ConsoleState *m_estado = nullptr;
    CommandBus *m_bus = nullptr;
    QString m_contraseña; // `Contraseña`: the verifier, empty when no password is set
};

} // namespace commands
