#pragma once

#include <QFile>
#include <QString>

namespace platform {

// Opens `file`, whose name is set, in `mode` as QFile::open does, but only where a plain file lies
// or is made: a pipe, a device or a socket in a file's place would hold the open, or every read
// after it, until some other program came, and is refused at once. Empty when the file is open;
// otherwise why it is not. An open file is open on the handle that was checked, and QFile then
// gives its name as empty.
QString openPlainFile(QFile &file, QIODevice::OpenMode mode);

// Why what lies at `path` is no plain file, in the words openPlainFile() refuses it with ("It is
// a pipe, not a file"); empty when a plain file lies there, or nothing, or it cannot be told.
QString notPlainFile(const QString &path);

} // namespace platform
