#pragma once

// What the tests that kill the real console again and again set up first. It brings Xlib, whose
// macros clash with Qt's names: include it after every Qt header.

#include "tests/system/readyprogram.h"

#include <QRandomGenerator>

#include <memory>

#include "tests/platform/xsession.h"

namespace killsession {

// Seeds `random` for the moments of the kills (KRONEL_CRASH_SEED replays a run), starts an X
// server of the test's own with a window manager for the keys, and lays out a ready program
// folder past its first run in `root`. The caller checks QTest::currentTestFailed() after it.
inline void start(QRandomGenerator &random,
                  std::unique_ptr<xsession::XSession> &x,
                  std::unique_ptr<readyprogram::ProgramFolder> &folder,
                  const QString &root)
{
    const quint32 seed = qEnvironmentVariableIsSet("KRONEL_CRASH_SEED")
        ? qEnvironmentVariable("KRONEL_CRASH_SEED").toUInt()
        : QRandomGenerator::global()->generate();
    qInfo("KRONEL_CRASH_SEED=%u replays these kills", seed);
    random.seed(seed);

    x = std::make_unique<xsession::XSession>();
    const QString started = x->start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QVERIFY(x->startWindowManager({}));
    folder = std::make_unique<readyprogram::ProgramFolder>(root);
    VERIFY_PROGRAM_FOLDER(*folder);
    QVERIFY(folder->skipFirstRun());
}

} // namespace killsession
