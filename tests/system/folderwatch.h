#pragma once

// The files of one folder that programs opened, as the kernel reports them (inotify). A program
// running offscreen shows little else: that it read a file, or played a sound from one.
// Only opens through this folder count; a hard link to the same file elsewhere is not seen.

#include <QFile>
#include <QHash>
#include <QString>

#include <array>
#include <sys/inotify.h>
#include <unistd.h>

class FolderWatch
{
public:
    explicit FolderWatch(const QString &folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = ::inotify_add_watch(
                m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE_NOWRITE);
    }

    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }

    // How often `name` was opened since the watch began.
    int opened(const QString &name)
    {
        collect();
        return m_opened.value(name);
    }

    // How often `name` was closed without having been written: once per read, the test's own
    // reads included.
    int closedUnwritten(const QString &name)
    {
        collect();
        return m_closedUnwritten.value(name);
    }

private:
    void collect()
    {
        alignas(inotify_event) std::array<char, 8192> buffer {};
        for (;;) {
            const ssize_t size = ::read(m_fd, buffer.data(), buffer.size());
            if (size <= 0)
                return;
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer.data() + at);
                if (event->len > 0) {
                    const QString name = QFile::decodeName(event->name);
                    if ((event->mask & IN_OPEN) != 0)
                        ++m_opened[name];
                    if ((event->mask & IN_CLOSE_NOWRITE) != 0)
                        ++m_closedUnwritten[name];
                }
                at += ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
            }
        }
    }

    int m_fd = -1;
    int m_watch = -1;
    QHash<QString, int> m_opened;
    QHash<QString, int> m_closedUnwritten;
};
