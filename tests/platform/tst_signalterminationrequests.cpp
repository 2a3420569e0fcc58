#include "platform/linux/signalterminationrequests.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

using platform::SignalTerminationRequests;

class TestSignalTerminationRequests : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void signalReachesTheHandlerOnTheEventLoop_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalReachesTheHandlerOnTheEventLoop()
    {
        QFETCH(int, signal);
        SignalTerminationRequests requests;
        QVERIFY(requests.isActive());
        int calls = 0;
        requests.setHandler([&calls] { ++calls; });

        QCOMPARE(::raise(signal), 0);
        QCOMPARE(calls, 0); // never inside the signal
        QTRY_COMPARE(calls, 1);
    }

    // Signals that come before the handler runs are one request.
    void signalsInARowAreOneRequest()
    {
        SignalTerminationRequests requests;
        int calls = 0;
        requests.setHandler([&calls] { ++calls; });
        ::raise(SIGTERM);
        ::raise(SIGHUP);
        QTRY_COMPARE(calls, 1);
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
    }
};

QTEST_GUILESS_MAIN(TestSignalTerminationRequests)
#include "tst_signalterminationrequests.moc"
