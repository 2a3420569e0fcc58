/*
 * Checks ReportFile::publish, which writes the given lines to Recursos/Kronel.RGT under the
 * program folder and then asks the launcher to open that file in the editor. Fake message boxes
 * and a fake launcher record what was shown and started. init gives each test a fresh program
 * folder and fresh fakes, and file() builds a new ReportFile on them at each call. The tests pin
 * the file's bytes, the replacement of an older or read-only report, that a failed launch still
 * counts as published, and the single box and false result when the path cannot be written.
 */
#include "reports/reportfile.h"

#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"

#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace testfiles;
using platform::MessageBoxes;
using reports::ReportFile;

class TestReportFile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::FakeMessageBoxes> m_boxes;
    std::unique_ptr<platform::FakeLauncher> m_launcher;

    QString program() const { return m_dir->path(); }
    QString reportPath() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.RGT")); }
    ReportFile file() { return ReportFile(program(), *m_boxes, *m_launcher); }

private slots:
    void init()
    {
        warnings::failOnStray();
        m_dir = newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        m_boxes = std::make_unique<platform::FakeMessageBoxes>();
        m_launcher = std::make_unique<platform::FakeLauncher>();
    }

    // Windows-1252, every line ended with CR LF, and a shorter report leaves nothing of a longer
    // one behind.
    void replacesThePreviousReport()
    {
        // The report's path is fixed by the program folder alone.
        ReportFile report = file();
        QCOMPARE(report.path(), reportPath());
        QVERIFY(report.publish(
            { QStringLiteral("primero"), QStringLiteral("x"), QStringLiteral("y") }));
        // The second, shorter report replaces the first whole: an empty line becomes a bare CR LF,
        // Ó becomes 0xD3 and € becomes 0x80, and nothing of "primero" remains.
        QVERIFY(report.publish({ QString(), QStringLiteral(" CRONÓMETRO €") }));
        QCOMPARE(fileBytes(reportPath()), QByteArray("\r\n CRON\xD3METRO \x80\r\n"));
        QVERIFY(m_boxes->calls().isEmpty());
    }

    void opensTheReportInTheEditor()
    {
        QVERIFY(file().publish({ QStringLiteral("a") }));
        QCOMPARE(m_launcher->starts().size(), 1);
        const platform::FakeLauncher::Start &start = m_launcher->starts().first();
        // The editor is started as "Notepad" inside the program folder, with the report's path as
        // its only argument.
        QCOMPARE(start.program, m_dir->filePath(QStringLiteral("Notepad")));
        QCOMPARE(start.arguments, QStringList({ reportPath() }));
    }

    // The operator reads the report in the editor even when it was left read-only.
    void readOnlyReportIsReplaced()
    {
        writeBytes(reportPath(), "viejo\r\n");
        // Only the owner's read permission is left, so the old report cannot be written in place.
        QVERIFY(QFile::setPermissions(reportPath(), QFile::ReadOwner));
        QVERIFY(file().publish({ QStringLiteral("nuevo") }));
        QCOMPARE(fileBytes(reportPath()), QByteArray("nuevo\r\n"));
        // After publishing, the report is writable again.
        QVERIFY(QFileInfo(reportPath()).permissions() & QFile::WriteOwner);
    }

    // An editor that does not start leaves the report written.
    void editorThatFailsToStart()
    {
        // The launcher reports that it could not start; publish still returns true and shows no
        // box.
        m_launcher->setSucceeds(false);
        QVERIFY(file().publish({ QStringLiteral("a") }));
        QCOMPARE(fileBytes(reportPath()), QByteArray("a\r\n"));
        QVERIFY(m_boxes->calls().isEmpty());
    }

    void writeProtectedFolder()
    {
        // A folder where the report should be: nothing can replace it, and nothing is left
        // beside it.
        QVERIFY(QDir().mkpath(reportPath() + QStringLiteral("/dentro")));
        // Declares the one save failure this test provokes, naming Kronel.RGT, so that warning is
        // expected.
        warnings::expectFileFailure("save", QStringLiteral("Kronel.RGT"));
        QVERIFY(!file().publish({ QStringLiteral("a") }));
        QCOMPARE(m_boxes->calls().size(), 1);
        const platform::FakeMessageBoxes::Call &call = m_boxes->calls().first();
        // The message names the program folder, not Recursos or the file.
        QCOMPARE(call.text,
                 QStringLiteral("La carpeta '%1' está protegida contra escritura.").arg(program()));
        QCOMPARE(call.title, QStringLiteral("Kronel - Imposible Abrir Registro"));
        QCOMPARE(call.icon, MessageBoxes::Icon::Exclamation);
        QVERIFY(m_launcher->starts().isEmpty());
        QVERIFY(QFileInfo(reportPath() + QStringLiteral("/dentro")).isDir());
        // The listing holds only the blocking folder: no other file is left beside it.
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Recursos")))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList({ QStringLiteral("Kronel.RGT") }));
    }
};

QTEST_GUILESS_MAIN(TestReportFile)
#include "tst_reportfile.moc"
