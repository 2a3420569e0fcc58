#include "platform/linux/systemclock.h"
#include "tests/warnings.h"

#include <QTest>

#include <ctime>

class TestSystemClock : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    void cleanup()
    {
        qunsetenv("TZ");
        tzset();
    }

    // Zones whose offset holds all year, so the offset worked out here is right on any date.
    void readsTheLocalTimeOfTheZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("offsetFromUtc");
        QTest::newRow("UTC") << QByteArray("UTC0") << 0;
        QTest::newRow("five and a half hours east") << QByteArray("<+0530>-5:30") << 19800;
        QTest::newRow("three hours west") << QByteArray("<-03>3") << -10800;
    }
    void readsTheLocalTimeOfTheZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, offsetFromUtc);
        qputenv("TZ", zone);
        tzset();
        platform::SystemClock clock;
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QDateTime now = clock.now();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(now.offsetFromUtc(), offsetFromUtc);
        // The instant itself does not move with the zone: an offset applied twice would shift it
        // by hours.
        QVERIFY(before <= now.toMSecsSinceEpoch() && now.toMSecsSinceEpoch() <= after);
    }

    // The tick count is the machine's monotonic clock in milliseconds, which setting the PC's
    // clock does not move.
    void tickCountIsTheMonotonicClockInMilliseconds()
    {
        platform::SystemClock clock;
        timespec before {};
        timespec after {};
        clock_gettime(CLOCK_MONOTONIC, &before);
        const qint64 ticks = clock.tickCount();
        clock_gettime(CLOCK_MONOTONIC, &after);
        const auto msecs
            = [](const timespec &t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; };
        QVERIFY2(msecs(before) <= ticks && ticks <= msecs(after),
                 QByteArray::number(ticks) + " outside " + QByteArray::number(msecs(before)) + ".."
                     + QByteArray::number(msecs(after)));
    }
};

QTEST_GUILESS_MAIN(TestSystemClock)
#include "tst_systemclock.moc"
