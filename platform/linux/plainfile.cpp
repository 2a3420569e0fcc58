#include "platform/plainfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a file of this kind is not opened; empty for a plain file.
QString notPlain(mode_t kind)
{
    if (S_ISREG(kind))
        return {};
    if (S_ISDIR(kind))
        return QStringLiteral("It is a folder");
    if (S_ISFIFO(kind))
        return QStringLiteral("It is a pipe, not a file");
    if (S_ISSOCK(kind))
        return QStringLiteral("It is a socket, not a file");
    if (S_ISCHR(kind) || S_ISBLK(kind))
        return QStringLiteral("It is a device, not a file");
    return QStringLiteral("It is not a file");
}

// The flags of QFile::open's modes, with no wait at the open: a pipe without a writer would hold
// it.
int openFlags(QIODevice::OpenMode mode)
{
    const bool reads = mode.testFlag(QIODevice::ReadOnly);
    const bool writes = mode.testFlag(QIODevice::WriteOnly);
    int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    if (!writes)
        return flags;
    if (!mode.testFlag(QIODevice::ExistingOnly))
        flags |= O_CREAT;
    if (mode.testFlag(QIODevice::NewOnly))
        flags |= O_EXCL;
    if (mode.testFlag(QIODevice::Append))
        flags |= O_APPEND;
    // As QFile: writing alone empties the file unless it appends or makes a new one.
    else if (mode.testFlag(QIODevice::Truncate) || (!reads && !mode.testFlag(QIODevice::NewOnly)))
        flags |= O_TRUNC;
    return flags;
}

} // namespace

QString notPlainFile(const QString &path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return notPlain(status.st_mode);
}

QString openPlainFile(QFile &file, QIODevice::OpenMode mode)
{
    if (file.isOpen())
        return QStringLiteral("It is open already");
    const QByteArray name = QFile::encodeName(file.fileName());
    // Something other than a file is refused before it is opened at all: opening a device may
    // do something of its own.
    struct stat status
    {
    };
    if (::stat(name.constData(), &status) == 0) {
        if (QString refused = notPlain(status.st_mode); !refused.isEmpty())
            return refused;
    }
    const int fd = ::open(name.constData(), openFlags(mode), 0666);
    if (fd < 0)
        return errorText(errno);
    // What was opened is asked again: another may have been put in the name's place meanwhile.
    QString refused;
    if (::fstat(fd, &status) != 0)
        refused = errorText(errno);
    else
        refused = notPlain(status.st_mode);
    if (refused.isEmpty()) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1)
            refused = errorText(errno);
    }
    // The flags that the open has already carried out.
    constexpr QIODevice::OpenMode done
        = QIODevice::Truncate | QIODevice::NewOnly | QIODevice::ExistingOnly;
    if (refused.isEmpty() && !file.open(fd, mode & ~done, QFileDevice::AutoCloseHandle))
        refused = file.errorString();
    if (!refused.isEmpty() && !file.isOpen())
        ::close(fd);
    return refused;
}

} // namespace platform
