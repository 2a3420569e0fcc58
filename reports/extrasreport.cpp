/*
 * Turns the extras sales log into two text reports and hands each to the report file to publish.
 * Both read the log newest first and refuse any sale inside the open work shift or with PosX -1. A
 * change of date between consecutive sales closes the previous day. The register gathers each
 * day's sales into a Counter, whose articles come from the current extras table, prints one line
 * per table article at today's price and clears the counts for each day. The detail prints every
 * sale as logged with day totals, then one Counter kept across the whole listing.
 */
#include "reports/extrasreport.h"

#include "reports/logreader.h"
#include "reports/reportfile.h"
#include "reports/reporttext.h"
#include "reports/valorextra.h"

#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/workshiftmarks.h"

#include "shared/extraslog.h"
#include "shared/registrocronometro.h"
#include "shared/values.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace reports {

namespace {

using shared::Currency;
using shared::RegistroCronometro;

// Padding of the article name and count columns in every article and sale line.
constexpr int kNameWidth = 15;
constexpr int kCountWidth = 5;
// Blanks before "TOTAL", which put its amount under the header's.
constexpr int kRegisterTotalIndent = 21;
// Blanks before "TOTAL" in the detail, used for the day totals and for the counter section's
// total.
constexpr int kDetailTotalIndent = 44;
// Blanks before each line of the detail's counter section.
constexpr int kCounterIndent = 24;
// A count lives in the table's 16-bit `Cantidad` (count + 1): it stops at the widest it can hold
// rather than wrap, which also keeps count x price inside the currency range.
constexpr qint64 kMaxCount = 32766;
constexpr qint64 kMinCount = -32769;

// Adds value to sum only when there is one and the addition fits; otherwise sum stays as it was,
// so an amount that overflows drops out of the total instead of wrapping it.
void addTo(Currency &sum, std::optional<Currency> value)
{
    if (!value)
        return;
    if (const std::optional<Currency> total = sum.plus(*value))
        sum = *total;
}

// The table's articles with the count of each sold in the listing.
struct Counter
{
    // One count per name in the table's extras lines, all starting at zero; line and value read
    // the same index k from the names and from the prices.
    explicit Counter(const timekeeping::RateTables &tarifas)
        : articles(CargarValorExtra(tarifas.LineasExtras))
        , counts(articles.LstArticulo.size(), 0)
    {
    }

    // Counts the sale on every row of its name and answers how many rows that was.
    int count(const RegistroCronometro &sale)
    {
        // Trimmed and matched without regard to case, so a sale "cafe " counts on a row "CAFE";
        // with two rows of that name both get the sale and 2 is returned.
        const QString name = shared::trimSpaces(sale.Limite.text());
        int rows = 0;
        for (qsizetype k = 0; k < counts.size(); ++k) {
            if (articles.LstArticulo[k].compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // PosY is the quantity and may lower the count; the clamp keeps, for example, 32760
            // plus 10 at 32766.
            counts[k] = std::clamp(counts[k] + sale.PosY, kMinCount, kMaxCount);
            ++rows;
        }
        return rows;
    }

    // Row k's line: its name, its count and the count at today's price.
    QString line(qsizetype k, QChar symbol) const
    {
        // The name is padded but not cut, so a name longer than 15 characters pushes the rest of
        // the line to the right.
        return articles.LstArticulo[k].leftJustified(kNameWidth) + QStringLiteral(" --- ")
            + QString::number(counts[k]).leftJustified(kCountWidth) + QStringLiteral(" --- ")
            + ReportText::amount(symbol, value(k));
    }

    Currency value(qsizetype k) const
    {
        // An amount that does not fit gives a default Currency instead of failing the line.
        return articles.TablaValorExtra[k].Precio.times(counts[k]).value_or(Currency());
    }

    ExtraArticles articles;
    QList<qint64> counts;
};

// 905 is 09:05 and 5 is 00:05.
QString saleTime(qint16 posX)
{
    // Minutes alone: 5 gives "00:05" and 59 gives "00:59".
    if (posX >= 0 && posX <= 59)
        return QStringLiteral("00:") + QString::number(posX).rightJustified(2, u'0');
    const QString hhmm = QString::number(posX);
    // All but the last two digits are the hour, padded to two: 1230 gives "12:30". The min keeps
    // chopped from removing more characters than the text has.
    return hhmm.chopped(std::min<qsizetype>(2, hhmm.size())).rightJustified(2, u'0') + u':'
        + hhmm.right(2);
}

// The sale's unit value times its quantity; empty when the product does not fit in Currency.
std::optional<Currency> saleValue(const RegistroCronometro &sale)
{
    return sale.Valor.times(sale.PosY);
}

} // namespace

// Only references are kept, so the file, the console state and the rate tables must outlive the
// report.
ExtrasReport::ExtrasReport(ReportFile &file,
                           const timekeeping::ConsoleState &estado,
                           const timekeeping::RateTables &tarifas)
    : m_file(file)
    , m_estado(estado)
    , m_tarifas(tarifas)
{
}

QString ExtrasReport::logPath() const
{
    // The extras log's file name, resolved by the report file.
    return m_file.programFile(shared::extraslog::kFile);
}

void ExtrasReport::ImprimirValorExtra()
{
    m_file.publish(registerText());
}

void ExtrasReport::ImprimirContadorExtra()
{
    m_file.publish(detailText());
}

QStringList ExtrasReport::registerText() const
{
    const QChar symbol = m_tarifas.SimboloMoneda;
    ReportText report(QStringLiteral(" REGISTRO EXTRAS"),
                      37,
                      QStringLiteral(" ARTICULO         CANTIDAD     ") + symbol
                          + QStringLiteral(" VALOR"));
    // Counts start at zero, and addDay clears them again after each day.
    Counter counter(m_tarifas);
    Currency dayTotal;
    std::optional<QString> previous; // the previous sale's date

    // Writes the closed day: its date, every table article even at a count of zero, then the day's
    // total. Clearing the counts and the total here keeps the next, older day from carrying them.
    const auto addDay = [&] {
        report.add(QStringLiteral(" (") + previous.value_or(QString()) + u')');
        report.add(QString());
        for (qsizetype k = 0; k < counter.counts.size(); ++k) {
            report.add(u' ' + counter.line(k, symbol));
            counter.counts[k] = 0;
        }
        report.addTotal(kRegisterTotalIndent, ReportText::amount(symbol, dayTotal));
        dayTotal = {};
    };

    const bool exists = LogReader::readNewestFirst<RegistroCronometro>(
        logPath(), shared::extraslog::kCapacity, [&](const RegistroCronometro &sale) {
            // The shift and -1 test comes before any counting, so a refused sale touches neither
            // counts nor totals.
            if (timekeeping::EnTurno(m_estado.EstadoTurno, sale.Detenido) || sale.PosX == -1)
                return false;
            const QString tiempo = sale.Tiempo.text();
            // previous is set only after a sale is counted, so the first sale never closes a day.
            if (previous && tiempo != *previous)
                addDay();
            // A sale counts once for every row of its name: an article gone from the table is
            // neither listed nor in the day's total.
            for (int rows = counter.count(sale); rows > 0; --rows)
                addTo(dayTotal, saleValue(sale));
            previous = tiempo;
            return true;
        });
    // The end of the log, the shift's mark, or a full log read to its oldest day.
    if (exists)
        addDay();
    report.addClosingRules();
    return report.lines();
}

QStringList ExtrasReport::detailText() const
{
    const QChar symbol = m_tarifas.SimboloMoneda;
    ReportText report(QStringLiteral(" REGISTRO DETALLE EXTRAS"),
                      60,
                      QStringLiteral(" FECHA         HORA     ARTICULO         CANTIDAD     ")
                          + symbol + QStringLiteral(" VALOR"));
    // Built only when the log file exists; otherwise the counter section below lists no articles
    // and its total stays at its initial value.
    std::optional<Counter> counter;
    Currency dayTotal;
    std::optional<QString> previous;

    const auto addDayTotal = [&] {
        report.addTotal(kDetailTotalIndent, ReportText::amount(symbol, dayTotal));
        dayTotal = {};
    };

    const QString path = logPath();
    if (shared::Existe(path))
        counter.emplace(m_tarifas);
    const bool exists = LogReader::readNewestFirst<RegistroCronometro>(
        path, shared::extraslog::kCapacity, [&](const RegistroCronometro &sale) {
            if (timekeeping::EnTurno(m_estado.EstadoTurno, sale.Detenido) || sale.PosX == -1)
                return false;
            const QString tiempo = sale.Tiempo.text();
            // Unlike the register, only the day total is written and reset here; the counter is
            // never cleared, so it sums the whole listing.
            if (previous && tiempo != *previous)
                addDayTotal();
            counter->count(sale);
            // Here the name is cut to 15 characters so the columns stay aligned, and an amount
            // that does not fit prints as a default Currency.
            report.add(
                u' ' + tiempo + QStringLiteral(" -- ") + saleTime(sale.PosX)
                + QStringLiteral(" --- ") + sale.Limite.text().leftJustified(kNameWidth, u' ', true)
                + QStringLiteral(" --- ") + QString::number(sale.PosY).leftJustified(kCountWidth)
                + QStringLiteral(" --- ")
                + ReportText::amount(symbol, saleValue(sale).value_or(Currency())));
            // Each sale counts once here whatever the table holds, so this total can differ from
            // the register's for names gone from the table or repeated in it.
            addTo(dayTotal, saleValue(sale));
            previous = tiempo;
            return true;
        });
    if (exists)
        addDayTotal();

    // The counter section starts after a blank line, with its own header and rule indented by
    // kCounterIndent.
    report.add(QString());
    report.addClosingRules();
    const QString indent(kCounterIndent, u' ');
    report.add(indent + QStringLiteral("ARTICULO         CONTADOR     ") + symbol
               + QStringLiteral(" VALOR"));
    report.add(report.rule());
    report.add(QString());
    Currency counterTotal;
    if (counter) {
        for (qsizetype k = 0; k < counter->counts.size(); ++k) {
            report.add(indent + counter->line(k, symbol));
            // Sums each article at today's price over the whole listing.
            addTo(counterTotal, counter->value(k));
        }
    }
    report.addTotal(kDetailTotalIndent, ReportText::amount(symbol, counterTotal));
    report.addClosingRules();
    return report.lines();
}

} // namespace reports
