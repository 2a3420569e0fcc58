#include "tests/realpart.h"
#include "tests/sentrel/sambaserver.h"
#include "tests/testfiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using testfiles::fileBytes;

// The built alarm program, started in a program folder as the console starts it: the status file
// made empty, then the program, without arguments.
class TestSentrelProgram : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString statusPath() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.GPS")); }

    void writeList(const QByteArray &bytes)
    {
        testfiles::writeBytes(m_dir->filePath(QStringLiteral("Recursos/Kronel.ALR")), bytes);
    }

    void start(QProcess &alarm)
    {
        alarm.setWorkingDirectory(m_dir->path());
        alarm.setProcessChannelMode(QProcess::ForwardedChannels);
        alarm.start(qEnvironmentVariable("SENTREL_PROGRAM"), {});
        QVERIFY(alarm.waitForStarted(5000));
    }

    // The console stops the alarm by deleting its status file; the program is gone within a pass.
    // On a busy machine and under the sanitizers the program alone may take seconds to start;
    // an alarm that made a pass before it ended has written its status file, which the callers
    // check.
    static void verifyEndsCleanly(QProcess &alarm)
    {
        QVERIFY(alarm.waitForFinished(30000));
        QCOMPARE(alarm.exitStatus(), QProcess::NormalExit);
        QCOMPARE(alarm.exitCode(), 0);
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(QFileInfo(qEnvironmentVariable("SENTREL_PROGRAM")).isExecutable());
        m_dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        testfiles::writeBytes(statusPath(), {});
    }

    void endsAtOnceWithoutEntries_data()
    {
        QTest::addColumn<QByteArray>("list"); // null: no list
        QTest::newRow("no list") << QByteArray();
        QTest::newRow("untouched template")
            << QByteArray("\r\n Kronel 9.24\r\n EQ #01 = \\\\NombreEquipo\\Documentos c\r\n");
    }

    void endsAtOnceWithoutEntries()
    {
        QFETCH(QByteArray, list);
        if (!list.isNull())
            writeList(list);
        QProcess alarm;
        const auto end = qScopeGuard([&alarm] {
            alarm.kill();
            alarm.waitForFinished();
        });
        start(alarm);
        verifyEndsCleanly(alarm);
        QCOMPARE(fileBytes(statusPath()), QByteArray());
    }

    void secondCopyEndsAtOnce()
    {
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Datos")));
        writeList(" EQ #01 = datos\r\n EQ #02 = nada\r\n");
        QProcess first;
        QProcess second;
        const auto end = qScopeGuard([&] {
            for (QProcess *alarm : { &first, &second }) {
                alarm->kill();
                alarm->waitForFinished();
            }
        });
        start(first);
        // Its first pass shows it running: past its own start-up check.
        QTRY_COMPARE_WITH_TIMEOUT(fileBytes(statusPath()), QByteArray("01+02-\r\n"), 30000);

        start(second);
        verifyEndsCleanly(second);
        QCOMPARE(first.state(), QProcess::Running);

        QVERIFY(QFile::remove(statusPath()));
        verifyEndsCleanly(first);
        QVERIFY(!QFileInfo::exists(statusPath()));
    }

    // A real shared folder, reached over SMB: "+" while its server runs, "-" once it is gone.
    void reportsASharedFolder()
    {
        REQUIRE_REAL_PART(!SambaServer::program().isEmpty(), "smbd");
        SambaServer server;
        QVERIFY2(server.start(QStringLiteral("Documentos c")), server.output().constData());
        writeList(" EQ #01 = \\\\127.0.0.1\\Documentos c\r\n"
                  " EQ #02 = \\\\127.0.0.1\\Nada\r\n");
        QProcess alarm;
        const auto end = qScopeGuard([&alarm] {
            alarm.kill();
            alarm.waitForFinished();
        });
        start(alarm);

        QTRY_COMPARE_WITH_TIMEOUT(fileBytes(statusPath()), QByteArray("01+02-\r\n"), 30000);
        server.stop();
        QTRY_COMPARE_WITH_TIMEOUT(fileBytes(statusPath()), QByteArray("01-02-\r\n"), 30000);

        QVERIFY(QFile::remove(statusPath()));
        verifyEndsCleanly(alarm);
        QVERIFY(!QFileInfo::exists(statusPath()));
    }
};

QTEST_GUILESS_MAIN(TestSentrelProgram)
#include "tst_sentrelprogram.moc"
