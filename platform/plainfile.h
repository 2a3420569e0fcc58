#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace platform {

// Makes `folder` the program folder of this process. From then on, every file below it that is
// opened, replaced, removed, renamed or has its mode changed here is reached through no link:
// neither the file's own name nor any folder between the program folder and it may be one, so
// that another account that can write in a shared folder cannot lead a read or a write anywhere
// else. A link there is refused as a file that cannot be opened is. The program folder itself may
// be reached however the operator likes; files elsewhere are reached as before. An empty folder
// sets none.
void keepLinksOutOf(const QString &folder);

// What lies at a path, as the opens below would meet it.
enum class FileEntry {
    Missing, // nothing: a file may be made there
    File, // a plain file
    Folder,
    Other, // a link below the program folder, a pipe, a device, a socket
};
FileEntry fileEntry(const QString &path);

// Opens `file`, whose name is set, in `mode` as QFile::open does, but only where a plain file lies
// or is made: a pipe, a device or a socket in a file's place would hold the open, or every read
// after it, until some other program came, and is refused at once. A file that the open makes
// gets `made` (the process's file mask still applies). Empty when the file is open; otherwise why
// it is not. An open file is open on the handle that was checked, and QFile then gives its name
// as empty.
QString openPlainFile(QFile &file,
                      QIODevice::OpenMode mode,
                      QFile::Permissions made = QFile::ReadOwner | QFile::WriteOwner
                          | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                          | QFile::WriteOther);

// Changes the mode of the plain file at `path` to what `change` makes of it. Empty when done;
// otherwise why not.
QString changePermissions(const QString &path,
                          const std::function<QFile::Permissions(QFile::Permissions)> &change);

// Removes the entry at `path` (a link itself, never what it leads to); a folder stays. Empty when
// done.
QString removeFile(const QString &path);

// Makes the folder at `path`, in a folder that is there already. Empty when done, or when a folder
// (never a link to one, below the program folder) is there already.
QString makeFolder(const QString &path);

// Gives the entry at `from` the name `to`, in place of whatever held that name. Empty when done.
QString renameFile(const QString &from, const QString &to);

// A file replaced as a whole: the data goes to a new file in the same folder, which is synced to
// the disk and then takes the file's name. The name is replaced, never a file that a link there
// leads to. The new file has the old file's mode, or the process's usual mode for a new file.
class ReplacementFile
{
public:
    explicit ReplacementFile(QString path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    // Makes the new file. Empty when it is open for writing; otherwise why not.
    QString open();
    // Where the data goes once open.
    QIODevice &device() { return m_file; }
    // Syncs the data and puts the new file in the old one's place. Empty when done; otherwise why
    // not, and the old file stays as it was.
    QString commit();
    // Throws the new file away; the old file stays as it was.
    void cancel();

    const QString &path() const { return m_path; }

private:
    QString m_path;
    QFile m_file;
    int m_folder = -1;
    QByteArray m_name;
    QByteArray m_temporary;
};

// Why what lies at `path` is no plain file, in the words openPlainFile() refuses it with ("It is
// a pipe, not a file"); empty when a plain file lies there, or nothing, or it cannot be told.
QString notPlainFile(const QString &path);

} // namespace platform
