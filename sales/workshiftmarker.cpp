#include "sales/workshiftmarker.h"
#include "sales/cardfile.h"
#include "sales/extrassaleslog.h"

#include "shared/paths.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/dailylogfile.h"
#include "timekeeping/stationhistories.h"

#include <utility>

namespace sales {

WorkShiftMarker::WorkShiftMarker(const timekeeping::ConsoleState &estado, QString programFolder)
    : m_estado(estado)
    , m_programFolder(std::move(programFolder))
{
}

void WorkShiftMarker::IniciarTurno()
{
    // Each log is marked while it holds no more than its format does.
    constexpr qint64 kLength = shared::RegistroCronometro::kLength;
    // Deleted slots too: their histories are still read by the reports.
    for (int station = 1; station <= m_estado.CronometrosCreados(); ++station)
        timekeeping::markNewestEntry(
            timekeeping::StationHistories::historyPath(m_programFolder, station),
            timekeeping::StationHistories::kCapacity * kLength);
    timekeeping::markNewestEntry(
        shared::nativePath(timekeeping::DailyLogFile::kFileName, m_programFolder),
        timekeeping::DailyLogFile::kControlRecord * kLength);
    timekeeping::markNewestEntry(ExtrasSalesLog(m_programFolder).path(),
                                 shared::extraslog::kFileLimit);
    timekeeping::markLastCardSale(CardFile(m_programFolder).salesLogPath());
}

} // namespace sales
