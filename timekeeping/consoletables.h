#pragma once

#include "timekeeping/chargewrites.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/roombackground.h"
#include "timekeeping/stationdetails.h"

#include <QString>

namespace timekeeping {

// The console's tables: the stations, the rates, the stations' details and card sessions, the
// room picture and the charges waiting for their save. They are built before any part of the
// console, so that every part is handed the ones it reads when it is built.
struct ConsoleTables
{
    explicit ConsoleTables(const QString &programFolder);

    ConsoleState state;
    RateTables rates;
    StationDetails details;
    RoomBackground roomBackground;
    ChargeWrites charges;
};

} // namespace timekeeping
