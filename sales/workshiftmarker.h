#pragma once

#include "timekeeping/workshiftmarks.h"

#include <QString>

namespace timekeeping {
class ConsoleState;
}

namespace sales {

// Marks, as a shift starts, the newest entry of every log that the shift reports read: the station
// histories, the daily log, the extras sales log and the card sales log. A log that is missing or
// cannot be written is passed over without a word; its report then covers the whole log.
class WorkShiftMarker : public timekeeping::WorkShiftMarks
{
public:
    WorkShiftMarker(const timekeeping::ConsoleState &estado, QString programFolder);

    void IniciarTurno() override;

private:
    const timekeeping::ConsoleState &m_estado;
    QString m_programFolder;
};

} // namespace sales
