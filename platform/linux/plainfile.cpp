#include "platform/plainfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

const QString kLink = QStringLiteral("It is a link");
const QString kLinkOnTheWay = QStringLiteral("A folder on its way is a link");

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The program folder as keepLinksOutOf() set it; empty while none is set.
QString &programFolder()
{
    static QString folder;
    return folder;
}

// A handle that is closed when it goes.
class Handle
{
public:
    Handle() = default;
    explicit Handle(int fd)
        : m_fd(fd)
    {
    }
    Handle(Handle &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    Handle &operator=(Handle &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

// Where a file's name lies: the folder that holds it, open, and the name within it. Below the
// program folder every folder on the way was opened without following a link, and the name is
// never followed either; elsewhere both are reached as the system reaches them.
struct Place
{
    Handle folder;
    QByteArray name;
    bool follows = true;
    int error = 0; // why no folder could be opened
    QString reason;
};

Place failedPlace(int error, const QString &reason = {})
{
    Place place;
    place.error = error;
    place.reason = reason.isEmpty() ? errorText(error) : reason;
    return place;
}

Place placeOf(const QString &path)
{
    if (path.isEmpty())
        return failedPlace(ENOENT);
    const QString whole = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString &root = programFolder();
    Place place;
    QStringList parts;
    if (!root.isEmpty() && whole.size() > root.size() + 1 && whole.startsWith(root)
        && whole.at(root.size()) == u'/') {
        parts = whole.mid(root.size() + 1).split(u'/');
        place.name = QFile::encodeName(parts.takeLast());
        place.follows = false;
        place.folder
            = Handle(::open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    } else {
        const QFileInfo file(whole);
        place.name = QFile::encodeName(file.fileName());
        place.folder = Handle(
            ::open(QFile::encodeName(file.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (place.folder.get() < 0)
        return failedPlace(errno);
    if (place.name.isEmpty())
        return failedPlace(EISDIR);
    for (const QString &part : std::as_const(parts)) {
        const QByteArray name = QFile::encodeName(part);
        Handle next(::openat(
            place.folder.get(), name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            const int error = errno;
            struct stat status
            {
            };
            if (error == ENOTDIR
                && ::fstatat(place.folder.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW)
                    == 0
                && S_ISLNK(status.st_mode))
                return failedPlace(ELOOP, kLinkOnTheWay);
            return failedPlace(error);
        }
        place.folder = std::move(next);
    }
    return place;
}

// What lies at the place's name; errno is set when nothing could be told.
bool statusAt(const Place &place, struct stat &status)
{
    return ::fstatat(place.folder.get(),
                     place.name.constData(),
                     &status,
                     place.follows ? 0 : AT_SYMLINK_NOFOLLOW)
        == 0;
}

// Why a file of this kind is not opened; empty for a plain file.
QString notPlain(mode_t kind)
{
    if (S_ISREG(kind))
        return {};
    if (S_ISLNK(kind))
        return kLink;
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

constexpr std::array<std::pair<QFile::Permission, mode_t>, 9> kModeBits { {
    { QFile::ReadOwner, S_IRUSR },
    { QFile::WriteOwner, S_IWUSR },
    { QFile::ExeOwner, S_IXUSR },
    { QFile::ReadGroup, S_IRGRP },
    { QFile::WriteGroup, S_IWGRP },
    { QFile::ExeGroup, S_IXGRP },
    { QFile::ReadOther, S_IROTH },
    { QFile::WriteOther, S_IWOTH },
    { QFile::ExeOther, S_IXOTH },
} };

mode_t modeOf(QFile::Permissions permissions)
{
    mode_t mode = 0;
    for (const auto &[permission, bit] : kModeBits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return mode;
}

QFile::Permissions permissionsOf(mode_t mode)
{
    QFile::Permissions permissions;
    for (const auto &[permission, bit] : kModeBits) {
        if ((mode & bit) != 0)
            permissions |= permission;
    }
    return permissions;
}

// A name for a handle's file, for the calls that take names only: the handle's own entry in /proc,
// which leads to the very file that was opened.
QByteArray handleName(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// Beside the file, under a name of its own that nobody else made: a name that already exists, a
// link among them, is never opened. An old file's new copy is its owner's alone until it has the
// old file's mode. The handle, its name in `name`; -1 with errno set when none could be made.
int makeTemporary(const Place &place, bool replacesAFile, QByteArray &name)
{
    const QByteArray letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = place.name + '.';
        for (int i = 0; i < 6; ++i)
            name += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
        const int fd = ::openat(place.folder.get(),
                                name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                replacesAFile ? S_IRUSR | S_IWUSR : 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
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

void keepLinksOutOf(const QString &folder)
{
    programFolder()
        = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

FileEntry fileEntry(const QString &path)
{
    const Place place = placeOf(path);
    if (place.folder.get() < 0)
        return place.error == ENOENT || place.error == ENOTDIR ? FileEntry::Missing
                                                               : FileEntry::Other;
    struct stat status
    {
    };
    if (!statusAt(place, status))
        return errno == ENOENT ? FileEntry::Missing : FileEntry::Other;
    if (S_ISREG(status.st_mode))
        return FileEntry::File;
    return S_ISDIR(status.st_mode) ? FileEntry::Folder : FileEntry::Other;
}

QString openPlainFile(QFile &file, QIODevice::OpenMode mode, QFile::Permissions made)
{
    if (file.isOpen())
        return QStringLiteral("It is open already");
    const Place place = placeOf(file.fileName());
    if (place.folder.get() < 0)
        return place.reason;
    // Something other than a file is refused before it is opened at all: opening a device may
    // do something of its own.
    struct stat status
    {
    };
    if (statusAt(place, status)) {
        if (QString refused = notPlain(status.st_mode); !refused.isEmpty())
            return refused;
    }
    const int fd = ::openat(place.folder.get(),
                            place.name.constData(),
                            openFlags(mode) | (place.follows ? 0 : O_NOFOLLOW),
                            modeOf(made));
    if (fd < 0)
        return errno == ELOOP && !place.follows ? kLink : errorText(errno);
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

QString changePermissions(const QString &path,
                          const std::function<QFile::Permissions(QFile::Permissions)> &change)
{
    const Place place = placeOf(path);
    if (place.folder.get() < 0)
        return place.reason;
    // A handle that only names the file: opening it does nothing, whatever lies there.
    const Handle file(::openat(place.folder.get(),
                               place.name.constData(),
                               O_PATH | O_CLOEXEC | (place.follows ? 0 : O_NOFOLLOW)));
    struct stat status
    {
    };
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        return errorText(errno);
    if (QString refused = notPlain(status.st_mode); !refused.isEmpty())
        return refused;
    const QFile::Permissions before = permissionsOf(status.st_mode);
    const QFile::Permissions after = change(before);
    if (after == before)
        return {};
    if (::chmod(handleName(file.get()).constData(), modeOf(after)) != 0)
        return errorText(errno);
    return {};
}

QString removeFile(const QString &path)
{
    const Place place = placeOf(path);
    if (place.folder.get() < 0)
        return place.reason;
    if (::unlinkat(place.folder.get(), place.name.constData(), 0) != 0)
        return errno == EISDIR ? QStringLiteral("It is a folder") : errorText(errno);
    return {};
}

QString makeFolder(const QString &path)
{
    const Place place = placeOf(path);
    if (place.folder.get() < 0)
        return place.reason;
    if (::mkdirat(place.folder.get(), place.name.constData(), 0777) == 0)
        return {};
    const int error = errno;
    struct stat status
    {
    };
    if (error == EEXIST && statusAt(place, status) && S_ISDIR(status.st_mode))
        return {};
    if (error == EEXIST && statusAt(place, status))
        return notPlain(status.st_mode) == kLink ? kLink : QStringLiteral("It is a file");
    return errorText(error);
}

QString renameFile(const QString &from, const QString &to)
{
    const Place source = placeOf(from);
    if (source.folder.get() < 0)
        return source.reason;
    const Place target = placeOf(to);
    if (target.folder.get() < 0)
        return target.reason;
    if (::renameat(source.folder.get(),
                   source.name.constData(),
                   target.folder.get(),
                   target.name.constData())
        != 0)
        return errorText(errno);
    return {};
}

ReplacementFile::ReplacementFile(QString path)
    : m_path(std::move(path))
{
}

ReplacementFile::~ReplacementFile()
{
    cancel();
    if (m_folder >= 0)
        ::close(m_folder);
}

QString ReplacementFile::open()
{
    if (m_file.isOpen() || m_folder >= 0)
        return QStringLiteral("It is open already");
    Place place = placeOf(m_path);
    if (place.folder.get() < 0)
        return place.reason;
    struct stat status
    {
    };
    std::optional<mode_t> existing;
    if (statusAt(place, status)) {
        if (S_ISDIR(status.st_mode))
            return QStringLiteral("It is a folder");
        if (S_ISREG(status.st_mode)) {
            // A write-protected file is left as it is: its mode says so, for every kind of write.
            if (::faccessat(place.folder.get(), place.name.constData(), W_OK, 0) != 0)
                return QStringLiteral("The file is write-protected");
            existing = status.st_mode & 0777;
        }
    }
    QByteArray temporary;
    const int fd = makeTemporary(place, existing.has_value(), temporary);
    if (fd < 0)
        return errorText(errno);
    m_folder = place.folder.release();
    m_name = place.name;
    m_temporary = temporary;
    QString reason;
    if (existing && ::fchmod(fd, *existing) != 0)
        reason = errorText(errno);
    else if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        reason = m_file.errorString();
    if (!reason.isEmpty()) {
        if (!m_file.isOpen())
            ::close(fd);
        cancel();
    }
    return reason;
}

QString ReplacementFile::commit()
{
    if (!m_file.isOpen())
        return QStringLiteral("The file is not open");
    QString reason;
    if (!m_file.flush())
        reason = m_file.errorString();
    else if (::fsync(m_file.handle()) != 0)
        reason = errorText(errno);
    m_file.close();
    if (reason.isEmpty() && m_file.error() != QFileDevice::NoError)
        reason = m_file.errorString();
    if (reason.isEmpty()
        && ::renameat(m_folder, m_temporary.constData(), m_folder, m_name.constData()) != 0)
        reason = errorText(errno);
    if (!reason.isEmpty()) {
        cancel();
        return reason;
    }
    m_temporary.clear();
    // The new name itself reaches the disk too, so that a power cut does not bring the old file
    // back.
    const Handle folder(::openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return {};
}

void ReplacementFile::cancel()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporary.isEmpty() && m_folder >= 0)
        ::unlinkat(m_folder, m_temporary.constData(), 0);
    m_temporary.clear();
}

} // namespace platform
