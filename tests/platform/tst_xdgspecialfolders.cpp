#include "platform/linux/xdgspecialfolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using platform::XdgSpecialFolders;

class TestXdgSpecialFolders : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void allUsersFolderOnlyWhenItIsAFolder_data()
    {
        QTest::addColumn<QString>("entry"); // what lies at the all-users path
        QTest::addColumn<bool>("available");

        QTest::newRow("folder") << "folder" << true;
        QTest::newRow("missing") << "" << false;
        QTest::newRow("file") << "file" << false;
    }

    void allUsersFolderOnlyWhenItIsAFolder()
    {
        QFETCH(QString, entry);
        QFETCH(bool, available);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("kronel"));
        if (entry == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (entry == u"file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const XdgSpecialFolders folders(path, {}, dir.path());
        QCOMPARE(folders.allUsersData(), available ? path : QString());
        QVERIFY(!QFileInfo(path).isDir() || available); // never made here
    }

    void userFolderIsMadeWhenMissing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString user = dir.filePath(QStringLiteral("share/kronel"));
        const XdgSpecialFolders folders({}, user + u'/', dir.path());
        QCOMPARE(folders.userData(), user);
        QVERIFY(QFileInfo(user).isDir());
        QCOMPARE(folders.systemFolder(), dir.path());

        // A file in the way: not available.
        QVERIFY(QDir(user).removeRecursively());
        QFile file(user);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(folders.userData(), QString());
    }

    void defaultsFollowTheDesktop()
    {
        const XdgSpecialFolders folders;
        QCOMPARE(folders.systemFolder(), QDir::homePath());
        QVERIFY(folders.userData().isEmpty() || folders.userData().endsWith(u"/kronel"));
    }
};

QTEST_GUILESS_MAIN(TestXdgSpecialFolders)
#include "tst_xdgspecialfolders.moc"
