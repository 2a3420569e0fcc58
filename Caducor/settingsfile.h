#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace caducor {

// The settings file: one line holding the path of the console's shared "Multimedia" folder as
// this PC reaches it. The first field of the first line counts: leading blanks skipped, then a
// text in double quotes without them, or else the text up to the first comma or the line's end.
// Nothing when the file holds no line at all.
std::optional<QString> readSettingsField(QByteArrayView bytes);

// The file's bytes for path: quoted when it holds a comma or begins with a blank, so that it
// reads back whole.
QByteArray settingsFileBytes(const QString &path);

enum class SettingsResult {
    Done,
    FolderNotWritable, // the settings file had to be written and could not be
    PathNotStorable, // the path to store holds a character the file's code page lacks
};

// Finds RutaServidor from the settings file label + ".INI" in rutaSistema, or from the folder the
// client was started from (currentFolder, this machine's form) when the file is missing or the
// client runs inside the console's own folder tree. RutaServidor keeps its value when the file
// cannot be read, and when the file could not be written.
SettingsResult CargarServidor(const QString &label,
                              const QString &rutaSistema,
                              const QString &currentFolder,
                              QString &RutaServidor);

} // namespace caducor
