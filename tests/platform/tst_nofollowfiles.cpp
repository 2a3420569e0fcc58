/*
 * Table-driven check of NoFollowFiles::read on whatever lies at the path. Each row builds its
 * entry in a fresh temporary folder next to an 8-byte file named own. An own plain file is read. A
 * missing path, or one below a plain file, is Missing. Links (even dangling ones), folders, fifos
 * and files of another account are Refused with a reason.
 */
#include "platform/linux/nofollowfiles.h"
#include "tests/realpart.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using platform::NoFollowFiles;
using Outcome = platform::TrustedFiles::Outcome;

class TestNoFollowFiles : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void onlyAPlainFileOfItsOwnIsRead_data()
    {
        QTest::addColumn<QString>("entry"); // what lies at the path
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("bytes");

        // Only 6 bytes are asked for, so "/srv/M\r\n" comes back as "/srv/M".
        QTest::newRow("own file") << "file" << int(Outcome::Read) << QByteArray("/srv/M");
        QTest::newRow("missing") << "" << int(Outcome::Missing) << QByteArray();
        // The path continues below the plain file own, so a folder on the way is not a folder.
        QTest::newRow("missing folder") << "in a file" << int(Outcome::Missing) << QByteArray();
        QTest::newRow("link to an own file") << "link" << int(Outcome::Refused) << QByteArray();
        QTest::newRow("link to nothing") << "dangling" << int(Outcome::Refused) << QByteArray();
        QTest::newRow("folder") << "folder" << int(Outcome::Refused) << QByteArray();
        // Opened without waiting for a writer that never comes.
        QTest::newRow("pipe") << "pipe" << int(Outcome::Refused) << QByteArray();
        // This row needs root to change the owner.
        QTest::newRow("another account's") << "other" << int(Outcome::Refused) << QByteArray();
    }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void onlyAPlainFileOfItsOwnIsRead()
    {
        QFETCH(QString, entry);
        QFETCH(int, outcome);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString own = dir.filePath(QStringLiteral("own"));
        QFile ownFile(own);
        QVERIFY(ownFile.open(QIODevice::WriteOnly));
        QCOMPARE(ownFile.write("/srv/M\r\n"), 8);
        ownFile.close();
        QString path = dir.filePath(QStringLiteral("EQ #01.INI"));
        // Taken before the "in a file" row moves path; only the fifo and other rows use it.
        const QByteArray native = QFile::encodeName(path);
        if (entry == u"file" || entry == u"other") {
            QVERIFY(QFile::copy(own, path));
        } else if (entry == u"in a file") {
            path = own + QStringLiteral("/EQ #01.INI");
        } else if (entry == u"link") {
            QVERIFY(QFile::link(own, path));
        } else if (entry == u"dangling") {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("none")), path));
        } else if (entry == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (entry == u"pipe") {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        }
        if (entry == u"other") {
            REQUIRE_REAL_PART(::geteuid() == 0, "root, to give a file to another account,");
            // Giving the copy to another account needs root, which the line above requires.
            QCOMPARE(::chown(native.constData(), 64101, 64101), 0);
        }

        // read returns an outcome, the bytes read (at most 6) and a reason.
        const platform::TrustedFiles::Content content = NoFollowFiles().read(path, 6);
        QCOMPARE(int(content.outcome), outcome);
        QCOMPARE(content.bytes, bytes);
        // A reason is set exactly when the read is refused; Read and Missing leave it empty.
        QCOMPARE(content.reason.isEmpty(), outcome != int(Outcome::Refused));
        // What the link leads to is left as it was.
        QCOMPARE(QFileInfo(own).size(), 8);
    }
};

QTEST_GUILESS_MAIN(TestNoFollowFiles)
#include "tst_nofollowfiles.moc"
