#pragma once

#include "platform/launcher.h"
#include "platform/messageboxes.h"
#include "shared/paths.h"

#include <QString>

namespace timekeeping {

// The folders and files the console makes when they are missing: on the very first run in a
// program folder this is the first-run setup. Nothing here overwrites a file.
class FirstRun
{
public:
    FirstRun(QString programFolder,
             QString desktopFolder,
             platform::MessageBoxes &messageBoxes,
             platform::Launcher &launcher);

    // The nine program folders, parents first, relative to the program folder.
    static const QStringList &folders();

    // Writes the read-me when it is missing. False when it cannot be written: the console cannot
    // go on (the message has been shown).
    bool CrearLeame();
    // Makes the last folder of `path` when it is missing; its parent must exist.
    bool CrearCarpeta(const QString &path);
    // The desktop launcher and, when it was written, the welcome message; nothing on a PC
    // whose desktop folder does not exist.
    void CrearAccesoDirecto();
    // The empty notes file, and the read-me in Notepad: its absence marks a first run.
    void CrearNotas();
    void CrearHistorialFacturas();

    QString readmePath() const;
    QString shortcutPath() const;
    // The launcher's text: the console in the program folder, started there, with its icon.
    static QByteArray shortcutText(const QString &programFolder);

private:
    shared::ProgramFolder m_programFolder;
    QString m_desktopFolder;
    platform::MessageBoxes &m_messageBoxes;
    platform::Launcher &m_launcher;
};

} // namespace timekeeping
