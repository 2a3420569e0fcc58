#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <iterator>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Fixture folders and files, and the little-endian bytes of the record members.
namespace testfiles {

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's mode bits (0644, say); -1 when it is missing.
inline int fileMode(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file of head, stretched with zero bytes to `size` (sparse, so a gigabyte takes no disk), then
// tail.
inline void writeStretched(const QString &path,
                           const QByteArray &head,
                           qint64 size,
                           const QByteArray &tail = {})
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(head), head.size());
    QVERIFY(f.resize(size) && f.seek(size));
    QCOMPARE(f.write(tail), tail.size());
}

// A fresh program folder holding the given subfolder path; nothing when it cannot be made.
inline std::unique_ptr<QTemporaryDir> newProgramFolder(const QString &subfolder)
{
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid() || !QDir(dir->path()).mkpath(subfolder))
        return nullptr;
    return dir;
}

// What can lie in a file's place and is no file: a pipe that no program writes into, whose open
// waits for one; a socket; a device (a link to /dev/null, which reads as an empty file); a folder.
enum class NotAFile { Pipe, Socket, Device, Folder };

// Puts a `kind` at `path`; false when it cannot be made.
inline bool putNotAFile(const QString &path, NotAFile kind)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case NotAFile::Pipe:
        return ::mkfifo(native.constData(), 0600) == 0;
    case NotAFile::Socket: {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (native.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::copy(native.begin(), native.end(), std::begin(address.sun_path));
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket call's own type
        const auto *where = reinterpret_cast<const sockaddr *>(&address);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, where, sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    case NotAFile::Device:
        return QFile::link(QStringLiteral("/dev/null"), path);
    case NotAFile::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

// The members of a station record whose elapsed time and limit lie some 1e19 seconds apart, as a
// damaged or hostile station file holds them: any count between them overflows.
inline QByteArray hugeSpansStation()
{
    return QByteArray::fromBase64("BwAcx3Ecx3HLQgcAVVVVVVVV1MIAAEEAAAAAVQI/AAAAAAA=");
}

template<class T> QByteArray littleEndian(T value)
{
    QByteArray b(sizeof value, '\0');
    qToLittleEndian(value, b.data());
    return b;
}

} // namespace testfiles

Q_DECLARE_METATYPE(testfiles::NotAFile)

namespace testfiles {

// The rows of a test over every kind of NotAFile: its "kind", and "what" the line that tells of
// it calls it ("It is a pipe, ...").
inline void addNotAFileRows()
{
    QTest::addColumn<NotAFile>("kind");
    QTest::addColumn<QString>("what");
    QTest::newRow("pipe") << NotAFile::Pipe << QStringLiteral("pipe");
    QTest::newRow("socket") << NotAFile::Socket << QStringLiteral("socket");
    QTest::newRow("device") << NotAFile::Device << QStringLiteral("device");
    QTest::newRow("folder") << NotAFile::Folder << QStringLiteral("folder");
}

} // namespace testfiles
