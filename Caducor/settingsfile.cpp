#include "Caducor/settingsfile.h"

#include "Caducor/identity.h"
#include "shared/ansitext.h"
#include "shared/exchange.h"
#include "shared/firstfield.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace caducor {

QByteArray settingsFileBytes(const QString &path)
{
    const bool quoted = path.contains(u',') || path.startsWith(u' ');
    return shared::ansi::encodeLines({ quoted ? u'"' + path + u'"' : path });
}

QString settingsEditor(const QString &clientFolder)
{
    const QString name = QStringLiteral("Notepad");
    const QFileInfo editor(QDir(clientFolder).absoluteFilePath(QStringLiteral("../../") + name));
    if (editor.isFile() && editor.isExecutable())
        return QDir::cleanPath(editor.absoluteFilePath());
    return QStandardPaths::findExecutable(name);
}

SettingsResult CargarServidor(const QString &label,
                              const QString &rutaSistema,
                              const QString &currentFolder,
                              QString &RutaServidor)
{
    const QString settings
        = shared::nativePath(joinPath(rutaSistema, label + QStringLiteral(".INI")));

    // Inside the console's tree the path follows the folder the client was started from.
    const qsizetype multimedia = currentFolder.lastIndexOf(u'/' + shared::kMultimediaFolder);
    const QString treeRoot
        = multimedia < 0 ? currentFolder + u'/' : currentFolder.left(multimedia + 1);
    if (shared::Existe(treeRoot + QStringLiteral("Kronel")))
        QFile::remove(settings);

    // A folder in the file's place is a settings file that cannot be read, not a settings
    // folder that cannot be written: the connection test fails and is tried again.
    if (QFileInfo(settings).isDir())
        return SettingsResult::Done;
    if (shared::Existe(settings)) {
        const std::optional<QByteArray> bytes
            = shared::readWholeFile(settings, shared::kOneLineLimit);
        // A first line that runs on past the limit holds no path: it reads as a file that cannot
        // be read.
        const bool lineEnds = bytes
            && (bytes->size() < shared::kOneLineLimit || bytes->contains('\r')
                || bytes->contains('\n'));
        if (lineEnds) {
            if (const std::optional<QString> field = shared::firstFieldQuotedWhole(*bytes))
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
    // Every account of the PC reads this one file, whatever the umask of the one that wrote it.
    QFile::setPermissions(
        settings, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    RutaServidor = parent;
    return SettingsResult::Done;
}

} // namespace caducor
