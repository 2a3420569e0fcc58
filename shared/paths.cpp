#include "shared/paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace shared {

namespace {

// The entry of folder whose name equals part but for case; empty when there is none.
QString entryIgnoringCase(const QString &folder, const QString &part)
{
    QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    if (entries.contains(part))
        return part;
    std::sort(entries.begin(), entries.end());
    for (const QString &entry : std::as_const(entries)) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString nativePath(const QString &path, const QString &baseFolder)
{
    QString slashed = path;
    slashed.replace(u'\\', u'/');

    QString result;
    if (slashed.startsWith(u'/'))
        result = QStringLiteral("/");
    else
        result = baseFolder.isEmpty() ? QDir::currentPath() : QDir(baseFolder).absolutePath();

    // Once a part is missing nothing below it can exist, so the rest is kept as written.
    bool found = true;
    const QStringList parts = slashed.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (!result.endsWith(u'/'))
            result += u'/';
        // No file name holds a NUL (only a damaged text file yields one); the file system is not
        // asked about it.
        if (part.contains(QChar(0)))
            found = false;
        if (!found || part == u"." || part == u".." || QFileInfo::exists(result + part)) {
            result += part;
            continue;
        }
        const QString entry = entryIgnoringCase(result, part);
        found = !entry.isEmpty();
        result += found ? entry : part;
    }
    return QDir::cleanPath(result);
}

QString programFileName(const QString &path, const QString &programFolder)
{
    const QString relative = QDir(programFolder).relativeFilePath(path);
    if (relative == u".." || relative.startsWith(QLatin1String("../"))
        || QDir::isAbsolutePath(relative))
        return QDir::toNativeSeparators(path);
    return QString(relative).replace(u'/', u'\\');
}

} // namespace shared
