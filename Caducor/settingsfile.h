#pragma once

#include <QByteArray>
#include <QString>

namespace caducor {

// The settings file's bytes for path: one line, the path of the console's shared "Multimedia"
// folder as this PC reaches it, quoted when it holds a comma or begins with a blank, so that
// shared::firstFieldQuotedWhole reads it back whole.
QByteArray settingsFileBytes(const QString &path);

// The editor that opens the settings file, by its absolute path: the console's plain-text editor
// in the program folder, two levels above the client's own "Multimedia/Equipos", else one of that
// name found in the search path now, once; empty when there is none.
QString settingsEditor(const QString &clientFolder);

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
