#include "platform/linux/procprocesslist.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <climits>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

bool isProcessId(const QString &name)
{
    return !name.isEmpty()
        && std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString baseName(const QByteArray &path)
{
    return QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
}

// The program file behind the process; unreadable for other users' processes and for kernel
// threads.
QString nameFromExe(const QString &processFolder)
{
    const QByteArray link = QFile::encodeName(processFolder + QStringLiteral("/exe"));
    std::array<char, PATH_MAX> target {};
    const ssize_t length = ::readlink(link.constData(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size())
        return {};
    QByteArray path(target.data(), length);
    // A program file replaced while it runs still names the process.
    static constexpr QByteArrayView deleted(" (deleted)");
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return baseName(path);
}

// The kernel's copy of the name, cut to 15 characters.
QString nameFromComm(const QString &processFolder)
{
    QFile comm(processFolder + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    QByteArray name = comm.readAll();
    while (name.endsWith('\n'))
        name.chop(1);
    return QFile::decodeName(name);
}

} // namespace

ProcProcessList::ProcProcessList(QString procRoot)
    : m_procRoot(std::move(procRoot))
{
}

QStringList ProcProcessList::executableNames() const
{
    QStringList names;
    const QStringList entries = QDir(m_procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!isProcessId(entry))
            continue;
        const QString folder = m_procRoot + u'/' + entry;
        QString name = nameFromExe(folder);
        if (name.isEmpty())
            name = nameFromComm(folder);
        // A process that ended while the list was read has neither.
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace platform
