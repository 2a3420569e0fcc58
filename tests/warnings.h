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

// Declares the one line that a file step which the test makes fail leaves behind:
// Could not <step> "<path ending in fileName>": <reason>.
inline void expectFileFailure(const char *step, const QString &fileName)
{
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^Could not %1 \".*/%2\": ")
                               .arg(QRegularExpression::escape(QString::fromLatin1(step)),
                                    QRegularExpression::escape(fileName))));
}

// Declares the one line that a service which the test makes refuse leaves behind:
// Could not <step>: <reason>.
inline void expectRefusal(const QString &step)
{
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(
            QStringLiteral("^Could not %1: ").arg(QRegularExpression::escape(step))));
}

} // namespace warnings
