#pragma once

#include <QRegularExpression>
#include <QString>
#include <QTest>

namespace warnings {

// Makes every warning of the running test a failure, but the offscreen platform's note that it
// cannot pass a window's size hints on, which every window test meets. A warning that a test
// expects is declared with QTest::ignoreMessage, which takes precedence. Called from init(), or
// from a fixture built at the start of each test.
inline void failOnStray()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints)")));
}

} // namespace warnings
