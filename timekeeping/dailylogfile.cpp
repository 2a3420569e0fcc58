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

using DayTakings = DailyLogFile::DayTakings;

void count(DayTakings &day, const RegistroCronometro &entry)
{
    if (const std::optional<shared::Currency> sum = day.total.plus(entry.Valor))
        day.total = *sum;
    if (entry.Limite.text().size() > 5)
        day.bonus = true;
}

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
                count(day, entry);
                return true;
            });
    }
    return day;
}

QList<RegistroCronometro> readHistory(const QString &programFolder, int station)
{
    QList<RegistroCronometro> entries;
    StationHistories::readNewestFirst(StationHistories::historyPath(programFolder, station),
                                      [&](const RegistroCronometro &entry) {
                                          entries.append(entry);
                                          return true;
                                      });
    return entries;
}

// How many of `now`'s newest entries came after `before`: the fewest that leave the older ones in
// `before`'s order. The newest entry of `before` may have been voided or marked for a work shift
// since; it keeps its stamp and station. A history that no longer holds `before` is all new.
qsizetype newEntries(const QList<RegistroCronometro> &before, const QList<RegistroCronometro> &now)
{
    const auto same = [&](qsizetype k, qsizetype i) {
        const RegistroCronometro &a = before.at(i);
        const RegistroCronometro &b = now.at(k + i);
        return a.Tiempo == b.Tiempo && a.PosX == b.PosX
            && (i == 0 || (a.Limite == b.Limite && a.Valor == b.Valor));
    };
    if (before.isEmpty())
        return now.size();
    for (qsizetype k = 0; k < now.size(); ++k) {
        bool matches = true;
        for (qsizetype i = 0; i < before.size() && k + i < now.size() && matches; ++i)
            matches = same(k, i);
        if (matches)
            return k;
    }
    return now.size();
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
              RecordVariant::fromText(QString()),
              m_atOpening ? takingsSinceOpening(closedDay) : takings(m_programFolder, closedDay));
}

DailyLogFile::DayTakings DailyLogFile::takingsSinceOpening(const QDate &closedDay) const
{
    // What the histories received while the day was open, whatever date the clock gave it: a
    // clock set back must neither hide a session under another date nor count one twice.
    DayTakings day;
    for (int n = 1; n <= ConsoleState::MaxCronometros; ++n) {
        const QList<RegistroCronometro> now = readHistory(m_programFolder, n);
        const qsizetype added = newEntries(m_atOpening->at(n - 1), now);
        for (qsizetype k = 0; k < added; ++k) {
            if (now.at(k).PosX == n)
                count(day, now.at(k));
        }
    }
    // A run on a date that an earlier run closed already carries its takings on: the register
    // counts only the newest record of a date.
    shared::RecordFile log(RegistroCronometro::kLength);
    RegistroCronometro newest;
    if (log.open(path()) && log.read(1, newest) == shared::ReadResult::Read
        && QStringView(newest.Tiempo.text()).left(9) == shared::dateText(closedDay)) {
        count(day, newest);
    }
    return day;
}

void DailyLogFile::registrar(const QDate &closedDay,
                             const QString &HoraApertura,
                             qint32 TiempoApertura,
                             RecordVariant openDay,
                             const DayTakings &day)
{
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
    if (flag == -1) {
        m_atOpening.emplace();
        for (int n = 1; n <= ConsoleState::MaxCronometros; ++n)
            (*m_atOpening)[n - 1] = readHistory(m_programFolder, n);
    }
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
            registrar(*leftOpen,
                      QStringLiteral("00:00"),
                      0,
                      openDay,
                      takings(m_programFolder, *leftOpen));
            return;
        }
    }
    // A log cut short is filled up to the control record with blank days, never with zero bytes
    // that the register would take for days.
    shared::replaceAfterLog(file, kCapacity, blankDay(), { controlRecord(openDay) });
}

} // namespace timekeeping
