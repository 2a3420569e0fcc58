#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

#include <sys/stat.h>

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
