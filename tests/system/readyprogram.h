#pragma once

// The ready program folder that `cmake --install` lays out (the system tests' fixture puts it in
// KRONEL_READY_FOLDER), copied into a test's own folder, and the console and station clients
// started from the copy as an operator and a station PC would start them. Nothing a program
// started here writes leaves the test's folder, and no program outlives the test.

#include "tests/realpart.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Every target that includes this header defines KRONEL_TEST_DATA; clang-tidy, reading a header
// alone with a neighbouring source's command, may lack it.
#ifndef KRONEL_TEST_DATA
#define KRONEL_TEST_DATA ""
#endif

namespace readyprogram {

// A program on a busy machine (and under the sanitizers) may take a while to start; its exit
// steps are a few file writes.
inline constexpr int startMs = 60000;
inline constexpr int endMs = 30000;

inline bool waitUntil(const std::function<bool()> &condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

inline QString stationLabel(int station)
{
    return QStringLiteral("EQ #%1").arg(station, 2, 10, QLatin1Char('0'));
}

// The processes that run the program file `path`.
inline QList<qint64> processesOf(const QString &path)
{
    QList<qint64> pids;
    const QString wanted = QFileInfo(path).absoluteFilePath();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) == wanted)
            pids << pid;
    }
    return pids;
}

// A copy of the ready program folder in a test's temporary folder, with a home, desktop and
// runtime folder of its own for the programs, and the station clients' data folder.
class ProgramFolder
{
public:
    // `root` is the test's temporary folder; only the station clients in `clients` are laid
    // out (each is a large file and most tests need one or none).
    explicit ProgramFolder(QString root, const QList<int> &clients = {})
        : m_root(std::move(root))
    {
        const QString ready = qEnvironmentVariable("KRONEL_READY_FOLDER");
        if (!QFileInfo(ready + QStringLiteral("/Kronel")).isExecutable()) {
            m_error = QStringLiteral("no ready program folder in KRONEL_READY_FOLDER: ") + ready;
            return;
        }
        for (const QString &made :
             { path(), home() + QStringLiteral("/Desktop"), runtime(), clientData() }) {
            if (!QDir().mkpath(made)) {
                m_error = QStringLiteral("cannot make ") + made;
                return;
            }
        }
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!writeOpener()) {
            m_error = QStringLiteral("cannot write the stand-in for xdg-open");
            return;
        }

        QStringList wantedClients;
        for (int station : clients)
            wantedClients << stationLabel(station);
        QDirIterator files(ready, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString relative = QDir(ready).relativeFilePath(source);
            if (relative.startsWith(QStringLiteral("Multimedia/Equipos/"))
                && !wantedClients.contains(QFileInfo(source).fileName()))
                continue;
            const QString target = path() + QLatin1Char('/') + relative;
            QDir().mkpath(QFileInfo(target).path());
            // The programs are large and never written: a hard link serves where the file
            // system allows one.
            if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData())
                    != 0
                && !QFile::copy(source, target)) {
                m_error = QStringLiteral("cannot copy ") + relative;
                return;
            }
        }
    }

    ~ProgramFolder() { killStationClients(); }

    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    // Empty when the folder is ready.
    QString error() const { return m_error; }

    QString path() const { return m_root + QStringLiteral("/programa"); }
    QString filePath(const QString &relative) const { return path() + QLatin1Char('/') + relative; }
    QString home() const { return m_root + QStringLiteral("/home"); }
    QString runtime() const { return m_root + QStringLiteral("/run"); }
    // Where the station clients keep their settings and work-hours logs.
    QString clientData() const { return m_root + QStringLiteral("/datos-equipos"); }

    // What the programs asked the desktop to open (web pages, folders), one line each.
    QString openedLog() const { return m_root + QStringLiteral("/abiertos.txt"); }

    QString console() const { return filePath(QStringLiteral("Kronel")); }
    QString stationClient(int station) const
    {
        return filePath(QStringLiteral("Multimedia/Equipos/") + stationLabel(station));
    }

    // As after the first run: no welcome, no read-me or notes opened in the editor.
    bool skipFirstRun() const
    {
        const QString notes = filePath(QStringLiteral("Recursos/Kronel.INI"));
        const QString shortcut = home() + QStringLiteral("/Desktop/Kronel.desktop");
        if (!QDir().mkpath(filePath(QStringLiteral("Recursos"))))
            return false;
        for (const QString &made : { notes, shortcut }) {
            QFile file(made);
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
        return true;
    }

    // The environment of a program started here: its home and runtime folders in the test's
    // folder, shown on `display` (offscreen when empty), its data kept in the test's folder.
    QProcessEnvironment environment(const QByteArray &display = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           home() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        environment.insert(QStringLiteral("KRONEL_ALL_USERS_DATA"), clientData());
        environment.remove(QStringLiteral("SESSION_MANAGER"));
        // Web pages and folders go to a stand-in that notes them, so that nothing here reaches
        // beyond the machine or opens a browser.
        environment.insert(QStringLiteral("PATH"),
                           bin() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        if (display.isEmpty()) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.remove(QStringLiteral("DISPLAY"));
        } else {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
            // The X libraries trip the sanitizer's strict string checks (tests/asan.supp).
            const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
            if (!sanitizer.isEmpty())
                environment.insert(QStringLiteral("ASAN_OPTIONS"),
                                   sanitizer + QStringLiteral(":suppressions=")
                                       + QStringLiteral(KRONEL_TEST_DATA "/../asan.supp"));
        }
        return environment;
    }

    // No power command or shutdown lock of a program started with `environment` reaches this
    // machine's own logind: its system bus is a socket that nobody listens on.
    QProcessEnvironment withoutSystemBus(QProcessEnvironment environment) const
    {
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + m_root + QStringLiteral("/no-bus"));
        return environment;
    }

    // Starts the console from the folder; it runs as `process`'s child.
    bool startConsole(QProcess &process, const QProcessEnvironment &environment) const
    {
        return start(process, console(), environment);
    }

    // Starts a station client from the shared "Multimedia/Equipos" folder, as on a station PC.
    bool
    startStationClient(QProcess &process, int station, const QProcessEnvironment &environment) const
    {
        return start(process, stationClient(station), environment);
    }

    // A station client closed from outside starts a new copy of itself: every copy is ended
    // with SIGKILL, found by its program file.
    void killStationClients() const
    {
        const QDir clients(filePath(QStringLiteral("Multimedia/Equipos")));
        const QStringList programs = clients.entryList(QDir::Files);
        for (const QString &program : programs) {
            for (qint64 pid : processesOf(clients.filePath(program)))
                ::kill(pid_t(pid), SIGKILL);
        }
    }

private:
    QString bin() const { return m_root + QStringLiteral("/bin"); }

    bool writeOpener() const
    {
        const QString opener = bin() + QStringLiteral("/xdg-open");
        QFile file(opener);
        if (!QDir().mkpath(bin()) || !file.open(QIODevice::WriteOnly))
            return false;
        const QByteArray script
            = "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + QFile::encodeName(openedLog()) + "'\n";
        return file.write(script) == script.size()
            && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static bool
    start(QProcess &process, const QString &program, const QProcessEnvironment &environment)
    {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QFileInfo(program).path());
        process.setProgram(program);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start();
        return process.waitForStarted(startMs);
    }

    QString m_root;
    QString m_error;
};

// Starts the console from `folder` and waits until it is `ready` (its window shown, its clock
// run, ...), at most `ms`. A console that ends meanwhile fails the test: one that finds another
// copy of itself running ends at once. The caller checks QTest::currentTestFailed() after it.
inline void startConsole(const ProgramFolder &folder,
                         QProcess &console,
                         const QProcessEnvironment &environment,
                         const std::function<bool()> &ready,
                         int ms = startMs)
{
    QVERIFY(folder.startConsole(console, environment));
    QVERIFY2(waitUntil([&] { return console.state() != QProcess::Running || ready(); }, ms),
             "the console did not get ready in time");
    QVERIFY2(console.state() == QProcess::Running,
             "the console ended at its start (does another copy run?)");
}

// Sends `signal` to a program this test started and waits until it has ended.
inline void signalAndWait(QProcess &process, int signal)
{
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(endMs));
}

// Ends a program this test started, at once, and collects it.
inline void killProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(endMs);
}

} // namespace readyprogram

// Fails the test unless the ready program folder was copied.
#define VERIFY_PROGRAM_FOLDER(folder)                                                              \
    QVERIFY2((folder).error().isEmpty(), qPrintable((folder).error()))
