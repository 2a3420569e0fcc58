#pragma once

#include "reports/cardreports.h"

#include <QString>
#include <QStringList>

namespace platform {
class PendingEvents;
class Pointer;
} // namespace platform

namespace timekeeping {
class ConsoleState;
class RateTables;
} // namespace timekeeping

namespace reports {

class ReportFile;

// The card sales and use reports over the card logs, newest first, and the e-mail addresses of
// the card holders who have points. The card file and the logs can hold a great many records:
// each record read hands control to the timers' pending events, so that the clock counts on.
class CardReport : public CardReports
{
public:
    CardReport(ReportFile &file,
               const timekeeping::ConsoleState &estado,
               const timekeeping::RateTables &tarifas,
               platform::Pointer &pointer,
               platform::PendingEvents &pendingEvents);

    void ImprimirValorTarjeta() override;
    void ImprimirCargaTarjeta() override;
    void ExportarCorreos() override;

    // The reports' lines and the export's one line (with the hourglass while the cards are read).
    QStringList salesText() const;
    QStringList useText() const;
    QString emailList() const;

private:
    // Lets the clock's ticks run between two records; a key or a click waits for the report's
    // end, so that no report starts inside another.
    void handOff() const;

    ReportFile &m_file;
    const timekeeping::ConsoleState &m_estado;
    const timekeeping::RateTables &m_tarifas;
    platform::Pointer &m_pointer;
    platform::PendingEvents &m_pendingEvents;
};

} // namespace reports
