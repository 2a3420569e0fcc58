#pragma once

// An X server of a test's own, with a window manager and other programs' windows, for the tests
// that minimise real windows. They start with REQUIRE_PROGRAM("Xvfb") (tests/realpart.h).

#include "tests/realpart.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// After every Qt header: Xlib's macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xsession {

// A program starting on a busy machine may take a while; the window manager's answer to a request
// comes at once.
inline constexpr int startMs = 20000;
inline constexpr int waitMs = 5000;

inline bool waitUntil(const std::function<bool()> &condition, int ms = waitMs)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// A property's items as Xlib hands them over (8-bit items as bytes, 32-bit ones as longs), and
// their format; none when the window has no such property.
inline std::pair<int, QByteArray> property(Display *display, Window window, const char *name)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::pair<int, QByteArray> found;
    if (XGetWindowProperty(display,
                           window,
                           XInternAtom(display, name, False),
                           0,
                           1024,
                           False,
                           AnyPropertyType,
                           &type,
                           &format,
                           &items,
                           &after,
                           &data)
            == Success
        && data != nullptr) {
        const qsizetype size = format == 32 ? qsizetype(sizeof(long)) : format / 8;
        found
            = { format, QByteArray(reinterpret_cast<const char *>(data), qsizetype(items) * size) };
    }
    if (data != nullptr)
        XFree(data);
    return found;
}

// An X server of our own on a free display, optionally with a window manager; the programs
// started on it end with it.
class XSession
{
public:
    XSession()
    {
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_manager.setStandardOutputFile(QProcess::nullDevice());
        m_manager.setStandardErrorFile(QProcess::nullDevice());
    }

    ~XSession()
    {
        for (const std::unique_ptr<QProcess> &client : m_clients)
            stop(*client);
        stop(m_manager);
        if (m_display)
            XCloseDisplay(m_display);
        stop(m_server);
    }

    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // screen: width x height x depth.
    QString start(const QString &screen = QStringLiteral("1024x768x24"))
    {
        // The server writes its display number to standard output once it accepts clients.
        m_server.start(QStringLiteral("Xvfb"),
                       { "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp" });
        const QDeadlineTimer deadline(startMs);
        while (!m_server.canReadLine()) {
            if (deadline.hasExpired() || !m_server.waitForReadyRead(deadline.remainingTime()))
                return QStringLiteral("Xvfb did not start");
        }
        m_name = ':' + m_server.readLine().trimmed();
        m_display = XOpenDisplay(m_name.constData());
        return m_display ? QString() : QStringLiteral("cannot open ") + m_name;
    }

    // Windows mapped while the manager starts up can be missed by it: tests show their windows
    // first, and the manager takes them on as it starts.
    bool startWindowManager(const QList<Window> &windows)
    {
        m_manager.setProcessEnvironment(environment());
        m_manager.start(QStringLiteral("openbox"), { "--sm-disable" });
        return waitUntil(
            [&] {
                return std::all_of(windows.cbegin(), windows.cend(), [&](Window window) {
                    return wmState(window) == NormalState;
                });
            },
            startMs);
    }

    // Starts the window manager and waits until it has taken on a window of ours, which then goes
    // so that nothing lies over the programs under test.
    bool startReadyWindowManager()
    {
        const Window marker = createWindow("marca");
        const bool ready = startWindowManager({ marker });
        XDestroyWindow(m_display, marker);
        XSync(m_display, False);
        return ready;
    }

    QByteArray name() const { return m_name; }
    Display *display() const { return m_display; }
    Window root() const { return DefaultRootWindow(m_display); }

    void startProgram(const QString &program, const QStringList &arguments)
    {
        auto client = std::make_unique<QProcess>();
        client->setProcessEnvironment(environment());
        client->setStandardErrorFile(QProcess::nullDevice());
        client->start(program, arguments);
        m_clients.push_back(std::move(client));
    }

    // A window of this test's own connection, i.e. of another client than the service's.
    Window createWindow(const QByteArray &wmName, bool mapped = true, bool overrideRedirect = false)
    {
        XSetWindowAttributes attributes {};
        attributes.override_redirect = overrideRedirect ? True : False;
        const Window window = XCreateWindow(m_display,
                                            root(),
                                            10,
                                            10,
                                            200,
                                            100,
                                            0,
                                            CopyFromParent,
                                            InputOutput,
                                            CopyFromParent,
                                            CWOverrideRedirect,
                                            &attributes);
        if (!wmName.isEmpty())
            setProperty(window, "WM_NAME", XA_STRING, 8, wmName.constData(), wmName.size());
        if (mapped)
            XMapWindow(m_display, window);
        XSync(m_display, False);
        return window;
    }

    void
    setProperty(Window window, const char *name, Atom type, int format, const void *data, int items)
    {
        XChangeProperty(m_display,
                        window,
                        XInternAtom(m_display, name, False),
                        type,
                        format,
                        PropModeReplace,
                        static_cast<const unsigned char *>(data),
                        items);
    }

    // The ICCCM state the window manager keeps on a client: NormalState, IconicState, or
    // WithdrawnState when there is none.
    long wmState(Window window) const
    {
        const auto [format, bytes] = property(m_display, window, "WM_STATE");
        if (format != 32 || bytes.size() < qsizetype(sizeof(long)))
            return WithdrawnState;
        long state = WithdrawnState;
        std::memcpy(&state, bytes.constData(), sizeof state);
        return state;
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_name));
        // The window manager reads and writes its settings here, not in the user's.
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath("config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath("cache"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath("data"));
        return environment;
    }

    static void stop(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(waitMs);
    }

    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_manager;
    std::vector<std::unique_ptr<QProcess>> m_clients;
    Display *m_display = nullptr;
    QByteArray m_name;
};

using realpart::installed;

} // namespace xsession
