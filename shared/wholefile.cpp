#include "wholefile.h"

#include "extraslog.h"
#include "logging.h"

#include "platform/plainfile.h"

#include <QFile>
#include <QFileInfo>

namespace shared {

namespace {

Status saveFailed(const QString &path, const QString &reason)
{
    return Status::failed(noteFileFailure("save", path, reason));
}

// Writes the data into the open save and puts it in the old file's place; a write cut short
// throws the new file away, so the old file stays whole.
Status finish(platform::ReplacementFile &file, QByteArrayView data, const SaveChannel &channel)
{
    const std::unique_ptr<QIODevice> front = channel ? channel(file.device()) : nullptr;
    QIODevice &device = front ? *front : file.device();
    const qint64 written = device.write(data.data(), data.size());
    if (written != data.size()) {
        const QString reason = written < 0
            ? device.errorString()
            : QStringLiteral("Only %1 of %2 bytes could be written").arg(written).arg(data.size());
        file.cancel();
        return saveFailed(file.path(), reason);
    }
    if (const QString refused = file.commit(); !refused.isEmpty())
        return saveFailed(file.path(), refused);
    noteFileStepDone("save", file.path());
    return {};
}

// Opens the save of `path` and hands it to `write`, which fills and commits it.
Status save(const QString &path, const std::function<Status(platform::ReplacementFile &)> &write)
{
    // The new file takes the old file's mode from the start, but a file that does not exist yet
    // the process's default mode: an owner-only file is made first.
    const bool made = keepOwnerOnly(path);
    platform::ReplacementFile file(path);
    const QString refused = file.open();
    Status saved = refused.isEmpty() ? write(file) : saveFailed(path, refused);
    // A save that failed leaves no file where there was none.
    if (made && !saved)
        platform::removeFile(path);
    return saved;
}

} // namespace

Status saveWholeFile(const QString &path, QByteArrayView data, const SaveChannel &channel)
{
    return save(path, [&](platform::ReplacementFile &file) { return finish(file, data, channel); });
}

Status saveWholeFile(const QString &path, const std::function<QByteArray()> &makeData)
{
    return save(path,
                [&](platform::ReplacementFile &file) { return finish(file, makeData(), {}); });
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
    static constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (!isMissing(path)) {
        platform::changePermissions(path, [](QFile::Permissions now) { return now & ~others; });
        return false;
    }
    // Never wider than its owner's, not even while it is empty: an account that opened it then
    // would read whatever came into it later.
    QFile file(path);
    return platform::openPlainFile(file,
                                   QIODevice::WriteOnly | QIODevice::NewOnly,
                                   QFile::ReadOwner | QFile::WriteOwner)
        .isEmpty();
}

bool makeFolder(const QString &path)
{
    return platform::makeFolder(path).isEmpty();
}

bool isMissing(const QString &path)
{
    return platform::fileEntry(path) == platform::FileEntry::Missing;
}

Status openFile(QFile &file, QIODevice::OpenMode mode)
{
    const QString refused = platform::openPlainFile(file, mode);
    return refused.isEmpty() ? Status() : Status::failed(refused);
}

Result<QByteArray> readWholeFile(const QString &path, qint64 limit)
{
    using Bytes = Result<QByteArray>;
    // A missing file is how many files start out: the caller goes on without it, unnoted.
    if (isMissing(path))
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
