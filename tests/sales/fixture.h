/*
 * Builds the shared setup for the sales tests: a temporary program folder with a Recursos
 * subfolder, plus station state, station details, charge writes and rate tables rooted at it, a
 * fake clock and a photo spy. A test builds a Console, may put a card session on a station with
 * running(), and passes the members to the object under test. kToday and kStamp are the day text
 * and the date-and-time text that the code under test is expected to write from this clock.
 */
#pragma once

#include "sales/cardphotos.h"

#include "timekeeping/chargewrites.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/stationdetails.h"

#include "platform/fake/fakeclock.h"
#include "shared/datetext.h"
#include "tests/testfiles.h"

#include <QTemporaryDir>

#include <memory>

namespace fixture {

// Keeps, in call order, the card numbers whose photos the code under test asks to write; it writes
// no file.
class PhotoSpy : public sales::CardPhotos
{
public:
    void writePhoto(qint32 NumeroTarjeta) override { written.append(NumeroTarjeta); }
    QList<qint32> written;
};

// A program folder, seven stopped stations without cards, the default card loads and a clock at
// 14 March 2026, 17:42:05.
struct Console
{
    Console()
        : dir(testfiles::newProgramFolder(QStringLiteral("Recursos")))
        , details(dir->path())
        , charges(dir->path())
        , tarifas(dir->path())
        , clock(QDateTime(QDate(2026, 3, 14), QTime(17, 42, 5)))
    {
        // Only the card lines are replaced with the default card table, so the load list built
        // from these tables offers the default loads.
        tarifas.LineasTarjetas
            = timekeeping::RateTables::defaultLines(timekeeping::RateTables::Tarjetas);
        for (int i = 1; i <= 7; ++i) {
            shared::RegistroCronometro stoppedStation;
            // Detenido -1 marks a stopped station; running() sets 0 for a running one.
            stoppedStation.Detenido = -1;
            estado.addStation(stoppedStation, {});
        }
    }

    // A card session of the card on `station`, running a countdown of its minutes.
    void running(int station, const timekeeping::RegistroTarjeta &tarjeta)
    {
        details.cardSession(station) = tarjeta;
        shared::RegistroCronometro &r = estado.cronometro(station);
        r.Detenido = 0;
        // Elapsed time starts one second below zero and the limit is the card's available minutes;
        // for example, a card with 90 minutes gives a 90-minute limit.
        r.Tiempo = shared::RecordVariant::fromDate(shared::spanFromSeconds(-1));
        r.Limite
            = shared::RecordVariant::fromDate(shared::spanFromMinutes(tarjeta.MinutosDisponibles));
    }

    std::unique_ptr<QTemporaryDir> dir;
    timekeeping::ConsoleState estado;
    timekeeping::StationDetails details;
    timekeeping::ChargeWrites charges;
    timekeeping::RateTables tarifas;
    platform::FakeClock clock;
    PhotoSpy photos;
};

inline constexpr auto kToday = "14-MAR-26";
inline constexpr auto kStamp = "14-MAR-26 -- 17:42";

} // namespace fixture
