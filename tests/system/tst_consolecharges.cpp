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
#include <csignal>
#include <cstdio>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

// After every Qt header: it brings Xlib, whose macros clash with Qt's names.
#include "tests/system/killsession.h"

using fixture::estacion;
using shared::RegistroCronometro;
using storedrecords::charges;
using storedrecords::historyPath;
using storedrecords::programFile;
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

    // Waits for the box titled `title` and answers it with `keys`. The test has failed when it
    // never came.
    void answerBox(const QString &title, const QStringList &keys)
    {
        QVERIFY2(xdotool::answerWindow(m_x->name(), title, keys, readyprogram::startMs),
                 qPrintable(QStringLiteral("no box \"%1\" came, or it stayed").arg(title)));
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
    // says why, and nothing of it is charged twice. Station 3 stops last: once its save shows it,
    // every key before it has been taken. QtTest's macros make a long test "complex".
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
                       QStringLiteral("space") });
        if (QTest::currentTestFailed())
            return;
        // The refusal says why; a key typed before its box shows would reach the window instead.
        answerBox(QStringLiteral("Kronel - Continuar Cronómetro"), { QStringLiteral("Return") });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(xdotool::typeInto(m_x->name(),
                                  consoleWindows().value(0),
                                  { QStringLiteral("F3"), QStringLiteral("space") }));
        QVERIFY2(readyprogram::waitUntil(
                     [&] { return savedStation(3).Detenido == -1 && charged(3) == 1; },
                     readyprogram::startMs),
                 "station 3 was not stopped");
        QCOMPARE(savedStation(1).Detenido, -1);
        QCOMPARE(QList({ charged(1), charged(2) }), QList({ 0, 1 }));
    }

    // A station stopped while a folder stands in the station file's place: the charge waits, the
    // operator is told, and the close (Sí) says that it waits. The next start writes it once, over
    // the table that the console last saved or over none; over another table it goes, and the
    // operator is told.
    void waitingChargeOutlivesTheClose_data()
    {
        QTest::addColumn<QString>("tableThen"); // "none", "made over", "other"
        QTest::newRow("the folder removed") << "none";
        QTest::newRow("the last table back") << "made over";
        QTest::newRow("another table") << "other";
    }
    // QtTest's macros make a long test "complex".
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void waitingChargeOutlivesTheClose()
    {
        QFETCH(QString, tableThen);
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        const QString table = fixture::stationFile(program());
        const QString aside = table + QStringLiteral(".aside");
        QVERIFY(fixture::writeStations(program(), { estacion(60) }));
        const QByteArray written = shared::readWholeFile(table).value_or(QByteArray());
        // Ready once it has saved its table: the one that its charges are made over.
        startConsole(programEnvironment(m_x->name()), [&] {
            return !consoleWindows().isEmpty()
                && shared::readWholeFile(table).value_or(QByteArray()) != written;
        });
        if (QTest::currentTestFailed())
            return;
        // A save that lands between the two steps goes aside as well: it is the console's last.
        QVERIFY(readyprogram::waitUntil(
            [&] {
                return std::rename(qPrintable(table), qPrintable(aside)) == 0
                    && QDir().mkdir(table);
            },
            readyprogram::startMs));

        QVERIFY(xdotool::typeInto(m_x->name(),
                                  consoleWindows().value(0),
                                  { QStringLiteral("F1"), QStringLiteral("space") }));
        answerBox(QStringLiteral("Kronel - Cobros en Espera"), { QStringLiteral("Return") });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(charged(1), 0);
        QVERIFY(xdotool::typeInto(
            m_x->name(), consoleWindows().value(0), { QStringLiteral("alt+F4") }));
        // Sí is the button that No, the default, passes the focus to.
        answerBox(QStringLiteral("Kronel - Cerrar Aplicación"),
                  { QStringLiteral("Tab"), QStringLiteral("space") });
        answerBox(QStringLiteral("Kronel - Cobros en Espera"), { QStringLiteral("Return") });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_console.waitForFinished(readyprogram::startMs));
        QCOMPARE(charged(1), 0);

        QVERIFY(QDir().rmdir(table));
        if (tableThen == u"made over")
            QVERIFY(QFile::rename(aside, table));
        if (tableThen == u"other")
            QVERIFY(fixture::writeStations(program(), { estacion(600) }));
        startConsole(programEnvironment(m_x->name()), [&] { return !consoleWindows().isEmpty(); });
        if (QTest::currentTestFailed())
            return;
        if (tableThen == u"other") {
            answerBox(QStringLiteral("Kronel - Cobros Descartados"), { QStringLiteral("Return") });
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(charged(1), 0);
        } else {
            // Written before the window showed, and the station no longer runs.
            QCOMPARE(charged(1), 1);
            QCOMPARE(savedStation(1).Detenido, -1);
        }
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;
        // Another table's running session is charged as it stops, once.
        QCOMPARE(charged(1), 1);
        QVERIFY(!QFile::exists(programFile(program(), QStringLiteral("Kronel.JNL"))));
    }
};

QTEST_GUILESS_MAIN(TestConsoleCharges)
#include "tst_consolecharges.moc"
