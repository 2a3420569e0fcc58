#pragma once

#include "timekeeping/consolestate.h"
#include "timekeeping/dailylog.h"
#include "timekeeping/dayopening.h"

#include "shared/registrocronometro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTimer>

#include <optional>

namespace platform {
class Clock;
class MessageBoxes;
} // namespace platform

namespace timekeeping {

// The daily log "Recursos\Kronel.ACM": 1000 day records, newest first, each with the day's
// opening, running and closing times and its takings from the station histories, then the control
// record 1001, which holds the date of the open day while one is open. A day that a crash left
// open is closed at the next start, from the opening kept with it. No step reports a failure: the
// takings stay in the histories. The operator is told only of a first day whose takings had to
// be rebuilt from the histories.
class DailyLogFile : public DailyLog
{
public:
    static constexpr qint64 kCapacity = 1000;
    static constexpr qint64 kControlRecord = kCapacity + 1;
    static inline const QString kFileName = QStringLiteral("Recursos\\Kronel.ACM");

    // `estado` holds the open day that RegistrarAcumulado closes.
    DailyLogFile(const platform::Clock &clock,
                 platform::MessageBoxes &messageBoxes,
                 QString programFolder,
                 const ConsoleState &estado);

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
        bool any = false; // an entry counted, charged or not
    };

private:
    void registrar(const QDate &closedDay,
                   const QString &HoraApertura,
                   qint32 TiempoApertura,
                   shared::RecordVariant openDay,
                   const DayTakings &day);
    // The start of a console that has no log yet: closes the day of a first run that ended
    // without its shutdown, and keeps today's opening.
    void openBeforeTheFirstClose(const QDate &today, const DayOpening::Histories &histories);
    DayTakings takingsSinceOpening(const DayOpening &opening, const QDate &closedDay) const;
    void tellRebuilt(const QDate &day, bool openingFound);
    // The log's record 1, a blank day when it has none that reads.
    shared::RegistroCronometro newestDay() const;

    const platform::Clock &m_clock;
    platform::MessageBoxes &m_messageBoxes;
    QString m_programFolder;
    const ConsoleState &m_estado;
    // The open day as this console opened it, with each history as it then stood. A day it did
    // not open (one that a run before it left open) is closed from the opening kept in its file,
    // or, when that is missing, damaged or of another opening, by its date's entries as the
    // histories hold them; so is a first day whose opening was lost.
    std::optional<DayOpening> m_opening;
    // Shown once the start is over: a box inside it would hold the start.
    QTimer m_notice;
    QString m_noticeText;
};

} // namespace timekeeping
