#pragma once

// The opens of the files in some folders, in the order the kernel saw them, each with the process
// that opened the file and, for the files asked for, the bytes that process found there
// (fanotify, which takes root, as CI runs). A program's steps then show in the order it took
// them, and what it acted on, however late the machine lets the test look.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <array>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

class OpenWatch
{
public:
    struct Open
    {
        qint64 pid = 0;
        QString name; // the file's name in its folder
        QByteArray bytes; // what the file held, for the names the watch keeps
    };

    struct Watched
    {
        QStringList folders; // the files in these folders, not in their subfolders
        QStringList kept; // the names of the files whose bytes are kept
    };

    explicit OpenWatch(Watched watched)
        : m_fd(::fanotify_init(FAN_CLASS_NOTIF | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE | O_CLOEXEC))
        , m_stop(::eventfd(0, EFD_CLOEXEC))
        , m_kept(std::move(watched.kept))
    {
        bool marked = m_fd >= 0 && m_stop >= 0;
        for (const QString &folder : std::as_const(watched.folders)) {
            marked = marked
                && ::fanotify_mark(m_fd,
                                   FAN_MARK_ADD,
                                   FAN_OPEN | FAN_EVENT_ON_CHILD,
                                   AT_FDCWD,
                                   QFile::encodeName(folder).constData())
                    == 0;
        }
        // The kernel merges a process's opens of one file that wait unread: a reader of its own
        // takes each at once.
        if (marked)
            m_reader = std::thread([this] { read(); });
    }

    ~OpenWatch()
    {
        if (m_reader.joinable()) {
            // An eventfd takes a count this small at once.
            const quint64 one = 1;
            [[maybe_unused]] const ssize_t written = ::write(m_stop, &one, sizeof one);
            m_reader.join();
        }
        for (int fd : { m_fd, m_stop }) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool isValid() const { return m_reader.joinable(); }

    // Every open so far, the oldest first.
    QList<Open> opens() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_opens;
    }

private:
    void read()
    {
        alignas(fanotify_event_metadata) std::array<char, 8192> buffer {};
        std::array<pollfd, 2> waits { pollfd { m_fd, POLLIN, 0 }, pollfd { m_stop, POLLIN, 0 } };
        while (::poll(waits.data(), waits.size(), -1) >= 0 && waits[1].revents == 0) {
            const ssize_t size = ::read(m_fd, buffer.data(), buffer.size());
            for (ssize_t at = 0; at + ssize_t(sizeof(fanotify_event_metadata)) <= size;) {
                fanotify_event_metadata event {};
                std::memcpy(&event, buffer.data() + at, sizeof event);
                if (event.event_len < sizeof event)
                    break;
                if (event.fd >= 0) {
                    note(event);
                    ::close(event.fd);
                }
                at += ssize_t(event.event_len);
            }
        }
    }

    void note(const fanotify_event_metadata &event)
    {
        const int fd = event.fd;
        // The file's name when it was opened; one replaced since reads "<name> (deleted)".
        std::array<char, 4096> target {};
        const ssize_t length
            = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(),
                         target.data(),
                         target.size() - 1);
        if (length <= 0)
            return;
        QString name = QFile::decodeName(QByteArray(target.data(), length));
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        name.remove(QStringLiteral(" (deleted)"));

        Open open { event.pid, name, {} };
        struct stat status
        {
        };
        if (m_kept.contains(name) && ::fstat(fd, &status) == 0 && status.st_size < (1 << 20)) {
            open.bytes.resize(qsizetype(status.st_size));
            const ssize_t got = ::pread(fd, open.bytes.data(), size_t(open.bytes.size()), 0);
            open.bytes.resize(qMax<qsizetype>(0, got));
        }
        const QMutexLocker lock(&m_mutex);
        m_opens.append(open);
    }

    int m_fd = -1;
    int m_stop = -1;
    QStringList m_kept;
    mutable QMutex m_mutex;
    QList<Open> m_opens;
    std::thread m_reader;
};
