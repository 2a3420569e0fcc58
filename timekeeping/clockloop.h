#pragma once

#include "timekeeping/consolestate.h"
#include "timekeeping/dailylog.h"
#include "timekeeping/informationpanel.h"
#include "timekeeping/stationdetails.h"
#include "timekeeping/stationhistories.h"

#include "platform/clock.h"
#include "platform/pendingevents.h"
#include "platform/sound.h"

#include <QObject>
#include <QString>

namespace timekeeping {

// The console's clock loop: the work of every 10 ms tick and, once per change of the wall clock's
// second, the pass that gives every running station one second more. Elapsed times count passes,
// not readings of the clock.
class ClockLoop : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        const platform::Clock &clock;
        platform::PendingEvents &pendingEvents;
        platform::Sound &sound;
        SessionRecorder &sessionRecorder;
        CardSessions &cardSessions;
        DailyLog &dailyLog;
        PanelSteps &panel;
    };

    // The rhythm of the ticks while anything on the panel moves.
    static constexpr int kTickMs = 10;

    ClockLoop(ConsoleState &estado, QString programFolder, Services services);

    // The tick of `TmrContador`. `tmrSeguridadOn` says whether the 5 s save runs (the card
    // sessions are saved at second 30 only while it does). True when a pass ran.
    bool TmrContador_Timer(bool tmrSeguridadOn);

    bool passRunning() const { return m_passRunning; }

    // Milliseconds from now to the next tick: the 10 ms rhythm while the panel moves or the
    // operator has just acted; otherwise just past the next change of the wall clock's second,
    // where the next pass is due, so that a console with nothing moving sleeps between passes.
    int nextTickMs() const;
    // A key, a click or a drag was handled: the next tick comes at the 10 ms rhythm, which lasts
    // until the panel is at rest again.
    void wake() { m_woken = true; }

    // Closes the open day and opens today's once the clock reads a later date; the exit steps
    // call it too, since no pass may have run since midnight (a close straight after a resume).
    void closeDayIfChanged();

signals:
    // A countdown has ended: the main window takes the keyboard focus.
    void focusWanted();

private:
    void pass();
    void countSecond(int station);
    void endCountdown(int station);
    // Closes the open day under its own date and opens the day of `now`.
    void changeDay(const QDateTime &now);

    ConsoleState &m_estado;
    QString m_programFolder;
    Services m_services;
    bool m_passRunning = false;
    bool m_woken = false;
};

} // namespace timekeeping
