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
