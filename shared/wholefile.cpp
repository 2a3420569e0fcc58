#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace shared {

namespace {

// Writes the data into the open save and renames it over the old file; a write cut short
// throws the temporary file away, so the old file stays whole.
bool finish(QSaveFile &file, QByteArrayView data, const SaveChannel &channel)
{
    const std::unique_ptr<QIODevice> front = channel ? channel(file) : nullptr;
    QIODevice &device = front ? *front : static_cast<QIODevice &>(file);
    if (device.write(data.data(), data.size()) != data.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace

bool saveWholeFile(const QString &path, QByteArrayView data, const SaveChannel &channel)
{
    // QSaveFile writes beside the target and syncs the data to the disk before the rename.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return finish(file, data, channel);
}

bool saveWholeFile(const QString &path, const std::function<QByteArray()> &makeData)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = makeData();
    return finish(file, data, {});
}

std::optional<QByteArray> readWholeFile(const QString &path, qint64 limit)
{
    if (QFileInfo(path).isDir() || limit < 0)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.size() > limit ? file.read(limit) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> readWholeFileWithin(const QString &path, qint64 limit)
{
    // A file known to be longer is not read at all; one that does not tell its length (a device)
    // is read one byte past the limit to tell.
    if (QFileInfo(path).size() > limit)
        return std::nullopt;
    std::optional<QByteArray> bytes = readWholeFile(path, limit < kNoLimit ? limit + 1 : limit);
    if (bytes && bytes->size() > limit)
        return std::nullopt;
    return bytes;
}

} // namespace shared
