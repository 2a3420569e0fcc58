#include "tests/system/readyprogram.h"
#include "tests/system/storedrecords.h"
#include "tests/system/xdotool.h"
#include "tests/timekeeping/fixture.h"

#include "timekeeping/chargewrites.h"
#include "timekeeping/registrodetalle.h"
#include "timekeeping/registrotarjeta.h"
#include "timekeeping/stationhistories.h"

#include "shared/exchange.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/wholefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>
#include <span>

// After every Qt header: it brings Xlib, whose macros clash with Qt's names.
#include "tests/system/killsession.h"

using fixture::estacion;
using shared::RegistroCronometro;
using storedrecords::card;
using storedrecords::charges;
using storedrecords::historyPath;
using storedrecords::programFile;
using storedrecords::readRecords;
using timekeeping::RegistroDetalle;
using timekeeping::RegistroTarjeta;

namespace {

// The ways a session is charged, or its charge voided as it goes on.
enum class Path { CountdownEnd, Space, CardClosing, Continue, AddTime, Move };

struct PathRound
{
    const char *name;
    Path path;
    // The stations as the round starts; those stopped and charged already have their entry.
    QList<RegistroCronometro> stations;
    QList<int> charged;
    // The card on each station that runs one.
    QMap<int, int> cards;
    // The keys that take the path; none when the clock takes it alone.
    QStringList keys;
    // The station whose saved record shows the path taken, and how: stopped, or running again.
    int watched;
    qint16 watchedDetenido;
    // The groups of stations whose histories hold each session: a moved session is charged on
    // the one or the other.
    QList<QList<int>> sessions;
};

const QList<PathRound> &pathRounds()
{
    static const QList<PathRound> rounds {
        // Two countdowns end at the clock's first pass, station 2 on card 1.
        { "countdown end",
          Path::CountdownEnd,
          { estacion(599, 600), estacion(899, 900) },
          {},
          { { 2, 1 } },
          {},
          1,
          -1,
          { { 1 }, { 2 } } },
        { "Space",
          Path::Space,
          { estacion(1200) },
          {},
          {},
          { QStringLiteral("F1"), QStringLiteral("space") },
          1,
          -1,
          { { 1 } } },
        { "card closing",
          Path::CardClosing,
          { estacion(300, 3600) },
          {},
          { { 1, 2 } },
          { QStringLiteral("F1"), QStringLiteral("space") },
          1,
          -1,
          { { 1 } } },
        // A stopped session goes on: the entry of its stop is voided.
        { "continue",
          Path::Continue,
          { estacion(1200, std::nullopt, -1) },
          { 1 },
          {},
          { QStringLiteral("F1"), QStringLiteral("space") },
          1,
          0,
          { { 1 } } },
        // A countdown that ended gets the box's 5 minutes more.
        { "add time",
          Path::AddTime,
          { estacion(900, std::nullopt, -1) },
          { 1 },
          {},
          { QStringLiteral("F1"),
            QStringLiteral("ctrl+s"),
            QStringLiteral("ctrl+3"),
            QStringLiteral("Return") },
          1,
          0,
          { { 1 } } },
        // Station 1's running session moves to the stopped station 2.
        { "move",
          Path::Move,
          { estacion(1200), estacion(100, std::nullopt, -1) },
          {},
          {},
          { QStringLiteral("F1"), QStringLiteral("ctrl+v"), QStringLiteral("F2") },
          2,
          0,
          { { 1, 2 } } },
    };
    return rounds;
}

// 54 kills in all. Each path is a test row of its own, which the build runs as a test of its own.
constexpr int kRoundsPerPath = 9;
// The rounds of the first turn through the paths start the console again and close it; the
// others complete the kill's journal as the console's start-up does, and look at the files then.
constexpr int kRestartedRounds = 1;
// After the save that shows the path taken, the charge's writes take some tens of milliseconds.
constexpr int kAimMs = 120;
// Long enough for the keys and the charge behind them on a busy machine.
constexpr int kRandomMs = 700;
constexpr int kWatchMs = 30000;

// The extras of station 1's session in a move round: a phone top-up and photocopies.
RegistroDetalle sessionExtras()
{
    RegistroDetalle d = RegistroDetalle::blank();
    d.Detalle = shared::FixedText(QStringLiteral("RECARGA         1      10000,00\r\n"
                                                 "FOTOCOPIA       5       2500,00\r\n")
                                      .leftJustified(RegistroDetalle::kDetalle));
    d.ValorExtras = shared::Currency::fromUnits(12500);
    return d;
}

// What a round left wrong, and the kills per path.
struct Tally
{
    int lost = 0; // sessions never charged, card closes missing
    int twice = 0; // a session or a card close counted more than once
    int disagreeing = 0; // a card whose minutes do not follow its use log
    int midWrites = 0; // kills that left the charge's writes to the next start
    int kills = 0;
    int aimed = 0;
    QStringList errors;
};

} // namespace

// The real console killed with SIGKILL on every path that charges a session or voids its charge,
// half of the kills aimed just after the save that shows the path taken (while the charge's files
// are written), the rest at random. What the kill left is then completed as the console's
// start-up completes it: the first turn through the paths starts the console again and closes
// it, which also charges every session still running; the other rounds run the start-up's
// completion of the journal alone, as a start costs seconds. Each session that the station file
// shows ended is then charged once, each that it shows running not yet, and the card file, the
// card sessions and the card use log agree with the histories.
class TestKilledCharges : public KillSessionTest
{
    Q_OBJECT

private:
    QProcess m_keys;

    QString cardFile() const { return programFile(program(), QStringLiteral("Kronel.USR")); }
    QString useLog() const { return programFile(program(), QStringLiteral("Kronel.CTP")); }
    QString detailFile() const { return programFile(program(), QStringLiteral("Kronel.DTL")); }

    // The round's stations, as a console killed long ago left them: the stopped ones charged,
    // the running ones not yet, their cards full.
    bool writeRound(const PathRound &round) const
    {
        QList<RegistroTarjeta> sessions(15);
        for (RegistroTarjeta &session : sessions)
            session.MinutosDisponibles = -1;
        for (auto it = round.cards.cbegin(); it != round.cards.cend(); ++it)
            sessions[it.key() - 1] = card(it.value());
        const QList<RegistroTarjeta> cards = { card(1), card(2) };
        for (int station = 1; station <= 15; ++station)
            QFile::remove(historyPath(program(), station));
        QDir().mkpath(program() + QStringLiteral("/Recursos/Historial"));
        QFile::remove(useLog());
        for (int station : round.charged) {
            RegistroCronometro entry = timekeeping::StationHistories::blankEntry(station);
            entry.Tiempo = shared::RecordVariant::fromText(QStringLiteral("14-DIC-26 -- 09:00"));
            entry.Limite = shared::RecordVariant::fromText(QStringLiteral("00:20"));
            entry.Valor = shared::Currency::fromUnits(2000);
            if (!shared::insertNewestFirst(historyPath(program(), station),
                                           timekeeping::StationHistories::kCapacity,
                                           entry,
                                           timekeeping::StationHistories::blankEntry(station)))
                return false;
        }
        QList<RegistroDetalle> details(15, RegistroDetalle::blank());
        if (round.path == Path::Move)
            details[0] = sessionExtras();
        return fixture::writeStations(program(), round.stations)
            && shared::saveRecords(detailFile(), std::span<const RegistroDetalle>(details))
            && shared::saveRecords(programFile(program(), QStringLiteral("Kronel.USS")),
                                   std::span<const RegistroTarjeta>(sessions))
            && shared::saveRecords(cardFile(), std::span<const RegistroTarjeta>(cards));
    }

    QList<qulonglong> consoleWindows() const
    {
        return xdotool::windowsTitled(m_x->name(), QStringLiteral("Kronel"));
    }

    // The watched station's record in the shared station file shows the path taken.
    bool pathTaken(const PathRound &round) const
    {
        const QByteArray bytes
            = shared::readWholeFile(fixture::stationFile(program())).value_or(QByteArray());
        RegistroCronometro r;
        return r.decode(bytes.mid(qsizetype(round.watched - 1) * RegistroCronometro::kLength,
                                  RegistroCronometro::kLength))
            && r.Detenido == round.watchedDetenido;
    }

    // Types the keys without waiting for them, so that the save behind the last one is watched.
    void typeKeys(const PathRound &round)
    {
        if (round.keys.isEmpty())
            return;
        const QString window = QString::number(consoleWindows().value(0));
        QVERIFY(xdotool::run(m_x->name(),
                             { QStringLiteral("windowactivate"), QStringLiteral("--sync"), window })
                    .ok);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_x->name()));
        m_keys.setProcessEnvironment(environment);
        m_keys.start(QStringLiteral("xdotool"),
                     QStringList { QStringLiteral("key"),
                                   QStringLiteral("--clearmodifiers"),
                                   QStringLiteral("--delay"),
                                   QStringLiteral("150") }
                         + round.keys);
        QVERIFY(m_keys.waitForStarted());
    }

    // Starts the console on the round's stations, takes the path and kills the console: just
    // after the save that shows the path taken when `aimed`, else at a random moment.
    void killOnPath(const PathRound &round, bool aimed)
    {
        const bool byClock = round.keys.isEmpty();
        // The clock ends the countdowns at its first pass, before the window shows.
        startConsole(programEnvironment(m_x->name()),
                     [&] { return (byClock && pathTaken(round)) || !consoleWindows().isEmpty(); });
        if (QTest::currentTestFailed())
            return;
        typeKeys(round);
        if (QTest::currentTestFailed())
            return;
        if (aimed) {
            QElapsedTimer watching;
            watching.start();
            while (!pathTaken(round) && watching.elapsed() < kWatchMs)
                QThread::usleep(500);
            QVERIFY2(pathTaken(round), "the path was never taken");
            QThread::msleep(m_random.bounded(kAimMs + 1));
        } else {
            QThread::msleep(m_random.bounded(kRandomMs + 1));
        }
        readyprogram::signalAndWait(m_console, SIGKILL);
        m_keys.waitForFinished(xdotool::runMs);
    }

    // Starts the console on what the kill left, lets its clock run, and closes it with SIGTERM:
    // its exit steps charge every station that it finds running. The exit steps have run once
    // the daily log holds the day that they close.
    void restartAndClose()
    {
        startConsole(programEnvironment(m_x->name()), [&] { return !consoleWindows().isEmpty(); });
        if (QTest::currentTestFailed())
            return;
        const QString daily = programFile(program(), QStringLiteral("Kronel.ACM"));
        const QByteArray started = shared::readWholeFile(daily).value_or(QByteArray());
        // The clock's first tick follows the window at once; a close before it runs no exit step.
        QTest::qWait(500);
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_console.exitStatus(), QProcess::NormalExit);
        QVERIFY2(shared::readWholeFile(daily).value_or(QByteArray()) != started,
                 "the console closed before its exit steps could run");
    }

    // The round's station records as the shared station file holds them.
    QList<RegistroCronometro> savedStations() const
    {
        QList<RegistroCronometro> stations;
        readRecords(fixture::stationFile(program()), stations);
        return stations;
    }

    // What is wrong with the extras of a move round's session: they must be on the station that
    // holds the session, station 2 once the saved table shows it running or its history charges
    // it, else station 1, and nowhere else.
    QString misplacedExtras() const
    {
        QList<RegistroCronometro> history;
        if (QFile::exists(historyPath(program(), 2)))
            if (QString read = readRecords(historyPath(program(), 2), history); !read.isEmpty())
                return read;
        const int holder = savedStations().value(1).Detenido == 0 || charges(history) > 0 ? 2 : 1;
        QList<RegistroDetalle> details;
        if (QString read = readRecords(detailFile(), details); !read.isEmpty())
            return read;
        for (int station = 1; station <= 2; ++station) {
            const RegistroDetalle &held = details.value(station - 1);
            if (held != (station == holder ? sessionExtras() : RegistroDetalle::blank()))
                return QStringLiteral("the session is on station %1, station %2 holds %3 of extras")
                    .arg(holder)
                    .arg(station)
                    .arg(held.ValorExtras.toDouble());
        }
        return {};
    }

    // Each session that the station file shows ended charged once, each that it shows running not
    // at all; each card closed once in the use log and in the card file (the minutes that the use
    // log took, and the station's card session holding the same) when its station has stopped,
    // and not at all while it runs.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void verifyRound(const PathRound &round, Tally &tally) const
    {
        const auto fault = [&tally, &round](const QString &text) {
            tally.errors << QString::fromLatin1(round.name) + QStringLiteral(": ") + text;
        };
        const QList<RegistroCronometro> stations = savedStations();
        const auto stopped
            = [&stations](int station) { return stations.value(station - 1).Detenido == -1; };
        for (const QList<int> &session : round.sessions) {
            int count = 0;
            bool ended = true;
            for (int station : session) {
                QList<RegistroCronometro> history;
                if (QFile::exists(historyPath(program(), station)))
                    if (QString read = readRecords(historyPath(program(), station), history);
                        !read.isEmpty())
                        fault(read);
                count += charges(history);
                ended = ended && stopped(station);
            }
            const int expected = ended ? 1 : 0;
            tally.lost += qMax(0, expected - count);
            tally.twice += qMax(0, count - expected);
            if (count != expected)
                fault(QStringLiteral("station %1 %2, charged %3 times")
                          .arg(session.first())
                          .arg(ended ? QStringLiteral("stopped") : QStringLiteral("running"))
                          .arg(count));
        }
        QList<RegistroTarjeta> uses;
        QList<RegistroTarjeta> cards;
        QList<RegistroTarjeta> sessions;
        if (QFile::exists(useLog()))
            if (QString read = readRecords(useLog(), uses); !read.isEmpty())
                fault(read);
        if (QString read = readRecords(cardFile(), cards)
                + readRecords(programFile(program(), QStringLiteral("Kronel.USS")), sessions);
            !read.isEmpty())
            fault(read);
        for (auto it = round.cards.cbegin(); it != round.cards.cend(); ++it) {
            const RegistroTarjeta applied = card(it.value());
            const RegistroTarjeta stored = cards.value(it.value() - 1);
            const int expected = stopped(it.key()) ? 1 : 0;
            int count = 0;
            qint32 used = 0;
            for (const RegistroTarjeta &use : std::as_const(uses)) {
                if (use.Documento == applied.Documento) {
                    ++count;
                    used = use.NumeroTarjeta;
                }
            }
            tally.lost += qMax(0, expected - count);
            tally.twice += qMax(0, count - expected);
            if (count != expected)
                fault(QStringLiteral("the use log holds card %1 %2 times")
                          .arg(it.value())
                          .arg(count));
            if (stored.MinutosDisponibles + used != applied.MinutosCarga
                || (expected == 1
                    && sessions.value(it.key() - 1).MinutosDisponibles
                        != stored.MinutosDisponibles)) {
                ++tally.disagreeing;
                fault(
                    QStringLiteral("card %1 keeps %2 minutes, its session %3, its use log took %4")
                        .arg(it.value())
                        .arg(stored.MinutosDisponibles)
                        .arg(sessions.value(it.key() - 1).MinutosDisponibles)
                        .arg(used));
            }
        }
    }

private slots:
    void init() { beginTest(); }
    void cleanup()
    {
        readyprogram::killProcess(m_keys);
        endTest();
    }

    void everyPathKilledChargesEachSessionOnce_data()
    {
        QTest::addColumn<int>("path"); // in pathRounds()
        for (qsizetype i = 0; i < pathRounds().size(); ++i)
            QTest::newRow(pathRounds().at(i).name) << int(i);
    }
    // QtTest's macros make a long test "complex".
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void everyPathKilledChargesEachSessionOnce()
    {
        QFETCH(int, path);
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;

        const PathRound &round = pathRounds().at(path);
        Tally tally;
        for (int n = 0; n < kRoundsPerPath; ++n) {
            const bool aimed = n % 2 == 0;
            QVERIFY(writeRound(round));
            killOnPath(round, aimed);
            if (QTest::currentTestFailed())
                return;
            ++tally.kills;
            if (aimed)
                ++tally.aimed;
            if (QFile::exists(programFile(program(), QStringLiteral("Kronel.JNL"))))
                ++tally.midWrites;
            if (n < kRestartedRounds) {
                restartAndClose();
                if (QTest::currentTestFailed())
                    return;
            } else {
                timekeeping::ChargeWrites(program()).recover(fixture::stationFile(program()));
            }
            verifyRound(round, tally);
            if (round.path == Path::Move)
                if (QString fault = misplacedExtras(); !fault.isEmpty())
                    tally.errors << QString::fromLatin1(round.name) + QStringLiteral(": ") + fault;
        }
        qInfo("%d kills (%d aimed), %d of them while the charge was being written; charged twice "
              "%d, lost %d, cards disagreeing %d",
              tally.kills,
              tally.aimed,
              tally.midWrites,
              tally.twice,
              tally.lost,
              tally.disagreeing);
        QVERIFY2(tally.errors.isEmpty(), qPrintable(tally.errors.join(u'\n')));
        QCOMPARE(tally.twice, 0);
        QCOMPARE(tally.lost, 0);
        QVERIFY(readyprogram::processesOf(m_folder->console()).isEmpty());
    }

    // A move through the keys while the station table cannot be saved, the console killed once
    // the move's writes wait in their journal, and the table back when the console starts again:
    // the session and its extras are on one station, once, whatever the start makes of the
    // journal.
    // QtTest's macros make a long test "complex".
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void moveKilledWhileTheTableCannotBeSaved()
    {
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        const PathRound &round = pathRounds().constLast();
        QCOMPARE(round.path, Path::Move);
        QVERIFY(writeRound(round));

        startConsole(programEnvironment(m_x->name()), [&] { return !consoleWindows().isEmpty(); });
        if (QTest::currentTestFailed())
            return;
        const QString table = fixture::stationFile(program());
        const QString aside = table + QStringLiteral(".aside");
        QVERIFY(QFile::rename(table, aside));
        QVERIFY(QDir().mkdir(table));
        const QString journal = programFile(program(), QStringLiteral("Kronel.JNL"));
        QVERIFY(xdotool::typeInto(m_x->name(), consoleWindows().value(0), round.keys));
        QVERIFY2(
            readyprogram::waitUntil([&] { return QFile::exists(journal); }, readyprogram::startMs),
            "the move wrote no journal");
        readyprogram::signalAndWait(m_console, SIGKILL);
        QVERIFY(QDir().rmdir(table));
        QVERIFY(QFile::rename(aside, table));

        restartAndClose();
        if (QTest::currentTestFailed())
            return;
        Tally tally;
        verifyRound(round, tally);
        QVERIFY2(tally.errors.isEmpty(), qPrintable(tally.errors.join(u'\n')));
        QCOMPARE(misplacedExtras(), QString());
        QVERIFY(readyprogram::processesOf(m_folder->console()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKilledCharges)
#include "tst_killedcharges.moc"
