#include "tests/system/folderwatch.h"
#include "tests/system/storedrecords.h"
#include "tests/system/xdotool.h"
#include "tests/timekeeping/fixture.h"

#include "timekeeping/registrotarjeta.h"

#include "shared/exchange.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/wholefile.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <csignal>
#include <memory>
#include <span>

// After every Qt header: it brings Xlib, whose macros clash with Qt's names.
#include "tests/system/killsession.h"

using fixture::estacion;
using shared::RegistroCronometro;
using storedrecords::charges;
using storedrecords::historyPath;
using storedrecords::programFile;
using storedrecords::readRecords;
using timekeeping::RegistroTarjeta;

namespace {

// Stations 1 and 2 end their countdowns at the first pass of the clock, station 2 on card 1;
// stations 3 and 4 are stopped with Space, station 3 on card 2.
const QList<RegistroCronometro> kStations
    = { estacion(599, 600), estacion(899, 900), estacion(300, 3600), estacion(1200) };
constexpr std::array kCardStations = { 2, 3 };
constexpr std::array kStopped = { 3, 4 };

constexpr int kKills = 2;
// The console tries to save its station table every 5 s, and first reads the file to see whether
// it changed. A kill drawn from this span after the charges mostly lands before the next try;
// the console's reads tell whether it did.
constexpr int kKillSpreadMs = 3000;
const QString kStationFileName = QStringLiteral("Kronel.DAT");

// The card applied to `station` as it would be: its record in the card file, and the station's
// card session.
RegistroTarjeta card(int station)
{
    return storedrecords::card(station == kCardStations[0] ? 1 : 2);
}

} // namespace

// The real console killed right after countdowns end and right after Space, before its next
// periodic save, then started again and closed: every session is found exactly once in its
// history, its card in the card file and the card use log.
class TestChargedOnce : public KillSessionTest
{
    Q_OBJECT

private:
    // The shared folder, where the console reads its station table before each save.
    std::unique_ptr<FolderWatch> m_shared;

    void endOwnParts() override
    {
        m_shared.reset();
        KillSessionTest::endOwnParts();
    }

    // The console's reads of its station table so far: nobody else reads it here.
    int stationFileReads() const { return m_shared->closedUnwritten(kStationFileName); }

    QString cardFile() const { return programFile(program(), QStringLiteral("Kronel.USR")); }
    QString useLog() const { return programFile(program(), QStringLiteral("Kronel.CTP")); }

    // Running sessions as a console killed long ago left them, with no history or card use.
    bool writeRound() const
    {
        QList<RegistroTarjeta> sessions(15);
        for (RegistroTarjeta &session : sessions)
            session.MinutosDisponibles = -1;
        QList<RegistroTarjeta> cards;
        for (int station : kCardStations) {
            sessions[station - 1] = card(station);
            cards << card(station);
        }
        for (int station = 1; station <= kStations.size(); ++station)
            QFile::remove(historyPath(program(), station));
        QFile::remove(useLog());
        return fixture::writeStations(program(), kStations)
            && shared::saveRecords(programFile(program(), QStringLiteral("Kronel.USS")),
                                   std::span<const RegistroTarjeta>(sessions))
            && shared::saveRecords(cardFile(), std::span<const RegistroTarjeta>(cards));
    }

    QList<qulonglong> consoleWindows() const
    {
        return xdotool::windowsTitled(m_x->name(), QStringLiteral("Kronel"));
    }

    void startConsoleShown()
    {
        startConsole(programEnvironment(m_x->name()), [&] { return !consoleWindows().isEmpty(); });
    }

    // Every session of the round charged: each history holds its entry, the use log both cards.
    bool allCharged() const
    {
        for (int station = 1; station <= kStations.size(); ++station) {
            QList<RegistroCronometro> history;
            if (!readRecords(historyPath(program(), station), history).isEmpty()
                || charges(history) == 0)
                return false;
        }
        QList<RegistroTarjeta> uses;
        return readRecords(useLog(), uses).isEmpty() && uses.size() >= 2;
    }

    // Starts the console, which ends its countdowns at once, stops stations with Space, and
    // kills it at a random moment after the charges; counts in `inWindow` a kill that came before
    // the console's next periodic save.
    void killAfterTheCharges(int &inWindow)
    {
        startConsoleShown();
        if (QTest::currentTestFailed())
            return;
        QStringList keys;
        for (int station : kStopped)
            keys << QStringLiteral("F%1").arg(station) << QStringLiteral("space");
        QVERIFY(xdotool::typeInto(m_x->name(), consoleWindows().value(0), keys));
        QVERIFY2(readyprogram::waitUntil([&] { return allCharged(); }, readyprogram::startMs),
                 "the countdowns and Space charged nothing");

        const int charged = stationFileReads();
        QTest::qWait(int(m_random.bounded(kKillSpreadMs)));
        readyprogram::signalAndWait(m_console, SIGKILL);
        if (stationFileReads() == charged)
            ++inWindow;
    }

    // Starts the console on what the kill left, lets its clock run, and closes it with SIGTERM:
    // its exit steps charge every station that it finds running. The exit steps have run once
    // the daily log holds the day that they close.
    void restartAndClose()
    {
        startConsoleShown();
        if (QTest::currentTestFailed())
            return;
        const QString daily = programFile(program(), QStringLiteral("Kronel.ACM"));
        const QByteArray started = shared::readWholeFile(daily).value_or(QByteArray());
        // A close before the clock's first pass runs no exit step. The first periodic save comes
        // after that pass: a read of the station table since the window showed is one.
        const int shown = stationFileReads();
        QVERIFY2(readyprogram::waitUntil([&] { return stationFileReads() > shown; },
                                         readyprogram::startMs),
                 "the console's clock did not run");
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_console.exitStatus(), QProcess::NormalExit);
        QVERIFY2(shared::readWholeFile(daily).value_or(QByteArray()) != started,
                 "the console closed before its exit steps could run");
    }

    // Each session once in its history, each card's close once in the use log and in the card.
    // Adds the sessions charged twice or more to `duplicates`.
    QString verifyRound(int &duplicates) const
    {
        QString error;
        for (int station = 1; station <= kStations.size(); ++station) {
            QList<RegistroCronometro> history;
            if (QString read = readRecords(historyPath(program(), station), history);
                !read.isEmpty())
                return read;
            const int count = charges(history);
            duplicates += qMax(0, count - 1);
            if (count != 1 && error.isEmpty())
                error = QStringLiteral("station %1 was charged %2 times").arg(station).arg(count);
        }
        QList<RegistroTarjeta> uses;
        QList<RegistroTarjeta> cards;
        if (QString read = readRecords(useLog(), uses) + readRecords(cardFile(), cards);
            !read.isEmpty())
            return read;
        for (int station : kCardStations) {
            const RegistroTarjeta applied = card(station);
            qsizetype count = 0;
            for (const RegistroTarjeta &use : std::as_const(uses)) {
                if (use.Documento == applied.Documento) {
                    ++count;
                    const RegistroTarjeta &stored = cards.value(applied.NumeroTarjeta - 1);
                    if (stored.MinutosDisponibles + use.NumeroTarjeta != applied.MinutosCarga)
                        return QStringLiteral("card %1 keeps %2 minutes, but its use log took %3")
                            .arg(applied.NumeroTarjeta)
                            .arg(stored.MinutosDisponibles)
                            .arg(use.NumeroTarjeta);
                }
            }
            if (count != 1 && error.isEmpty())
                error = QStringLiteral("the use log holds card %1 %2 times")
                            .arg(applied.NumeroTarjeta)
                            .arg(count);
        }
        return error;
    }

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void killedAfterTheStopsChargesEachSessionOnce()
    {
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        m_shared = std::make_unique<FolderWatch>(m_folder->filePath(QStringLiteral("Multimedia")));
        QVERIFY(m_shared->isValid());

        int duplicates = 0;
        int inWindow = 0;
        QString error;
        for (int round = 1; round <= kKills; ++round) {
            QVERIFY(writeRound());
            killAfterTheCharges(inWindow);
            if (QTest::currentTestFailed())
                return;
            restartAndClose();
            if (QTest::currentTestFailed())
                return;
            const QString found = verifyRound(duplicates);
            if (error.isEmpty() && !found.isEmpty())
                error = QStringLiteral("round %1: ").arg(round) + found;
        }
        qInfo("%d kills (%d before the next periodic save), %d sessions, %d charged again",
              kKills,
              inWindow,
              kKills * int(kStations.size()),
              duplicates);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(readyprogram::processesOf(m_folder->console()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestChargedOnce)
#include "tst_chargedonce.moc"
