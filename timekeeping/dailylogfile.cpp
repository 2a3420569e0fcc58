#include "timekeeping/dailylogfile.h"
#include "timekeeping/stationhistories.h"

#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/recordfile.h"

#include <utility>

namespace timekeeping {

using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

struct DayTakings
{
    shared::Currency total;
    bool bonus = false; // a free-time or prepaid-card session counted
};

// The takings of `closedDay` in the station histories: in each history, the run of newest entries
// of that date that belong to its station.
DayTakings takings(const QString &programFolder, const QDate &closedDay)
{
    DayTakings day;
    const QString fecha = shared::dateText(closedDay);
    for (int n = 1; n <= ConsoleState::MaxCronometros; ++n) {
        StationHistories::readNewestFirst(
            StationHistories::historyPath(programFolder, n), [&](const RegistroCronometro &entry) {
                if (QStringView(entry.Tiempo.text()).left(9) != fecha || entry.PosX != n)
                    return false;
                if (const std::optional<shared::Currency> sum = day.total.plus(entry.Valor))
                    day.total = *sum;
                if (entry.Limite.text().size() > 5)
                    day.bonus = true;
                return true;
            });
    }
    return day;
}

RegistroCronometro controlRecord(RecordVariant Tiempo)
{
    RegistroCronometro control = DailyLogFile::blankDay();
    control.Tiempo = std::move(Tiempo);
    return control;
}

} // namespace

DailyLogFile::DailyLogFile(const platform::Clock &clock,
                           QString programFolder,
                           const ConsoleState &estado)
    : m_clock(clock)
    , m_programFolder(std::move(programFolder))
    , m_estado(estado)
{
}

QString DailyLogFile::path() const
{
    return shared::nativePath(kFileName, m_programFolder);
}

RegistroCronometro DailyLogFile::blankDay()
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(shared::kBlankStamp);
    r.Limite = RecordVariant::fromText(QString(5, u' '));
    return r;
}

int DailyLogFile::closingMinutes(const QString &HoraApertura, qint32 TiempoApertura)
{
    constexpr int kMinutesPerDay = 1440;
    const int opened = shared::readClockText(HoraApertura).value_or(0) / 60;
    const int running = (TiempoApertura % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    return (opened + running) % kMinutesPerDay;
}

void DailyLogFile::RegistrarAcumulado(const QDate &closedDay)
{
    // The day goes in closed: a console killed before it marks the day closed must not close it
    // a second time at its next start.
    registrar(closedDay,
              m_estado.HoraApertura,
              m_estado.TiempoApertura,
              RecordVariant::fromText(QString()));
}

void DailyLogFile::registrar(const QDate &closedDay,
                             const QString &HoraApertura,
                             qint32 TiempoApertura,
                             RecordVariant openDay)
{
    const DayTakings day = takings(m_programFolder, closedDay);
    RegistroCronometro record;
    record.Tiempo = RecordVariant::fromText(shared::dateText(closedDay) + QStringLiteral(" -- ")
                                            + HoraApertura);
    record.Limite = RecordVariant::fromText(shared::minutesText(TiempoApertura)
                                            + (day.bonus ? QStringLiteral("*") : QString()));
    record.Valor = day.total;
    const int closing = closingMinutes(HoraApertura, TiempoApertura);
    record.PosX = qint16(closing / 60);
    record.PosY = qint16(closing % 60);

    const QString file = path();
    shared::setNormalAttributes(file);
    // The day and the control record that follows the log change in one replacement.
    const std::optional<QByteArray> entry = record.encode();
    const std::optional<QByteArray> blank = blankDay().encode();
    if (entry && blank) {
        shared::insertNewestFirst(file,
                                  RegistroCronometro::kLength,
                                  kCapacity,
                                  { *entry },
                                  *blank,
                                  1,
                                  controlRecord(std::move(openDay)).encode());
    }
}

void DailyLogFile::ControlarAcumulado(int flag)
{
    const QString file = path();
    if (!shared::Existe(file))
        return;
    shared::setNormalAttributes(file);

    RecordVariant openDay = RecordVariant::fromText(QString());
    if (flag == -1) {
        std::optional<QDate> leftOpen;
        {
            shared::RecordFile log(RegistroCronometro::kLength);
            RegistroCronometro control;
            if (log.open(file) && log.read(kControlRecord, control) == shared::ReadResult::Read
                && control.Tiempo.isDate()) {
                if (const std::optional<QDateTime> moment
                    = shared::momentFromSerial(control.Tiempo.date()))
                    leftOpen = moment->date();
            }
        }
        openDay = RecordVariant::fromDate(
            shared::daySerial(QDateTime(m_clock.now().date(), QTime(0, 0))));
        // A run that ended without its shutdown: its day is closed with what the histories
        // hold, and today opened with it.
        if (leftOpen) {
            registrar(*leftOpen, QStringLiteral("00:00"), 0, openDay);
            return;
        }
    }
    // A log cut short is filled up to the control record with blank days, never with zero bytes
    // that the register would take for days.
    shared::replaceAfterLog(file, kCapacity, blankDay(), { controlRecord(openDay) });
}

} // namespace timekeeping
