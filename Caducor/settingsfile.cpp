#include "Caducor/settingsfile.h"

#include "Caducor/identity.h"
#include "shared/ansitext.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/wholefile.h"

#include <QFile>

namespace caducor {

std::optional<QString> readSettingsField(QByteArrayView bytes)
{
    const QStringList lines = shared::ansi::decodeLines(bytes);
    if (lines.isEmpty())
        return std::nullopt;
    const QString &line = lines.first();
    qsizetype start = 0;
    while (start < line.size() && line.at(start) == u' ')
        ++start;
    if (start < line.size() && line.at(start) == u'"') {
        const qsizetype close = line.indexOf(u'"', start + 1);
        return close < 0 ? line.mid(start + 1) : line.mid(start + 1, close - start - 1);
    }
    const qsizetype comma = line.indexOf(u',', start);
    return comma < 0 ? line.mid(start) : line.mid(start, comma - start);
}

QByteArray settingsFileBytes(const QString &path)
{
    const bool quoted = path.contains(u',') || path.startsWith(u' ');
    return shared::ansi::encodeLines({ quoted ? u'"' + path + u'"' : path });
}

SettingsResult CargarServidor(const QString &label,
                              const QString &rutaSistema,
                              const QString &currentFolder,
                              QString &RutaServidor)
{
    const QString settings
        = shared::nativePath(joinPath(rutaSistema, label + QStringLiteral(".INI")));

    // Inside the console's tree the path follows the folder the client was started from.
    const qsizetype multimedia = currentFolder.lastIndexOf(QStringLiteral("/Multimedia"));
    const QString treeRoot
        = multimedia < 0 ? currentFolder + u'/' : currentFolder.left(multimedia + 1);
    if (shared::Existe(treeRoot + QStringLiteral("Kronel")))
        QFile::remove(settings);

    if (shared::Existe(settings)) {
        if (const std::optional<QByteArray> bytes = shared::readWholeFile(settings)) {
            if (const std::optional<QString> field = readSettingsField(*bytes))
                RutaServidor = *field;
        }
        return SettingsResult::Done;
    }

    const qsizetype lastSeparator = currentFolder.lastIndexOf(u'/');
    const QString parent = lastSeparator < 0 ? QString() : currentFolder.left(lastSeparator);
    // Stored with a "?" in place of a character, the path would lead nowhere at every later run.
    if (!shared::ansi::canEncode(parent))
        return SettingsResult::PathNotStorable;
    if (!shared::saveWholeFile(settings, settingsFileBytes(parent)))
        return SettingsResult::FolderNotWritable;
    RutaServidor = parent;
    return SettingsResult::Done;
}

} // namespace caducor
