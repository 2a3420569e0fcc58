#pragma once

#include "result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <functional>
#include <limits>
#include <memory>

namespace shared {

// What a save writes its data through: the temporary file itself, unless a test puts a device of
// its own in front of it (one that fails part-way, as a full disk does).
using SaveChannel = std::function<std::unique_ptr<QIODevice>(QIODevice &temporary)>;

// Replaces a file as a whole: the data goes to a temporary file in the same folder, is synced to
// the disk and then renamed over the old file's name (a link there is replaced, never followed). A
// crash, a power cut or a full disk leaves either the old file or the new one, never a half-written
// one, and a reader never meets a torn file. A save that fails is noted with its reason.
Status saveWholeFile(const QString &path, QByteArrayView data, const SaveChannel &channel = {});

// The same, with the data made only once the temporary file is open: a file that cannot be
// written is known before anything is done to make its content.
Status saveWholeFile(const QString &path, const std::function<QByteArray()> &makeData);

// Whether the file holds the administrator's password verifier (the extras log, whose last records
// are the administrator's): any account that could read it could try every password. Such a file
// is its owner's alone, to read and to write, from the moment it exists, and every save and every
// opening keeps it so.
bool isOwnerOnly(const QString &path);

// For a file that isOwnerOnly(): takes every right of other accounts from it, or, when it is
// missing, creates it empty and its owner's alone. True when it created the file; false, doing
// nothing, for any other file.
bool keepOwnerOnly(const QString &path);

// Whether nothing lies at `path`, as the opens meet it: below the program folder a link, even one
// that leads nowhere, is something in the file's place (a file that cannot be read), never a
// missing file.
bool isMissing(const QString &path);

// Makes the folder at `path` in its parent folder, which is there, as the opens reach it. True when
// the folder is there now.
bool makeFolder(const QString &path);

inline constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

// The most that a text file of one line can need: a path as long as the system takes one (4096
// bytes), in quotes, and its line end. The settings file, the currency file and the alarm status
// line hold far less; what lies past this in such a file is no part of it.
inline constexpr qint64 kOneLineLimit = 4096 + 4;

// The longest text file that a program reads whole with no end set by its format: the invoice
// history, which grows by one receipt each time (64 MiB hold some 90000 receipts), and any file
// that the editor opens.
inline constexpr qint64 kTextFileLimit = qint64(64) * 1024 * 1024;

// Opens `file`, whose name is set, as QFile::open does, but never waits: a pipe, a device or a
// socket in a file's place is no file, and is refused at once, as a file that cannot be opened
// is. Every program opens its files through this; the caller notes the failure as it notes any
// other of that file. The file is opened by its handle, so it no longer tells its name: the
// caller keeps the path for what it does by name.
Status openFile(QFile &file, QIODevice::OpenMode mode);

// The file's bytes, at most `limit` of them: a file longer than its format can use is read only
// as far as the format goes, so a stray huge file costs neither the memory nor the time. Nothing
// when the file is missing, no file (a folder, a pipe, a device) or cannot be read; all but a
// missing file are noted.
Result<QByteArray> readWholeFile(const QString &path, qint64 limit = kNoLimit);

// The file's bytes when it holds at most `limit` of them; nothing when it is longer, as when it
// cannot be read. For a file that is read to be written back whole: what lies past the limit is
// neither read nor dropped by the rewrite.
Result<QByteArray> readWholeFileWithin(const QString &path, qint64 limit);

} // namespace shared
