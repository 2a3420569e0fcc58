/*
 * Tests the two reports built from the print log (.MPR file) in Recursos: the per-day page count
 * for each installed printer, and the detailed listing that ends in a page-counter table. Each
 * test writes the log through shared::saveRecords, then builds a ReportFile and a
 * PrintedPagesReport over the temporary folder and the fake printers. It compares only the body
 * lines, which lie between the fixed frame at the top and the two closing lines. Installed
 * printers decide which jobs count: names match after trimming and regardless of case, and jobs on
 * other printers are left out of every per-printer figure.
 */
#include "reports/printedpagesreport.h"

#include "reports/reportfile.h"

#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakeprinters.h"
#include "shared/recordfile.h"
#include "shared/registroimpresion.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using shared::RegistroImpresion;

namespace {

// Builds one log record, padding the equipment field to 20 and the printer to 30, the widths the
// report prints back.
RegistroImpresion job(const char *stamp, const char *printer, qint32 pages)
{
    RegistroImpresion r;
    r.FechaHora = shared::FixedText(QString::fromLatin1(stamp));
    r.Equipo = shared::FixedText(QStringLiteral("PC01").leftJustified(20));
    r.Impresora = shared::FixedText(QString::fromLatin1(printer).leftJustified(30));
    r.Paginas = pages;
    return r;
}

// Pads a name to the 30 columns of the report's printer column.
QString printer30(const char *name)
{
    return QString::fromLatin1(name).leftJustified(30);
}

} // namespace

class TstPrintedPagesReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    platform::FakeMessageBoxes m_boxes;
    platform::FakeLauncher m_launcher;
    platform::FakePrinters m_printers;

    // The given jobs are saved, followed by one blank record.
    void writeLog(const QList<RegistroImpresion> &jobs)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Recursos"));
        QList<RegistroImpresion> all = jobs;
        all.append(RegistroImpresion::blank());
        QVERIFY(shared::saveRecords(m_dir.filePath(QStringLiteral("Recursos/Kronel.MPR")),
                                    std::span<const RegistroImpresion>(all)));
    }
    // The body: the lines between the frame's nine first lines and its closing rules.
    static QStringList body(const QStringList &lines) { return lines.mid(9, lines.size() - 11); }

private slots:
    // Any warning fails the test, and none of these cases expects one.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void registro_data()
    {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QList<RegistroImpresion>>("jobs");
        QTest::addColumn<QStringList>("expected");
        // The TOTAL label starts after 40 blanks.
        const QString total(40, u' ');
        QTest::newRow("empty log, no printer")
            << QStringList() << QList<RegistroImpresion>() << QStringList { QString(), QString() };
        // An empty log still lists each installed printer with 0 pages and a blank date column.
        QTest::newRow("empty log, two printers")
            << QStringList { "HP", "Epson" } << QList<RegistroImpresion>()
            << QStringList { QString(),
                             "           --- " + printer30("HP") + " --- 0",
                             "           --- " + printer30("Epson") + " --- 0",
                             QString(),
                             total + "TOTAL --- 0",
                             QString(),
                             QString() };
        // Jobs on hp and HP both count under the installed " HP ", shown trimmed, and the Otra job
        // is dropped. With one printer a day gets no TOTAL line, only a blank line before and
        // after it.
        QTest::newRow("one printer, two days")
            << QStringList { " HP " }
            << QList<RegistroImpresion> { job("15-DIC-26 -- 10:00", "hp", 3),
                                          job("14-DIC-26 -- 09:00", "HP", 2),
                                          job("14-DIC-26 -- 08:00", "Otra", 7) }
            << QStringList { QString(), " 15-DIC-26 --- " + printer30("HP") + " --- 3", QString(),
                             QString(), " 14-DIC-26 --- " + printer30("HP") + " --- 2", QString() };
        // Printers appear in installed order, HP before Epson, whatever the log order is. The
        // day's TOTAL of 6 leaves out the 7 pages printed on Otra.
        QTest::newRow("two printers, one not installed")
            << QStringList { "HP", "Epson" }
            << QList<RegistroImpresion> { job("14-DIC-26 -- 10:00", "Epson", 4),
                                          job("14-DIC-26 -- 09:00", "HP", 2),
                                          job("14-DIC-26 -- 08:00", "Otra", 7) }
            << QStringList { QString(),
                             " 14-DIC-26 --- " + printer30("HP") + " --- 2",
                             " 14-DIC-26 --- " + printer30("Epson") + " --- 4",
                             QString(),
                             total + "TOTAL --- 6",
                             QString(),
                             QString() };
    }
    void registro()
    {
        QFETCH(QStringList, printers);
        QFETCH(QList<RegistroImpresion>, jobs);
        QFETCH(QStringList, expected);
        m_printers.setInstalled(printers);
        writeLog(jobs);
        reports::ReportFile file(m_dir.path(), m_boxes, m_launcher);
        reports::PrintedPagesReport report(file, m_printers);
        const QStringList lines = report.logText();
        // Index 2 of the frame carries the title.
        QCOMPARE(lines.at(2), QStringLiteral(" REGISTRO IMPRESIONES"));
        QCOMPARE(body(lines), expected);
    }

    // The detailed listing keeps every job, Otra included, so a day's TOTAL counts all its pages:
    // 4 on one day and 2 + 7 = 9 on the other. The counter table after it lists only installed
    // printers, so its TOTAL is 2 + 4 = 6.
    void detalle()
    {
        m_printers.setInstalled({ "HP", "Epson" });
        writeLog({ job("15-DIC-26 -- 10:00", "Epson", 4),
                   job("14-DIC-26 -- 09:00", "HP", 2),
                   job("14-DIC-26 -- 08:00", "Otra", 7) });
        reports::ReportFile file(m_dir.path(), m_boxes, m_launcher);
        reports::PrintedPagesReport report(file, m_printers);
        const QStringList lines = report.counterText();
        const QString rule = u' ' + QString(103, u'=');
        // The equipment column is 20 characters, a blank, then 15 more blanks.
        const QString pc = QStringLiteral("PC01").leftJustified(20) + u' ' + QString(15, u' ');
        const QString t90(90, u' ');
        const QString t65(65, u' ');
        QCOMPARE(body(lines),
                 (QStringList {
                     " 15-DIC-26 -- 10:00 --- " + pc + " --- " + printer30("Epson") + " --- 4",
                     QString(),
                     t90 + "TOTAL --- 4",
                     QString(),
                     QString(),
                     " 14-DIC-26 -- 09:00 --- " + pc + " --- " + printer30("HP") + " --- 2",
                     " 14-DIC-26 -- 08:00 --- " + pc + " --- " + printer30("Otra") + " --- 7",
                     QString(),
                     t90 + "TOTAL --- 9",
                     QString(),
                     QString(),
                     QString(),
                     rule,
                     rule,
                     t65 + "IMPRESORA                 CONTADOR/PAGS",
                     rule,
                     QString(),
                     t65 + printer30("HP") + " --- 2",
                     t65 + printer30("Epson") + " --- 4",
                     QString(),
                     t90 + "TOTAL --- 6",
                     QString(),
                     QString() }));

        // Without a print log: no body, an empty counter table.
        QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("Recursos/Kronel.MPR"))));
        // The same report object reads the log again on each call, so removing the file changes
        // the next result. The table then has no printer rows, unlike the empty-log case of
        // registro.
        QCOMPARE(body(report.counterText()),
                 (QStringList { QString(),
                                rule,
                                rule,
                                t65 + "IMPRESORA                 CONTADOR/PAGS",
                                rule,
                                QString(),
                                QString(),
                                t90 + "TOTAL --- 0",
                                QString(),
                                QString() }));
    }
};

QTEST_GUILESS_MAIN(TstPrintedPagesReport)
#include "tst_printedpagesreport.moc"
