#include "wholefile.h"

#include "extraslog.h"
#include "logging.h"

#include "platform/plainfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace shared {

namespace {

Status saveFailed(const QString &path, const QString &reason)
{
    return Status::failed(noteFileFailure("save", path, reason));
}

// Writes the data into the open save and renames it over the old file; a write cut short
// throws the temporary file away, so the old file stays whole.
Status finish(QSaveFile &file, QByteArrayView data, const SaveChannel &channel)
{
    const std::unique_ptr<QIODevice> front = channel ? channel(file) : nullptr;
    QIODevice &device = front ? *front : static_cast<QIODevice &>(file);
    const qint64 written = device.write(data.data(), data.size());
    if (written != data.size()) {
        const QString reason = written < 0
            ? device.errorString()
            : QStringLiteral("Only %1 of %2 bytes could be written").arg(written).arg(data.size());
        file.cancelWriting();
        file.commit();
        return saveFailed(file.fileName(), reason);
    }
    if (!file.commit())
        return saveFailed(file.fileName(), file.errorString());
    noteFileStepDone("save", file.fileName());
    return {};
}

// Opens the save of `path` and hands it to `write`, which fills and commits it.
Status save(const QString &path, const std::function<Status(QSaveFile &)> &write)
{
    // QSaveFile gives its temporary file the old file's mode from the start, but a file that does
    // not exist yet the process's default mode: an owner-only file is made first.
    const bool made = keepOwnerOnly(path);
    // QSaveFile writes beside the target and syncs the data to the disk before the rename.
    QSaveFile file(path);
    Status saved
        = file.open(QIODevice::WriteOnly) ? write(file) : saveFailed(path, file.errorString());
    // A save that failed leaves no file where there was none.
    if (made && !saved)
        QFile::remove(path);
    return saved;
}

} // namespace

Status saveWholeFile(const QString &path, QByteArrayView data, const SaveChannel &channel)
{
    return save(path, [&](QSaveFile &file) { return finish(file, data, channel); });
}

Status saveWholeFile(const QString &path, const std::function<QByteArray()> &makeData)
{
    return save(path, [&](QSaveFile &file) { return finish(file, makeData(), {}); });
}

bool isOwnerOnly(const QString &path)
{
    static const QString name
        = QFileInfo(QString(extraslog::kFile).replace(u'\\', u'/')).fileName();
    return QFileInfo(path).fileName().compare(name, Qt::CaseInsensitive) == 0;
}

bool keepOwnerOnly(const QString &path)
{
    if (!isOwnerOnly(path))
        return false;
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QFile file(path);
    if (file.exists()) {
        const QFile::Permissions now = file.permissions();
        if (now.testAnyFlags(others))
            file.setPermissions(now & ~others);
        return false;
    }
    // Never wider than its owner's, not even while it is empty: an account that opened it then
    // would read whatever came into it later.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFile::ReadOwner | QFile::WriteOwner);
}

Status openFile(QFile &file, QIODevice::OpenMode mode)
{
    const QString refused = platform::openPlainFile(file, mode);
    return refused.isEmpty() ? Status() : Status::failed(refused);
}

Result<QByteArray> readWholeFile(const QString &path, qint64 limit)
{
    using Bytes = Result<QByteArray>;
    const QFileInfo info(path);
    // A missing file is how many files start out: the caller goes on without it, unnoted.
    if (!info.exists())
        return Bytes::failed(QStringLiteral("No such file"));
    if (limit < 0)
        return Bytes::failed(noteFileFailure("read", path, QStringLiteral("No room to read into")));
    QFile file(path);
    if (const Status opened = openFile(file, QIODevice::ReadOnly); !opened)
        return Bytes::failed(noteFileFailure("read", path, opened.reason()));
    QByteArray bytes = file.size() > limit ? file.read(limit) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Bytes::failed(noteFileFailure("read", path, file.errorString()));
    noteFileStepDone("read", path);
    return bytes;
}

Result<QByteArray> readWholeFileWithin(const QString &path, qint64 limit)
{
    using Bytes = Result<QByteArray>;
    // Bad data rather than a failing disk: the reason goes to the caller, which treats the file as
    // it treats an unreadable one.
    const QString tooLong = QStringLiteral("Longer than its format holds");
    // A file known to be longer is not read at all; one that does not tell its length (a device)
    // is read one byte past the limit to tell.
    if (QFileInfo(path).size() > limit)
        return Bytes::failed(tooLong);
    Bytes bytes = readWholeFile(path, limit < kNoLimit ? limit + 1 : limit);
    if (bytes && bytes->size() > limit)
        return Bytes::failed(tooLong);
    return bytes;
}

} // namespace shared
