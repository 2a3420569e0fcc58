/*
 * Creates the program's first-run files and its desktop launcher, each only when it is missing,
 * inside the program folder and desktop folder given at construction. Every Crear method checks
 * for the target before it writes, so calling one again after it has succeeded changes nothing.
 * Failures are reported in different ways: the read-me shows a critical message box and returns
 * false, the desktop launcher gives up silently, and empty files only log the failure.
 * shortcutText builds the launcher as a desktop entry, with each Exec argument quoted before the
 * whole value is escaped.
 */
#include "timekeeping/firstrun.h"

#include "timekeeping/leame.h"
#include "timekeeping/logging.h"

#include "shared/ansitext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/logging.h"
#include "shared/paths.h"
#include "shared/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace timekeeping {

namespace {

const QString kLeame = QStringLiteral("Kronel Léame.txt");

// A value of a desktop entry: the escapes every string value takes.
QString escapedValue(const QString &value)
{
    // Each backslash, newline, tab and carriage return becomes a two-character escape, and every
    // other character is copied; for example, a value holding a backslash followed by "b" comes
    // out with a doubled backslash before "b".
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    // A leading blank would be taken for the space around "=".
    if (out.startsWith(u' '))
        out.replace(0, 1, QStringLiteral("\\s"));
    return out;
}

// One argument of an Exec line: between double quotes, with the characters that stay special
// there escaped, and "%" doubled so that it is not a field code.
QString quotedArgument(const QString &argument)
{
    // Example: the argument /opt/50% off/$x becomes "/opt/50%% off/\$x", with the quotes included.
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        if (c == u'%')
            out += u'%';
        out += c;
    }
    out += u'"';
    return out;
}

// NewOnly makes the open fail when the file already exists, so an existing file is never
// truncated; a failure is only logged, with no message box, and the caller decides whether to go
// on.
bool createEmpty(const QString &path)
{
    QFile file(path);
    const shared::Status made = shared::openFile(file, QIODevice::WriteOnly | QIODevice::NewOnly);
    if (made)
        return true;
    shared::noteFileFailure("create", path, made.reason(), lcTimekeeping);
    return false;
}

} // namespace

// The message boxes and launcher are held by reference and not owned, so they must outlive this
// object.
FirstRun::FirstRun(QString programFolder,
                   QString desktopFolder,
                   platform::MessageBoxes &messageBoxes,
                   platform::Launcher &launcher)
    : m_programFolder(std::move(programFolder))
    , m_desktopFolder(std::move(desktopFolder))
    , m_messageBoxes(messageBoxes)
    , m_launcher(launcher)
{
}

const QStringList &FirstRun::folders()
{
    // A function-local static, built once on the first call. Each subfolder comes after its
    // parent, so creating the folders in list order never meets a missing parent.
    static const QStringList list = {
        QStringLiteral("Iconos"),
        QStringLiteral("Multimedia"),
        QStringLiteral("Multimedia\\Equipos"),
        QStringLiteral("Multimedia\\Fondos"),
        QStringLiteral("Multimedia\\Sonidos"),
        QStringLiteral("Objetos"),
        QStringLiteral("Recursos"),
        QStringLiteral("Recursos\\Historial"),
        QStringLiteral("Recursos\\Prepago"),
    };
    return list;
}

QString FirstRun::readmePath() const
{
    return m_programFolder.filePath(kLeame);
}

QString FirstRun::shortcutPath() const
{
    return QDir(m_desktopFolder).filePath(QStringLiteral("Kronel.desktop"));
}

bool FirstRun::CrearLeame()
{
    // An existing read-me counts as success and is left untouched.
    const QString path = readmePath();
    if (shared::Existe(path))
        return true;
    // The text is encoded line by line with the shared ANSI encoder before the whole file is
    // written in one call.
    if (shared::saveWholeFile(path, shared::ansi::encodeLines(readmeText())))
        return true;
    // The folder is named with native separators, because the program folder is the place that
    // refused the write.
    m_messageBoxes.show(QStringLiteral("La carpeta '")
                            + QDir::toNativeSeparators(m_programFolder.path())
                            + QStringLiteral("' está protegida contra escritura."),
                        QStringLiteral("Kronel - Imposible Continuar"),
                        platform::MessageBoxes::Icon::Critical);
    return false;
}

bool FirstRun::CrearCarpeta(const QString &path)
{
    return shared::makeFolder(path);
}

QByteArray FirstRun::shortcutText(const QString &programFolder)
{
    // Made absolute so that the launcher does not depend on the working directory; a relative
    // folder is resolved against the current directory.
    const QString folder = QDir(programFolder).absolutePath();
    const QString lines[] = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Kronel"),
        QStringLiteral("Exec=") + escapedValue(quotedArgument(folder + QStringLiteral("/Kronel"))),
        QStringLiteral("Path=") + escapedValue(folder),
        QStringLiteral("Icon=") + escapedValue(folder + QStringLiteral("/Recursos/Kronel.ico")),
        QStringLiteral("Terminal=false"),
    };
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + '\n';
    return text;
}

void FirstRun::CrearAccesoDirecto()
{
    // A PC without a desktop (a bare window manager, a fresh account) has no place for a
    // launcher: there is nothing to make, and nothing has failed.
    if (m_desktopFolder.isEmpty() || !QFileInfo(m_desktopFolder).isDir())
        return;
    const QString path = shortcutPath();
    // An existing launcher is kept as it is, and the welcome message is not shown again.
    if (shared::Existe(path))
        return;
    // A failed write is silent, and no permission change or welcome message follows it.
    if (!shared::saveWholeFile(path, shortcutText(m_programFolder.path())))
        return;
    // Desktops start only launchers that are marked as programs.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    // The welcome message is reached only after a new launcher has been written.
    m_messageBoxes.show(QStringLiteral("Un acceso directo con el nombre \"Kronel\" ha sido creado "
                                       "en el escritorio."),
                        QStringLiteral("Kronel - BIENVENIDO"),
                        platform::MessageBoxes::Icon::Information);
}

void FirstRun::CrearNotas()
{
    // The notes file marks a first run: when it is missing it is created empty and the read-me is
    // opened through the launcher. Because createEmpty only logs a failure, the read-me is opened
    // even when the notes file could not be made.
    const QString notas = m_programFolder.filePath(QStringLiteral("Recursos\\Kronel.INI"));
    if (shared::Existe(notas))
        return;
    createEmpty(notas);
    m_launcher.start(QDir(m_programFolder.path()).filePath(QStringLiteral("Notepad")),
                     { m_programFolder.filePath(QStringLiteral("Kronel Léame.TXT")) });
}

void FirstRun::CrearHistorialFacturas()
{
    // The invoice-history file is created empty only when it is absent; nothing is opened or
    // shown.
    const QString historial = m_programFolder.filePath(shared::kInvoiceHistoryFile);
    if (!shared::Existe(historial))
        createEmpty(historial);
}

} // namespace timekeeping
