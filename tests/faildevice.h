#pragma once

#include <QIODevice>

#include <algorithm>

// A device in front of another that passes the first `limit` bytes on and then fails, as a disk
// that fills up part-way through a save does.
class FailDevice : public QIODevice
{
public:
    FailDevice(QIODevice &target, qint64 limit)
        : m_target(target)
        , m_limit(limit)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char * /*data*/, qint64 /*maxSize*/) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        const qint64 room = m_limit - m_written;
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 written = m_target.write(data, std::min(length, room));
        if (written > 0)
            m_written += written;
        return written;
    }

private:
    QIODevice &m_target;
    qint64 m_limit;
    qint64 m_written = 0;
};
