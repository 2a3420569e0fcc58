#include "platform/linux/x11topwindows.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// After every Qt header: it brings Xlib, whose macros clash with Qt's names.
#include "tests/platform/xsession.h"

using namespace xsession;

namespace {

// The motif hints' bits that a window manager reads for buttons and commands.
constexpr unsigned long kMotifFunctions = 1;
constexpr unsigned long kMotifDecorations = 2;
constexpr unsigned long kMotifMaximizeFunction = 0x10;
constexpr unsigned long kMotifCloseFunction = 0x20;
constexpr unsigned long kMotifMaximizeButton = 0x40;

QByteArray textProperty(Display *display, Window window, const char *name)
{
    const auto [format, bytes] = property(display, window, name);
    return format == 8 ? bytes : QByteArray();
}

std::vector<unsigned long> longsProperty(Display *display, Window window, const char *name)
{
    const auto [format, bytes] = property(display, window, name);
    if (format != 32)
        return {};
    std::vector<unsigned long> values(size_t(bytes.size()) / sizeof(unsigned long));
    std::memcpy(values.data(), bytes.constData(), values.size() * sizeof(unsigned long));
    return values;
}

// The shown top-level windows of the station clients, told apart by the clock window's caption.
struct ClientWindows
{
    QList<Window> lock;
    QList<Window> clock;
};

ClientWindows clientWindows(Display *display, const QList<Window> &candidates)
{
    ClientWindows found;
    for (const Window window : candidates) {
        XWindowAttributes attributes {};
        const QByteArray instance = textProperty(display, window, "WM_CLASS").split('\0').value(0);
        if (instance != "EQ #01" || XGetWindowAttributes(display, window, &attributes) == 0
            || attributes.override_redirect != False)
            continue;
        if (textProperty(display, window, "WM_NAME").endsWith(" Kronel"))
            found.clock << window;
        else if (attributes.map_state == IsViewable)
            found.lock << window;
    }
    return found;
}

QList<Window> rootChildren(Display *display)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    QList<Window> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        windows = QList<Window>(children, children + count);
        XFree(children);
    }
    return windows;
}

} // namespace

// Two copies of one station's client, not connected and so locked, on an X server with a window
// manager: what the window manager and the other programs read of their windows.
class TestCaducorWindows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<XSession> m_session;
    QTemporaryDir m_dir;
    std::array<QProcess, 2> m_clients;
    ClientWindows m_windows;

    // Another program's window, shown now, is minimised by the next locked tick of a client.
    bool lockedTickPassed()
    {
        const Window game = m_session->createWindow("Juego abierto");
        // Not connected, a client ticks every 5 to 15 seconds.
        return waitUntil([&] { return m_session->wmState(game) == IconicState; }, 3 * startMs);
    }

private slots:
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        REQUIRE_PROGRAM("Xvfb");
        REQUIRE_PROGRAM("openbox");
        QVERIFY(m_dir.isValid());
        m_session = std::make_unique<XSession>();
        const QString error = m_session->start();
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // The settings and the logs go to the test's own folder, never to the PC's shared one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_session->name()));
        environment.insert(QStringLiteral("KRONEL_ALL_USERS_DATA"), m_dir.path());
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The X libraries trip the sanitizer's strict string checks (tests/asan.supp).
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        if (!sanitizer.isEmpty())
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               sanitizer + QStringLiteral(":suppressions=")
                                   + QStringLiteral(KRONEL_TEST_DATA "/../asan.supp"));
        for (QProcess &client : m_clients) {
            client.setProcessEnvironment(environment);
            client.setWorkingDirectory(m_dir.path());
            client.setStandardOutputFile(QProcess::nullDevice());
            client.setStandardErrorFile(QProcess::nullDevice());
            client.start(qEnvironmentVariable("CADUCOR_PROGRAM"), {});
            QVERIFY(client.waitForStarted());
        }
        Display *display = m_session->display();
        QVERIFY(waitUntil(
            [&] {
                m_windows = clientWindows(display, rootChildren(display));
                return m_windows.lock.size() == 2 && m_windows.clock.size() == 2;
            },
            startMs));
        QVERIFY(m_session->startWindowManager(m_windows.lock));
    }

    void cleanupTestCase()
    {
        // SIGKILL: on SIGTERM a client would start a new copy of itself.
        for (QProcess &client : m_clients) {
            if (client.state() != QProcess::NotRunning) {
                client.kill();
                client.waitForFinished();
            }
        }
        m_session.reset();
    }

    // The lock window's caption is empty, and so neither copy minimises the other's.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void lockWindowsHaveNoTitle()
    {
        Display *display = m_session->display();
        for (const Window lock : std::as_const(m_windows.lock)) {
            QCOMPARE(textProperty(display, lock, "_NET_WM_NAME"), QByteArray());
            QCOMPARE(textProperty(display, lock, "WM_NAME"), QByteArray());
        }
        platform::X11TopWindows windows(m_session->name());
        for (const platform::TopWindow &listed : windows.list())
            QVERIFY(!m_windows.lock.contains(Window(listed.id)));

        // A locked tick takes another program's window down; the lock windows stay up.
        QVERIFY(lockedTickPassed());
        for (const Window lock : std::as_const(m_windows.lock))
            QCOMPARE(m_session->wmState(lock), long(NormalState));
    }

    // The clock window asks for no maximise button and no Close command. Openbox keeps a close
    // button on every window it frames and says so in the actions it allows: the client
    // ignores that Close, and the window stays.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void clockWindowOffersNoMaximiseAndOutlastsClose()
    {
        Display *display = m_session->display();
        const Window clock = m_windows.clock.first();
        const std::vector<unsigned long> hints = longsProperty(display, clock, "_MOTIF_WM_HINTS");
        QVERIFY(hints.size() >= 3);
        QVERIFY((hints[0] & kMotifFunctions) && (hints[0] & kMotifDecorations));
        QCOMPARE(hints[1] & (kMotifMaximizeFunction | kMotifCloseFunction), 0UL);
        QCOMPARE(hints[2] & kMotifMaximizeButton, 0UL);

        QVERIFY(waitUntil(
            [&] { return !longsProperty(display, clock, "_NET_WM_ALLOWED_ACTIONS").empty(); }));
        const std::vector<unsigned long> allowed
            = longsProperty(display, clock, "_NET_WM_ALLOWED_ACTIONS");
        const auto allows = [&](const char *action) {
            return std::find(allowed.cbegin(), allowed.cend(), XInternAtom(display, action, False))
                != allowed.cend();
        };
        QVERIFY(allows("_NET_WM_ACTION_MINIMIZE"));
        QVERIFY(!allows("_NET_WM_ACTION_MAXIMIZE_HORZ"));
        QVERIFY(!allows("_NET_WM_ACTION_MAXIMIZE_VERT"));

        // Close as a pager or the window menu asks for it: a tick later the window is still
        // there.
        XEvent close {};
        close.xclient.type = ClientMessage;
        close.xclient.window = clock;
        close.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
        close.xclient.format = 32;
        close.xclient.data.l[1] = 2;
        XSendEvent(display,
                   m_session->root(),
                   False,
                   SubstructureRedirectMask | SubstructureNotifyMask,
                   &close);
        XSync(display, False);
        QVERIFY(lockedTickPassed());
        QVERIFY(textProperty(display, clock, "WM_NAME").endsWith(" Kronel"));
        for (const QProcess &client : m_clients)
            QCOMPARE(client.state(), QProcess::Running);
    }

    // The console's music, camera and printers are not the client's: their libraries, once
    // loaded, would stay mapped for as long as the station stays locked.
    void lockedClientMapsNoConsoleLibrary_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::newRow("media framework") << QByteArray("/libQt6Multimedia.so");
        QTest::newRow("print system") << QByteArray("/libQt6PrintSupport.so");
    }

    void lockedClientMapsNoConsoleLibrary()
    {
        QFETCH(QByteArray, library);
        const QProcess &client = m_clients.front();
        QCOMPARE(client.state(), QProcess::Running);
        QFile maps(QStringLiteral("/proc/%1/maps").arg(client.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // The window library shows that these are the client's maps.
        QVERIFY(mapped.contains("/libQt6Widgets.so"));
        QVERIFY2(!mapped.contains(library), library.constData());
    }
};

QTEST_GUILESS_MAIN(TestCaducorWindows)
#include "tst_caducorwindows.moc"
