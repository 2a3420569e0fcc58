#include "tests/system/readyprogram.h"
#include "tests/system/storedrecords.h"
#include "tests/system/xdotool.h"
#include "tests/timekeeping/fixture.h"

#include "timekeeping/stationhistories.h"

#include "shared/exchange.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

// After every Qt header: it brings Xlib, whose macros clash with Qt's names.
#include "tests/system/killsession.h"

using fixture::estacion;
using shared::RegistroCronometro;
using storedrecords::charges;
using storedrecords::historyPath;
using storedrecords::readRecords;

// The real console, driven by its keys, on the roads where a session could be charged twice:
// each session is charged once.
class TestConsoleCharges : public KillSessionTest
{
    Q_OBJECT

private:
    QList<qulonglong> consoleWindows() const
    {
        return xdotool::windowsTitled(m_x->name(), QStringLiteral("Kronel"));
    }

    // Starts the console and types `keys` into its window.
    void startAndType(const QStringList &keys)
    {
        startConsole(programEnvironment(m_x->name()), [&] { return !consoleWindows().isEmpty(); });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(xdotool::typeInto(m_x->name(), consoleWindows().value(0), keys));
    }

    // The station's record in the shared station file.
    RegistroCronometro savedStation(int station) const
    {
        QList<RegistroCronometro> stations;
        readRecords(fixture::stationFile(program()), stations);
        return stations.value(station - 1);
    }

    // The entries of the station's history that are not blank, voided or not.
    int entries(int station) const
    {
        QList<RegistroCronometro> history;
        readRecords(historyPath(program(), station), history);
        return int(std::count_if(history.cbegin(), history.cend(), [](const auto &entry) {
            return !entry.Tiempo.isText(shared::kBlankStamp);
        }));
    }

    int charged(int station) const
    {
        QList<RegistroCronometro> history;
        readRecords(historyPath(program(), station), history);
        return charges(history);
    }

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    // A history that the operator's account may read but not write: the session stopped at 20
    // minutes goes on and stops again, and is charged once.
    // QtTest's macros make a long test "complex".
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void writeProtectedHistoryChargesOnce()
    {
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture::writeStations(program(), { estacion(1200, std::nullopt, -1) }));
        RegistroCronometro entry = timekeeping::StationHistories::blankEntry(1);
        entry.Tiempo = shared::RecordVariant::fromText(QStringLiteral("14-DIC-26 -- 09:00"));
        entry.Limite = shared::RecordVariant::fromText(QStringLiteral("00:20"));
        entry.Valor = shared::Currency::fromUnits(2000);
        QVERIFY(QDir().mkpath(program() + QStringLiteral("/Recursos/Historial")));
        QVERIFY(shared::insertNewestFirst(historyPath(program(), 1),
                                          timekeeping::StationHistories::kCapacity,
                                          entry,
                                          timekeeping::StationHistories::blankEntry(1)));
        QVERIFY(QFile::setPermissions(historyPath(program(), 1),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Root writes whatever the mode says: the console runs without that power, as an
        // ordinary account.
        m_console.setChildProcessModifier([] {
            if (::geteuid() == 0 && ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0)
                ::_exit(127);
        });

        // Continue, then stop.
        startAndType({ QStringLiteral("F1"), QStringLiteral("space"), QStringLiteral("space") });
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(readyprogram::waitUntil(
                     [&] { return savedStation(1).Detenido == -1 && entries(1) == 2; },
                     readyprogram::startMs),
                 "the session was not stopped and recorded again");
        QCOMPARE(charged(1), 1);
    }

    // Station 1's session moves to station 2, which stops; station 1 then cannot go on with it,
    // and nothing of it is charged twice. Station 3 stops last: once its save shows it, every
    // key before it has been taken.
    // QtTest's macros make a long test "complex".
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void movedOffStationDoesNotGoOn()
    {
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture::writeStations(
            program(), { estacion(1800), estacion(60, std::nullopt, -1), estacion(600) }));

        startAndType({ QStringLiteral("F1"),
                       QStringLiteral("ctrl+v"),
                       QStringLiteral("F2"),
                       QStringLiteral("space"),
                       QStringLiteral("F1"),
                       QStringLiteral("space"),
                       QStringLiteral("space"),
                       QStringLiteral("F3"),
                       QStringLiteral("space") });
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(readyprogram::waitUntil(
                     [&] { return savedStation(3).Detenido == -1 && charged(3) == 1; },
                     readyprogram::startMs),
                 "station 3 was not stopped");
        QCOMPARE(savedStation(1).Detenido, -1);
        QCOMPARE(QList({ charged(1), charged(2) }), QList({ 0, 1 }));
    }
};

QTEST_GUILESS_MAIN(TestConsoleCharges)
#include "tst_consolecharges.moc"
