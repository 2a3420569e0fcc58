/*
 * MockLogind gives a test its own dbus-daemon and runs python3-dbusmock's logind template on it,
 * so that a program given address() as DBUS_SYSTEM_BUS_ADDRESS talks to the mock as its system
 * bus. start() writes the bus configuration, starts the daemon, connects to it, then starts the
 * mock and waits until it owns org.freedesktop.login1. Every other call goes over m_bus, which
 * stays unconnected until start() gets that far, so before then calls give empty lists or false.
 * The test reads back what the program did (inhibitors, recorded method calls) and drives the mock
 * (signals, sessions) through dbusmock's own interface. START_MOCK_LOGIND turns a failed start
 * into a skip, or into a failure under CI.
 */
#pragma once

// A D-Bus daemon of a test's own, with a mocked logind on it (python3-dbusmock), to stand in for
// the system bus.

#include "tests/realpart.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <functional>

namespace mocklogind {

// Starting the bus and the mock on a busy machine may take a while.
inline constexpr int startMs = 30000;

// Polls every 20 ms, and the event loop runs between polls. It returns true as soon as the
// condition holds. The condition is checked before the deadline, so with ms 0 it is still tested
// once.
inline bool waitUntil(const std::function<bool()> &condition, int ms = startMs)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// A lock as logind lists it.
struct Inhibitor
{
    // Four fields in the order logind gives them in each ListInhibitors entry; the uid and pid
    // after them are read and dropped.
    QString what;
    QString who;
    QString why;
    QString mode;
};

// Owns two child processes and one named bus connection; copying is deleted so that only one
// object stops them.
class MockLogind
{
public:
    // The bus's socket goes into `folder`.
    explicit MockLogind(const QString &folder)
        : m_folder(folder)
        , m_address(QStringLiteral("unix:path=") + folder + QStringLiteral("/bus"))
    {
        m_daemon.setStandardErrorFile(QProcess::nullDevice()); // its notes on fd limits
        // The mock's stdout is thrown away, but its stderr reaches the test's own, so a Python
        // error from dbusmock shows in the test log.
        m_mock.setStandardOutputFile(QProcess::nullDevice());
        m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    ~MockLogind()
    {
        // The connection is dropped before the daemon it points at is stopped, and the mock goes
        // before the bus it is registered on.
        QDBusConnection::disconnectFromBus(m_connectionName);
        stop(m_mock);
        stop(m_daemon);
    }

    MockLogind(const MockLogind &) = delete;
    MockLogind &operator=(const MockLogind &) = delete;

    // Empty when the bus and the mock run; else what is missing or went wrong.
    QString start()
    {
        // Each step returns its reason at the first failure; processes already started are left
        // for the destructor to stop.
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return QStringLiteral("dbus-daemon is not installed");
        QProcess probe;
        // The probe runs the same fixed interpreter as the mock; only a normal exit with code 0
        // counts as dbusmock being importable.
        probe.start(python(), { QStringLiteral("-c"), QStringLiteral("import dbusmock") });
        if (!probe.waitForFinished(startMs) || probe.exitStatus() != QProcess::NormalExit
            || probe.exitCode() != 0)
            return QStringLiteral("python3-dbusmock is not installed");

        // Our own configuration: nothing is started on demand, and anyone may own any name.
        const QString config = m_folder + QStringLiteral("/bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write the bus configuration");
        // %1 becomes m_address, so the daemon listens on the socket in the test's folder and
        // allows EXTERNAL authentication only.
        file.write(QStringLiteral("<busconfig><type>session</type><listen>%1</listen>"
                                  "<auth>EXTERNAL</auth><policy context=\"default\">"
                                  "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                                  "</policy></busconfig>")
                       .arg(m_address)
                       .toUtf8());
        file.close();
        // --nofork keeps the daemon a child that QProcess can stop, and --print-address makes it
        // write a line once it listens.
        m_daemon.start(daemon,
                       { QStringLiteral("--nofork"),
                         QStringLiteral("--print-address"),
                         QStringLiteral("--config-file=") + config });
        // The wait ends when the address line is readable or when the daemon has exited; the state
        // is checked again because only a running daemon counts as started.
        if (!m_daemon.waitForStarted(startMs) || !waitUntil([this] {
                return m_daemon.state() != QProcess::Running || m_daemon.canReadLine();
            })
            || m_daemon.state() != QProcess::Running)
            return QStringLiteral("dbus-daemon did not start");

        // Registered under the fixed name in m_connectionName, which the destructor releases.
        m_bus = QDBusConnection::connectToBus(m_address, m_connectionName);
        if (!m_bus.isConnected())
            return QStringLiteral("cannot connect to the test's bus");

        // The mock's --system connection follows DBUS_SYSTEM_BUS_ADDRESS, so it lands on the
        // test's daemon and not on the machine's system bus.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
        // Nothing written beside the installed modules.
        environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
        m_mock.setProcessEnvironment(environment);
        m_mock.start(python(),
                     { QStringLiteral("-m"),
                       QStringLiteral("dbusmock"),
                       QStringLiteral("--system"),
                       QStringLiteral("-t"),
                       QStringLiteral("logind") });
        // The mock is ready once it owns org.freedesktop.login1. If it exits first, the wait ends
        // and the state check after it reports the failure.
        if (!waitUntil([this] {
                return m_mock.state() == QProcess::NotRunning
                    || m_bus.interface()->isServiceRegistered(
                        QStringLiteral("org.freedesktop.login1"));
            })
            || m_mock.state() == QProcess::NotRunning)
            return QStringLiteral("the mocked logind did not start");
        // An empty string means success; START_MOCK_LOGIND tests for exactly that.
        return {};
    }

    // What a program is given as DBUS_SYSTEM_BUS_ADDRESS.
    QString address() const { return m_address; }
    QDBusConnection bus() const { return m_bus; }

    // Each entry is a structure of four strings and two uints. An error reply or a reply with no
    // arguments gives an empty list.
    QList<Inhibitor> inhibitors() const
    {
        const QDBusMessage reply = m_bus.call(manager(QStringLiteral("ListInhibitors")));
        QList<Inhibitor> list;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return list;
        // The array of structures comes as a QDBusArgument and is walked by hand.
        const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd()) {
            Inhibitor inhibitor;
            uint uid = 0;
            uint pid = 0;
            argument.beginStructure();
            argument >> inhibitor.what >> inhibitor.who >> inhibitor.why >> inhibitor.mode >> uid
                >> pid;
            argument.endStructure();
            list << inhibitor;
        }
        argument.endArray();
        return list;
    }

    // logind's signal, sent by the mock itself.
    bool emitPrepareForShutdown(bool starting) const
    {
        // dbusmock's EmitSignal takes the interface, the signal name, its signature "b" and the
        // arguments as an array of variants.
        QDBusMessage call
            = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                             QStringLiteral("/org/freedesktop/login1"),
                                             QStringLiteral("org.freedesktop.DBus.Mock"),
                                             QStringLiteral("EmitSignal"));
        // Each argument is wrapped in QDBusVariant so that the list goes out as an array of
        // variants.
        call << QStringLiteral("org.freedesktop.login1.Manager")
             << QStringLiteral("PrepareForShutdown") << QStringLiteral("b")
             << QVariant::fromValue(QVariantList { QVariant::fromValue(QDBusVariant(starting)) });
        // True only means the mock accepted the call, not that any listener received the signal.
        return m_bus.call(call).type() == QDBusMessage::ReplyMessage;
    }

    // The arguments of each call of a Manager method that the mock has received, oldest first.
    QList<QVariantList> methodCalls(const QString &method) const
    {
        QList<QVariantList> calls;
        // Each recorded call is a structure of a uint64 timestamp and an array of variants. The
        // timestamp is read only to reach the arguments.
        const QDBusMessage reply = m_bus.call(mock(QStringLiteral("GetMethodCalls")) << method);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return calls;
        const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd()) {
            quint64 time = 0;
            QVariantList arguments;
            argument.beginStructure();
            argument >> time;
            argument.beginArray();
            while (!argument.atEnd()) {
                QDBusVariant value;
                argument >> value;
                arguments << value.variant();
            }
            argument.endArray();
            argument.endStructure();
            calls << arguments;
        }
        argument.endArray();
        return calls;
    }

    // After this, methodCalls sees only the calls that came later.
    bool clearCalls() const
    {
        return m_bus.call(mock(QStringLiteral("ClearCalls"))).type() == QDBusMessage::ReplyMessage;
    }

    // A session of user 1000 on seat0, and GetSessionByPID (which the template lacks) finding it
    // for any process.
    bool addSession(const QString &id) const
    {
        // The arguments are the session id, the seat, the uid, a user name and a flag passed as
        // true. The reply's first argument is the session's object path.
        const QDBusMessage session = m_bus.call(mock(QStringLiteral("AddSession"))
                                                << id << QStringLiteral("seat0") << 1000u
                                                << QStringLiteral("sala") << true);
        if (session.type() != QDBusMessage::ReplyMessage || session.arguments().isEmpty())
            return false;
        // The added method takes a uint and returns an object path. Its Python body returns the
        // new session's path whatever pid it is asked about.
        const QDBusMessage method = m_bus.call(
            mock(QStringLiteral("AddMethod"))
            << QStringLiteral("org.freedesktop.login1.Manager") << QStringLiteral("GetSessionByPID")
            << QStringLiteral("u") << QStringLiteral("o")
            << QStringLiteral("ret = '%1'").arg(session.arguments().constFirst().toString()));
        return method.type() == QDBusMessage::ReplyMessage;
    }

private:
    // A fixed path; the search path is not consulted.
    static QString python() { return QStringLiteral("/usr/bin/python3"); }

    // Both builders address the same object. manager() uses logind's own interface, and mock()
    // uses dbusmock's control interface.
    static QDBusMessage manager(const QString &method)
    {
        return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                              QStringLiteral("/org/freedesktop/login1"),
                                              QStringLiteral("org.freedesktop.login1.Manager"),
                                              method);
    }

    static QDBusMessage mock(const QString &method)
    {
        return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                              QStringLiteral("/org/freedesktop/login1"),
                                              QStringLiteral("org.freedesktop.DBus.Mock"),
                                              method);
    }

    // Does nothing for a process that is not running. Otherwise it sends terminate, allows five
    // seconds, then kills and waits five seconds more.
    static void stop(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QString m_folder;
    QString m_address;
    QString m_connectionName = QStringLiteral("mocklogind");
    QProcess m_daemon;
    QProcess m_mock;
    // A connection under an empty name that is not connected; calls on it fail until start()
    // replaces it.
    QDBusConnection m_bus { QString() };
};

// The session that a station client's own process belongs to in the tests.
inline const QString kClientSession = QStringLiteral("c7");

// The rows of a table of the station client's power commands: the command byte, and the logind
// method with the argument that carries it out.
inline void addPowerCommandRows()
{
    // The log-off row expects kClientSession as the argument, and the other rows expect false.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariant>("argument");

    QTest::newRow("1 shut down") << 1 << "PowerOff" << QVariant(false);
    QTest::newRow("2 restart") << 2 << "Reboot" << QVariant(false);
    QTest::newRow("3 suspend") << 3 << "Suspend" << QVariant(false);
    QTest::newRow("4 log off") << 4 << "TerminateSession" << QVariant(kClientSession);
}

} // namespace mocklogind

// Starts the mock, or ends the test: a missing part fails it where CI asks for every part
// (KRONEL_CI set), and skips it elsewhere.
#define START_MOCK_LOGIND(mock)                                                                    \
    do {                                                                                           \
        const QString missing = (mock).start();                                                    \
        if (!missing.isEmpty()) {                                                                  \
            if (realpart::inCi())                                                                  \
                QFAIL(qPrintable(missing));                                                        \
            QSKIP(qPrintable(missing));                                                            \
        }                                                                                          \
    } while (false)
