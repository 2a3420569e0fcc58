#include "Caducor/stationclient.h"
#include "platform/linux/x11topwindows.h"
#include "tests/caducor/clientfakes.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// After every Qt header: it brings Xlib, whose macros clash with Qt's names.
#include "tests/platform/xsession.h"

using namespace xsession;

// A locked station on a real X server with a window manager: another program's window goes
// down at the client's tick.
class TestCaducorMinimise : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void lockedTickIconifiesAnotherProgramsWindow()
    {
        REQUIRE_PROGRAM("Xvfb");
        QVERIFY2(installed("openbox"), "openbox is missing");
        const QString xmessage = QStandardPaths::findExecutable(QStringLiteral("xmessage"));
        QVERIFY2(!xmessage.isEmpty(), "xmessage (x11-utils) is missing");

        XSession session;
        const QString error = session.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString title = QStringLiteral("Juego abierto");
        session.startProgram(xmessage, { "-title", title, "hola" });

        platform::X11TopWindows windows(session.name());
        platform::WindowId other = 0;
        QVERIFY(waitUntil(
            [&] {
                for (const platform::TopWindow &window : windows.list()) {
                    if (window.title == title)
                        other = window.id;
                }
                return other != 0;
            },
            startMs));
        QVERIFY(session.startWindowManager({ Window(other) }));

        QTemporaryDir settings;
        ClientFakes fakes;
        fakes.folders.setAllUsersData(settings.path());
        caducor::StationClient client({ QStringLiteral("EQ #01"), settings.path(), {}, {} },
                                      fakes.services(windows));
        client.load();

        // Not connected: locked from the first tick.
        client.tick();
        QVERIFY(client.lockWindow().visible);
        QVERIFY(waitUntil([&] { return session.wmState(Window(other)) == IconicState; }));

        // Restored by its user: down again at the next locked tick.
        XMapWindow(session.display(), Window(other));
        XSync(session.display(), False);
        QVERIFY(waitUntil([&] { return session.wmState(Window(other)) == NormalState; }));
        fakes.clock.advanceMs(client.interval());
        client.tick();
        QVERIFY(waitUntil([&] { return session.wmState(Window(other)) == IconicState; }));
    }
};

QTEST_GUILESS_MAIN(TestCaducorMinimise)
#include "tst_caducorminimise.moc"
