/*
 * Builds one station's history report from its history file, newest entry first. The reading
 * callback groups entries by the first nine characters of their stamp and sums this station's
 * charges for the day in dayTotal. It closes a day with a total line when the day changes, when
 * reading stops, or after the last entry. previousDay shows whether a group is open, so each day
 * is closed only once.
 */
#include "reports/stationhistoryreport.h"

#include "reports/reportfile.h"
#include "reports/reporttext.h"

#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/stationhistories.h"
#include "timekeeping/workshiftmarks.h"

#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/values.h"

#include <optional>

namespace reports {

namespace {

// Blanks before "TOTAL" that put the day total's symbol under the header's.
constexpr int kDayTotalIndent = 24;

} // namespace

StationHistoryReport::StationHistoryReport(const timekeeping::ConsoleState &estado,
                                           const timekeeping::RateTables &tarifas,
                                           ReportFile &file)
    : m_estado(estado)
    , m_tarifas(tarifas)
    , m_file(file)
{
}

QString StationHistoryReport::historyPath(int NumeroPC) const
{
    return timekeeping::StationHistories::historyPath(m_file.programFolder(), NumeroPC);
}

void StationHistoryReport::ImprimirRegistroPC(int NumeroPC)
{
    m_file.publish(text(NumeroPC));
}

QStringList StationHistoryReport::text(int NumeroPC) const
{
    const QChar symbol = m_tarifas.SimboloMoneda;
    ReportText report(
        QStringLiteral(" REGISTRO DETALLE CRONÓMETRO EQ #") + shared::zeroPadded(NumeroPC, 2),
        40,
        QStringLiteral(" FECHA         HORA    TIEMPO     ") + symbol + QStringLiteral(" VALOR"));

    shared::Currency dayTotal;
    std::optional<QString> previousDay; // set while a day group is open
    const auto closeDay = [&] {
        report.addTotal(kDayTotalIndent, ReportText::amount(symbol, dayTotal));
        dayTotal = {};
    };
    timekeeping::StationHistories::readNewestFirst(
        historyPath(NumeroPC), [&](const shared::RegistroCronometro &record) {
            const QString tiempo = record.Tiempo.text();
            // Reading ends at the first entry that EnTurno accepts for the console's shift state
            // and the entry's Detenido, or at an entry with a blank stamp. The open day is closed
            // before returning.
            const bool stop = timekeeping::EnTurno(m_estado.EstadoTurno, record.Detenido)
                || tiempo == shared::kBlankStamp;
            const QStringView day = ReportText::day(tiempo);
            if (previousDay && (stop || day != *previousDay)) {
                closeDay();
                // Reset so the final check after reading does not close the same day again.
                previousDay.reset();
            }
            if (stop)
                return false;

            QString limite = record.Limite.text();
            shared::Currency valor = record.Valor;
            if (record.PosX == NumeroPC) {
                // A sum that fails leaves the day total unchanged.
                if (const std::optional<shared::Currency> sum = dayTotal.plus(valor))
                    dayTotal = *sum;
            } else {
                // Another station's entry is shown without its charge, which is not this one's.
                limite = QStringLiteral("00:00");
                valor = {};
            }

            QString line = u' ' + tiempo + QStringLiteral(" --- ");
            // The limit's sixth character picks the form. "01:30" (five characters) shows the
            // charge, "01:30*" shows BONUS, and any other sixth character shows the first five
            // characters plus "*" and PREPAGO.
            if (limite.size() < 6)
                line += limite + QStringLiteral(" --- ") + ReportText::amount(symbol, valor);
            else if (limite.at(5) == u'*')
                line += limite + QStringLiteral(" --   BONUS");
            else
                line += limite.left(5) + QStringLiteral("* --   PREPAGO");
            report.add(line);
            previousDay = day.toString();
            return true;
        });
    // The end of the history, or a full history read to its last entry.
    if (previousDay)
        closeDay();
    report.addClosingRules();
    return report.lines();
}

} // namespace reports
