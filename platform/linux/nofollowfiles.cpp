/*
 * Reads up to a limit of bytes from a file opened without following a final link. Before reading,
 * it checks the opened handle's kind and owner, so the checks apply to what was opened, not to the
 * name. A missing file or folder yields an empty Content; every other failure yields a refusal
 * with its reason.
 */
#include "platform/linux/nofollowfiles.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

TrustedFiles::Content refused(const QString &reason)
{
    return { TrustedFiles::Outcome::Refused, {}, reason };
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

TrustedFiles::Content NoFollowFiles::read(const QString &path, qint64 limit) const
{
    // Not blocking: a pipe planted in the file's place would hold the open until someone writes.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A missing name, or a path component that is not a folder, counts as no file rather than
        // a refusal.
        if (error == ENOENT || error == ENOTDIR)
            return {};
        // O_NOFOLLOW makes the open fail with ELOOP when the last name is a link.
        return refused(error == ELOOP ? QStringLiteral("It is a link") : errorText(error));
    }
    const auto close = qScopeGuard([fd] { ::close(fd); });
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return refused(errorText(errno));
    if (S_ISDIR(status.st_mode))
        return refused(QStringLiteral("It is a folder"));
    if (!S_ISREG(status.st_mode))
        return refused(QStringLiteral("It is not a plain file"));
    // Only root or the effective user may own it.
    if (status.st_uid != 0 && status.st_uid != ::geteuid())
        return refused(QStringLiteral("Another account owns it"));
    QFile file;
    // DontCloseHandle: the scope guard closes fd, so QFile must not close it too.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return refused(file.errorString());
    // Cut at the limit: with a 4096 limit, a 10000-byte file gives its first 4096 bytes.
    QByteArray bytes = file.size() > limit ? file.read(limit) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());
    return { Outcome::Read, bytes, {} };
}

} // namespace platform
