/*
 * Drives PrinterCounterSupervisor in a temporary program folder, with fakes for message boxes, the
 * launcher, the process list and pending events. ActivarImpresora shows the printer icon only when
 * Objetos/Foliant exists, and then creates the print log Recursos/Kronel.MPR unless one is already
 * there. EjecutarImpresora is the repeated pass: it uses the marker Recursos/Kronel.LPT and the
 * process list to decide whether to start the program. The fake boxes and launcher record each
 * call, so the tests count them.
 */
#include "commands/printercountersupervisor.h"

#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakeprocesslist.h"
#include "shared/recordfile.h"
#include "shared/registroimpresion.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using commands::PrinterCounterSupervisor;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Fixture
{
    QTemporaryDir dir;
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    // At first only the console's own process is running, so the supervised program counts as
    // stopped.
    platform::FakeProcessList processes { { QStringLiteral("Kronel") } };
    platform::FakePendingEvents pendingEvents;
    // Declared after the fakes, so they exist when the supervisor is built from them.
    PrinterCounterSupervisor counter { dir.path(), { boxes, launcher, processes, pendingEvents } };

    // Every fixture has Recursos, where the log and the marker go; Objetos comes only with
    // install().
    Fixture() { QDir(dir.path()).mkpath(QStringLiteral("Recursos")); }
    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    void install()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Objetos"));
        // Any file at this path counts as the installed program.
        writeFile(file("Objetos/Foliant"), "x");
    }
};

} // namespace

class TstPrinterCounterSupervisor : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void blankPrintLog()
    {
        Fixture f;
        f.install();
        f.counter.ActivarImpresora();
        QVERIFY(f.counter.ImgImpresoraVisible());
        const QString log = f.file("Recursos/Kronel.MPR");
        // 5000 blank records of 87 bytes each: an 18-byte leading text, 50 blanks, 15 NULs and 4
        // bytes of 0xFF.
        QCOMPARE(QFileInfo(log).size(), 435000);
        QFile bytes(log);
        QVERIFY(bytes.open(QIODevice::ReadOnly));
        const QByteArray all = bytes.readAll();
        const QByteArray blank = QByteArray("          -- 00:00") + QByteArray(50, ' ')
            + QByteArray(15, '\0') + QByteArray("\xff\xff\xff\xff", 4);
        QCOMPARE(all.left(87), blank);
        // The last record starts at 4999 * 87 = 434913.
        QCOMPARE(all.mid(4999 * 87), blank);

        // An existing log is never written over.
        QVERIFY(writeFile(log, "jobs"));
        f.counter.CrearContadorMPR();
        QCOMPARE(QFileInfo(log).size(), 4);
    }

    void missingProgramKeepsTheLog()
    {
        Fixture f;
        QVERIFY(writeFile(f.file("Recursos/Kronel.MPR"), "jobs"));
        f.counter.ActivarImpresora();
        // Without the program the icon stays hidden, one message explains why, and the old log
        // keeps its 4 bytes.
        QVERIFY(!f.counter.ImgImpresoraVisible());
        QCOMPARE(f.boxes.calls().size(), 1);
        QCOMPARE(f.boxes.calls().first().title, QStringLiteral("Kronel - Imposible Activar"));
        QVERIFY(f.boxes.calls().first().text.startsWith(
            QStringLiteral("No se puede encontrar la aplicación \"Foliant\". La carpeta '")));
        QCOMPARE(QFileInfo(f.file("Recursos/Kronel.MPR")).size(), 4);
    }

    void supervision_data()
    {
        QTest::addColumn<bool>("marker");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("starts");
        QTest::addColumn<int>("messages");
        QTest::newRow("first pass") << false << false << true << 1 << 0;
        // A marker with no running program means the program ended, so the pass starts it again.
        QTest::newRow("program ended") << true << false << true << 1 << 0;
        // A running program without its marker is still started.
        QTest::newRow("marker deleted by hand") << false << true << true << 1 << 0;
        QTest::newRow("running with its marker") << true << true << true << 0 << 0;
        // With nothing to start, one message box appears instead.
        QTest::newRow("program missing") << false << false << false << 0 << 1;
    }
    void supervision()
    {
        QFETCH(bool, marker);
        QFETCH(bool, running);
        QFETCH(bool, installed);
        QFETCH(int, starts);
        QFETCH(int, messages);
        Fixture f;
        if (installed)
            f.install();
        if (marker)
            QVERIFY(writeFile(f.file("Recursos/Kronel.LPT"), "x"));
        if (running)
            f.processes.setNames({ QStringLiteral("Kronel"), QStringLiteral("Foliant") });
        f.counter.EjecutarImpresora();
        QCOMPARE(f.launcher.starts().size(), starts);
        if (starts)
            QCOMPARE(f.launcher.starts().first().program, f.file("Objetos/Foliant"));
        QCOMPARE(f.boxes.calls().size(), messages);
        if (messages)
            QCOMPARE(f.boxes.calls().first().title, QStringLiteral("Kronel - Imposible Ejecutar"));
        // The marker is there after every pass; emptied whenever the program was looked for.
        QVERIFY(QFile::exists(f.file("Recursos/Kronel.LPT")));
        // The marker keeps its byte only when the pass found both the marker and the running
        // program and left it alone; every other case leaves an empty marker.
        QCOMPARE(QFileInfo(f.file("Recursos/Kronel.LPT")).size(), marker && running ? 1 : 0);

        // removeMarker deletes the marker whatever its size.
        f.counter.removeMarker();
        QVERIFY(!QFile::exists(f.file("Recursos/Kronel.LPT")));
    }

    // A pipe in place of the marker is no file to make: the pass goes on at once and starts the
    // program, and one line says so however many passes meet it.
    void pipeInPlaceOfTheMarker()
    {
        Fixture f;
        f.install();
        QVERIFY(testfiles::putNotAFile(f.file("Recursos/Kronel.LPT"), testfiles::NotAFile::Pipe));
        warnings::expectFileFailure("create", QStringLiteral("Kronel.LPT"));
        f.counter.EjecutarImpresora();
        f.counter.EjecutarImpresora();
        QCOMPARE(f.launcher.starts().size(), 2);
        // The pipe is left in place; no regular file replaces it.
        QVERIFY(!QFileInfo(f.file("Recursos/Kronel.LPT")).isFile());
    }

    // The 5-second save goes on while the message is open; its passes do not stack messages.
    void oneMessageAtATime()
    {
        Fixture f;
        int nested = 0;
        // The callback runs while the first message is showing and makes a nested pass, which
        // shows no message of its own.
        f.boxes.setWhileShowing([&] {
            ++nested;
            f.counter.EjecutarImpresora();
        });
        f.counter.EjecutarImpresora();
        // No program is installed, so each outer pass raises the message.
        QCOMPARE(nested, 1);
        QCOMPARE(f.boxes.calls().size(), 1);
        f.counter.EjecutarImpresora();
        // Once the first message has closed, the next pass shows one again.
        QCOMPARE(f.boxes.calls().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TstPrinterCounterSupervisor)
#include "tst_printercountersupervisor.moc"
