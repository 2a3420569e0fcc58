#pragma once

#include "reports/cardreports.h"

#include <QString>
#include <QStringList>

namespace platform {
class Pointer;
} // namespace platform

namespace timekeeping {
class ConsoleState;
class RateTables;
} // namespace timekeeping

namespace reports {

class ReportFile;

// The card sales and use reports over the card logs, newest first, and the e-mail addresses of
// the card holders who have points.
class CardReport : public CardReports
{
public:
    CardReport(ReportFile &file,
               const timekeeping::ConsoleState &estado,
               const timekeeping::RateTables &tarifas,
               platform::Pointer &pointer);

    void ImprimirValorTarjeta() override;
    void ImprimirCargaTarjeta() override;
    void ExportarCorreos() override;

    // The reports' lines and the export's one line (with the hourglass while the cards are read).
    QStringList salesText() const;
    QStringList useText() const;
    QString emailList() const;

private:
    ReportFile &m_file;
    const timekeeping::ConsoleState &m_estado;
    const timekeeping::RateTables &m_tarifas;
    platform::Pointer &m_pointer;
};

} // namespace reports
