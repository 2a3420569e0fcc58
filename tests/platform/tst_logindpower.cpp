/*
 * Runs LogindPower against a mock logind on a private bus in a temporary folder. It checks which
 * logind methods each request calls and with what arguments. init gives every test a fresh folder
 * and mock, and cleanup drops the mock. Log off first asks logind which session holds this process
 * and falls back to the session id given to the constructor. On a bus that cannot be reached,
 * every request returns false with an announced refusal.
 */
#include "platform/linux/logindpower.h"

#include "tests/platform/mocklogind.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using mocklogind::MockLogind;
using platform::LogindPower;

class TestLogindPower : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so it is destroyed first and the mock never outlives its folder.
    std::unique_ptr<MockLogind> m_logind;

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_logind = std::make_unique<MockLogind>(m_dir->path());
        START_MOCK_LOGIND(*m_logind);
    }

    void cleanup() { m_logind.reset(); }

    // Nothing waits for polkit to ask a user: the requests are not interactive.
    void requests_data()
    {
        // Each request is a member function wrapped in std::function, so one test body covers all
        // three.
        QTest::addColumn<std::function<bool(LogindPower &)>>("request");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");

        QTest::newRow("power off") << std::function<bool(LogindPower &)>(&LogindPower::powerOff)
                                   << "PowerOff" << QVariantList { false };
        QTest::newRow("reboot") << std::function<bool(LogindPower &)>(&LogindPower::reboot)
                                << "Reboot" << QVariantList { false };
        QTest::newRow("suspend") << std::function<bool(LogindPower &)>(&LogindPower::suspend)
                                 << "Suspend" << QVariantList { false };
    }

    void requests()
    {
        QFETCH(std::function<bool(LogindPower &)>, request);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        // An empty session id: power requests do not use one.
        LogindPower power(m_logind->bus(), QString());
        QVERIFY(request(power));
        // Calls reach the mock asynchronously, so this polls until exactly one call with these
        // arguments is recorded.
        QTRY_COMPARE(m_logind->methodCalls(method), QList<QVariantList> { arguments });
    }

    // The session logind finds for this process, before the one its environment names.
    void logOffEndsOwnSession()
    {
        // The mock now has session c7 to report for this process. The "3" given below stands for
        // the environment's session and must lose to it.
        QVERIFY(m_logind->addSession(QStringLiteral("c7")));
        LogindPower power(m_logind->bus(), QStringLiteral("3"));
        QVERIFY(power.logOff());
        QTRY_COMPARE(m_logind->methodCalls(QStringLiteral("TerminateSession")),
                     QList<QVariantList> { { QStringLiteral("c7") } });
        // Exactly one lookup, keyed by this process's id as an unsigned int.
        QCOMPARE(m_logind->methodCalls(QStringLiteral("GetSessionByPID")),
                 QList<QVariantList> { { uint(QCoreApplication::applicationPid()) } });
    }

    void logOffWithoutLogindsAnswerEndsTheEnvironmentsSession()
    {
        // No session was added, so the lookup yields none and the constructor's "3" is ended.
        LogindPower power(m_logind->bus(), QStringLiteral("3"));
        QVERIFY(power.logOff());
        QTRY_COMPARE(m_logind->methodCalls(QStringLiteral("TerminateSession")),
                     QList<QVariantList> { { QStringLiteral("3") } });
    }

    void noBus()
    {
        // The socket path was never created, so this connection never connects; its name lets the
        // test remove it afterwards.
        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=") + m_dir->filePath(QStringLiteral("none")),
            QStringLiteral("none"));
        {
            // The inner scope destroys power before the connection it uses is removed.
            LogindPower power(none, QStringLiteral("3"));
            // One refusal is announced per power method, and one more for log off.
            for (const char *method : { "PowerOff", "Reboot", "Suspend" })
                warnings::expectRefusal(QStringLiteral("ask logind for ") + QLatin1String(method));
            warnings::expectRefusal(QStringLiteral("ask logind to end the session"));
            QVERIFY(!power.powerOff());
            QVERIFY(!power.reboot());
            QVERIFY(!power.suspend());
            QVERIFY(!power.logOff());
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    }
};

QTEST_GUILESS_MAIN(TestLogindPower)
#include "tst_logindpower.moc"
