#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Reads a file from a place where other accounts of the PC may put files of their own. A file
// counts only when it is a plain file that this account or the administrator owns; a link in its
// place is never followed. The owner is that of the very file that is read, so that nothing can be
// swapped in between the check and the read.
class TrustedFiles
{
public:
    enum class Outcome {
        Read,
        Missing, // nothing lies at the path
        Refused, // a link, no plain file, another account's, or it could not be read
    };

    struct Content
    {
        Outcome outcome = Outcome::Missing;
        QByteArray bytes; // what was read
        QString reason; // why it was refused
    };

    virtual ~TrustedFiles() = default;

    // At most `limit` bytes from the start of the file at `path`.
    virtual Content read(const QString &path, qint64 limit) const = 0;
};

} // namespace platform
