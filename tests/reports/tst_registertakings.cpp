#include "reports/reportfile.h"
#include "reports/stopwatchregisterreport.h"

#include "timekeeping/dailylogfile.h"
#include "timekeeping/stationcommands.h"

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
        m_log = std::make_unique<DailyLogFile>(m_t->clock, m_t->program(), m_t->newTables().state);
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
