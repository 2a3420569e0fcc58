#include "Caducor/settingsfile.h"

#include "Caducor/identity.h"
#include "Caducor/logging.h"
#include "shared/ansitext.h"
#include "shared/exchange.h"
#include "shared/firstfield.h"
#include "shared/helpers.h"
#include "shared/logging.h"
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

namespace {

enum class Found { Read, Missing, Refused };

// Reads the first field of the settings file at path into RutaServidor, which keeps its value when
// the file holds no path. A file that this account may not trust is neither read nor written: it
// is noted, and the caller goes on as its place requires.
Found readSettings(const QString &path, const platform::TrustedFiles &files, QString &RutaServidor)
{
    const platform::TrustedFiles::Content content = files.read(path, shared::kOneLineLimit);
    if (content.outcome == platform::TrustedFiles::Outcome::Missing)
        return Found::Missing;
    if (content.outcome == platform::TrustedFiles::Outcome::Refused) {
        shared::noteFileFailure("read", path, content.reason, lcCaducor);
        return Found::Refused;
    }
    shared::noteFileStepDone("read", path);
    const QByteArray &bytes = content.bytes;
    // A first line that runs on past the limit holds no path: it reads as a file that cannot be
    // read.
    const bool lineEnds
        = bytes.size() < shared::kOneLineLimit || bytes.contains('\r') || bytes.contains('\n');
    if (lineEnds) {
        if (const std::optional<QString> field = shared::firstFieldQuotedWhole(bytes))
            RutaServidor = *field;
    }
    return Found::Read;
}

} // namespace

SettingsResult CargarServidor(const QString &label,
                              const SettingsFolders &folders,
                              const QString &currentFolder,
                              const platform::TrustedFiles &files,
                              QString &RutaServidor)
{
    const QString name = label + QStringLiteral(".INI");
    const QString settings = shared::nativePath(joinPath(folders.own, name));

    // Inside the console's tree the path follows the folder the client was started from.
    const qsizetype multimedia = currentFolder.lastIndexOf(u'/' + shared::kMultimediaFolder);
    const QString treeRoot
        = multimedia < 0 ? currentFolder + u'/' : currentFolder.left(multimedia + 1);
    const bool consoleTree = shared::Existe(treeRoot + QStringLiteral("Kronel"));
    if (consoleTree)
        QFile::remove(settings);

    // A file of its own that cannot be trusted is not written over either: whatever lies there
    // (a folder, a link) stays, and the connection test that follows fails and is tried again.
    if (readSettings(settings, files, RutaServidor) != Found::Missing)
        return SettingsResult::Done;
    // In the folder that every account shares, any account may leave a file or a link of this
    // name: one that the client may not trust is passed over, and the client stores its own.
    if (!consoleTree && !folders.shared.isEmpty() && folders.shared != folders.own
        && readSettings(shared::nativePath(joinPath(folders.shared, name)), files, RutaServidor)
            == Found::Read)
        return SettingsResult::Done;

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
