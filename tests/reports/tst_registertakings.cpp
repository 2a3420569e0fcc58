#include "reports/reportfile.h"
#include "reports/stopwatchregisterreport.h"

#include "timekeeping/dailylogfile.h"
#include "timekeeping/programmedtime.h"
#include "timekeeping/stationcommands.h"
#include "timekeeping/stationhistories.h"

#include "../timekeeping/consolefixture.h"
#include "shared/values.h"

#include <QTest>

using namespace fixture;
using shared::Currency;
using timekeeping::DailyLogFile;

// The takings that the register shows over the console's daily log, whatever the PC's clock does:
// every session counted once. The console, its daily log and the register are the real ones.
class TestRegisterTakings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConsoleFixture> m_t;
    std::unique_ptr<DailyLogFile> m_log;

    timekeeping::Console &console() { return *m_t->console; }

    // A console started at `now` over the program folder, with a daily log that knows nothing of
    // any run before it; its clock has run once.
    void start(const QDateTime &now)
    {
        m_t->clock.setNow(now);
        m_log = std::make_unique<DailyLogFile>(
            m_t->clock, m_t->messageBoxes, m_t->program(), m_t->newTables().state);
        m_t->dailyLogPart = m_log.get();
        QVERIFY(m_t->consoleOnTables().Form_Load());
        m_t->messageBoxes.clear();
        console().TmrContador_Timer();
    }
    void exit()
    {
        m_t->messageBoxes.setNextAnswer(platform::MessageBoxes::Answer::Yes);
        QVERIFY(console().Form_QueryUnload());
        console().Form_Unload();
    }
    void at(const QDate &date, int hour, int minute, int second = 0)
    {
        m_t->clock.setNow(QDateTime(date, QTime(hour, minute, second)));
        console().TmrContador_Timer();
    }
    // An hour's session on the station, started and stopped with the station's commands.
    Currency session(int station)
    {
        timekeeping::StationCommands &commands = console().commands();
        commands.CmdPC_Click(station);
        commands.CmdReset_Click();
        console().state().cronometro(station).Tiempo = span(3600);
        commands.CmdPause_Click();
        return console().state().cronometro(station).Valor;
    }
    // The log's days, newest first, each as its date and total.
    QStringList loggedDays() const
    {
        QStringList days;
        shared::RecordFile file(shared::RegistroCronometro::kLength);
        if (!file.open(m_log->path()))
            return days;
        for (qint64 k = 1; k <= DailyLogFile::kCapacity; ++k) {
            shared::RegistroCronometro r;
            if (file.read(k, r) != shared::ReadResult::Read
                || r.Tiempo.text() == DailyLogFile::blankDay().Tiempo.text())
                break;
            days.append(r.Tiempo.text().left(9) + u' ' + shared::amountText(r.Valor));
        }
        return days;
    }
    // What the histories charged, every entry of every station once.
    qint64 chargedUnits() const
    {
        qint64 raw = 0;
        for (int n = 1; n <= timekeeping::ConsoleState::MaxCronometros; ++n) {
            timekeeping::StationHistories::readNewestFirst(
                timekeeping::StationHistories::historyPath(m_t->program(), n),
                [&](const shared::RegistroCronometro &entry) {
                    if (entry.PosX == n)
                        raw += entry.Valor.raw();
                    return true;
                });
        }
        return raw / Currency::kScale;
    }
    // Does one step of an operator's night (a row of the test below): "at <day> <hh:mm>" passes
    // the clock there, "midnight <day>" passes it into that day; "start", "stop <minutes>",
    // "continue" and "add" act on a station, "move" moves a stopped session to another; "exit"
    // closes the console, "kill" ends it without its exit steps, "launch <day> <hh:mm>" starts it.
    void step(const QString &text)
    {
        const QStringList w = text.split(u' ');
        const auto day = [&] { return QDate(2026, 12, w.at(1).toInt()); };
        const auto time = [&] { return QTime::fromString(w.at(2), QStringLiteral("hh:mm")); };
        const QString &verb = w.first();
        if (verb == u"at") {
            at(day(), time().hour(), time().minute());
        } else if (verb == u"midnight") {
            at(day().addDays(-1), 23, 59, 59);
            at(day(), 0, 0);
        } else if (verb == u"launch") {
            start(QDateTime(day(), time().addSecs(10)));
        } else if (verb == u"exit") {
            exit();
        } else if (verb == u"kill") {
            m_t->console.reset();
        } else {
            const int station = w.at(1).toInt();
            timekeeping::StationCommands &commands = console().commands();
            commands.CmdPC_Click(station);
            if (verb == u"start") {
                commands.CmdReset_Click();
            } else if (verb == u"stop") {
                console().state().cronometro(station).Tiempo = span(qint64(w.at(2).toInt()) * 60);
                commands.CmdPause_Click();
            } else if (verb == u"continue") {
                commands.CmdPause_Click();
            } else if (verb == u"add") {
                console().state().boton(station).Tag = true;
                console().programmedTime().LstMinSleep_ItemClick(0);
            } else if (verb == u"move") {
                console().state().CronometroOrigen = station;
                commands.CmdPC_Click(w.at(2).toInt());
            }
            // The station that the step leaves running, or stopped.
            const int acted = verb == u"move" ? w.at(2).toInt() : station;
            QCOMPARE(console().state().cronometro(acted).Detenido == 0, verb != u"stop");
        }
    }
    QString registerTotal()
    {
        platform::FakeMessageBoxes boxes;
        platform::FakeLauncher launcher;
        reports::ReportFile file(m_t->program(), boxes, launcher);
        reports::StopwatchRegisterReport report(
            file, m_t->clock, m_t->tables->state, m_t->tables->rates);
        const QStringList lines = report.text();
        for (const QString &line : lines) {
            if (line.trimmed().startsWith(QStringLiteral("TOTAL --- ")))
                return line.trimmed().mid(10);
        }
        return QStringLiteral("no total");
    }

private slots:
    void init()
    {
        m_t = newFixture();
        writeStations(m_t->program(),
                      { estacion(0, std::nullopt, -1),
                        estacion(0, std::nullopt, -1),
                        estacion(0, std::nullopt, -1) });
        start(QDateTime(QDate(2026, 12, 13), QTime(21, 30, 10)));
    }
    void cleanup()
    {
        m_t.reset();
        m_log.reset();
    }

    // One session at 22:00 on the 13th, midnight, one at 00:10 on the 14th, the clock set back
    // to 23:50 on the 13th, one more, midnight again, and the console closed.
    void clockSetBackOverMidnight_data()
    {
        QTest::addColumn<QList<int>>("stations"); // the station of each session
        QTest::newRow("one station") << QList<int> { 1, 1, 1 };
        QTest::newRow("three stations") << QList<int> { 1, 2, 3 };
    }
    void clockSetBackOverMidnight()
    {
        QFETCH(QList<int>, stations);
        const QDate day13(2026, 12, 13);
        const QDate day14(2026, 12, 14);
        at(day13, 22, 0);
        QCOMPARE(session(stations.at(0)), Currency::fromUnits(4000));
        at(day13, 23, 59, 59);
        at(day14, 0, 0);
        at(day14, 0, 10);
        QCOMPARE(session(stations.at(1)), Currency::fromUnits(4000));
        at(day13, 23, 50);
        QCOMPARE(session(stations.at(2)), Currency::fromUnits(4000));
        at(day13, 23, 59, 59);
        at(day14, 0, 0);
        exit();

        QCOMPARE(registerTotal(), QStringLiteral("$ 12000"));
        // The day open when the clock went back counts what was charged while it was open.
        QCOMPARE(
            loggedDays(),
            QStringList({ QStringLiteral("14-DIC-26 8000"), QStringLiteral("13-DIC-26 4000") }));
    }

    // A session stopped before midnight and taken up again after it, on another station or with
    // more time, is charged anew when it stops again, its first charge voided: the register adds
    // up to what the histories charged, the day that voided the charge taking it out.
    void sessionTakenUpAfterMidnight_data()
    {
        QTest::addColumn<QStringList>("steps");
        const QStringList stoppedLastNight { "at 13 22:10", "start 1", "stop 1 20", "midnight 14" };
        QTest::newRow("continued")
            << stoppedLastNight + QStringList { "at 14 00:10", "continue 1", "stop 1 50", "exit" };
        QTest::newRow("continued after a shutdown, the next morning")
            << QStringList { "at 13 22:10",     "start 1",    "stop 1 20", "exit",
                             "launch 14 09:00", "continue 1", "stop 1 50", "exit" };
        QTest::newRow("continued by a run killed since")
            << stoppedLastNight + QStringList { "at 14 00:10", "continue 1",      "stop 1 50",
                                                "kill",        "launch 14 09:00", "exit" };
        QTest::newRow("continued on a date closed before, the clock set back")
            << stoppedLastNight + QStringList { "at 14 00:05", "exit",       "launch 14 00:06",
                                                "at 13 23:55", "continue 1", "stop 1 50",
                                                "exit" };
        QTest::newRow("moved") << stoppedLastNight
                + QStringList { "at 14 00:10", "move 1 2", "stop 2 50", "exit" };
        QTest::newRow("given more time")
            << stoppedLastNight + QStringList { "at 14 00:10", "add 1", "stop 1 50", "exit" };
    }
    void sessionTakenUpAfterMidnight()
    {
        QFETCH(QStringList, steps);
        for (const QString &s : std::as_const(steps)) {
            step(s);
            if (QTest::currentTestFailed())
                return;
        }
        const qint64 charged = chargedUnits();
        QVERIFY(charged > 0);
        QCOMPARE(registerTotal(), QStringLiteral("$ %1").arg(charged));
    }

    // After a first run that makes the log: one session on the 14th, the clock set back to 23:50
    // on the 13th, one more, and the console killed. The start after it, on the 13th, closes the
    // day that the killed run left open with both sessions; one more session, and the console
    // closed.
    void killedAfterTheClockWentBack_data() { clockSetBackOverMidnight_data(); }
    void killedAfterTheClockWentBack()
    {
        QFETCH(QList<int>, stations);
        const QDate day13(2026, 12, 13);
        const QDate day14(2026, 12, 14);
        exit();
        start(QDateTime(day14, QTime(10, 0, 10)));
        QCOMPARE(session(stations.at(0)), Currency::fromUnits(4000));
        at(day13, 23, 50);
        QCOMPARE(session(stations.at(1)), Currency::fromUnits(4000));
        m_t->console.reset(); // killed: no exit steps

        start(QDateTime(day13, QTime(23, 52, 10)));
        QCOMPARE(session(stations.at(2)), Currency::fromUnits(4000));
        exit();

        QCOMPARE(registerTotal(), QStringLiteral("$ 12000"));
    }
};

QTEST_GUILESS_MAIN(TestRegisterTakings)
#include "tst_registertakings.moc"
