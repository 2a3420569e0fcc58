#pragma once

#include "timekeeping/console.h"
#include "timekeeping/consoletables.h"

#include "fixture.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakeprocesslist.h"
#include "platform/fake/fakesound.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace fixture {

// A console in a temporary program folder, with every service faked. One copy of the console
// runs: this one.
struct ConsoleFixture
{
    QTemporaryDir dir;
    platform::FakeClock clock { QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0)) };
    platform::FakePendingEvents pendingEvents;
    platform::FakeMessageBoxes messageBoxes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    platform::FakeBeep beep;
    platform::FakeProcessList processList { { QStringLiteral("Kronel"),
                                              QStringLiteral("Notepad") } };
    FakeCardSessionClosing cardSessionClosing;
    // The card closing the console is built with: the fake, unless a test gives the real one.
    timekeeping::CardSessionClosing *cardSessionClosingPart = &cardSessionClosing;
    FakeDailyLog dailyLog;
    // The daily log the console is built with: the fake, unless a test gives the real one.
    timekeeping::DailyLog *dailyLogPart = &dailyLog;
    FakeFunctionLocks functionLocks;
    FakeCardWindow cardWindow;
    timekeeping::CardWindow *cardWindowPart = &cardWindow;
    FakePanelReports panelReports;
    FakeAvatars avatars;
    FakeInvoiceGenerator invoices;
    FakeAlarmCheck alarm;
    FakePrinterCheck printerCounter;
    // The tables of the console below, made afresh with it.
    std::unique_ptr<timekeeping::ConsoleTables> tables;
    std::unique_ptr<timekeeping::Console> console;

    ConsoleFixture() { QDir(dir.path()).mkpath(QStringLiteral("programa")); }

    QString program() const { return dir.filePath(QStringLiteral("programa")); }
    QString desktop() const { return dir.filePath(QStringLiteral("Escritorio")); }

    // A console over fresh tables.
    timekeeping::Console &nueva()
    {
        newTables();
        return consoleOnTables();
    }

    // Fresh tables, for parts that a test builds on them before the console; the console that
    // read the old ones goes.
    timekeeping::ConsoleTables &newTables()
    {
        console.reset();
        tables = std::make_unique<timekeeping::ConsoleTables>(program());
        return *tables;
    }

    timekeeping::Console &consoleOnTables()
    {
        console = std::make_unique<timekeeping::Console>(
            *tables,
            program(),
            desktop(),
            timekeeping::ConsoleServices {
                clock, pendingEvents, messageBoxes, launcher, sound, beep, processList },
            timekeeping::ConsoleParts { *cardSessionClosingPart,
                                        *dailyLogPart,
                                        functionLocks,
                                        *cardWindowPart,
                                        panelReports,
                                        avatars,
                                        invoices,
                                        alarm,
                                        printerCounter });
        return *console;
    }

    // A started console over the given station file; its clock has not run, and the boxes that
    // the first run showed are forgotten.
    timekeeping::Console &startedConsole(const QList<RegistroCronometro> &stations)
    {
        writeStations(program(), stations);
        timekeeping::Console &c = nueva();
        if (!c.Form_Load())
            qFatal("start-up failed");
        messageBoxes.clear();
        return c;
    }

    // The newest entry of a station's history; nothing while it has none.
    std::optional<RegistroCronometro> lastEntry(int station) const
    {
        shared::RecordFile file(RegistroCronometro::kLength);
        if (!file.open(console->histories().historyPath(station)))
            return std::nullopt;
        RegistroCronometro r;
        if (file.read(1, r) != shared::ReadResult::Read)
            return std::nullopt;
        return r;
    }
};

// The start of a test on a console's rules: no stray warnings, Spanish texts, a fresh program
// folder with its desktop.
inline std::unique_ptr<ConsoleFixture> newFixture()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    auto t = std::make_unique<ConsoleFixture>();
    QDir().mkpath(t->desktop());
    return t;
}

// A prepaid card session in a station's slot.
inline timekeeping::RegistroTarjeta
tarjeta(const char *documento, qint32 minutos, qint32 puntos = 0)
{
    timekeeping::RegistroTarjeta r;
    r.Documento = shared::FixedText(QString::fromLatin1(documento).leftJustified(30));
    r.MinutosDisponibles = minutos;
    r.Puntos = puntos;
    return r;
}

} // namespace fixture
