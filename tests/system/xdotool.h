#pragma once

// Real key events and window look-ups on a test's own X server, through xdotool, as an operator's
// keyboard would give them. Tests start with REQUIRE_PROGRAM("xdotool") (tests/realpart.h).

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <optional>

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

// The windows a search printed, one number a line.
inline QList<qulonglong> windowList(const Result &found)
{
    QList<qulonglong> windows;
    for (const QByteArray &line : found.output.split('\n')) {
        bool number = false;
        const qulonglong window = line.trimmed().toULongLong(&number);
        if (number)
            windows << window;
    }
    return windows;
}

// The visible windows whose title (WM_NAME) is exactly `title`.
inline QList<qulonglong> windowsTitled(const QByteArray &display, const QString &title)
{
    return windowList(
        run(display,
            { QStringLiteral("search"),
              QStringLiteral("--onlyvisible"),
              QStringLiteral("--name"),
              QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$') }));
}

// The visible windows of process `pid`.
inline QList<qulonglong> visibleWindowsOf(const QByteArray &display, qint64 pid)
{
    return windowList(run(display,
                          { QStringLiteral("search"),
                            QStringLiteral("--onlyvisible"),
                            QStringLiteral("--pid"),
                            QString::number(pid) }));
}

// The name a window shows, _NET_WM_NAME before WM_NAME (Qt may set the first only, as it does
// for a window whose title is empty); nothing for a window that has gone.
inline std::optional<QString> windowName(const QByteArray &display, qulonglong window)
{
    const Result named = run(display, { QStringLiteral("getwindowname"), QString::number(window) });
    if (!named.ok)
        return std::nullopt;
    QString name = QString::fromUtf8(named.output);
    if (name.endsWith(QLatin1Char('\n')))
        name.chop(1);
    return name;
}

// The visible window of process `pid` whose name is `name`, or 0. A search by process and name
// would take either condition, and reads WM_NAME only.
inline qulonglong windowNamed(const QByteArray &display, qint64 pid, const QString &name)
{
    for (qulonglong window : visibleWindowsOf(display, pid)) {
        if (windowName(display, window) == name)
            return window;
    }
    return 0;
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

// Waits up to `ms` for the window titled `title` (a box that the program shows), types `keys`
// into it and waits for it to go. False when it never came, or stayed.
inline bool
answerWindow(const QByteArray &display, const QString &title, const QStringList &keys, int ms)
{
    const QDeadlineTimer deadline(ms);
    QList<qulonglong> windows = windowsTitled(display, title);
    while (windows.isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
        windows = windowsTitled(display, title);
    }
    if (!typeInto(display, windows.first(), keys))
        return false;
    while (!windowsTitled(display, title).isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// A press of the first button at `place` in `window`, as the operator's mouse gives it.
inline bool clickAt(const QByteArray &display, qulonglong window, const QPoint &place)
{
    return run(display,
               { QStringLiteral("mousemove"),
                 QStringLiteral("--window"),
                 QString::number(window),
                 QStringLiteral("--sync"),
                 QString::number(place.x()),
                 QString::number(place.y()) })
               .ok
        && run(display, { QStringLiteral("click"), QStringLiteral("1") }).ok;
}

} // namespace xdotool
