#pragma once

#include "commands/alarmsupervision.h"
#include "commands/printercountersupervisor.h"

#include "timekeeping/functionlocks.h"

#include "platform/messageboxes.h"

#include <QObject>
#include <QString>

namespace timekeeping {
class ConsoleState;
}

namespace commands {

// The function locks: the password's verifier, the lock flags and the switches that the
// administrator record of the extras sales log keeps (records 5001 and 5002).
class FunctionLockGate : public QObject, public timekeeping::FunctionLocks
{
    Q_OBJECT

public:
    static constexpr qint64 kAdminRecord = 5001;
    static constexpr qint64 kVerifierRecord = 5002;
    static constexpr int kPositions = 14;
    static constexpr int kFlagsLength = 18;

    struct Services
    {
        platform::MessageBoxes &messageBoxes;
        AlarmSupervision &alarm;
        PrinterCounterSupervisor &printerCounter;
    };

    // `estado` holds the lock flags and the switches.
    FunctionLockGate(QString programFolder, timekeeping::ConsoleState &estado, Services services);

    bool ExisteFuncion(quint8 Estado, qint16 Turno) override;
    void CargarContraseña() override;
    // Saves the flags, the verifier and the switches, then arms the locks when the tab
    // "Bloquear Funciones" is the active one. False when the file could not be written whole.
    bool CopiarContraseña(bool lockTabActive);

    bool hasPassword() const { return !m_contraseña.isEmpty(); }
    // The typed digits match the password.
    bool checkDigits(const QString &digits) const;
    // A new salt and the verifier of the digits; false, with nothing changed, when the library
    // fails.
    bool setPassword(const QString &digits);
    // The folder that the write-protection message names.
    const QString &programFolder() const { return m_programFolder; }

signals:
    // A key for the console's keyboard commands (see CommandBus), as the load sends the icons'
    // lock.
    void commandKey(int KeyCode, int Shift);

private:
    QString path() const;

    QString m_programFolder;
    timekeeping::ConsoleState &m_estado;
    Services m_services;
    QString m_contraseña; // `Contraseña`: the verifier, empty when no password is set
};

} // namespace commands
