#pragma once

// Real key events and window look-ups on a test's own X server, through xdotool, as an operator's
// keyboard would give them. Tests start with REQUIRE_PROGRAM("xdotool") (tests/realpart.h).

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

namespace xdotool {

// xdotool answers at once; a search with --sync waits for the window to appear.
inline constexpr int runMs = 30000;

struct Result
{
    bool ok = false;
    QByteArray output;
};

// Runs xdotool with `arguments` on `display`.
inline Result run(const QByteArray &display, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(runMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return { process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardOutput() };
}

// The visible windows whose title is exactly `title`.
inline QList<qulonglong> windowsTitled(const QByteArray &display, const QString &title)
{
    QList<qulonglong> windows;
    const Result found
        = run(display,
              { QStringLiteral("search"),
                QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"),
                QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$') });
    for (const QByteArray &line : found.output.split('\n')) {
        bool number = false;
        const qulonglong window = line.trimmed().toULongLong(&number);
        if (number)
            windows << window;
    }
    return windows;
}

// Gives `window` the focus and types `keys` into it (xdotool's key names: "F3", "space",
// "ctrl+e", "Return"), one after another as a person would.
inline bool typeInto(const QByteArray &display, qulonglong window, const QStringList &keys)
{
    const QString id = QString::number(window);
    if (!run(display, { QStringLiteral("windowactivate"), QStringLiteral("--sync"), id }).ok)
        return false;
    return run(display,
               QStringList { QStringLiteral("key"),
                             QStringLiteral("--clearmodifiers"),
                             QStringLiteral("--delay"),
                             QStringLiteral("150") }
                   + keys)
        .ok;
}

} // namespace xdotool
