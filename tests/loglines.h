#pragma once

#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>

// Takes every message that the code under test logs while it lives, as "category: text", in
// place of the test framework's own handling: what a test looks at is which lines came, how many
// and under which category.
class LogLines
{
public:
    LogLines()
        : m_previous(qInstallMessageHandler(&LogLines::take))
    {
        s_current = this;
    }
    ~LogLines()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    const QStringList &lines() const { return m_lines; }
    // The lines since the last call.
    QStringList takeLines() { return std::exchange(m_lines, {}); }

private:
    static void take(QtMsgType /*type*/, const QMessageLogContext &context, const QString &text)
    {
        s_current->m_lines.append(QString::fromLatin1(context.category) + QStringLiteral(": ")
                                  + text);
    }

    static inline LogLines *s_current = nullptr;
    QtMessageHandler m_previous;
    QStringList m_lines;
};

// Whether `lines` are the one line that a failed file step leaves under `category`:
// Could not <step> "<path>": <reason>, the reason beginning with `reason`.
inline bool isOneFileFailure(const QStringList &lines,
                             const QString &category,
                             const QString &step,
                             const QString &path,
                             const QString &reason)
{
    return lines.size() == 1
        && lines.constFirst().startsWith(
            QStringLiteral("%1: Could not %2 \"%3\": %4").arg(category, step, path, reason));
}
