#include "platform/linux/x11topwindows.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

// After every Qt header: it brings Xlib, whose macros clash with Qt's names.
#include "tests/platform/xsession.h"

using platform::TopWindow;
using platform::WindowKind;
using platform::X11TopWindows;

using namespace xsession;

namespace {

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
    // A server of its own for each test; only a missing server or window manager skips it (and
    // fails it in CI).
    std::unique_ptr<XSession> m_session;

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        if (QByteArrayView(QTest::currentTestFunction()) == "withoutDisplayNothingHappens")
            return;
        REQUIRE_PROGRAM("Xvfb");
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
        REQUIRE_PROGRAM("openbox");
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
        REQUIRE_PROGRAM("openbox");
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
