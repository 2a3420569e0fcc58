// The console and a station client as a shop runs them, each on an X server of its own, beside a
// bare full-screen Qt window as the floor: the console's CPU time over a quiet stretch with fifteen
// stations running and none selected, then, started again, over one with no station running, beside
// a locked station client's CPU time and peak memory; the console's start to its first window; and
// how long an operator's key takes to unlock or lock the station PC.
//
// A full run by hand, from a Release build's ready folder (a real console runs once per machine,
// so nothing else may start one meanwhile):
//   cmake --install build-rel --prefix /tmp/programa
//   KRONEL_READY_FOLDER=/tmp/programa build-rel/bench/bench_stations
// KRONEL_BENCH_SECONDS (60) sets each quiet stretch and KRONEL_BENCH_SESSIONS (20) the number of
// unlock and lock sessions. The figures stand beside their targets; the run fails only when it
// cannot measure (a program that does not start, a window that never comes).
#include "tests/system/readyprogram.h"
#include "tests/system/xdotool.h"
#include "tests/timekeeping/fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <unistd.h>

// Last: it brings in Xlib, whose macros clash with Qt's names.
#include "tests/platform/xsession.h"

namespace {

using shared::RegistroCronometro;
using xsession::XSession;
using namespace Qt::StringLiterals;

constexpr int kStation = 3;
constexpr int kStations = 15;
// A change reaches a station within about 11 s; one that has not come after a minute never will.
constexpr int kPropagationLimitMs = 60000;
// Connecting takes the client two ticks of 5 s and 3 s, then it hides its lock window for one more.
constexpr int kConnectMs = 60000;
constexpr QLatin1StringView kStationScreen("1920x1080x24");

std::array<int, 2> g_interrupts = { -1, -1 };

int setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

struct Usage
{
    // Time on a CPU of the process's threads, from the scheduler's own count: the clock ticks of
    // /proc/<pid>/stat are too coarse for an idle window, which may stay under one in a minute.
    qint64 cpuNs = 0;
    qint64 peakKb = 0; // VmHWM
};

std::optional<Usage> usageOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (!status.open(QIODevice::ReadOnly) || threads.isEmpty())
        return std::nullopt;
    Usage usage;
    for (const QString &thread : threads) {
        // A thread that ended meanwhile has taken its time with it.
        QFile schedstat(tasks.filePath(thread + QStringLiteral("/schedstat")));
        bool ok = false;
        const qint64 ns = schedstat.open(QIODevice::ReadOnly)
            ? schedstat.readAll().split(' ').value(0).toLongLong(&ok)
            : 0;
        if (ok)
            usage.cpuNs += ns;
    }
    for (const QByteArray &entry : status.readAll().split('\n')) {
        if (entry.startsWith("VmHWM:"))
            usage.peakKb = entry.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    if (usage.peakKb <= 0)
        return std::nullopt;
    return usage;
}

// Whether a process whose name begins with "Kronel" runs: the console refuses to start beside one.
bool consoleRunning()
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        QFile name(QStringLiteral("/proc/%1/comm").arg(entry));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Kronel"))
            return true;
    }
    return false;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 != 0 ? values.at(middle)
                                  : (values.at(middle - 1) + values.at(middle)) / 2;
}

QString seconds(qint64 ms, int decimals = 1)
{
    return QString::number(double(ms) / 1000.0, 'f', decimals) + QStringLiteral(" s");
}

QString mebibytes(qint64 kb)
{
    return QString::number(double(kb) / 1024.0, 'f', 1) + QStringLiteral(" MiB");
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

struct Settings
{
    int quietSeconds = 60;
    int sessions = 20;
};

class StationsBench
{
public:
    explicit StationsBench(const Settings &settings)
        : m_quietSeconds(settings.quietSeconds)
        , m_sessions(settings.sessions)
    {
    }

    ~StationsBench() { stop(); }

    StationsBench(const StationsBench &) = delete;
    StationsBench &operator=(const StationsBench &) = delete;

    // Empty when every figure was measured; otherwise what could not be.
    QString run()
    {
        using Step = QString (StationsBench::*)();
        for (Step step : { &StationsBench::prepare,
                           &StationsBench::startConsole,
                           &StationsBench::startFloor,
                           &StationsBench::measureRunningStretch,
                           &StationsBench::restartWithNoStationRunning,
                           &StationsBench::startClient,
                           &StationsBench::measureQuietStretch }) {
            if (QString error = (this->*step)(); !error.isEmpty())
                return error;
        }
        // The floor has served; from here on the keys and the lock window count.
        readyprogram::killProcess(m_floor);
        return measureSessions();
    }

    // Ends every program the run started and removes its folder; also the way out of an
    // interrupted run, after which the object is not used again.
    void stop()
    {
        readyprogram::killProcess(m_floor);
        if (m_folder)
            m_folder->killStationClients();
        readyprogram::killProcess(m_client);
        readyprogram::killProcess(m_console);
        m_folder.reset();
        m_consoleScreen.reset();
        m_stationScreen.reset();
        m_floorScreen.reset();
        m_dir.remove();
    }

    void report() const
    {
        const auto percent = [](const Stretch &stretch, qint64 ns) {
            return 100.0 * double(ns) / 1e9 / (double(stretch.ms) / 1000.0);
        };
        const auto cpu = [&](const Stretch &stretch, qint64 ns) {
            return QStringLiteral("%1 s in %2 s, %3 % of one core")
                .arg(double(ns) / 1e9, 0, 'f', 3)
                .arg(double(stretch.ms) / 1000.0, 0, 'f', 0)
                .arg(percent(stretch, ns), 0, 'f', 3);
        };
        // A figure against the floor's in the same stretch.
        const auto times = [](qint64 figure, qint64 floor) {
            return floor > 0
                ? QStringLiteral(" (%1 x floor)").arg(double(figure) / double(floor), 0, 'f', 2)
                : QStringLiteral(" (the floor took none)");
        };
        const auto within = [](qint64 figure, qint64 floor, int tenths) {
            return floor > 0 ? verdict(10 * figure <= qint64(tenths) * floor)
                             : QStringLiteral("n/a");
        };
        const auto worst
            = [](const QList<qint64> &all) { return *std::max_element(all.cbegin(), all.cend()); };
        const auto sessions = [](const QList<qint64> &all) {
            QStringList texts;
            for (qint64 ms : all)
                texts << QString::number(double(ms) / 1000.0, 'f', 1);
            return texts.join(QLatin1Char(' '));
        };

        const Stretch &running = m_running;
        const Stretch &quiet = m_quiet;
        struct Row
        {
            QString what;
            QString figure;
            QString target;
            QString result;
        };
        const QList<Row> rows = {
            { QStringLiteral("Console CPU, 15 running, none selected"),
              cpu(running, running.console.cpuNs),
              QStringLiteral("under 0.15 % of one core"),
              verdict(percent(running, running.console.cpuNs) < 0.15) },
            { QStringLiteral("Console CPU, no station running"),
              cpu(quiet, quiet.console.cpuNs) + times(quiet.console.cpuNs, quiet.floor.cpuNs),
              QStringLiteral("within 1.5 x floor"),
              within(quiet.console.cpuNs, quiet.floor.cpuNs, 15) },
            { QStringLiteral("Console peak memory"), mebibytes(running.console.peakKb), {}, {} },
            { QStringLiteral("Console start to first window"),
              seconds(m_consoleStartMs, 2),
              {},
              {} },
            { stationLabel() + QStringLiteral(" (locked) CPU"),
              cpu(quiet, quiet.client.cpuNs) + times(quiet.client.cpuNs, quiet.floor.cpuNs),
              QStringLiteral("within 1.5 x floor"),
              within(quiet.client.cpuNs, quiet.floor.cpuNs, 15) },
            { stationLabel() + QStringLiteral(" (locked) peak memory"),
              mebibytes(quiet.client.peakKb) + times(quiet.client.peakKb, quiet.floor.peakKb),
              QStringLiteral("at most the floor"),
              verdict(quiet.client.peakKb <= quiet.floor.peakKb) },
            { QStringLiteral("Floor window CPU, with 15 running"),
              cpu(running, running.floor.cpuNs),
              {},
              {} },
            { QStringLiteral("Floor window CPU, with none running"),
              cpu(quiet, quiet.floor.cpuNs),
              {},
              {} },
            { QStringLiteral("Floor window peak memory"), mebibytes(quiet.floor.peakKb), {}, {} },
            { QStringLiteral("Unlock: Ctrl+1 to lock window hidden"),
              QStringLiteral("median %1, worst %2")
                  .arg(seconds(median(m_unlockMs)), seconds(worst(m_unlockMs))),
              QStringLiteral("worst under 11 s (median near 5-7 s)"),
              verdict(worst(m_unlockMs) < 11000) },
            { QStringLiteral("Lock: Space to lock window shown"),
              QStringLiteral("median %1, worst %2")
                  .arg(seconds(median(m_lockMs)), seconds(worst(m_lockMs))),
              QStringLiteral("worst under 11 s (median near 5-7 s)"),
              verdict(worst(m_lockMs) < 11000) },
        };

        QTextStream out(stdout);
        out << "Stations: " << kStations << ", quiet stretches of " << m_quietSeconds
            << " s: first all running and none selected, then the console started again with "
               "none running and "
            << stationLabel() << " locked; " << m_sessions << " unlock and lock sessions\n\n";
        const QStringList header = {
            QStringLiteral("measure"), QStringLiteral("figure"), QStringLiteral("target"), QString()
        };
        const auto line = [&](const QStringList &cells) {
            out << cells.at(0).leftJustified(40) << cells.at(1).leftJustified(60)
                << cells.at(2).leftJustified(38) << cells.at(3) << '\n';
        };
        line(header);
        for (const Row &row : rows)
            line({ row.what, row.figure, row.target, row.result });
        out << "\nUnlock, each session (s): " << sessions(m_unlockMs) << '\n'
            << "Lock, each session (s):   " << sessions(m_lockMs) << '\n';
    }

private:
    // What the programs took over one quiet stretch.
    struct Stretch
    {
        qint64 ms = 0;
        Usage console;
        Usage client;
        Usage floor;
    };

    static QString stationLabel() { return readyprogram::stationLabel(kStation); }

    // The fifteen stations, each button in its place in a row, as new stations stand.
    bool writeStations(qint16 detenido) const
    {
        QList<RegistroCronometro> stations;
        for (int station = 1; station <= kStations; ++station) {
            const auto left = qint16(75 + (station - 1) * 615);
            stations << fixture::estacion(qint64(60) * station, std::nullopt, detenido, left, 0);
        }
        return fixture::writeStations(m_folder->path(), stations);
    }

    QString prepare()
    {
        for (const char *program : { "Xvfb", "openbox", "xdotool" }) {
            if (!xsession::installed(program))
                return QString::fromLatin1(program) + QStringLiteral(" is missing");
        }
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        m_folder = std::make_unique<readyprogram::ProgramFolder>(m_dir.path(), QList { kStation });
        if (!m_folder->error().isEmpty())
            return m_folder->error();
        if (!m_folder->skipFirstRun() || !writeStations(0))
            return QStringLiteral("cannot lay out the program folder");

        // The station's screen and the floor's are a station PC's usual monitor: a full-screen
        // window's backing store grows with the screen, while the lock window keeps its size.
        for (auto [screen, size] : { std::pair { m_consoleScreen.get(), "1024x768x24"_L1 },
                                     std::pair { m_stationScreen.get(), kStationScreen },
                                     std::pair { m_floorScreen.get(), kStationScreen } }) {
            if (QString error = screen->start(size); !error.isEmpty())
                return error;
            screen->startWindowManager({});
            if (!waitForWindowManager(*screen))
                return QStringLiteral("the window manager did not start on ") + screen->name();
        }
        return {};
    }

    // The console's first start is timed up to its first window on the screen.
    QString startConsole()
    {
        progress(QStringLiteral("starting the console"));
        // A console that another run has just ended may linger for a moment.
        if (!readyprogram::waitUntil([] { return !consoleRunning(); }, readyprogram::startMs))
            return QStringLiteral("another console runs on this machine");
        QElapsedTimer elapsed;
        elapsed.start();
        if (!m_folder->startConsole(m_console, m_folder->environment(m_consoleScreen->name())))
            return QStringLiteral("the console did not start");
        const bool shown = readyprogram::waitUntil(
            [&] {
                return m_console.state() != QProcess::Running
                    || !xdotool::visibleWindowsOf(m_consoleScreen->name(), m_console.processId())
                            .isEmpty();
            },
            readyprogram::startMs);
        if (m_consoleStartMs == 0)
            m_consoleStartMs = elapsed.elapsed();
        if (m_console.state() != QProcess::Running)
            return QStringLiteral("the console ended at its start (does another copy run?)");
        if (!shown)
            return QStringLiteral("the console showed no window");

        const QString title = QStringLiteral("Kronel");
        if (!readyprogram::waitUntil(
                [&] {
                    const QList<qulonglong> windows
                        = xdotool::windowsTitled(m_consoleScreen->name(), title);
                    m_consoleWindow = windows.value(0);
                    return !windows.isEmpty();
                },
                readyprogram::startMs))
            return QStringLiteral("the console's main window never came");
        return {};
    }

    // The console ends as a crash or a power cut would end it, and starts again over a station
    // file in which every station is stopped.
    QString restartWithNoStationRunning()
    {
        progress(QStringLiteral("starting the console again with no station running"));
        readyprogram::killProcess(m_console);
        if (!writeStations(-1))
            return QStringLiteral("cannot write the station file");
        return startConsole();
    }

    QString startFloor()
    {
        progress(QStringLiteral("starting the floor window"));
        m_floor.setProcessEnvironment(m_folder->environment(m_floorScreen->name()));
        m_floor.setProgram(QStringLiteral(KRONEL_FLOOR_PROGRAM));
        m_floor.setStandardOutputFile(QProcess::nullDevice());
        m_floor.setStandardErrorFile(QProcess::nullDevice());
        m_floor.start();
        if (!m_floor.waitForStarted(readyprogram::startMs)
            || !readyprogram::waitUntil(
                [&] {
                    return !xdotool::visibleWindowsOf(m_floorScreen->name(), m_floor.processId())
                                .isEmpty();
                },
                readyprogram::startMs))
            return QStringLiteral("the floor window never came");
        return {};
    }

    QString startClient()
    {
        progress(QStringLiteral("starting %1").arg(stationLabel()));
        if (!m_folder->startStationClient(
                m_client, kStation, m_folder->environment(m_stationScreen->name())))
            return QStringLiteral("the station client did not start");
        if (!readyprogram::waitUntil(
                [&] {
                    // The lock window is the client's one window with an empty caption.
                    m_lockWindow = Window(xdotool::windowNamed(
                        m_stationScreen->name(), m_client.processId(), QString()));
                    return m_lockWindow != 0;
                },
                readyprogram::startMs))
            return QStringLiteral("the station client's lock window never came (client %1)")
                .arg(m_client.state() == QProcess::Running ? QStringLiteral("running")
                                                           : QStringLiteral("ended"));
        // Once connected, the client hides its lock window for one tick and shows it again: from
        // then on it follows its station's record.
        if (!readyprogram::waitUntil([&] { return lockWindowShown() == false; }, kConnectMs)
            || !readyprogram::waitUntil([&] { return lockWindowShown() == true; }, kConnectMs))
            return QStringLiteral("the station client never connected");
        return {};
    }

    QString measureRunningStretch()
    {
        progress(QStringLiteral("quiet stretch of %1 s, 15 stations running").arg(m_quietSeconds));
        return measureStretch(m_running, false);
    }

    QString measureQuietStretch()
    {
        progress(QStringLiteral("quiet stretch of %1 s, no station running").arg(m_quietSeconds));
        return measureStretch(m_quiet, true);
    }

    QString measureStretch(Stretch &stretch, bool withClient)
    {
        const auto usage = [&] {
            return std::array { usageOf(m_console.processId()),
                                withClient ? usageOf(m_client.processId())
                                           : std::optional<Usage>(Usage {}),
                                usageOf(m_floor.processId()) };
        };
        const std::array<std::optional<Usage>, 3> start = usage();
        QElapsedTimer elapsed;
        elapsed.start();
        QTest::qWait(m_quietSeconds * 1000);
        stretch.ms = elapsed.elapsed();
        const std::array<std::optional<Usage>, 3> end = usage();
        for (std::size_t i = 0; i < start.size(); ++i) {
            if (!start.at(i) || !end.at(i))
                return QStringLiteral("a program ended during the quiet stretch");
        }
        const auto spent = [&](std::size_t i) {
            return Usage { end.at(i)->cpuNs - start.at(i)->cpuNs, end.at(i)->peakKb };
        };
        stretch.console = spent(0);
        stretch.client = spent(1);
        stretch.floor = spent(2);
        return {};
    }

    QString measureSessions()
    {
        for (int session = 0; session < m_sessions; ++session) {
            progress(QStringLiteral("session %1 of %2").arg(session + 1).arg(m_sessions));
            pause(2 * session);
            if (!xdotool::typeInto(
                    m_consoleScreen->name(), m_consoleWindow, { QStringLiteral("F3") }))
                return QStringLiteral("cannot select the station at the console");
            const std::optional<qint64> unlock = propagation(QStringLiteral("ctrl+1"), false);
            if (!unlock)
                return QStringLiteral("the station never unlocked");
            m_unlockMs << *unlock;

            pause(2 * session + 1);
            const std::optional<qint64> lock = propagation(QStringLiteral("space"), true);
            if (!lock)
                return QStringLiteral("the station never locked");
            m_lockMs << *lock;
        }
        return {};
    }

    // Presses `key` in the console's window; how long the station's lock window then took to be
    // shown or hidden as `shown` says.
    std::optional<qint64> propagation(const QString &key, bool shown)
    {
        const QString window = QString::number(m_consoleWindow);
        if (!xdotool::run(m_consoleScreen->name(),
                          { QStringLiteral("windowactivate"), QStringLiteral("--sync"), window })
                 .ok)
            return std::nullopt;
        QElapsedTimer elapsed;
        elapsed.start();
        if (!xdotool::run(m_consoleScreen->name(),
                          { QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key })
                 .ok
            || !readyprogram::waitUntil([&] { return lockWindowShown() == shown; },
                                        kPropagationLimitMs))
            return std::nullopt;
        return elapsed.elapsed();
    }

    static void progress(const QString &step)
    {
        QTextStream(stderr) << "bench_stations: " << step << Qt::endl;
    }

    // Pauses of 0.5 to 6.5 s, spread evenly, so that the keys fall at every point of the client's
    // 6 s read cycle and not always just after a read.
    static void pause(int n)
    {
        const double golden = 0.6180339887498949;
        const double fraction = double(n) * golden - std::floor(double(n) * golden);
        QTest::qWait(500 + int(fraction * 6000.0));
    }

    std::optional<bool> lockWindowShown() const
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(m_stationScreen->display(), m_lockWindow, &attributes) == 0)
            return std::nullopt;
        return attributes.map_state == IsViewable;
    }

    static bool waitForWindowManager(const XSession &screen)
    {
        const Atom check = XInternAtom(screen.display(), "_NET_SUPPORTING_WM_CHECK", False);
        return xsession::waitUntil(
            [&] {
                Atom type = 0;
                int format = 0;
                unsigned long items = 0;
                unsigned long after = 0;
                unsigned char *data = nullptr;
                const int result = XGetWindowProperty(screen.display(),
                                                      screen.root(),
                                                      check,
                                                      0,
                                                      1,
                                                      False,
                                                      XA_WINDOW,
                                                      &type,
                                                      &format,
                                                      &items,
                                                      &after,
                                                      &data);
                if (data != nullptr)
                    XFree(data);
                return result == Success && items == 1;
            },
            xsession::startMs);
    }

    const int m_quietSeconds;
    const int m_sessions;
    QTemporaryDir m_dir;
    std::unique_ptr<XSession> m_consoleScreen = std::make_unique<XSession>();
    std::unique_ptr<XSession> m_stationScreen = std::make_unique<XSession>();
    std::unique_ptr<XSession> m_floorScreen = std::make_unique<XSession>();
    std::unique_ptr<readyprogram::ProgramFolder> m_folder;
    QProcess m_console;
    QProcess m_client;
    QProcess m_floor;
    qulonglong m_consoleWindow = 0;
    Window m_lockWindow = 0;

    qint64 m_consoleStartMs = 0;
    Stretch m_running;
    Stretch m_quiet;
    QList<qint64> m_unlockMs;
    QList<qint64> m_lockMs;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A window that goes away while it is looked at is an answer, not the end of the run.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });

    const Settings usual;
    StationsBench bench({ .quietSeconds = setting("KRONEL_BENCH_SECONDS", usual.quietSeconds),
                          .sessions = setting("KRONEL_BENCH_SESSIONS", usual.sessions) });

    // An interrupted run (Ctrl+C, kill) ends the programs it started as a finished one does: a
    // console left running would refuse the next run.
    if (::pipe(g_interrupts.data()) != 0)
        return 1;
    QSocketNotifier interrupted(g_interrupts.at(0), QSocketNotifier::Read);
    QObject::connect(&interrupted, &QSocketNotifier::activated, [&bench] {
        bench.stop();
        QTextStream(stderr) << "bench_stations: interrupted\n";
        std::_Exit(1);
    });
    struct sigaction action = {};
    action.sa_handler = [](int) {
        const char signal = 0;
        [[maybe_unused]] const ssize_t written = ::write(g_interrupts.at(1), &signal, 1);
    };
    for (int signal : { SIGINT, SIGTERM, SIGHUP })
        ::sigaction(signal, &action, nullptr);
    if (const QString error = bench.run(); !error.isEmpty()) {
        QTextStream(stderr) << "bench_stations: cannot measure: " << error << '\n';
        return 1;
    }
    bench.report();
    return 0;
}
