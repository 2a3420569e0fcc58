#include "platform/linux/logindshutdownrequests.h"

#include "tests/platform/mocklogind.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using mocklogind::MockLogind;
using platform::LogindShutdownRequests;

class TestLogindShutdownRequests : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // The shutdown waits for the handler: the lock is held while it runs and released after.
    void shutdownWaitsForTheHandler()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        MockLogind logind(dir.path());
        START_MOCK_LOGIND(logind);

        LogindShutdownRequests requests(
            logind.bus(), QStringLiteral("Kronel"), QStringLiteral("why"));
        int calls = 0;
        bool heldDuringHandler = false;
        requests.setHandler([&] {
            ++calls;
            heldDuringHandler = requests.holdsLock() && logind.inhibitors().size() == 1;
        });
        QTRY_VERIFY_WITH_TIMEOUT(requests.holdsLock(), mocklogind::startMs);
        const QList<mocklogind::Inhibitor> locks = logind.inhibitors();
        QCOMPARE(locks.size(), 1);
        QCOMPARE(locks.first().what, QStringLiteral("shutdown"));
        QCOMPARE(locks.first().who, QStringLiteral("Kronel"));
        QCOMPARE(locks.first().why, QStringLiteral("why"));
        QCOMPARE(locks.first().mode, QStringLiteral("delay"));

        // A shutdown called off is no request.
        QVERIFY(logind.emitPrepareForShutdown(false));
        QVERIFY(logind.emitPrepareForShutdown(true));
        QTRY_COMPARE(calls, 1);
        QVERIFY(heldDuringHandler);
        QVERIFY(!requests.holdsLock());
        QTRY_VERIFY(logind.inhibitors().isEmpty());
    }

    // Anyone on the system bus can send a signal with logind's path and interface; only logind's
    // own is a shutdown.
    void signalFromAnotherSenderIsIgnored()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        MockLogind logind(dir.path());
        START_MOCK_LOGIND(logind);

        LogindShutdownRequests requests(
            logind.bus(), QStringLiteral("Kronel"), QStringLiteral("why"));
        int calls = 0;
        requests.setHandler([&calls] { ++calls; });
        QTRY_VERIFY_WITH_TIMEOUT(requests.holdsLock(), mocklogind::startMs);

        QDBusMessage forged
            = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                         QStringLiteral("PrepareForShutdown"));
        forged << true;
        QVERIFY(logind.bus().send(forged));
        // The forged signal reaches the bus before the mock's own.
        QVERIFY(logind.emitPrepareForShutdown(true));
        QTRY_COMPARE(calls, 1);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
    }

    // Without a bus the program runs as before: no lock, no request, no warning.
    void noBusNoLock()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("none")),
            QStringLiteral("none"));
        LogindShutdownRequests requests(none, QStringLiteral("Kronel"), QStringLiteral("why"));
        QVERIFY(!requests.holdsLock());
        QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    }
};

QTEST_GUILESS_MAIN(TestLogindShutdownRequests)
#include "tst_logindshutdownrequests.moc"
