#include "platform/linux/xdgspecialfolders.h"
#include "tests/realpart.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using platform::XdgSpecialFolders;

class TestXdgSpecialFolders : public QObject
{
    Q_OBJECT

private:
    // What the account's row wants at "kronel/ana" in dir, "kronel" being the shared folder.
    static bool makeEntry(const QString &entry, const QTemporaryDir &dir)
    {
        if (entry == u"no shared")
            return true;
        const QString account = dir.filePath(QStringLiteral("kronel/ana"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        if (!QDir().mkdir(dir.filePath(QStringLiteral("kronel"))))
            return false;
        if (entry == u"folder" || entry == u"other")
            return QDir().mkdir(account);
        if (entry == u"link")
            return QDir().mkdir(elsewhere) && QFile::link(elsewhere, account);
        if (entry == u"file")
            return QFile(account).open(QIODevice::WriteOnly);
        return true;
    }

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

    // The account's folder in the shared one is used only while it is this account's own: any
    // account may make a folder, or a link, of any name there. One that is refused is said, once.
    // The account's own is closed to the others, under the mask that lets every account read what
    // another makes.
    void accountFolderOnlyWhenItIsTheAccountsOwn_data()
    {
        QTest::addColumn<QString>("entry"); // what lies at the account's path in the shared folder
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("refusal"); // the reason the log gives; none when empty

        QTest::newRow("missing: made") << "" << true << "";
        QTest::newRow("own folder") << "folder" << true << "";
        QTest::newRow("another account's folder") << "other" << false << "Another account owns it";
        QTest::newRow("link to an own folder") << "link" << false << "It is a link";
        QTest::newRow("file") << "file" << false << "It is not a folder";
        QTest::newRow("no shared folder") << "no shared" << false << "";
    }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void accountFolderOnlyWhenItIsTheAccountsOwn()
    {
        QFETCH(QString, entry);
        QFETCH(bool, available);
        QFETCH(QString, refusal);
        const mode_t mask = ::umask(022);
        const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString shared = dir.filePath(QStringLiteral("kronel"));
        const QString account = shared + QStringLiteral("/ana");
        QVERIFY(makeEntry(entry, dir));
        if (entry == u"other") {
            REQUIRE_REAL_PART(::geteuid() == 0, "root, to give a folder to another account,");
            QCOMPARE(::chown(QFile::encodeName(account).constData(), 64101, 64101), 0);
        }

        if (!refusal.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("Could not use the account's folder "
                                                           "\"%1\": %2")
                                                .arg(account, refusal)));
        const XdgSpecialFolders folders(shared, {}, dir.path(), QStringLiteral("ana"));
        QCOMPARE(folders.accountData(), available ? account : QString());
        QCOMPARE(QFileInfo(account).isDir(), entry != u"file" && entry != u"no shared");
        if (available) {
            struct stat status
            {
            };
            QCOMPARE(::stat(QFile::encodeName(account).constData(), &status), 0);
            QCOMPARE(status.st_mode & 07777, mode_t(0700));
        }
        // Without a name there is no account's folder.
        QCOMPARE(XdgSpecialFolders(shared, {}, dir.path()).accountData(), QString());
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

    // The defaults, with the data folders in a temporary folder: the test never makes a
    // folder in the real home.
    void defaultsFollowTheDesktop_data()
    {
        QTest::addColumn<QString>("variable"); // KRONEL_ALL_USERS_DATA; unset when null
        QTest::addColumn<QString>("allUsers"); // "tmp/" stands for the temporary folder

        QTest::newRow("no override") << QString() << "/var/lib/kronel";
        QTest::newRow("override") << "tmp/sis"
                                  << "tmp/sis";
        QTest::newRow("empty override") << ""
                                        << "";
    }

    void defaultsFollowTheDesktop()
    {
        QFETCH(QString, variable);
        QFETCH(QString, allUsers);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sis"))));
        const auto inDir
            = [&](QString path) { return path.replace(QStringLiteral("tmp/"), dir.path() + u'/'); };
        const bool hadData = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] {
            if (hadData)
                qputenv("XDG_DATA_HOME", oldData);
            else
                qunsetenv("XDG_DATA_HOME");
            qunsetenv("KRONEL_ALL_USERS_DATA");
        });
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("share")).toLocal8Bit());
        if (variable.isNull())
            qunsetenv("KRONEL_ALL_USERS_DATA");
        else
            qputenv("KRONEL_ALL_USERS_DATA", inDir(variable).toLocal8Bit());

        const XdgSpecialFolders folders;
        QCOMPARE(folders.systemFolder(), QDir::homePath());
        QCOMPARE(folders.userData(), dir.filePath(QStringLiteral("share/kronel")));
        // The PC's own folder counts only where an administrator has made it.
        const QFileInfo shared(QStringLiteral("/var/lib/kronel"));
        const bool sharedUsable = shared.isDir() && shared.isWritable();
        QCOMPARE(folders.allUsersData(),
                 variable.isNull() && !sharedUsable ? QString() : inDir(allUsers));
    }
};

QTEST_GUILESS_MAIN(TestXdgSpecialFolders)
#include "tst_xdgspecialfolders.moc"
