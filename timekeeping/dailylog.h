#pragma once

#include <QDate>

namespace timekeeping {

// The daily log: one line per day the console ran, with its takings.
class DailyLog
{
public:
    virtual ~DailyLog() = default;
    // Closes the open day under `closedDay`.
    virtual void RegistrarAcumulado(const QDate &closedDay) = 0;
    // 0 marks the day closed; -1 opens today, closing first a day an earlier run left open.
    virtual void ControlarAcumulado(int flag) = 0;
};

} // namespace timekeeping
