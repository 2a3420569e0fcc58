#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace shared {

// Replaces a file as a whole: the data goes to a temporary file in the same folder, is synced to
// the disk and then renamed over the old file. A crash, a power cut or a full disk leaves either
// the old file or the new one, never a half-written one, and a reader never meets a torn file.
bool saveWholeFile(const QString &path, QByteArrayView data);

// The file's bytes; nothing when it is missing, a folder or cannot be read.
std::optional<QByteArray> readWholeFile(const QString &path);

} // namespace shared
