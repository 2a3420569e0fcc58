#pragma once

#include "shared/paths.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>

namespace fuzz {

// The folder in which a harness lays out the files of one input: made once per process and
// emptied after every input, so that no input leaves anything for the next one to read.
class Folder
{
public:
    explicit Folder(QStringList subfolders = { QStringLiteral("Multimedia"),
                                               QStringLiteral("Recursos/Historial"),
                                               QStringLiteral("Recursos/Prepago") })
        : m_subfolders(std::move(subfolders))
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // Damaged files are all that a harness reads: a line for each failed read would only
        // slow the run down and bury what the fuzzer reports.
        QLoggingCategory::setFilterRules(QStringLiteral("kronel.*.warning=false"));
        clear();
    }

    QString path() const { return m_dir.path(); }

    // name as the system names it, "Recursos\Kronel.EMP", under the folder.
    void write(const QString &name, QByteArrayView bytes) const
    {
        QFile file(shared::nativePath(name, path()));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), bytes.size());
    }

    void clear() const
    {
        const QDir top(path());
        for (const QFileInfo &entry : top.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.isDir())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
        for (const QString &subfolder : m_subfolders)
            QDir(path()).mkpath(subfolder);
    }

private:
    QTemporaryDir m_dir;
    QStringList m_subfolders;
};

} // namespace fuzz
