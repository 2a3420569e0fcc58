/*
 * Checks that ProcProcessList collects program names from a proc-like folder. A fake tree in a
 * temporary folder holds an exe link, a comm file, a process with neither, and entries that are
 * not process folders. A missing root must give an empty list, and the real /proc must include
 * this test program. Every warning fails a test, so the entries that are skipped must also be
 * skipped silently.
 */
#include "platform/linux/procprocesslist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using platform::ProcProcessList;

class TestProcProcessList : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void fakeTree()
    {
        QTemporaryDir proc;
        QVERIFY(proc.isValid());
        // Returns the new folder's path, or an empty string when mkpath fails, so the link or
        // write that follows fails the check too.
        const auto process = [&proc](const char *pid) {
            const QString folder = proc.filePath(QString::fromLatin1(pid));
            return QDir().mkpath(folder) ? folder : QString();
        };
        const auto writeComm = [](const QString &folder, const QByteArray &text) {
            QFile comm(folder + "/comm");
            return comm.open(QIODevice::WriteOnly) && comm.write(text) == text.size();
        };

        // The link targets need not exist, since only the text of the link is used: "Foliant
        // (deleted)" is expected back as "Foliant", and process 23's name comes from its link
        // rather than its cut comm.
        QVERIFY(QFile::link("/opt/kronel/Kronel", process("1") + "/exe"));
        // The program file was replaced while it ran.
        QVERIFY(QFile::link("/opt/kronel/Foliant (deleted)", process("22") + "/exe"));
        // exe wins over comm, which the kernel cuts to 15 characters.
        QVERIFY(QFile::link("/usr/bin/un-nombre-muy-largo", process("23") + "/exe"));
        QVERIFY(writeComm(proc.filePath("23"), "un-nombre-muy-l\n"));
        // Another user's process or a kernel thread: only comm can be read.
        QVERIFY(writeComm(process("333"), "kthreadd\n"));
        // A process that ended while the list was read.
        QVERIFY(!process("4444").isEmpty());
        // Not processes.
        QVERIFY(writeComm(process("self"), "bash\n"));
        QVERIFY(writeComm(process("12ab"), "bash\n"));
        // This is a plain file named like a pid, opened only so it exists; it must give no name.
        QFile file(proc.filePath("55"));
        QVERIFY(file.open(QIODevice::WriteOnly));

        // The list's order is not compared, so it is sorted first; 4444, self, 12ab and 55 add
        // nothing.
        QStringList names = ProcProcessList(proc.path()).executableNames();
        names.sort();
        QCOMPARE(names, (QStringList { "Foliant", "Kronel", "kthreadd", "un-nombre-muy-largo" }));
    }

    void missingRoot()
    {
        QCOMPARE(ProcProcessList(QStringLiteral("/nonexistent-proc")).executableNames(),
                 QStringList());
    }

    void realProcFindsThisTest()
    {
        // Only the file name is compared, not the full path of the test binary.
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(ProcProcessList().executableNames().contains(self));
    }
};

QTEST_GUILESS_MAIN(TestProcProcessList)
#include "tst_procprocesslist.moc"
