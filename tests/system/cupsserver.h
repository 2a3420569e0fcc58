#pragma once

// A print system of a test's own: Debian's CUPS scheduler with its settings, spool, state, logs
// and sockets in the test's folder, listening on the loopback only, and queues whose device is a
// file there. Programs reach it through CUPS_SERVER. Tests start with REQUIRE_PROGRAM("cupsd")
// (tests/realpart.h).

#include "tests/system/readyprogram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cupsserver {

// The scheduler answers within a second on an idle machine; a job is a file copied once.
inline constexpr int startMs = 30000;
inline constexpr int jobMs = 60000;
inline constexpr int clientMs = 30000;
// What a failure report shows of the scheduler's log: its last lines.
inline constexpr int kLogTail = 700;

class CupsServer
{
public:
    // `folder` is made and holds everything the scheduler reads and writes.
    explicit CupsServer(QString folder)
        : m_folder(std::move(folder))
    {
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    }

    ~CupsServer()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(readyprogram::endMs)) {
            m_daemon.kill();
            m_daemon.waitForFinished(readyprogram::endMs);
        }
    }

    CupsServer(const CupsServer &) = delete;
    CupsServer &operator=(const CupsServer &) = delete;

    // Empty when the scheduler runs and answers; otherwise what went wrong, with its log.
    QString start()
    {
        for (const char *sub : { "conf", "spool/tmp", "cache", "state", "log", "filter" }) {
            if (!QDir().mkpath(path(QLatin1String(sub))))
                return QStringLiteral("cannot make ") + path(QLatin1String(sub));
        }
        // The scheduler runs filters as its own unprivileged user, which must reach them.
        const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
            | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(m_folder, open);
        QFile::setPermissions(QFileInfo(m_folder).path(), open);

        const int port = freeLoopbackPort();
        if (port == 0)
            return QStringLiteral("no free loopback port");
        // The loopback and our own socket only; nothing announced on the network.
        const QByteArrayList cupsd = {
            "Listen 127.0.0.1:" + QByteArray::number(port),
            "Listen " + QFile::encodeName(socket()),
            "LogLevel info",
            "Browsing Off",
            "BrowseLocalProtocols none",
            "DefaultAuthType None",
            "WebInterface No",
            "<Location />",
            "  Order allow,deny",
            "  Allow localhost",
            "</Location>",
            "<Policy default>",
            "  <Limit All>",
            "    Order deny,allow",
            "  </Limit>",
            "</Policy>",
        };
        // Every file the scheduler keeps lies in the folder.
        const QByteArrayList files = {
            "ServerRoot " + encoded("conf"),
            "RequestRoot " + encoded("spool"),
            "TempDir " + encoded("spool/tmp"),
            "CacheDir " + encoded("cache"),
            "StateDir " + encoded("state"),
            "ErrorLog " + encoded("log/error_log"),
            "AccessLog " + encoded("log/access_log"),
            "PageLog " + encoded("log/page_log"),
            "Printcap " + encoded("state/printcap"),
            "FileDevice Yes",
            "SystemGroup root",
            "LogFileGroup root",
        };
        // Passes the PDF on unchanged, so that its fonts and text stay as the program wrote them.
        const QByteArray filter = "#!/bin/sh\nexec cat ${6:+\"$6\"}\n";
        if (!write(path(QStringLiteral("cupsd.conf")), cupsd.join('\n') + '\n')
            || !write(path(QStringLiteral("cups-files.conf")), files.join('\n') + '\n')
            || !write(filterPath(), filter) || !QFile::setPermissions(filterPath(), open))
            return QStringLiteral("cannot write the scheduler's settings");

        m_daemon.start(QStringLiteral("cupsd"),
                       { QStringLiteral("-f"),
                         QStringLiteral("-c"),
                         path(QStringLiteral("cupsd.conf")),
                         QStringLiteral("-s"),
                         path(QStringLiteral("cups-files.conf")) });
        if (!m_daemon.waitForStarted(startMs))
            return QStringLiteral("cupsd did not start: ") + m_daemon.errorString();
        const bool answers = readyprogram::waitUntil(
            [&] {
                return m_daemon.state() == QProcess::NotRunning
                    || client(QStringLiteral("lpstat"), { QStringLiteral("-r") })
                           .contains("scheduler is running");
            },
            startMs);
        if (!answers || m_daemon.state() != QProcess::Running)
            return QStringLiteral("the scheduler did not start: ")
                + QString::fromLocal8Bit(m_daemon.readAll() + errorLog().right(kLogTail));
        return {};
    }

    // Where a program finds the scheduler.
    QString socket() const { return path(QStringLiteral("cups.sock")); }
    void addTo(QProcessEnvironment &environment) const
    {
        environment.insert(QStringLiteral("CUPS_SERVER"), socket());
    }

    // A queue that takes PDF, as Qt prints, and writes each job whole to `output`. Empty when
    // added; otherwise what went wrong.
    QString addPdfPrinter(const QString &name, const QString &output)
    {
        const QString ppd = path(name + QStringLiteral(".ppd"));
        const QByteArray description
            = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
              "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
              "*PCFileName: \"RECEIPT.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Receipt)\"\n"
              "*ModelName: \"Receipt PDF file\"\n*ShortNickName: \"Receipt PDF file\"\n"
              "*NickName: \"Receipt PDF file\"\n*PSVersion: \"(3010.000) 0\"\n"
              "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
              "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n"
              "*TTRasterizer: Type42\n"
              "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 "
            + QFile::encodeName(filterPath())
            + "\"\n"
              "*OpenUI *PageSize/Page Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
              "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
              "*CloseUI: *PageSize\n"
              "*OpenUI *PageRegion/Page Region: PickOne\n"
              "*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: A4\n"
              "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
              "*CloseUI: *PageRegion\n"
              "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 18 577 824\"\n"
              "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n";
        if (!write(ppd, description))
            return QStringLiteral("cannot write ") + ppd;
        return lpadmin({ QStringLiteral("-p"),
                         name,
                         QStringLiteral("-v"),
                         QStringLiteral("file://") + output,
                         QStringLiteral("-P"),
                         ppd,
                         QStringLiteral("-E") });
    }

    // The printer that programs take when they name none. Empty when set, as addPdfPrinter.
    QString setDefaultPrinter(const QString &name)
    {
        return lpadmin({ QStringLiteral("-d"), name });
    }

    // The jobs of `printer` in `which` state ("completed", "not-completed"), one line each.
    QStringList jobs(const QString &printer, const QString &which) const
    {
        const QByteArray listed
            = client(QStringLiteral("lpstat"),
                     { QStringLiteral("-W"), which, QStringLiteral("-o"), printer });
        return QString::fromLocal8Bit(listed).split(u'\n', Qt::SkipEmptyParts);
    }

    QByteArray errorLog() const
    {
        QFile log(path(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

private:
    QString path(const QString &relative) const { return m_folder + u'/' + relative; }
    QByteArray encoded(const char *relative) const
    {
        return QFile::encodeName(path(QLatin1String(relative)));
    }
    QString filterPath() const { return path(QStringLiteral("filter/pdfcopy")); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        addTo(environment);
        return environment;
    }

    QString lpadmin(const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("lpadmin"), arguments);
        if (process.waitForFinished(clientMs) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0)
            return {};
        return QStringLiteral("lpadmin ") + arguments.join(u' ') + QStringLiteral(": ")
            + QString::fromLocal8Bit(process.readAll() + errorLog().right(kLogTail));
    }

    // A client's standard output; empty when it failed.
    QByteArray client(const QString &program, const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        if (!process.waitForFinished(clientMs) || process.exitCode() != 0)
            return {};
        return process.readAllStandardOutput();
    }

    static bool write(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }

    // A port that the system just gave out and took back; nobody else asks for one here.
    static int freeLoopbackPort()
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        if (probe < 0)
            return 0;
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(probe);
        return port;
    }

    QString m_folder;
    QProcess m_daemon;
};

} // namespace cupsserver
