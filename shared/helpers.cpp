#include "shared/helpers.h"

#include "shared/paths.h"

#include <QFileInfo>

namespace shared {

bool Existe(const QString &NombreArchivo)
{
    // A name ending in a separator names a folder, even when a file of that name exists.
    if (NombreArchivo.isEmpty() || NombreArchivo.endsWith(u'\\') || NombreArchivo.endsWith(u'/'))
        return false;
    const QFileInfo file(nativePath(NombreArchivo));
    return file.isFile() && !file.fileName().startsWith(u'.');
}

void MidiWav(const QString &A, platform::Sound &sound)
{
    const QString name = A.toLower();
    if (!Existe(name))
        return;
    if (name.contains(QLatin1String(".wav")))
        sound.playWave(nativePath(name));
    else if (name.contains(QLatin1String(".mid")))
        sound.playMidi(nativePath(name));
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
