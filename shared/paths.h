#pragma once

#include <QString>

#include <utility>

namespace shared {

// The files are named as on the PCs the system was first written for: backslashes, and any mix
// of upper and lower case ("Recursos\Kronel.DAT", "multimedia\sonidos\kronel-4.wav"). This turns
// such a name into the path of the file on this machine: relative names start at baseFolder (the
// current folder when empty), and each part of the name that does not exist as written takes the
// name of the entry of its folder that differs only by case (the exact name first, else the first
// in sorted order). A part that matches nothing stays as written, so that the file can be made.
QString nativePath(const QString &path, const QString &baseFolder = {});

// How a message names a file of a program folder: from the folder, with "\" as the programs write
// names ("Multimedia\Kronel.DAT"), so that the operator finds it as every other message names it.
// A file outside the folder keeps its whole path.
QString programFileName(const QString &path, const QString &programFolder);

// A program's folder, from which the names of its files start.
class ProgramFolder
{
public:
    explicit ProgramFolder(QString path)
        : m_path(std::move(path))
    {
    }

    const QString &path() const { return m_path; }
    // The file named specPath in the programs' notation, as nativePath() finds it.
    QString filePath(const QString &specPath) const { return nativePath(specPath, m_path); }

private:
    QString m_path;
};

} // namespace shared
