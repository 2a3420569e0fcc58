#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

// A real station client, closed from outside, starts a new copy of itself and ends. The copy
// would outlive the test: it is ended with SIGKILL, found by its program file.
class TestRestart : public QObject
{
    Q_OBJECT

private:
    // The processes that run the program file path.
    static QList<qint64> processesOf(const QString &path)
    {
        QList<qint64> pids;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &entry : entries) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (number && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) == path)
                pids << pid;
        }
        return pids;
    }

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void terminationStartsANewCopy_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void terminationStartsANewCopy()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("Sala/Multimedia/Equipos"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home"))));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sis"))));
        const QString program = folder + QStringLiteral("/EQ #01");
        QVERIFY(QFile::copy(qEnvironmentVariable("CADUCOR_PROGRAM"), program));

        QProcess client;
        // Whatever happens below, no client of this test outlives it.
        const auto killAll = qScopeGuard([&] {
            if (client.state() != QProcess::NotRunning) {
                client.kill();
                client.waitForFinished();
            }
            for (const qint64 pid : processesOf(program))
                ::kill(pid_t(pid), SIGKILL);
        });
        // The settings and the log go to the test's own folder, never to the PC's shared one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KRONEL_ALL_USERS_DATA"),
                           dir.filePath(QStringLiteral("sis")));
        environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        client.setProcessEnvironment(environment);
        client.setWorkingDirectory(folder);
        client.setProgram(program);
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.start();
        QVERIFY(client.waitForStarted());

        // Loaded: the work-hours log is open in the account's folder of the settings folder.
        const auto loaded = [&] {
            return QDirIterator(dir.filePath(QStringLiteral("sis")),
                                { QStringLiteral("EQ #01.RGT") },
                                QDir::Files,
                                QDirIterator::Subdirectories)
                .hasNext();
        };
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 30000);
        QCOMPARE(::kill(pid_t(client.processId()), signal), 0);
        QVERIFY(client.waitForFinished(30000));
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);

        QList<qint64> copies;
        QTRY_VERIFY_WITH_TIMEOUT(!(copies = processesOf(program)).isEmpty(), 30000);
        QVERIFY(!copies.contains(client.processId()));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("home/kronel"))));
    }
};

QTEST_GUILESS_MAIN(TestRestart)
#include "tst_restart.moc"
