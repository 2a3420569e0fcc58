#include "Sentrel/networkalarm.h"
#include "platform/fake/fakefolderprobe.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakeprocesslist.h"

#include "tests/loglines.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using sentrel::NetworkAlarm;
using testfiles::fileBytes;

class TestNetworkAlarm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::FakeFolderProbe m_probe;
    platform::FakePendingEvents m_pendingEvents;
    platform::FakeProcessList m_processes;
    std::unique_ptr<NetworkAlarm> m_alarm;

    QString listPath() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.ALR")); }
    QString statusPath() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.GPS")); }

    void writeList(const QByteArray &bytes) { testfiles::writeBytes(listPath(), bytes); }

    // As the console starts the program: the status file made empty, then the program.
    void start()
    {
        testfiles::writeBytes(statusPath(), {});
        m_alarm->load();
        QVERIFY(!m_alarm->hasEnded());
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        m_probe = platform::FakeFolderProbe();
        // An earlier test's pass inside a hand-over must not run in this one.
        m_pendingEvents.setCallback({});
        m_processes.setNames({ QStringLiteral("Kronel"), QStringLiteral("Sentrel") });
        m_alarm = std::make_unique<NetworkAlarm>(
            m_dir->path(), NetworkAlarm::Services { m_probe, m_pendingEvents, m_processes });
    }

    void loadEndsAtOnce_data()
    {
        QTest::addColumn<QByteArray>("list"); // null: no list file
        QTest::addColumn<QStringList>("processes");
        QTest::addColumn<bool>("ended");

        const QStringList alone = { QStringLiteral("Kronel"), QStringLiteral("Sentrel") };
        const QByteArray oneEntry = "EQ #01 = \\\\PC01\\x\r\n";
        QTest::newRow("one entry") << oneEntry << alone << false;
        QTest::newRow("only unprobed entries")
            << QByteArray("EQ #00 = x\r\nEQ #16 = y\r\n") << alone << false;
        QTest::newRow("no list") << QByteArray() << alone << true;
        QTest::newRow("empty list") << QByteArray("") << alone << true;
        QTest::newRow("template line only")
            << QByteArray(" EQ #01 = \\\\NombreEquipo\\Documentos c\r\n") << alone << true;
        QTest::newRow("another copy runs")
            << oneEntry << QStringList { QStringLiteral("Sentrel"), QStringLiteral("SENTREL") }
            << true;
        QTest::newRow("a name that only begins alike")
            << oneEntry << QStringList { QStringLiteral("Sentrel"), QStringLiteral("Sentrelx") }
            << true;
    }

    void loadEndsAtOnce()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, processes);
        QFETCH(bool, ended);
        if (!list.isNull())
            writeList(list);
        m_processes.setNames(processes);

        m_alarm->load();
        QCOMPARE(m_alarm->hasEnded(), ended);
        if (ended) {
            // An alarm that ended never probes.
            testfiles::writeBytes(statusPath(), {});
            m_alarm->tick();
            QVERIFY(m_probe.asked().isEmpty());
            QCOMPARE(fileBytes(statusPath()), QByteArray());
        }
    }

    // Something else in the list's place is no list: the program ends at once, as without one,
    // and one line of its own says what lies there.
    void notAFileInPlaceOfTheListEnds_data() { testfiles::addNotAFileRows(); }

    void notAFileInPlaceOfTheListEnds()
    {
        QFETCH(testfiles::NotAFile, kind);
        QFETCH(QString, what);
        QVERIFY(testfiles::putNotAFile(listPath(), kind));
        testfiles::writeBytes(statusPath(), {});
        LogLines log;
        m_alarm->load();
        QVERIFY(m_alarm->hasEnded());
        QVERIFY2(isOneFileFailure(log.lines(),
                                  QStringLiteral("kronel.sentrel"),
                                  QStringLiteral("read"),
                                  listPath(),
                                  QStringLiteral("It is a ") + what),
                 qPrintable(log.lines().join(u'\n')));
    }

    void statusLine_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("reachable");
        QTest::addColumn<QStringList>("asked"); // in order; local names under the program folder
        QTest::addColumn<QByteArray>("status");

        QTest::newRow("01+02-05+05+") << QByteArray("EQ #01 = \\\\PC01\\x\r\n"
                                                    "EQ #02 = \\\\PC02\\x\r\n"
                                                    "EQ #00 = \\\\PC00\\x\r\n"
                                                    "EQ #05 = \\\\PC05\\x\r\n"
                                                    "EQ #16 = \\\\PC16\\x\r\n"
                                                    "EQ #300 = \\\\PC300\\x\r\n"
                                                    "EQ #05 = d\r\n")
                                      << QStringList { QStringLiteral("\\\\PC01\\x"),
                                                       QStringLiteral("\\\\PC05\\x"),
                                                       QStringLiteral("@/d") }
                                      << QStringList { QStringLiteral("\\\\PC01\\x"),
                                                       QStringLiteral("\\\\PC02\\x"),
                                                       QStringLiteral("\\\\PC05\\x"),
                                                       QStringLiteral("@/d") }
                                      << QByteArray("01+02-05+05+\r\n");
        QTest::newRow("the last station")
            << QByteArray("EQ #15 = \\\\PC15\\x\r\nEQ #16 = \\\\PC16\\x\r\n")
            << QStringList { QStringLiteral("\\\\PC15\\x") }
            << QStringList { QStringLiteral("\\\\PC15\\x") } << QByteArray("15+\r\n");
        QTest::newRow("nothing probed")
            << QByteArray("EQ #00 = \\\\PC00\\x\r\nEQ #16 = \\\\PC16\\x\r\n") << QStringList()
            << QStringList() << QByteArray("\r\n");
        // A local name is read as the programs read their own file names.
        QTest::newRow("local folder in another case")
            << QByteArray(" EQ #03 = DATOS\\Caja\r\n")
            << QStringList { QStringLiteral("@/datos/caja") }
            << QStringList { QStringLiteral("@/datos/caja") } << QByteArray("03+\r\n");
    }

    void statusLine()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, reachable);
        QFETCH(QStringList, asked);
        QFETCH(QByteArray, status);
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("datos/caja")));
        writeList(list);
        start();
        // The console reads a file that this program rewrites from its start.
        testfiles::writeBytes(statusPath(), "15-15-15-15-15-15-15-15-15-15-\r\n");
        for (const QString &path : std::as_const(reachable))
            m_probe.setReachable(QString(path).replace(u'@', m_dir->path()));
        const int handedOver = m_pendingEvents.calls();

        m_alarm->tick();
        QCOMPARE(m_probe.asked().join(u'|'), asked.join(u'|').replace(u'@', m_dir->path()));
        QCOMPARE(fileBytes(statusPath()), status);
        QVERIFY(!m_alarm->hasEnded());
        // Control goes to the pending events before every probe.
        QCOMPARE(m_pendingEvents.calls() - handedOver, asked.size());

        // Each pass probes anew.
        m_probe = platform::FakeFolderProbe();
        m_alarm->tick();
        QCOMPARE(fileBytes(statusPath()), QByteArray(status).replace('+', '-'));
    }

    // A tick that falls due while a probe waits would write a line of two passes' groups, or
    // probe the same folders twice at once.
    void tickDuringPassIsSkipped()
    {
        writeList("EQ #01 = \\\\PC01\\x\r\nEQ #02 = \\\\PC02\\x\r\n");
        start();
        m_pendingEvents.setCallback([this] { m_alarm->tick(); });

        m_alarm->tick();
        QCOMPARE(m_probe.asked().size(), 2);
        QCOMPARE(fileBytes(statusPath()), QByteArray("01-02-\r\n"));
    }

    void endsOnceStatusFileIsDeleted_data()
    {
        QTest::addColumn<bool>("duringPass");
        QTest::newRow("between passes") << false;
        QTest::newRow("while a probe waits") << true;
    }

    // The console deletes the file to stop the program: it must not come back, or a console
    // started later would take it for a running alarm and never start one.
    void endsOnceStatusFileIsDeleted()
    {
        QFETCH(bool, duringPass);
        writeList("EQ #01 = \\\\PC01\\x\r\nEQ #02 = \\\\PC02\\x\r\n");
        start();
        m_alarm->tick();
        QVERIFY(!m_alarm->hasEnded());

        if (duringPass)
            m_probe.setCallback([this] { QFile::remove(statusPath()); });
        else
            QVERIFY(QFile::remove(statusPath()));
        m_probe.clearAsked();
        m_alarm->tick();
        // The pass finishes its probes, then ends without writing.
        QCOMPARE(m_probe.asked().size(), 2);
        QVERIFY(m_alarm->hasEnded());
        QVERIFY(!QFileInfo::exists(statusPath()));

        m_alarm->tick();
        QCOMPARE(m_probe.asked().size(), 2);
        QVERIFY(!QFileInfo::exists(statusPath()));
    }

    // Only a file the console made counts; a folder in its place ends the program as well.
    void folderInPlaceOfStatusFileEnds()
    {
        writeList("EQ #01 = \\\\PC01\\x\r\n");
        m_alarm->load();
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Recursos/Kronel.GPS")));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.GPS"));
        m_alarm->tick();
        QVERIFY(m_alarm->hasEnded());
    }

    // Nor does a pipe, a socket or a device: the pass neither waits on it nor writes into it.
    void noFileInPlaceOfStatusFileEnds_data()
    {
        QTest::addColumn<testfiles::NotAFile>("kind");
        QTest::newRow("pipe") << testfiles::NotAFile::Pipe;
        QTest::newRow("socket") << testfiles::NotAFile::Socket;
        QTest::newRow("device") << testfiles::NotAFile::Device;
    }
    void noFileInPlaceOfStatusFileEnds()
    {
        QFETCH(testfiles::NotAFile, kind);
        writeList("EQ #01 = \\\\PC01\\x\r\n");
        start();
        QVERIFY(QFile::remove(statusPath()));
        QVERIFY(testfiles::putNotAFile(statusPath(), kind));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.GPS"));
        m_alarm->tick();
        QVERIFY(m_alarm->hasEnded());
        QVERIFY(!QFileInfo(statusPath()).isFile());
    }
};

QTEST_GUILESS_MAIN(TestNetworkAlarm)
#include "tst_networkalarm.moc"
