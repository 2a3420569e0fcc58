#pragma once

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <ftw.h>

namespace fuzz {

// The folder in which a harness lays out the files of one input: made once per process and
// emptied after every input, so that no input leaves anything for the next one to read. Laying
// out and emptying came to a fifth of a run, so both are kept to the file system's own calls:
// the folders of the layout stay, and the harness names its files in the very case the programs
// ask for, with no lookup of its own.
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
        for (const QString &subfolder : std::as_const(m_subfolders)) {
            for (QString kept = subfolder; !kept.isEmpty(); kept.truncate(kept.lastIndexOf(u'/')))
                m_kept.push_back(QFile::encodeName(path() + u'/' + kept).toStdString());
        }
        m_kept.push_back(QFile::encodeName(path()).toStdString());
        std::sort(m_kept.begin(), m_kept.end());
        m_kept.erase(std::unique(m_kept.begin(), m_kept.end()), m_kept.end());
        clear();
    }

    QString path() const { return m_dir.path(); }

    // name as the system names it, "Recursos\Kronel.EMP", under the folder.
    void write(const QString &name, QByteArrayView bytes) const
    {
        QFile file(path() + u'/' + QString(name).replace(u'\\', u'/'));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), bytes.size());
    }

    void clear() const
    {
        // Deepest first, links not followed.
        t_folder = this;
        m_keptFound = 0;
        nftw(m_dir.path().toLocal8Bit().constData(), removeUnkept, 16, FTW_DEPTH | FTW_PHYS);
        t_folder = nullptr;
        // An input may have left a file where a folder of the layout was.
        if (m_keptFound != m_kept.size()) {
            for (const QString &subfolder : m_subfolders)
                QDir(path()).mkpath(subfolder);
        }
    }

private:
    static int removeUnkept(const char *entry,
                            const struct stat * /*status*/,
                            int type,
                            struct FTW * /*place*/)
    {
        if (type == FTW_DP
            && std::binary_search(t_folder->m_kept.begin(), t_folder->m_kept.end(), entry)) {
            ++t_folder->m_keptFound;
            return 0;
        }
        std::remove(entry);
        return 0;
    }

    // The folder being emptied, for the walk's callback.
    static inline thread_local const Folder *t_folder = nullptr;

    QTemporaryDir m_dir;
    QStringList m_subfolders;
    // The folders of the layout, those above them up to the folder, and the folder, sorted.
    std::vector<std::string> m_kept;
    mutable size_t m_keptFound = 0;
};

} // namespace fuzz
