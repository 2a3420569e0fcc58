#include "platform/linux/smbfolderprobe.h"

#include "tests/realpart.h"
#include "tests/sentrel/sambaserver.h"
#include "tests/testfiles.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class TestSmbFolderProbe : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void localFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        testfiles::writeBytes(dir.filePath(QStringLiteral("file")), "x");

        platform::SmbFolderProbe probe;
        QVERIFY(probe.FolderExists(dir.path()));
        QVERIFY(!probe.FolderExists(dir.filePath(QStringLiteral("file"))));
        QVERIFY(!probe.FolderExists(dir.filePath(QStringLiteral("missing"))));
    }

    void networkFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("reachable");

        QTest::newRow("share") << QStringLiteral("\\\\127.0.0.1\\Documentos c") << true;
        QTest::newRow("trailing backslash")
            << QStringLiteral("\\\\127.0.0.1\\Documentos c\\") << true;
        QTest::newRow("share in another case")
            << QStringLiteral("\\\\127.0.0.1\\DOCUMENTOS C") << true;
        QTest::newRow("computer name") << QStringLiteral("\\\\localhost\\Documentos c") << true;
        QTest::newRow("folder in the share")
            << QStringLiteral("\\\\127.0.0.1\\Documentos c\\sub") << true;
        QTest::newRow("missing folder in the share")
            << QStringLiteral("\\\\127.0.0.1\\Documentos c\\nada") << false;
        QTest::newRow("missing share") << QStringLiteral("\\\\127.0.0.1\\nada") << false;
        QTest::newRow("no share") << QStringLiteral("\\\\127.0.0.1") << false;
        QTest::newRow("no computer") << QStringLiteral("\\\\") << false;
        // Text of the list is never read as parts of the URL: no user, no escapes.
        QTest::newRow("user in the name")
            << QStringLiteral("\\\\guest@127.0.0.1\\Documentos c") << false;
        QTest::newRow("escape in the name")
            << QStringLiteral("\\\\127.0.0.1\\Documentos%20c") << false;
    }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void networkFolder()
    {
        QFETCH(QString, path);
        QFETCH(bool, reachable);
        REQUIRE_REAL_PART(!SambaServer::program().isEmpty(), "smbd");
        SambaServer server;
        QVERIFY2(server.start(QStringLiteral("Documentos c")), server.output().constData());

        // The probe's own wait suits a shop's network; here a server on a machine busy with every
        // other test may take longer to answer, and what is tested is how the path is read, not
        // how long an answer takes. A name that cannot be resolved still fails at once.
        platform::SmbFolderProbe probe(60000);
        // A wrong answer tells whether a wait ran out, and what the server made of the client: a
        // failure that comes once in many runs leaves its cause behind.
        if (probe.FolderExists(path) != reachable)
            QFAIL(qPrintable(
                QStringLiteral("The probe answered %1 after a wait of %2 ms that ran out "
                               "(0: none); the server's logs:\n%3")
                    .arg(reachable ? QStringLiteral("no") : QStringLiteral("yes"),
                         QString::number(probe.lastTimeoutMs()),
                         QString::fromUtf8(server.logs()))));
        // The server's own answer, not a wait that ran out.
        QCOMPARE(probe.lastTimeoutMs(), 0);
        // No connection is kept: once the server is gone the share is gone.
        server.stop();
        QVERIFY(!probe.FolderExists(QStringLiteral("\\\\127.0.0.1\\Documentos c")));
    }

    // A PC that takes the connection and then says nothing must not hold the pass for long: the
    // probe gives up after its own wait, not the library's twenty seconds or the network's minutes.
    void silentComputerTimesOut()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(s >= 0);
        const auto closeSocket = qScopeGuard([s] { ::close(s); });
        const int on = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(445);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1); // 127.0.0.2
        const bool bound
            = ::bind(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        REQUIRE_REAL_PART(bound, "port 445 of 127.0.0.2");
        QVERIFY(::listen(s, 4) == 0); // connections wait in the queue, never answered

        platform::SmbFolderProbe probe(1000);
        QVERIFY(!probe.FolderExists(QStringLiteral("\\\\127.0.0.2\\Documentos c")));
        QCOMPARE(probe.lastTimeoutMs(), 1000);
        // The next probe does not carry the last one's wait.
        QVERIFY(!probe.FolderExists(QStringLiteral("\\\\127.0.0.2")));
        QCOMPARE(probe.lastTimeoutMs(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSmbFolderProbe)
#include "tst_smbfolderprobe.moc"
