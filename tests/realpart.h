#pragma once

// Tests that need a real part of the machine (an X server, a window manager, a printer system, a
// bus). On a developer's machine without it they are skipped; in CI, where scripts/test.sh sets
// KRONEL_CI=1 and every part is installed, a missing part fails the test, so a test that never ran
// cannot pass for one that did.

#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace realpart {

inline bool inCi()
{
    return qEnvironmentVariableIntValue("KRONEL_CI") != 0;
}

inline bool installed(const char *program)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

} // namespace realpart

// Skips the test, or fails it in CI, unless `available` holds; `what` names the missing part.
#define REQUIRE_REAL_PART(available, what)                                                         \
    do {                                                                                           \
        if (!(available)) {                                                                        \
            if (realpart::inCi())                                                                  \
                QFAIL(what " is missing");                                                         \
            QSKIP(what " is missing");                                                             \
        }                                                                                          \
    } while (false)

#define REQUIRE_PROGRAM(program) REQUIRE_REAL_PART(realpart::installed(program), program)
