/*
 * Turns the print log into two reports for the report file. readLog walks the log's records from
 * record 1. It calls one callback for each job and another at the end of each day. Each report
 * passes its own pair of lambdas, which share a table of installed printers built by
 * TablaImpresoras and a running day sum. The first report prints the table for each day and clears
 * it at each day's end. The second lists every job, totals each day, and after the last day prints
 * the table once, summed over the whole log. A job reaches a printer's count only through credit.
 */
#include "reports/printedpagesreport.h"

#include "reports/reportfile.h"
#include "reports/reporttext.h"

#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/recordfile.h"
#include "shared/registroimpresion.h"
#include "shared/values.h"

#include <QList>

#include <functional>

namespace reports {

namespace {

// Width of the printer column. Table names and each job's printer are cut or padded to it, so the
// columns of both reports line up.
constexpr int kPrinterWidth = 30;

// One installed printer and the pages credited to it. Sums are wider than a job's count: a full
// log of large jobs would overflow it.
struct ContadorImpresora
{
    QString Impresora;
    qint64 Paginas = 0;
};

// One entry per name the platform lists, blanks trimmed, padded or cut to 30 characters, with no
// pages. Two installed names that trim to the same text give two entries.
QList<ContadorImpresora> TablaImpresoras(const platform::Printers &printers)
{
    QList<ContadorImpresora> table;
    for (const QString &ImpresoraActual : printers.installedPrinters())
        table.append(
            { shared::trimSpaces(ImpresoraActual).leftJustified(kPrinterWidth, u' ', true), 0 });
    return table;
}

// A text member at its full width; the zero bytes of a member the program never set show as
// blanks.
QString stored(const shared::FixedText &text, int width)
{
    // Longer text is cut to `width`, so a line keeps its layout whatever the record holds.
    return text.value().replace(QChar(0), u' ').leftJustified(width, u' ', true);
}

// Adds the job's pages to every installed printer of its name, case aside; the pages credited.
qint64 credit(QList<ContadorImpresora> &table, const shared::RegistroImpresion &job)
{
    const QString printer = shared::trimSpaces(job.Impresora.value());
    qint64 credited = 0;
    // Names are compared trimmed and case-insensitively. A job whose printer is not installed
    // credits nothing and 0 is returned. A name listed twice is credited twice, so a 4-page job
    // then counts 8.
    for (ContadorImpresora &element : table)
        if (shared::trimSpaces(element.Impresora).compare(printer, Qt::CaseInsensitive) == 0) {
            element.Paginas += job.Paginas;
            credited += job.Paginas;
        }
    return credited;
}

// Reads the log from the newest job: `dayEnds` runs at the end of each day (and once for an
// empty log) with the day's date, `job` for every job. A record that cannot be read ends the log
// as its end mark does.
void readLog(const QString &path,
             const std::function<void(const QString &day)> &dayEnds,
             const std::function<void(const shared::RegistroImpresion &)> &job)
{
    shared::RecordFile file(shared::RegistroImpresion::kLength);
    if (!file.open(path))
        return;
    // Nine blanks are the day handed to dayEnds when the very first read fails, so an empty log
    // still gets one day group.
    QString previousDay(9, u' ');
    bool stopped = false;
    for (int k = 1; k <= shared::RegistroImpresion::kRecords; ++k) {
        shared::RegistroImpresion r;
        if (file.read(k, r) != shared::ReadResult::Read)
            r.Paginas = -1;
        const QString day = r.FechaHora.value().left(9);
        // Record 1 never closes a day. A later record closes the previous day when the first nine
        // characters of its stamp differ. Example: jobs stamped A, A, B run dayEnds(A) just before
        // the third job is passed on.
        if (r.Paginas == -1 || (k > 1 && day != previousDay)) {
            dayEnds(previousDay);
            if (r.Paginas == -1) {
                stopped = true;
                break;
            }
        }
        job(r);
        previousDay = day;
    }
    // A log read through all kRecords without an end mark still closes its last day here.
    // `stopped` keeps this from running a second time.
    if (!stopped)
        dayEnds(previousDay);
}

} // namespace

PrintedPagesReport::PrintedPagesReport(ReportFile &file, const platform::Printers &printers)
    : m_file(file)
    , m_printers(printers)
{
}

void PrintedPagesReport::ImprimirRegistroImpresora()
{
    m_file.publish(logText());
}

void PrintedPagesReport::ImprimirContadorImpresora()
{
    m_file.publish(counterText());
}

QStringList PrintedPagesReport::logText() const
{
    ReportText report(QStringLiteral(" REGISTRO IMPRESIONES"),
                      53,
                      QStringLiteral(" FECHA         IMPRESORA                          PAGS"));
    const QString path = m_file.programFile(shared::kPrintLogFile);
    // A missing log leaves just the frame and the closing rules, and readLog is not reached.
    if (shared::Existe(path)) {
        QList<ContadorImpresora> table = TablaImpresoras(m_printers);
        // Sums what credit returns, so a day total counts only pages sent to installed printers.
        // It is cleared together with the table at the end of each day.
        qint64 dayPages = 0;
        readLog(
            path,
            [&](const QString &day) {
                report.add(QString());
                for (ContadorImpresora &element : table) {
                    report.add(u' ' + day + QStringLiteral(" --- ") + element.Impresora
                               + QStringLiteral(" --- ") + QString::number(element.Paginas));
                    // Clearing the counter here makes each printer line show one day only.
                    element.Paginas = 0;
                }
                // With a single printer its line already is the day's total, so an empty line
                // takes the place of the total.
                if (table.size() > 1)
                    report.addTotal(40, QString::number(dayPages));
                else
                    report.add(QString());
                dayPages = 0;
            },
            [&](const shared::RegistroImpresion &job) { dayPages += credit(table, job); });
    }
    report.addClosingRules();
    return report.lines();
}

QStringList PrintedPagesReport::counterText() const
{
    ReportText report(QStringLiteral(" REGISTRO DETALLE IMPRESIONES"),
                      103,
                      QStringLiteral(" FECHA         HORA     EQUIPO               USUARIO        "
                                     "     IMPRESORA                          PAGS"));
    const QString path = m_file.programFile(shared::kPrintLogFile);
    // Stays empty when the log is missing, so the counter section then has no printer lines and a
    // total of 0.
    QList<ContadorImpresora> table;
    if (shared::Existe(path)) {
        table = TablaImpresoras(m_printers);
        qint64 dayPages = 0;
        readLog(
            path,
            [&](const QString &) {
                // An empty log still gets one "TOTAL --- 0" line, since readLog calls dayEnds once
                // for it.
                report.addTotal(90, QString::number(dayPages));
                dayPages = 0;
            },
            [&](const shared::RegistroImpresion &job) {
                // The counters keep growing over the whole log. The return value is unused because
                // the day total below counts every job, whether its printer is installed or not.
                credit(table, job);
                report.add(u' ' + stored(job.FechaHora, 18) + QStringLiteral(" --- ")
                           + stored(job.Equipo, 20) + u' ' + stored(job.Usuario, 15)
                           + QStringLiteral(" --- ") + stored(job.Impresora, kPrinterWidth)
                           + QStringLiteral(" --- ") + QString::number(job.Paginas));
                dayPages += job.Paginas;
            });
    }
    report.add(QString());
    report.add(report.rule());
    report.add(report.rule());
    const QString indent(65, u' ');
    report.add(indent + QStringLiteral("IMPRESORA                 CONTADOR/PAGS"));
    report.add(report.rule());
    report.add(QString());
    // The grand total sums the counters. It can therefore differ from the sum of the day totals
    // when jobs went to printers that are not installed.
    qint64 total = 0;
    for (const ContadorImpresora &element : table) {
        report.add(indent + element.Impresora + QStringLiteral(" --- ")
                   + QString::number(element.Paginas));
        total += element.Paginas;
    }
    report.addTotal(90, QString::number(total));
    report.addClosingRules();
    return report.lines();
}

} // namespace reports
