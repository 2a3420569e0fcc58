#include "shared/helpers.h"

#include "shared/exchange.h"
#include "shared/paths.h"

#include "platform/plainfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace shared {

namespace {

// What lies behind name, as nativePath() finds it; nothing when name can name no file.
std::optional<QFileInfo> entryOf(const QString &name)
{
    // A name ending in a separator names a folder, even when a file of that name exists; no
    // file's name holds a NUL.
    if (name.isEmpty() || name.contains(QChar(0)) || name.endsWith(u'\\') || name.endsWith(u'/'))
        return std::nullopt;
    return QFileInfo(nativePath(name));
}

bool isVisibleFile(const QFileInfo &file)
{
    return file.isFile() && !file.fileName().startsWith(u'.');
}

// The file behind name, when it is a regular file that is not hidden.
std::optional<QString> visibleFile(const QString &name)
{
    const std::optional<QFileInfo> file = entryOf(name);
    if (!file || !isVisibleFile(*file))
        return std::nullopt;
    return file->filePath();
}

} // namespace

bool Existe(const QString &NombreArchivo)
{
    return visibleFile(NombreArchivo).has_value();
}

bool existsNotingWhatIsThere(const QString &NombreArchivo, const char *step, LogCategory category)
{
    const std::optional<QFileInfo> file = entryOf(NombreArchivo);
    if (!file)
        return false;
    if (isVisibleFile(*file))
        return true;
    // Asked again only where something lies: a missing file, on a share that no longer answers
    // too, costs no more than Existe.
    if (file->exists()) {
        if (const QString what = platform::notPlainFile(file->filePath()); !what.isEmpty())
            noteFileFailure(step, file->filePath(), what, category);
    }
    return false;
}

void MidiWav(const QString &A, platform::Sound &sound)
{
    const QString name = A.toLower();
    const std::optional<QString> file = visibleFile(name);
    if (!file)
        return;
    if (name.contains(QLatin1String(".wav")))
        sound.playWave(*file);
    else if (name.contains(QLatin1String(".mid")))
        sound.playMidi(*file);
}

void playConsoleCue(int k, const QString &programFolder, platform::Sound &sound)
{
    MidiWav(nativePath(underMultimedia(soundCue(k)), programFolder), sound);
}

bool setNormalAttributes(const QString &path)
{
    return platform::changePermissions(
               path,
               [](QFile::Permissions now) { return now | QFile::ReadOwner | QFile::WriteOwner; })
        .isEmpty();
}

void deleteFile(const QString &path)
{
    setNormalAttributes(path);
    platform::removeFile(path);
}

QString writeProtectedText(const QString &folder)
{
    return QStringLiteral("La carpeta '") + QDir::toNativeSeparators(folder)
        + QStringLiteral("' está protegida contra escritura.");
}

int ContarProcesos(const QString &name,
                   const platform::ProcessList &processes,
                   platform::PendingEvents &pendingEvents)
{
    QString searched = name;
    if (searched.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        searched.chop(4);
    if (searched.isEmpty())
        return 0;

    int count = 0;
    const QStringList names = processes.executableNames();
    for (const QString &executable : names) {
        pendingEvents.process();
        if (executable.startsWith(searched, Qt::CaseInsensitive))
            ++count;
    }
    return count;
}

} // namespace shared
