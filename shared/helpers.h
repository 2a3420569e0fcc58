#pragma once

#include "platform/pendingevents.h"
#include "platform/processlist.h"
#include "platform/sound.h"
#include "shared/logging.h"

#include <QString>

namespace shared {

// True when NombreArchivo names a regular file that is not hidden (a folder, a name starting with
// "." or anything that goes wrong is false). The name is read as nativePath() reads it.
bool Existe(const QString &NombreArchivo);

// Existe, for a program whose maintainer must learn why its file is not found when something
// other than a file (a folder, a pipe, a socket, a device) lies in its place: that is noted as a
// failed `step` of the file, once until the step is done on it again, as a read that refuses such
// a file notes it. `category` as noteFileFailure() takes it.
bool existsNotingWhatIsThere(const QString &NombreArchivo,
                             const char *step,
                             LogCategory category = nullptr);

// Plays the sound file A without waiting: a name containing ".wav" as a wave cue, else one
// containing ".mid" as music; a missing file or any other kind of file plays nothing.
void MidiWav(const QString &A, platform::Sound &sound);
// Plays the console's sound cue k from the shared folder under its program folder.
void playConsoleCue(int k, const QString &programFolder, platform::Sound &sound);

// Makes the file writable again, as resetting its attributes to normal does where a read-only
// file would refuse a rewrite. False when there is no such file or its mode cannot be changed.
bool setNormalAttributes(const QString &path);
// Resets the file's attributes and deletes it, reaching it through no link below the program
// folder: a linked folder on the way would otherwise lead the delete to a file elsewhere.
void deleteFile(const QString &path);

// The message for a program folder whose files cannot be written: "La carpeta '" + the folder in
// the platform's notation + "' está protegida contra escritura.".
QString writeProtectedText(const QString &folder);

// The number of running processes whose executable name begins with name, case aside, the
// caller's own process included. A trailing ".exe" is dropped: program files here have none.
// Hands control to pending events once per process.
int ContarProcesos(const QString &name,
                   const platform::ProcessList &processes,
                   platform::PendingEvents &pendingEvents);

} // namespace shared
