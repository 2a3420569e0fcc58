#include "platform/linux/systemclock.h"

#include <QTest>

class TestSystemClock : public QObject
{
    Q_OBJECT

private slots:
    void readsTheLocalTime()
    {
        platform::SystemClock clock;
        for (int i = 0; i < 3; ++i) {
            const QDateTime before = QDateTime::currentDateTime();
            const QDateTime now = clock.now();
            const QDateTime after = QDateTime::currentDateTime();
            QVERIFY(before <= now && now <= after);
            // The wall-clock reading in the PC's own time zone, as the operator sees it.
            QCOMPARE(now.offsetFromUtc(), before.offsetFromUtc());
            QVERIFY(qAbs(now.time().msecsTo(before.time())) < 1000);
        }
    }

    void tickCountNeverGoesBack()
    {
        platform::SystemClock clock;
        const qint64 first = clock.tickCount();
        QVERIFY(clock.tickCount() >= first);
    }
};

QTEST_GUILESS_MAIN(TestSystemClock)
#include "tst_systemclock.moc"
