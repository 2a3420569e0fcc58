/*
 * Sets up the function-lock keypad over its gate, together with the alarm and printer-counter
 * supervisors the gate uses. All of them share one console state and one temporary folder, with
 * fakes for boxes, sound, beep, launching and processes. Members are built in declaration order,
 * so the folder exists before any part takes its path, and both supervisors exist before the gate,
 * which exists before the keypad.
 */
#pragma once

#include "commands/alarmsupervisor.h"
#include "commands/functionlockkeypad.h"

#include "timekeeping/consolestate.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakeprocesslist.h"
#include "platform/fake/fakesound.h"

#include <QDir>
#include <QTemporaryDir>

namespace fixture {

// The lock window's model over its gate, in a folder of its own.
struct LockFixture
{
    QTemporaryDir dir;
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    platform::FakeBeep beep;
    // One running process is listed from the start.
    platform::FakeProcessList processes { { QStringLiteral("Kronel") } };
    platform::FakePendingEvents pendingEvents;
    timekeeping::ConsoleState estado;
    commands::AlarmSupervisor alarm { dir.path(), estado, { boxes, launcher, sound } };
    commands::PrinterCounterSupervisor printer { dir.path(),
                                                 { boxes, launcher, processes, pendingEvents } };
    commands::FunctionLockGate gate { dir.path(), estado, { boxes, alarm, printer } };
    commands::FunctionLockKeypad keypad { dir.path(), gate, estado, { boxes, sound, beep } };

    // Makes the Recursos folder in which ext() names its file.
    LockFixture() { QDir(dir.path()).mkpath(QStringLiteral("Recursos")); }

    QString ext() const { return dir.filePath(QStringLiteral("Recursos/Kronel.EXT")); }

    // A password set and the locks at flags, armed as a start-up with them arms them.
    void locked(const QString &password, const QString &flags)
    {
        gate.setPassword(password);
        estado.FuncionesBloqueadas = flags;
        // Indicator 0 turns on when any lock in flags is '1'.
        estado.ImgIndicador[0] = flags.contains(u'1');
    }

    QStringList texts() const
    {
        // The texts of the message boxes shown so far, in the order they came.
        QStringList list;
        for (const auto &call : boxes.calls())
            list.append(call.text);
        return list;
    }
};

} // namespace fixture
