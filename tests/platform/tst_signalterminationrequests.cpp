/*
 * Checks that SignalTerminationRequests turns the chosen signals into a handler call that runs on
 * the event loop, never inside the signal itself. It checks that only the given signals get a
 * handler, with SIGTERM but not SIGINT caught by default. It checks that default actions come back
 * once the object is destroyed. It also checks that signals raised before the handler runs lead to
 * a single call.
 */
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
        QTest::addColumn<QList<int>>("caught");
        QTest::addColumn<int>("signal");
        const QList<int> byDefault = { SIGTERM, SIGHUP };
        const QList<int> withInterrupt = { SIGTERM, SIGHUP, SIGINT };
        QTest::newRow("SIGTERM") << byDefault << SIGTERM;
        QTest::newRow("SIGHUP") << byDefault << SIGHUP;
        QTest::newRow("SIGINT when asked for") << withInterrupt << SIGINT;
        QTest::newRow("SIGTERM with SIGINT") << withInterrupt << SIGTERM;
    }

    void signalReachesTheHandlerOnTheEventLoop()
    {
        QFETCH(QList<int>, caught);
        QFETCH(int, signal);
        SignalTerminationRequests requests(caught);
        QVERIFY(requests.isActive());
        int calls = 0;
        requests.setHandler([&calls] { ++calls; });

        // raise returns 0 once the signal is delivered, yet calls must still be 0 because the
        // handler waits for the event loop; QTRY_COMPARE then runs the loop until calls reaches 1.
        QCOMPARE(::raise(signal), 0);
        QCOMPARE(calls, 0); // never inside the signal
        QTRY_COMPARE(calls, 1);
    }

    // The station client's set: an interrupt keeps its default action, and so does every signal
    // once the requests are gone.
    void onlyTheGivenSignalsAreCaught()
    {
        const auto action = [](int signal) {
            // A null new action only reads the current one into current.
            struct sigaction current = {};
            ::sigaction(signal, nullptr, &current);
            return current.sa_handler;
        };
        {
            SignalTerminationRequests requests;
            QVERIFY(action(SIGTERM) != SIG_DFL);
            QVERIFY(action(SIGINT) == SIG_DFL);
        }
        {
            SignalTerminationRequests requests({ SIGTERM, SIGHUP, SIGINT });
            QVERIFY(action(SIGINT) != SIG_DFL);
        }
        // Both scopes have ended, so their destructors have put SIGTERM and SIGINT back to the
        // default action.
        QVERIFY(action(SIGTERM) == SIG_DFL);
        QVERIFY(action(SIGINT) == SIG_DFL);
    }

    // Signals that come before the handler runs are one request.
    void signalsInARowAreOneRequest()
    {
        SignalTerminationRequests requests;
        int calls = 0;
        requests.setHandler([&calls] { ++calls; });
        ::raise(SIGTERM);
        ::raise(SIGHUP);
        // Both signals arrive before any event runs, so there is one call; the extra processEvents
        // shows that no second call is still queued.
        QTRY_COMPARE(calls, 1);
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
    }
};

QTEST_GUILESS_MAIN(TestSignalTerminationRequests)
#include "tst_signalterminationrequests.moc"
