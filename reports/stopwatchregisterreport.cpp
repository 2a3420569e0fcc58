#include "reports/stopwatchregisterreport.h"

#include "reports/reportfile.h"
#include "reports/reporttext.h"

#include "timekeeping/consolestate.h"
#include "timekeeping/dailylogfile.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/stationhistories.h"
#include "timekeeping/workshiftmarks.h"

#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/values.h"

#include <optional>

namespace reports {

namespace {

// Blanks before the station label and before "T/MES" and "TOTAL", which put the symbol of their
// amounts under the header's.
constexpr int kStationIndent = 28;
constexpr int kStopwatchTotalIndent = 33;

void addTo(shared::Currency &sum, shared::Currency value)
{
    if (const std::optional<shared::Currency> total = sum.plus(value))
        sum = *total;
}

// An hour or a minute as the register shows it: two digits, never wider.
QString twoDigits(qint64 value)
{
    return shared::zeroPadded(value, 2).right(2);
}

// The month of a log's stamp, "MMM-YY": the days of one month share it.
QStringView month(QStringView stamp)
{
    return stamp.mid(3, 6);
}

// A logged day's line. An earlier close of the same date is shown in parentheses: its total is
// part of the newer one's.
QString loggedDayLine(const shared::RegistroCronometro &day, bool repeated, QChar symbol)
{
    const QString tiempo = day.Tiempo.text();
    const QString closed = twoDigits(day.PosX) + u':' + twoDigits(day.PosY);
    const QString limite = day.Limite.text();
    if (repeated)
        return QString(10, u' ') + tiempo.mid(9) + QStringLiteral(" -- ") + closed
            + QStringLiteral(" --- ") + limite.left(5) + QStringLiteral(" -- (")
            + ReportText::amount(symbol, day.Valor) + u')';
    QString line = u' ' + tiempo + QStringLiteral(" -- ") + closed + QStringLiteral(" --- ")
        + limite.left(5) + QStringLiteral(" --- ") + ReportText::amount(symbol, day.Valor);
    if (limite.size() >= 6)
        line += QStringLiteral(" (+BONUS)");
    return line;
}

} // namespace

StopwatchRegisterReport::StopwatchRegisterReport(ReportFile &file,
                                                 const platform::Clock &clock,
                                                 const timekeeping::ConsoleState &estado,
                                                 const timekeeping::RateTables &tarifas)
    : m_file(file)
    , m_clock(clock)
    , m_estado(estado)
    , m_tarifas(tarifas)
{
}

QString StopwatchRegisterReport::historyPath(int station) const
{
    return timekeeping::StationHistories::historyPath(m_file.programFolder(), station);
}

void StopwatchRegisterReport::ImprimirValorTotal()
{
    m_file.publish(text());
}

QStringList StopwatchRegisterReport::text() const
{
    const timekeeping::ConsoleState &estado = m_estado;
    const QChar symbol = m_tarifas.SimboloMoneda;
    ReportText report(QStringLiteral(" REGISTRO CRONÓMETROS"),
                      49,
                      QStringLiteral(" FECHA      HORAINI  HORAFIN    TIEMPO     ") + symbol
                          + QStringLiteral(" VALOR"));
    const QString today = shared::dateText(m_clock.now().date());

    // Today per station: each history's newest entries of today's date.
    shared::Currency dayTotal;
    bool bonus = false;
    for (int n = 1; n <= timekeeping::ConsoleState::MaxCronometros; ++n) {
        shared::Currency stationTotal;
        timekeeping::StationHistories::readNewestFirst(
            historyPath(n), [&](const shared::RegistroCronometro &entry) {
                if (ReportText::day(entry.Tiempo.text()) != today
                    || timekeeping::EnTurno(estado.EstadoTurno, entry.Detenido))
                    return false;
                if (entry.PosX != n)
                    return true;
                addTo(stationTotal, entry.Valor);
                addTo(dayTotal, entry.Valor);
                const QString limite = entry.Limite.text();
                if (limite.size() > 5 && limite.at(5) == u'*')
                    bonus = true;
                return true;
            });
        report.add(QString(kStationIndent, u' ') + timekeeping::stationLabel(n)
                   + QStringLiteral(" ------- ") + ReportText::amount(symbol, stationTotal));
    }

    // The open day as a whole, closing at the time it has reached so far.
    const int closing
        = timekeeping::DailyLogFile::closingMinutes(estado.HoraApertura, estado.TiempoApertura);
    QString dayLine = u' ' + today + QStringLiteral(" -- ") + estado.HoraApertura
        + QStringLiteral(" -- ") + twoDigits(closing / 60) + u':' + twoDigits(closing % 60)
        + QStringLiteral(" --- ") + shared::minutesText(estado.TiempoApertura)
        + QStringLiteral(" --- ") + ReportText::amount(symbol, dayTotal);
    if (bonus)
        dayLine += QStringLiteral(" (+BONUS)");
    report.add(QString());
    report.add(dayLine);
    report.add(QString());
    report.add(QString());
    report.addClosingRules();
    report.add(QString());

    const shared::Currency grandTotal = addLoggedDays(report, symbol, dayTotal);

    report.add(QString());
    report.addClosingRules();
    report.addTotal(kStopwatchTotalIndent, ReportText::amount(symbol, grandTotal));
    report.addClosingRules();
    return report.lines();
}

// The logged days, newest first, with a total per month; returns the grand total, which is
// today's alone when there is no log.
shared::Currency StopwatchRegisterReport::addLoggedDays(ReportText &report,
                                                        QChar symbol,
                                                        shared::Currency todayTotal) const
{
    shared::Currency grandTotal = todayTotal;
    const QString logPath = m_file.programFile(timekeeping::DailyLogFile::kFileName);
    shared::RecordFile file(shared::RegistroCronometro::kLength);
    if (shared::Existe(logPath) && file.open(logPath)) {
        grandTotal = {};
        shared::Currency monthTotal;
        bool monthOpen = false;
        std::optional<QString> previous; // the stamp of the previous record listed
        const auto closeMonth = [&] {
            report.addTotal(
                kStopwatchTotalIndent, ReportText::amount(symbol, monthTotal), u"T/MES");
            addTo(grandTotal, monthTotal);
            monthTotal = {};
            monthOpen = false;
        };

        shared::RegistroCronometro day;
        for (qint64 k = 1; k <= timekeeping::DailyLogFile::kCapacity; ++k) {
            day.clearVariants();
            const shared::ReadResult read = file.read(k, day);
            // The end of a short file is the end of the log.
            if (read == shared::ReadResult::End)
                break;
            if (read == shared::ReadResult::Failed)
                continue;
            const QString tiempo = day.Tiempo.text();
            // A record that holds no day (zero bytes that an older console left in a gap) ends
            // the log as the blank one does.
            const bool stop = timekeeping::EnTurno(m_estado.EstadoTurno, day.Detenido)
                || tiempo == shared::kBlankStamp || day.Tiempo.isNoData();
            if (monthOpen && (stop || month(tiempo) != month(*previous)))
                closeMonth();
            if (stop)
                break;

            const bool repeated = previous && ReportText::day(tiempo) == ReportText::day(*previous);
            report.add(loggedDayLine(day, repeated, symbol));
            if (!repeated)
                addTo(monthTotal, day.Valor);
            monthOpen = true;
            previous = tiempo;
        }
        // The end of the log, or a full log read to its oldest day.
        if (monthOpen)
            closeMonth();
    }

    return grandTotal;
}

} // namespace reports
