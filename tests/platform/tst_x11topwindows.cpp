#include "platform/linux/x11topwindows.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// After every Qt header: Xlib's macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using platform::TopWindow;
using platform::WindowKind;
using platform::X11TopWindows;

namespace {

// A program starting on a busy machine may take a while; the window manager's answer to a request
// comes at once.
constexpr int startMs = 20000;
constexpr int waitMs = 5000;

bool waitUntil(const std::function<bool()> &condition, int ms = waitMs)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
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

    QString start()
    {
        // The server writes its display number to standard output once it accepts clients.
        m_server.start(QStringLiteral("Xvfb"),
                       { "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp" });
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
        const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        long state = WithdrawnState;
        if (XGetWindowProperty(m_display,
                               window,
                               wmState,
                               0,
                               2,
                               False,
                               wmState,
                               &type,
                               &format,
                               &items,
                               &after,
                               &data)
                == Success
            && data && format == 32 && items > 0)
            state = *reinterpret_cast<const long *>(data);
        if (data)
            XFree(data);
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

// The ids of the windows with this title, sorted: the manager's order need not be the server's.
QList<platform::WindowId> titled(const QList<TopWindow> &windows, const QString &title)
{
    QList<platform::WindowId> found;
    for (const TopWindow &window : windows) {
        if (window.title == title)
            found.append(window.id);
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

class TestX11TopWindows : public QObject
{
    Q_OBJECT

private:
    static bool installed(const char *program)
    {
        return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
    }

    // A server of its own for each test; only a missing server or window manager skips.
    std::unique_ptr<XSession> m_session;

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        if (QByteArrayView(QTest::currentTestFunction()) == "withoutDisplayNothingHappens")
            return;
        if (!installed("Xvfb"))
            QSKIP("Xvfb is not installed");
        m_session = std::make_unique<XSession>();
        const QString error = m_session->start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanup() { m_session.reset(); }

    void withoutDisplayNothingHappens()
    {
        const QByteArray display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        X11TopWindows fromEnvironment;
        if (!display.isNull())
            qputenv("DISPLAY", display);
        X11TopWindows unreachable(QByteArrayLiteral(":65534"));

        for (X11TopWindows *service : { &fromEnvironment, &unreachable }) {
            QVERIFY(!service->hasDisplay());
            QVERIFY(service->list().isEmpty());
            QVERIFY(!service->minimise(0x400001));
        }
    }

    void withoutWindowManagerListsMappedWindows()
    {
        XSession &session = *m_session;
        const Window shown = session.createWindow("Sin gestor");
        session.createWindow("Oculta", false);
        session.createWindow("Menú emergente", true, true);
        session.createWindow({});

        X11TopWindows service(session.name());
        QVERIFY(service.hasDisplay());
        QCOMPARE(service.list(), (QList<TopWindow> { { "Sin gestor", shown } }));

        // A window that has gone between the list and the request.
        XDestroyWindow(session.display(), shown);
        XSync(session.display(), False);
        QVERIFY(!service.minimise(shown));
        QVERIFY(service.list().isEmpty());
    }

    void titlesKindsAndOtherDesktops()
    {
        if (!installed("openbox"))
            QSKIP("openbox is not installed");
        XSession &session = *m_session;

        const auto typed = [&session](const QByteArray &title, const char *type) {
            const Window window = session.createWindow(title, false);
            const Atom atom = XInternAtom(session.display(), type, False);
            session.setProperty(window, "_NET_WM_WINDOW_TYPE", XA_ATOM, 32, &atom, 1);
            XMapWindow(session.display(), window);
            return window;
        };
        const Window dock = typed("Panel", "_NET_WM_WINDOW_TYPE_DOCK");
        const Window desktop = typed("Escritorio", "_NET_WM_WINDOW_TYPE_DESKTOP");
        // The UTF-8 title wins over the legacy one.
        const Window utf8 = session.createWindow("Menu", false);
        const QByteArray utf8Title = QStringLiteral("Menú Inicio").toUtf8();
        session.setProperty(utf8,
                            "_NET_WM_NAME",
                            XInternAtom(session.display(), "UTF8_STRING", False),
                            8,
                            utf8Title.constData(),
                            utf8Title.size());
        XMapWindow(session.display(), utf8);
        // A legacy title is Latin-1.
        const Window latin1 = session.createWindow("A\xf1o");
        QVERIFY(session.startWindowManager({ dock, desktop, utf8, latin1 }));

        // On another desktop the manager hides the window's frame: only its list still has it.
        XEvent toDesktop {};
        toDesktop.xclient.type = ClientMessage;
        toDesktop.xclient.window = latin1;
        toDesktop.xclient.message_type = XInternAtom(session.display(), "_NET_WM_DESKTOP", False);
        toDesktop.xclient.format = 32;
        toDesktop.xclient.data.l[0] = 1;
        XSendEvent(session.display(),
                   session.root(),
                   False,
                   SubstructureRedirectMask | SubstructureNotifyMask,
                   &toDesktop);
        QVERIFY(waitUntil([&] {
            XWindowAttributes attributes {};
            return XGetWindowAttributes(session.display(), latin1, &attributes)
                && attributes.map_state != IsViewable;
        }));

        X11TopWindows service(session.name());
        const QList<TopWindow> listed = service.list();
        const QList<TopWindow> expected { { "Panel", dock, WindowKind::Dock },
                                          { "Escritorio", desktop, WindowKind::Desktop },
                                          { "Menú Inicio", utf8 },
                                          { "Año", latin1 } };
        for (const TopWindow &window : expected)
            QVERIFY2(listed.contains(window), qPrintable(window.title));
    }

    void minimisesAnotherProgramsWindowsById()
    {
        if (!installed("openbox"))
            QSKIP("openbox is not installed");
        const QString xmessage = QStandardPaths::findExecutable(QStringLiteral("xmessage"));
        QVERIFY2(!xmessage.isEmpty(), "xmessage (x11-utils) is missing");
        XSession &session = *m_session;
        const QString title = QStringLiteral("Ventana igual");
        session.startProgram(xmessage, { "-title", title, "uno" });
        session.startProgram(xmessage, { "-title", title, "dos" });

        X11TopWindows service(session.name());
        QList<platform::WindowId> same;
        QVERIFY(waitUntil(
            [&] {
                same = titled(service.list(), title);
                return same.size() == 2;
            },
            startMs));
        QVERIFY(session.startWindowManager({ same[0], same[1] }));
        // Now from the manager's list, which holds the same client windows.
        QCOMPARE(titled(service.list(), title), same);

        // Both by id: looking the second up again by its title would find the first.
        for (const platform::WindowId id : std::as_const(same))
            QVERIFY(service.minimise(id));
        QVERIFY(waitUntil([&] {
            return session.wmState(same[0]) == IconicState
                && session.wmState(same[1]) == IconicState;
        }));
        // Still listed while minimised, as a locked station asks again at every tick.
        QCOMPARE(titled(service.list(), title), same);
    }
};

QTEST_GUILESS_MAIN(TestX11TopWindows)
#include "tst_x11topwindows.moc"
