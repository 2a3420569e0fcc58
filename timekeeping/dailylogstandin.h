#pragma once

#include "timekeeping/dailylog.h"

namespace timekeeping {

// Until the daily log is built: no day is logged.
class DailyLogStandIn : public DailyLog
{
public:
    void RegistrarAcumulado(const QDate & /*dia*/) override { }
    void ControlarAcumulado(int /*flag*/) override { }
};

} // namespace timekeeping
