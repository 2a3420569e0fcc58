#pragma once

#include <QString>
#include <QStringList>

namespace timekeeping {
class ConsoleState;
class RateTables;
} // namespace timekeeping

namespace reports {

class ReportFile;

// The history of one station as a report: its sessions newest first, a total per day, limited to
// the open work shift.
class StationHistoryReport
{
public:
    StationHistoryReport(const timekeeping::ConsoleState &estado,
                         const timekeeping::RateTables &tarifas,
                         ReportFile &file);

    // Writes the report of station `NumeroPC` and opens it in the editor.
    void ImprimirRegistroPC(int NumeroPC);

    // The report's lines.
    QStringList text(int NumeroPC) const;
    // "Recursos\Historial\EQ #nn.DAT" on this machine.
    QString historyPath(int NumeroPC) const;

private:
    const timekeeping::ConsoleState &m_estado;
    const timekeeping::RateTables &m_tarifas;
    ReportFile &m_file;
};

} // namespace reports
