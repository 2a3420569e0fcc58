#pragma once

#include "platform/launcher.h"
#include "platform/messageboxes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace reports {

// The one report file "Recursos\Kronel.RGT": each report replaces the previous one and opens it in
// the editor, where the operator reads, prints or copies it.
class ReportFile
{
public:
    ReportFile(QString programFolder,
               platform::MessageBoxes &messageBoxes,
               platform::Launcher &launcher);

    // The report file on this machine.
    QString path() const;
    // A file of the program folder, named as the system names it ("Recursos\Historial\...").
    QString programFile(const QString &name) const;
    const QString &programFolder() const { return m_programFolder; }

    // Replaces the report file with `lines`, each ending with CR LF, and opens it in the editor.
    // When the file cannot be written the operator is told that the program folder is
    // write-protected (the message box titled `failureTitle`), the previous report stays whole,
    // no editor starts and the answer is false. A failed editor start leaves the report written.
    bool publish(const QStringList &lines,
                 const QString &failureTitle = QStringLiteral("Kronel - Imposible Abrir Registro"));
    // The same, with the lines made only once the report file is open: a report that cannot be
    // written makes nothing (no file that the making would create).
    bool publish(const std::function<QStringList()> &makeLines, const QString &failureTitle);

private:
    QString m_programFolder;
    platform::MessageBoxes &m_messageBoxes;
    platform::Launcher &m_launcher;
};

} // namespace reports
