#include "timekeeping/clockloop.h"

#include "fixture.h"
#include "tests/testfiles.h"

#include "platform/fake/fakeclock.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakesound.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace timekeeping;
using namespace fixture;

namespace {

const QDateTime kNoon(QDate(2026, 3, 10), QTime(12, 0, 10));

} // namespace

class TestClockLoop : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ConsoleState> m_estado;
    std::unique_ptr<platform::FakeClock> m_clock;
    std::unique_ptr<platform::FakePendingEvents> m_pending;
    std::unique_ptr<platform::FakeSound> m_sound;
    std::unique_ptr<FakeSessionRecorder> m_registro;
    std::unique_ptr<FakeCardSessions> m_tarjetas;
    std::unique_ptr<FakeDailyLog> m_dailyLog;
    std::unique_ptr<FakePanel> m_panel;
    std::unique_ptr<ClockLoop> m_clockLoop;
    int m_focusCount = 0;

    // One wall-clock second of 10 ms ticks.
    void runSecond(bool tmrSeguridad = true)
    {
        for (int t = 0; t < 100; ++t) {
            m_clockLoop->TmrContador_Timer(tmrSeguridad);
            m_clock->advanceMs(10);
        }
    }
    void runSeconds(int n)
    {
        for (int i = 0; i < n; ++i)
            runSecond();
    }
    // What a stretch of ticks leaves: the seconds in which a pass ran and everything the
    // passes did.
    struct Outcome
    {
        QList<QTime> passes;
        QList<qint64> tiempos;
        QList<qint32> puntos;
        QList<int> recorded;
        int copies = 0;
        qint32 tiempoApertura = 0;
        QStringList calls;
        bool operator==(const Outcome &) const = default;
    };

    // Ticks over `ms` from `from` as the console's timer gives them: every 10 ms, or each after
    // the wait the loop asks for, with the operator acting and the panel moving now and then.
    void stretch(const QDateTime &from, qint64 ms, bool sleeping, Outcome &outcome)
    {
        addStretchStations();
        m_estado->openDay = from.date();
        m_clock->setNow(from);
        const QDateTime to = from.addMSecs(ms);
        for (int tick = 0; m_clock->now() < to; ++tick) {
            if (sleeping)
                m_panel->sliding = tick % 23 > 17;
            if (m_clockLoop->TmrContador_Timer(true))
                notePass(outcome);
            m_clock->advanceMs(sleeping ? sleepingWait(tick) : ClockLoop::kTickMs);
        }
        collect(outcome);
    }

    // The wait the loop asks for; now and then an action part way through a sleep, after which
    // the console's timer ticks 10 ms later.
    qint64 sleepingWait(int tick)
    {
        const int wait = m_clockLoop->nextTickMs();
        if (tick % 17 != 5 || wait <= 300)
            return wait;
        m_clock->advanceMs(300);
        m_clockLoop->wake();
        return ClockLoop::kTickMs;
    }

    void notePass(Outcome &outcome) const
    {
        const QTime at = m_clock->now().time();
        // After the first, each pass runs no later than the first tick of a 10 ms rhythm would.
        QVERIFY2(outcome.passes.isEmpty() || at.msec() < ClockLoop::kTickMs,
                 qPrintable(at.toString(u"hh:mm:ss.zzz")));
        outcome.passes.append(QTime(at.hour(), at.minute(), at.second()));
    }

    void addStretchStations()
    {
        addStation(*m_estado, estacion(0));
        addStation(*m_estado, estacion(590, 600)); // ends ten passes in
        addStation(*m_estado, estacion(-1, 3600));
        m_tarjetas->puntos.insert(3, 0);
    }

    void collect(Outcome &outcome) const
    {
        for (int i = 1; i <= 3; ++i)
            outcome.tiempos.append(tiempo(i));
        outcome.puntos.append(m_tarjetas->puntos.value(3));
        outcome.recorded = m_registro->recorded;
        outcome.copies = m_tarjetas->copies;
        outcome.tiempoApertura = m_estado->TiempoApertura;
        outcome.calls = m_dailyLog->calls;
    }

    qint64 tiempo(int station) const
    {
        return shared::spanSeconds(m_estado->cronometro(station).Tiempo.date()).value();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Multimedia/Sonidos")));
        QFile cue(m_dir.filePath(QStringLiteral("Multimedia/Sonidos/Kronel-4.wav")));
        QVERIFY(cue.open(QIODevice::WriteOnly));
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_estado = std::make_unique<ConsoleState>();
        m_clock = std::make_unique<platform::FakeClock>(kNoon);
        m_pending = std::make_unique<platform::FakePendingEvents>();
        m_sound = std::make_unique<platform::FakeSound>();
        m_registro = std::make_unique<FakeSessionRecorder>();
        m_tarjetas = std::make_unique<FakeCardSessions>();
        m_dailyLog = std::make_unique<FakeDailyLog>();
        m_panel = std::make_unique<FakePanel>();
        m_clockLoop = std::make_unique<ClockLoop>(
            *m_estado,
            m_dir.path(),
            ClockLoop::Services {
                *m_clock, *m_pending, *m_sound, *m_registro, *m_tarjetas, *m_dailyLog, *m_panel });
        m_focusCount = 0;
        connect(m_clockLoop.get(), &ClockLoop::focusWanted, this, [this] { ++m_focusCount; });
    }

    void fifteenStationsGainOneSecondPerPass()
    {
        for (int i = 0; i < 15; ++i)
            addStation(*m_estado, estacion(-1));

        runSeconds(3);

        for (int i = 1; i <= 15; ++i)
            QCOMPARE(tiempo(i), 2);
        QCOMPARE(m_panel->ticks, 300);
        QCOMPARE(m_panel->seconds, 3);
        QCOMPARE(m_pending->calls(), 45);
        QCOMPARE(m_pending->lastFlags(), QEventLoop::ExcludeUserInputEvents);
        QCOMPARE(int(m_estado->UltimoSegundo), 12);
    }

    // A tick that arrives while the pass hands control to pending events, even in a new second,
    // does only its every-tick work.
    void tickDuringThePassCountsNothing()
    {
        addStation(*m_estado, estacion(10));
        addStation(*m_estado, estacion(10));
        m_clockLoop->TmrContador_Timer(true);
        QCOMPARE(tiempo(1), 11);

        m_clock->advanceSeconds(1);
        m_pending->setCallback([this] {
            m_clock->advanceSeconds(1);
            QVERIFY(m_clockLoop->passRunning());
            m_clockLoop->TmrContador_Timer(true);
        });
        const int ticks = m_panel->ticks;
        m_clockLoop->TmrContador_Timer(true);

        QCOMPARE(tiempo(1), 12);
        QCOMPARE(tiempo(2), 12);
        QCOMPARE(m_panel->ticks, ticks + 3);
        QCOMPARE(m_panel->seconds, 2);
        QVERIFY(!m_clockLoop->passRunning());
    }

    void stoppedDeletedAndNewStationsGainNothing()
    {
        addStation(*m_estado, estacion(10, std::nullopt, -1));
        addStation(*m_estado, deletedStation(0));
        addStation(*m_estado, estacion(10));
        m_pending->setCallback([this] {
            if (m_estado->CronometrosCreados() == 3)
                addStation(*m_estado, estacion(-1));
        });

        m_clockLoop->TmrContador_Timer(true);

        QCOMPARE(tiempo(1), 10);
        QVERIFY(m_estado->cronometro(2).Tiempo.isText(u"DEL"));
        QCOMPARE(tiempo(3), 11);
        QCOMPARE(tiempo(4), -1);
    }

    void programmedHourEnds_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<quint32>("color");
        QTest::newRow("not selected") << 1 << QStringLiteral("> 3 <") << colores::Ended;
        QTest::newRow("selected") << 3 << QStringLiteral("EQ #03") << colores::Detenido;
    }
    void programmedHourEnds()
    {
        QFETCH(int, selected);
        QFETCH(QString, caption);
        QFETCH(quint32, color);
        addStation(*m_estado, estacion(5));
        addStation(*m_estado, estacion(5, std::nullopt, -1));
        // The hour's last seconds: every second before them is a pass like these.
        addStation(*m_estado, estacion(3594, 3600));
        m_estado->boton(3).BackColor = colores::Programado;
        m_estado->CronometroSeleccionado = quint8(selected);
        // The charge lands once the station is stopped, so that the saved table shows it so.
        QList<RegistroCronometro> atCommit;
        m_registro->onCommit = [&] { atCommit.append(m_estado->cronometro(3)); };

        runSecond();
        QCOMPARE(tiempo(3), 3595);
        runSeconds(4);
        QCOMPARE(tiempo(3), 3599);
        QCOMPARE(m_estado->cronometro(3).Detenido, 0);
        QVERIFY(m_registro->recorded.isEmpty());
        QVERIFY(m_sound->cues().isEmpty());

        runSecond();
        const RegistroCronometro &r = m_estado->cronometro(3);
        QCOMPARE(tiempo(3), 3600);
        QCOMPARE(shared::spanText(r.Tiempo.date()), QStringLiteral("01:00:00"));
        QVERIFY(r.Limite.isText(u"OFF"));
        QCOMPARE(r.Detenido, -1);
        QCOMPARE(m_registro->recorded, QList<int> { 3 });
        QCOMPARE(atCommit, QList { r });
        QCOMPARE(m_estado->boton(3).Caption, caption);
        QCOMPARE(m_estado->boton(3).BackColor, color);
        QCOMPARE(m_focusCount, 1);
        QCOMPARE(m_sound->cues().size(), 1);
        QVERIFY(m_sound->cues().first().path.endsWith(u"/Multimedia/Sonidos/Kronel-4.wav"));

        runSeconds(2); // stopped now: no more seconds, no second end
        QCOMPARE(tiempo(3), 3600);
        QCOMPARE(m_registro->recorded.size(), 1);
    }

    // A limit of a day or more ends at its full span, not at the same time of day earlier.
    void limitOfADayOrMore()
    {
        const qint64 limit = 25 * 3600;
        addStation(*m_estado, estacion(3599, limit));
        m_clockLoop->TmrContador_Timer(true);
        QCOMPARE(tiempo(1), 3600);
        QCOMPARE(m_estado->cronometro(1).Detenido, 0);

        m_estado->cronometro(1).Tiempo = span(limit - 1);
        m_clock->advanceSeconds(1);
        m_clockLoop->TmrContador_Timer(true);
        QCOMPARE(m_estado->cronometro(1).Detenido, -1);
        QCOMPARE(tiempo(1), limit);
    }

    // Members that no session reaches hold no span: the pass leaves the station as it is
    // rather than count past what a whole number holds.
    void hugeSpansAreNotCounted()
    {
        RegistroCronometro damaged = estacion(0);
        QVERIFY(damaged.decode(testfiles::hugeSpansStation()));
        QCOMPARE(damaged.Detenido, 0);
        addStation(*m_estado, damaged);
        addStation(*m_estado, estacion(10));
        m_tarjetas->puntos.insert(1, 0);

        runSeconds(3);

        QCOMPARE(m_estado->cronometro(1), damaged);
        QCOMPARE(tiempo(2), 13);
        QVERIFY(m_registro->recorded.isEmpty());
    }

    void cardPoints_data()
    {
        QTest::addColumn<qint32>("start");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<qint32>("points");
        QTest::newRow("before elapsed 00:00:30") << 0 << 30 << 0;
        QTest::newRow("at elapsed 00:00:30") << 0 << 31 << 1;
        QTest::newRow("one more per minute") << 0 << 91 << 2;
        QTest::newRow("stops at 99999") << 99998 << 151 << 99999;
    }
    void cardPoints()
    {
        QFETCH(qint32, start);
        QFETCH(int, seconds);
        QFETCH(qint32, points);
        addStation(*m_estado, estacion(-1, 600));
        addStation(*m_estado, estacion(-1)); // unlimited with a card: no remaining time
        m_tarjetas->puntos[1] = start;
        m_tarjetas->puntos[2] = 7;

        runSeconds(seconds);

        QCOMPARE(m_tarjetas->puntos.value(1), points);
        QCOMPARE(m_tarjetas->puntos.value(2), 7);
    }

    void secondThirtySavesCardSessionsWhileTmrSeguridadRuns()
    {
        m_clock->setNow(QDateTime(kNoon.date(), QTime(12, 0, 29, 500)));
        m_clockLoop->TmrContador_Timer(true);
        QCOMPARE(m_tarjetas->copies, 0);
        m_clock->advanceSeconds(1);
        m_clockLoop->TmrContador_Timer(false);
        QCOMPARE(m_tarjetas->copies, 0);
        m_estado->UltimoSegundo = 60;
        m_clockLoop->TmrContador_Timer(true);
        QCOMPARE(m_tarjetas->copies, 1);
    }

    void secondZeroAndMidnight()
    {
        m_estado->openDay = QDate(2026, 3, 10);
        m_estado->HoraApertura = QStringLiteral("08:15");
        m_clock->setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 58, 59)));
        runSecond(); // 23:58:59
        runSecond(); // 23:59:00
        QCOMPARE(m_estado->TiempoApertura, 1);
        QVERIFY(m_dailyLog->calls.isEmpty());

        // The day that ends carries its last minute.
        m_dailyLog->onRecord = [this] { QCOMPARE(m_estado->TiempoApertura, 2); };
        runSeconds(59); // up to 23:59:59
        runSecond(); // 00:00:00
        QCOMPARE(m_dailyLog->calls,
                 QStringList({ QStringLiteral("Registrar 2026-03-10"),
                               QStringLiteral("Controlar 0"),
                               QStringLiteral("Controlar -1") }));
        QCOMPARE(m_estado->openDay, QDate(2026, 3, 11));
        QCOMPARE(m_estado->HoraApertura, QStringLiteral("00:00"));
        QCOMPARE(m_estado->TiempoApertura, 0);
        runSecond(); // 00:00:01
        QCOMPARE(m_dailyLog->calls.size(), 3);
    }

    // The day closes at the first pass of a later date, whatever its time: a pass that misses
    // 00:00:00, a PC suspended over one midnight or several. The open day is closed under its own
    // date, and the new one opens at the time of that pass.
    void changeOfDayAtTheFirstPassOfAnotherDate_data()
    {
        QTest::addColumn<QDateTime>("next");
        QTest::addColumn<QString>("horaApertura");
        QTest::addColumn<qint32>("timeBefore");
        const QDate otherDay(2026, 3, 11);
        QTest::newRow("busy through 00:00:00")
            << QDateTime(otherDay, QTime(0, 0, 2)) << QStringLiteral("00:00") << 0;
        QTest::newRow("busy through 00:00 to 00:01")
            << QDateTime(otherDay, QTime(0, 1, 0)) << QStringLiteral("00:01") << 1;
        QTest::newRow("suspended over midnight")
            << QDateTime(otherDay, QTime(7, 12, 41)) << QStringLiteral("07:12") << 0;
        QTest::newRow("suspended over three midnights")
            << QDateTime(QDate(2026, 3, 13), QTime(9, 0, 0)) << QStringLiteral("09:00") << 1;
    }
    void changeOfDayAtTheFirstPassOfAnotherDate()
    {
        QFETCH(QDateTime, next);
        QFETCH(QString, horaApertura);
        QFETCH(qint32, timeBefore);
        m_estado->openDay = QDate(2026, 3, 10);
        m_estado->HoraApertura = QStringLiteral("08:15");
        m_estado->TiempoApertura = 944;
        m_clock->setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59)));
        m_clockLoop->TmrContador_Timer(true);
        QVERIFY(m_dailyLog->calls.isEmpty());

        m_dailyLog->onRecord = [&] { QCOMPARE(m_estado->TiempoApertura, 944 + timeBefore); };
        m_clock->setNow(next);
        QVERIFY(m_clockLoop->TmrContador_Timer(true));
        QCOMPARE(m_dailyLog->calls,
                 QStringList({ QStringLiteral("Registrar 2026-03-10"),
                               QStringLiteral("Controlar 0"),
                               QStringLiteral("Controlar -1") }));
        QCOMPARE(m_estado->openDay, next.date());
        QCOMPARE(m_estado->HoraApertura, horaApertura);
        QCOMPARE(m_estado->TiempoApertura, 0);

        // The new day stays open until its own date ends.
        m_clock->advanceSeconds(1);
        m_clockLoop->TmrContador_Timer(true);
        QCOMPARE(m_dailyLog->calls.size(), 3);
    }

    // Whatever the clock does, each date is closed once: a date closed again later would count
    // its takings a second time in the register. Each moment is one pass.
    void oneRecordPerDate_data()
    {
        QTest::addColumn<QList<QDateTime>>("moments");
        QTest::addColumn<QStringList>("closed");
        QTest::addColumn<QDate>("openDay");
        const QDate day10(2026, 3, 10);
        const QDate day11(2026, 3, 11);
        const auto at
            = [](const QDate &d, int h, int m, int s) { return QDateTime(d, QTime(h, m, s)); };
        QTest::newRow("midnight, the clock set back over it, midnight again")
            << QList { at(day10, 23, 59, 59), at(day11, 0, 0, 0),    at(day11, 0, 4, 10),
                       at(day10, 23, 59, 58), at(day10, 23, 59, 59), at(day11, 0, 0, 0),
                       at(day11, 0, 0, 1) }
            << QStringList { QStringLiteral("2026-03-10") } << day11;
        QTest::newRow("the clock set back a day, then on past the open day")
            << QList { at(day10, 9, 0, 0),
                       at(day10.addDays(-1), 23, 59, 59),
                       at(day10, 0, 0, 0),
                       at(day11, 0, 0, 1) }
            << QStringList { QStringLiteral("2026-03-10") } << day11;
        QTest::newRow("suspended over midnight")
            << QList { at(day10, 23, 50, 0), at(day11, 7, 12, 41), at(day11, 7, 12, 42) }
            << QStringList { QStringLiteral("2026-03-10") } << day11;
        QTest::newRow("the clock set forward by days, then back")
            << QList { at(day10, 13, 0, 0), at(QDate(2026, 3, 13), 9, 0, 7), at(day10, 13, 0, 5) }
            << QStringList { QStringLiteral("2026-03-10") } << QDate(2026, 3, 13);
    }
    void oneRecordPerDate()
    {
        QFETCH(QList<QDateTime>, moments);
        QFETCH(QStringList, closed);
        QFETCH(QDate, openDay);
        m_estado->openDay = moments.first().date();
        m_estado->HoraApertura = QStringLiteral("08:15");
        for (const QDateTime &moment : std::as_const(moments)) {
            m_clock->setNow(moment);
            QVERIFY(m_clockLoop->TmrContador_Timer(true));
        }
        QStringList recordedDays;
        for (const QString &call : std::as_const(m_dailyLog->calls)) {
            if (call.startsWith(QStringLiteral("Registrar ")))
                recordedDays.append(call.mid(10));
        }
        QCOMPARE(recordedDays, closed);
        QCOMPARE(m_dailyLog->calls.size(), 3 * closed.size());
        QCOMPARE(m_estado->openDay, openDay);
    }

    // With nothing moving, the tick sleeps to just past the next change of the wall clock's
    // second; the 10 ms rhythm holds while the panel moves and for the tick after an action.
    void nextTick_data()
    {
        QTest::addColumn<int>("msec");
        QTest::addColumn<bool>("sliding");
        QTest::addColumn<bool>("woken");
        QTest::addColumn<int>("next");
        QTest::newRow("at the change of second") << 0 << false << false << 1002;
        QTest::newRow("mid-second") << 250 << false << false << 752;
        QTest::newRow("last millisecond") << 999 << false << false << 3;
        QTest::newRow("panel moving") << 250 << true << false << 10;
        QTest::newRow("operator acted") << 250 << false << true << 10;
    }
    void nextTick()
    {
        QFETCH(int, msec);
        QFETCH(bool, sliding);
        QFETCH(bool, woken);
        QFETCH(int, next);
        m_clock->setNow(QDateTime(kNoon.date(), QTime(12, 0, 10, msec)));
        m_panel->sliding = sliding;
        QVERIFY(m_clockLoop->TmrContador_Timer(true));
        if (woken)
            m_clockLoop->wake();
        QCOMPARE(m_clockLoop->nextTickMs(), next);

        // The tick after the action has shown it; a panel at rest sleeps again.
        m_panel->sliding = false;
        QVERIFY(!m_clockLoop->TmrContador_Timer(true));
        QCOMPARE(m_clockLoop->nextTickMs(), 1002 - msec);
    }

    // The ticks of a sleeping clock, among spells of the 10 ms rhythm, run the same passes in
    // the same seconds as ticks every 10 ms: the countdown's end, the card points, the save at
    // second 30, the minute at second 0 and the change of day.
    void sleepingKeepsEveryPass()
    {
        const QDateTime from(QDate(2026, 3, 10), QTime(23, 59, 20, 437));
        const qint64 ms = 43063; // to 00:00:03.500
        Outcome everyTenMs;
        stretch(from, ms, false, everyTenMs);
        QCOMPARE(everyTenMs.passes.size(), 44);
        QCOMPARE(everyTenMs.recorded, QList<int> { 2 });
        QCOMPARE(everyTenMs.copies, 1);
        QCOMPARE(everyTenMs.calls.size(), 3);

        init();
        Outcome sleeping;
        stretch(from, ms, true, sleeping);
        QCOMPARE(sleeping, everyTenMs);
        // Against some 4300 ticks every 10 ms.
        QVERIFY(m_panel->ticks < 100);
    }

    // A second in which no tick arrives is not made up.
    void lostSecondsAreNotMadeUp()
    {
        addStation(*m_estado, estacion(0));
        m_clockLoop->TmrContador_Timer(true);
        m_clock->advanceSeconds(3);
        m_clockLoop->TmrContador_Timer(true);
        QCOMPARE(tiempo(1), 2);
    }
};

QTEST_GUILESS_MAIN(TestClockLoop)
#include "tst_clockloop.moc"
