#pragma once

#include "timekeeping/consolestate.h"
#include "timekeeping/dailylog.h"
#include "timekeeping/dayopening.h"

#include "shared/registrocronometro.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Clock;
}

namespace timekeeping {

// The daily log "Recursos\Kronel.ACM": 1000 day records, newest first, each with the day's
// opening, running and closing times and its takings from the station histories, then the control
// record 1001, which holds the date of the open day while one is open. A day that a crash left
// open is closed at the next start, from the opening kept with it. No step reports a failure: the
// takings stay in the histories.
class DailyLogFile : public DailyLog
{
public:
    static constexpr qint64 kCapacity = 1000;
    static constexpr qint64 kControlRecord = kCapacity + 1;
    static inline const QString kFileName = QStringLiteral("Recursos\\Kronel.ACM");

    // `estado` holds the open day that RegistrarAcumulado closes.
    DailyLogFile(const platform::Clock &clock, QString programFolder, const ConsoleState &estado);

    void RegistrarAcumulado(const QDate &closedDay) override;
    void ControlarAcumulado(int flag) override;

    QString path() const;
    // Where the opening of the open day is kept.
    QString openingPath() const;
    // The record that fills a new log.
    static shared::RegistroCronometro blankDay();
    // The time of day at which a day opened at `HoraApertura` ("hh:mm") closes after
    // `TiempoApertura` minutes, in minutes from midnight; whole days of the running time are
    // dropped. An opening time that cannot be read counts as midnight.
    static int closingMinutes(const QString &HoraApertura, qint32 TiempoApertura);

    struct DayTakings
    {
        shared::Currency total;
        bool bonus = false; // a free-time or prepaid-card session counted
    };

private:
    void registrar(const QDate &closedDay,
                   const QString &HoraApertura,
                   qint32 TiempoApertura,
                   shared::RecordVariant openDay,
                   const DayTakings &day);
    // The start of a console that has no log yet: closes the day of a first run that ended
    // without its shutdown, and keeps today's opening.
    void openBeforeTheFirstClose(const QDate &today);
    DayTakings takingsSinceOpening(const DayOpening::Histories &atOpening,
                                   const QDate &closedDay) const;
    // The log's record 1, a blank day when it has none that reads.
    shared::RegistroCronometro newestDay() const;

    const platform::Clock &m_clock;
    QString m_programFolder;
    const ConsoleState &m_estado;
    // Each history as it stood when this console opened the day, newest first. A day it did not
    // open (one that a run before it left open) is closed from the opening kept in its file, or,
    // when that is missing, damaged or of another opening, by its date's entries as the histories
    // hold them.
    std::optional<DayOpening::Histories> m_atOpening;
};

} // namespace timekeeping
