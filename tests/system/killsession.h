#pragma once

// What the tests that kill the real console again and again start from: the ready program folder
// (SystemTest), an X server of the test's own with a window manager for the keys, and the random
// moments of the kills. It brings Xlib, whose macros clash with Qt's names: include it after
// every Qt header.

#include "tests/system/systemtest.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

#include "tests/platform/xsession.h"

// The programs that drive the console there.
#define REQUIRE_KILL_SESSION_PROGRAMS()                                                            \
    REQUIRE_REAL_PART(realpart::installed("Xvfb") && realpart::installed("openbox")                \
                          && realpart::installed("xdotool"),                                       \
                      "Xvfb, openbox or xdotool")

class KillSessionTest : public SystemTest
{
protected:
    // Seeds the moments of the kills (KRONEL_CRASH_SEED replays a run), starts the X server and
    // lays out the ready program folder. The caller checks QTest::currentTestFailed() after it.
    void startKillSession()
    {
        const quint32 seed = qEnvironmentVariableIsSet("KRONEL_CRASH_SEED")
            ? qEnvironmentVariable("KRONEL_CRASH_SEED").toUInt()
            : QRandomGenerator::global()->generate();
        qInfo("KRONEL_CRASH_SEED=%u replays these kills", seed);
        m_random.seed(seed);

        m_x = std::make_unique<xsession::XSession>();
        const QString started = m_x->start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        QVERIFY(m_x->startWindowManager({}));
        layOutFolder();
    }

    void endOwnParts() override { m_x.reset(); }

    std::unique_ptr<xsession::XSession> m_x;
    QRandomGenerator m_random;
};
