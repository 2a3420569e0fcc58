#include "platform/linux/eventlooppendingevents.h"
#include "tests/warnings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <ctime>

namespace {

qint64 cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

class TestEventLoopPendingEvents : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    // Hand-offs in quick succession let some pass, but a loop that hands off as it goes still
    // runs the tick that falls due meanwhile; and a hand-off with other flags than the last one
    // always runs.
    void loopOfHandOffsRunsWhatFallsDue()
    {
        platform::EventLoopPendingEvents events;
        bool ticked = false;
        QTimer tick;
        tick.setSingleShot(true);
        tick.setTimerType(Qt::PreciseTimer);
        connect(&tick, &QTimer::timeout, &tick, [&ticked] { ticked = true; });
        tick.start(5);
        QElapsedTimer elapsed;
        elapsed.start();
        while (!ticked && elapsed.elapsed() < 1000)
            events.process(QEventLoop::ExcludeUserInputEvents);
        QVERIFY(ticked);

        bool called = false;
        QObject sender;
        connect(
            &sender,
            &QObject::objectNameChanged,
            &tick,
            [&called] { called = true; },
            Qt::QueuedConnection);
        events.process();
        sender.setObjectName(QStringLiteral("queued"));
        // A hand-off with other flags is never let pass.
        events.process(QEventLoop::ExcludeUserInputEvents);
        QVERIFY(called);
    }

    // A wait runs the timers that fall within it, and sleeps the rest of the time.
    void waitsAsleepWhileHandlingEvents()
    {
        platform::EventLoopPendingEvents events;
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, &timer, [&ticks] { ++ticks; });
        timer.start(20);
        QElapsedTimer elapsed;
        elapsed.start();
        const qint64 cpu = cpuMs();
        events.waitFor(200);
        QVERIFY(elapsed.elapsed() >= 200);
        QVERIFY(ticks > 0);
        // A spinning wait burns the whole 200 ms.
        QVERIFY2(cpuMs() - cpu < 100, qPrintable(QString::number(cpuMs() - cpu)));
    }
};

QTEST_GUILESS_MAIN(TestEventLoopPendingEvents)
#include "tst_eventlooppendingevents.moc"
