#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace shared {

bool saveWholeFile(const QString &path, QByteArrayView data)
{
    // QSaveFile writes beside the target and syncs the data to the disk before the rename.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data.data(), data.size()) != data.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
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

} // namespace shared
