#pragma once

#include "platform/trustedfiles.h"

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

// The folders where the settings file label + ".INI" may lie.
struct SettingsFolders
{
    QString own; // RutaSistema: this account's own folder, where the client stores the file
    // The folder that every account of the PC shares, where an administrator may keep the file
    // for every account; empty, or the same as `own`, when there is none.
    QString shared;
};

// Finds RutaServidor from the settings file in this account's own folder, else from the one in
// the shared folder, else from the folder the client was started from (currentFolder, this
// machine's form), which is then stored in its own folder; inside the console's own folder tree
// always from the folder it was started from. Only a file that this account or the administrator
// owns counts, and a link is never followed (`files`). RutaServidor keeps its value when its own
// file cannot be read or trusted, and when the file could not be written.
SettingsResult CargarServidor(const QString &label,
                              const SettingsFolders &folders,
                              const QString &currentFolder,
                              const platform::TrustedFiles &files,
                              QString &RutaServidor);

} // namespace caducor
