#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A Samba server of the test's own: smbd on the loopback address, with its configuration, state
// and logs in a temporary folder, sharing one folder read-only to guests. Nothing of it outlives
// the object.
class SambaServer
{
public:
    static QString program()
    {
        const QString found = QStandardPaths::findExecutable(QStringLiteral("smbd"));
        return !found.isEmpty() ? found
                                : QStandardPaths::findExecutable(QStringLiteral("smbd"),
                                                                 { QStringLiteral("/usr/sbin") });
    }

    SambaServer() = default;
    SambaServer(const SambaServer &) = delete;
    SambaServer &operator=(const SambaServer &) = delete;
    ~SambaServer() { stop(); }

    // The shared folder; it holds a folder "sub".
    QString shareFolder() const { return m_dir.filePath(QStringLiteral("share")); }

    // Shares shareFolder() as shareName; false when smbd does not listen within 5 s.
    bool start(const QString &shareName)
    {
        // Another server on the port would answer in place of this one.
        if (!m_dir.isValid() || listening())
            return false;
        // The guest account must reach the shared folder through its parents.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        const QDir dir(m_dir.path());
        for (const char *name :
             { "state", "lock", "pid", "cache", "private", "ncalrpc", "share/sub" })
            dir.mkpath(QString::fromLatin1(name));
        for (const QString &folder : { m_dir.path(), shareFolder(), shareFolder() + "/sub" })
            QFile::setPermissions(folder, open);

        const QString conf = m_dir.filePath(QStringLiteral("smb.conf"));
        QFile file(conf);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QString d = m_dir.path();
        file.write(QStringLiteral("[global]\n"
                                  "server role = standalone server\n"
                                  "interfaces = lo\n"
                                  "bind interfaces only = yes\n"
                                  "smb ports = 445\n"
                                  "map to guest = bad user\n"
                                  "load printers = no\n"
                                  "disable spoolss = yes\n"
                                  "printcap name = /dev/null\n"
                                  "state directory = %1/state\n"
                                  "lock directory = %1/lock\n"
                                  "pid directory = %1/pid\n"
                                  "cache directory = %1/cache\n"
                                  "private dir = %1/private\n"
                                  "ncalrpc dir = %1/ncalrpc\n"
                                  "log file = %1/log.%m\n"
                                  "[%2]\n"
                                  "path = %3\n"
                                  "guest ok = yes\n"
                                  "read only = yes\n")
                       .arg(d, shareName, shareFolder())
                       .toUtf8());
        file.close();

        // Never --no-process-group: smbd then ends its process group, the test's own, on SIGTERM.
        m_smbd.setProcessChannelMode(QProcess::MergedChannels);
        m_smbd.start(program(), { QStringLiteral("-F"), QStringLiteral("-s"), conf });
        if (!m_smbd.waitForStarted(5000))
            return false;
        QElapsedTimer waited;
        waited.start();
        // A loaded machine (a sanitizer build, every test at once) may take its time.
        while (m_smbd.state() == QProcess::Running && waited.elapsed() < 30000) {
            if (listening())
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    // Ends smbd, whatever it started below it, and the RPC server that it may have started on
    // its own (that one leaves its process group and names itself in the pid folder).
    void stop()
    {
        if (m_smbd.state() != QProcess::NotRunning) {
            const pid_t pid = pid_t(m_smbd.processId());
            const bool ownGroup = ::getpgid(pid) == pid && pid != ::getpgrp();
            m_smbd.terminate();
            if (!m_smbd.waitForFinished(5000)) {
                m_smbd.kill();
                m_smbd.waitForFinished(5000);
            }
            if (ownGroup)
                ::kill(-pid, SIGKILL);
        }
        const QByteArray pidText
            = readFile(m_dir.filePath(QStringLiteral("pid/samba-dcerpcd.pid"))).trimmed();
        const pid_t rpc = pid_t(pidText.toInt());
        if (rpc > 1
            && readFile(QStringLiteral("/proc/%1/comm").arg(rpc)).startsWith("samba-dcerpcd")) {
            ::kill(rpc, SIGTERM);
            QElapsedTimer waited;
            waited.start();
            while (alive(rpc) && waited.elapsed() < 5000)
                QTest::qWait(20);
            if (alive(rpc))
                ::kill(rpc, SIGKILL);
        }
    }

    QByteArray output() { return m_smbd.readAll(); }

    // What smbd wrote to its logs, one file after another: why it refused a client, or failed
    // to listen on one of its addresses.
    QByteArray logs() const
    {
        QByteArray text;
        const QDir dir(m_dir.path());
        for (const QString &name : dir.entryList({ QStringLiteral("log.*") }, QDir::Files))
            text += name.toUtf8() + ":\n" + readFile(dir.filePath(name));
        return text;
    }

private:
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A process that ended but was not yet reaped by its parent counts as gone.
    static bool alive(pid_t pid)
    {
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype close = stat.lastIndexOf(')');
        return close >= 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z';
    }

    static bool listening()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0)
            return false;
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(445);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected
            = ::connect(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::close(s);
        return connected;
    }

    QTemporaryDir m_dir;
    QProcess m_smbd;
};
