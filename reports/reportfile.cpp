#include "reports/reportfile.h"

#include "shared/ansitext.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/wholefile.h"

#include <QDir>

#include <utility>

namespace reports {

ReportFile::ReportFile(QString programFolder,
                       platform::MessageBoxes &messageBoxes,
                       platform::Launcher &launcher)
    : m_programFolder(std::move(programFolder))
    , m_messageBoxes(messageBoxes)
    , m_launcher(launcher)
{
}

QString ReportFile::path() const
{
    return programFile(QStringLiteral("Recursos\\Kronel.RGT"));
}

QString ReportFile::programFile(const QString &name) const
{
    return shared::nativePath(name, m_programFolder);
}

bool ReportFile::publish(const QStringList &lines, const QString &failureTitle)
{
    return publish([&lines] { return lines; }, failureTitle);
}

bool ReportFile::publish(const std::function<QStringList()> &makeLines, const QString &failureTitle)
{
    const QString file = path();
    // A report left read-only would otherwise carry its mode over to the next one.
    shared::setNormalAttributes(file);
    // Written whole or not at all: a failed write keeps the previous report, never half of one.
    if (!shared::saveWholeFile(file,
                               [&makeLines] { return shared::ansi::encodeLines(makeLines()); })) {
        m_messageBoxes.show(shared::writeProtectedText(m_programFolder),
                            failureTitle,
                            platform::MessageBoxes::Icon::Exclamation);
        return false;
    }
    m_launcher.start(QDir(m_programFolder).filePath(QStringLiteral("Notepad")), { file });
    return true;
}

} // namespace reports
