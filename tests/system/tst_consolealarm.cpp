#include "tests/sentrel/sambaserver.h"
#include "tests/system/folderwatch.h"
#include "tests/system/systemtest.h"
#include "tests/testfiles.h"
#include "tests/timekeeping/fixture.h"

#include "commands/alarmsupervisor.h"
#include "commands/functionlockgate.h"
#include "commands/printercountersupervisor.h"
#include "timekeeping/consolestate.h"

#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakeprocesslist.h"
#include "platform/fake/fakesound.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using readyprogram::waitUntil;

namespace {

// Sentrel probes every 4 s, a device that cannot be reached may take a while to say so, and the
// console reads the result every 5 s.
constexpr int kAlarmMs = 90000;

const QString kStatusFile = QStringLiteral("Kronel.GPS");
const QString kAlarmSound = QStringLiteral("Kronel-7.wav");

// The switches as the lock window saves them: the alarm on, with its sound on or off.
bool saveAlarmSwitch(const QString &programFolder, bool sound)
{
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    platform::FakeSound cues;
    platform::FakeProcessList processes;
    platform::FakePendingEvents pendingEvents;
    timekeeping::ConsoleState estado;
    commands::AlarmSupervisor alarm(programFolder, estado, { boxes, launcher, cues });
    commands::PrinterCounterSupervisor printer(programFolder,
                                               { boxes, launcher, processes, pendingEvents });
    commands::FunctionLockGate gate(programFolder, estado, { boxes, alarm, printer });
    estado.ImgAlarma = { !sound, sound };
    return gate.CopiarContraseña(false);
}

// The parent of process `pid`, or 0 when it is gone.
pid_t parentOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray fields = stat.readAll();
    // After the name in brackets (which may hold anything): the state, then the parent.
    const QList<QByteArray> rest = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
    return rest.size() > 1 ? pid_t(rest.at(1).toInt()) : 0;
}

// This process's children, whoever started them.
QList<pid_t> childProcesses()
{
    QList<pid_t> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (number && parentOf(pid) == ::getpid())
            found << pid;
    }
    return found;
}

// Collects child `pid` once it has ended; its wait status, or nullopt while it runs.
std::optional<int> collected(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid)
        return status;
    return std::nullopt;
}

} // namespace

// The real console with its network alarm switched on as saved: it starts the alarm program
// from its folder, reads what the program finds on the network, raises the alarm, and stops the
// program in its exit steps.
class TestConsoleAlarm : public SystemTest
{
    Q_OBJECT

private:
    QString statusPath() const
    {
        return m_folder->filePath(QStringLiteral("Recursos/") + kStatusFile);
    }
    QString alarmProgram() const { return m_folder->filePath(QStringLiteral("Objetos/Sentrel")); }

    // The console starts the alarm program detached: once its starter ends, the program is
    // this test's child (a subreaper), and must be collected here, by its own number: the
    // console and the servers are QProcess's to collect.
    void endOwnParts() override
    {
        if (m_folder) {
            for (qint64 pid : readyprogram::processesOf(alarmProgram()))
                ::kill(pid_t(pid), SIGKILL);
        }
        endAdoptedChildren();
    }

    void endAdoptedChildren()
    {
        const pid_t console = pid_t(m_console.processId());
        for (pid_t pid : childProcesses()) {
            if (pid == console)
                continue;
            if (!collected(pid)) {
                ::kill(pid, SIGKILL);
                waitUntil([pid] { return collected(pid).has_value(); }, readyprogram::endMs);
            }
        }
    }

private slots:
    void initTestCase() { QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    void savedAlarmWatchesTheNetwork_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::newRow("sound on") << true;
        QTest::newRow("sound off") << false;
    }

    // Three stations: one whose shared folder answers, one whose server lacks the share, one
    // whose address refuses the connection.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void savedAlarmWatchesTheNetwork()
    {
        QFETCH(bool, sound);
        REQUIRE_REAL_PART(!SambaServer::program().isEmpty(), "smbd");
        SambaServer server;
        QVERIFY2(server.start(QStringLiteral("share")), server.output().constData());

        layOutFolder();
        if (QTest::currentTestFailed())
            return;
        const shared::RegistroCronometro stopped = fixture::estacion(0, std::nullopt, -1);
        QVERIFY(fixture::writeStations(m_folder->path(), { stopped, stopped, stopped }));
        QVERIFY(saveAlarmSwitch(m_folder->path(), sound));
        testfiles::writeBytes(m_folder->filePath(QStringLiteral("Recursos/Kronel.ALR")),
                              " EQ #01 = \\\\127.0.0.1\\share\r\n"
                              " EQ #02 = \\\\127.0.0.1\\nada\r\n"
                              " EQ #03 = \\\\127.0.0.2\\share\r\n");
        if (QTest::currentTestFailed())
            return;

        FolderWatch resources(m_folder->filePath(QStringLiteral("Recursos")));
        FolderWatch sounds(m_folder->filePath(QStringLiteral("Multimedia/Sonidos")));
        QVERIFY(resources.isValid() && sounds.isValid());

        int ownReads = 0;
        // The test's own reads of the status file, told apart from the console's.
        const auto statusLine = [&] {
            QFile file(statusPath());
            if (!file.open(QIODevice::ReadOnly))
                return QByteArray();
            ++ownReads;
            return file.readAll();
        };
        const QByteArray expected("01+02-03-\r\n");
        startConsole(
            programEnvironment(),
            [&] { return statusLine() == expected; },
            readyprogram::startMs + kAlarmMs);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(statusLine(), expected);

        const QList<qint64> alarms = readyprogram::processesOf(alarmProgram());
        QCOMPARE(alarms.size(), 1);
        const pid_t alarmPid = pid_t(alarms.first());
        QVERIFY(waitUntil([&] { return parentOf(alarmPid) == ::getpid(); }, readyprogram::endMs));

        if (sound) {
            QVERIFY(waitUntil([&] { return sounds.opened(kAlarmSound) > 0; }, kAlarmMs));
        } else {
            // Two reads of the console's after the line was whole: the first would have sounded.
            const auto consoleReads
                = [&] { return resources.closedUnwritten(kStatusFile) - ownReads; };
            const int before = consoleReads();
            QVERIFY(waitUntil([&] { return consoleReads() >= before + 2; }, kAlarmMs));
            QCOMPARE(sounds.opened(kAlarmSound), 0);
        }

        // Its exit steps delete the status file, which ends the alarm program.
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_console.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_console.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(statusPath()));

        std::optional<int> status;
        QVERIFY(waitUntil(
            [&] {
                status = collected(alarmPid);
                return status.has_value();
            },
            kAlarmMs));
        QVERIFY(WIFEXITED(*status));
        QCOMPARE(WEXITSTATUS(*status), 0);
        QVERIFY(readyprogram::processesOf(alarmProgram()).isEmpty());
        QVERIFY(!QFileInfo::exists(statusPath()));
    }
};

QTEST_GUILESS_MAIN(TestConsoleAlarm)
#include "tst_consolealarm.moc"
