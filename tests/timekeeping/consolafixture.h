/*
 * Builds a Consola over a temporary program folder, with every platform service and console part
 * replaced by a fake that this struct owns. nueva() passes those members to the console together,
 * so a test can set the fakes before the call and read what they recorded afterwards.
 */
#pragma once

#include "timekeeping/consola.h"

#include "fixture.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakeprocesslist.h"
#include "platform/fake/fakesound.h"

#include <QTemporaryDir>

#include <memory>

namespace fixture {

// A console in a temporary program folder, with every service faked. One copy of the console
// runs: this one.
struct ConsolaDePrueba
{
    QTemporaryDir dir;
    // The fake clock starts at one fixed moment, so times the console reads repeat from run to
    // run.
    platform::FakeClock clock { QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0)) };
    platform::FakePendingEvents pendingEvents;
    platform::FakeMessageBoxes messageBoxes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    platform::FakeBeep beep;
    platform::FakeProcessList processList { { QStringLiteral("Kronel"),
                                              QStringLiteral("Notepad") } };
    FakeCierreTarjeta cierreTarjeta;
    FakeAcumulado acumulado;
    FakeBloqueoFunciones bloqueos;
    FakeVentanaTarjeta ventanaTarjeta;
    FakeInformes informes;
    FakeAvatares avatares;
    // Declared after every fake, so it is destroyed before all of them, since members are
    // destroyed in reverse order of declaration.
    std::unique_ptr<timekeeping::Consola> consola;

    // Only the program folder is made; the desktop folder that desktop() names is not created
    // here.
    ConsolaDePrueba() { QDir(dir.path()).mkpath(QStringLiteral("programa")); }

    QString program() const { return dir.filePath(QStringLiteral("programa")); }
    QString desktop() const { return dir.filePath(QStringLiteral("Escritorio")); }

    timekeeping::Consola &nueva()
    {
        // The new console is built before the assignment destroys the previous one, so for a
        // moment both exist over the same folder.
        consola = std::make_unique<timekeeping::Consola>(
            program(),
            desktop(),
            timekeeping::Consola::Servicios { clock,
                                              pendingEvents,
                                              messageBoxes,
                                              launcher,
                                              sound,
                                              beep,
                                              processList,
                                              cierreTarjeta,
                                              acumulado,
                                              bloqueos,
                                              ventanaTarjeta,
                                              informes,
                                              avatares });
        return *consola;
    }
};

} // namespace fixture
