#pragma once

#include "timekeeping/alarmcheck.h"
#include "timekeeping/avatars.h"
#include "timekeeping/cardsessionclosing.h"
#include "timekeeping/cardwindow.h"
#include "timekeeping/clockloop.h"
#include "timekeeping/consoletables.h"
#include "timekeeping/dailylog.h"
#include "timekeeping/firstrun.h"
#include "timekeeping/functionlocks.h"
#include "timekeeping/informationpanel.h"
#include "timekeeping/invoicegenerator.h"
#include "timekeeping/panelreports.h"
#include "timekeeping/printercheck.h"
#include "timekeeping/programmedtime.h"
#include "timekeeping/remotecommandsender.h"
#include "timekeeping/stationcommands.h"
#include "timekeeping/stationfile.h"
#include "timekeeping/stationhistories.h"

#include "platform/beep.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/messageboxes.h"
#include "platform/pendingevents.h"
#include "platform/processlist.h"
#include "platform/sessionendrequests.h"
#include "platform/sound.h"
#include "platform/terminationrequests.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <utility>

namespace timekeeping {

// The system's services that the console uses, each behind its seam.
struct ConsoleServices
{
    const platform::Clock &clock;
    platform::PendingEvents &pendingEvents;
    platform::MessageBoxes &messageBoxes;
    platform::Launcher &launcher;
    platform::Sound &sound;
    platform::Beep &beep;
    const platform::ProcessList &processList;
};

// The parts of the console built on top of the station table, each behind its seam.
struct ConsoleParts
{
    CardSessionClosing &cardSessionClosing;
    DailyLog &dailyLog;
    FunctionLocks &functionLocks;
    CardWindow &cardWindow;
    PanelReports &panelReports;
    Avatars &avatars;
    InvoiceGenerator &invoices;
    AlarmCheck &alarm;
    PrinterCheck &printerCounter;
};

// The console as a whole, without its window: start-up, the three timers and the exit steps,
// over the tables it is given.
class Console : public QObject
{
    Q_OBJECT

public:
    Console(ConsoleTables &tables,
            QString programFolder,
            QString desktopFolder,
            ConsoleServices services,
            ConsoleParts parts,
            QObject *parent = nullptr);

    // The start-up. False when the console must end at once (a copy already runs, or the
    // program folder cannot be written); then nothing needs closing.
    bool Form_Load();
    // The start was refused because another program whose name begins with "Kronel" runs.
    bool anotherCopyRuns() const { return m_anotherCopyRuns; }
    // True when the close may go ahead. Asks only once the clock has run, and no more once the
    // console has been unloaded.
    bool Form_QueryUnload();
    // The exit steps, when the clock has run: every running station is stopped and charged,
    // the tables saved, the day closed and the timers stopped, `TmrContador` last. They run at
    // most once, however many closes come; `ended` follows.
    void Form_Unload();

    // A close that does not come through the window: the question only where someone may
    // answer it, then the exit steps. False when the operator kept the console.
    bool closeFromOutside(bool mayAsk);
    // Closes the console on the desktop's session end (asking where allowed), on a termination
    // signal and on the system's shutdown (without asking: nobody is there to answer).
    void watchOutsideCloses(platform::SessionEndRequests &sessionEnd,
                            platform::TerminationRequests &signalRequests,
                            platform::TerminationRequests &shutdownRequests);

    // The timers' work, called by their ticks and directly by tests.
    void TmrContador_Timer();
    void TmrSeguridad_Timer();
    // The operator did something (a key, a click, a drag): a clock asleep until the next second
    // ticks again at once at its 10 ms rhythm, so that the panel follows.
    void wake();

    // The tables the window shows, as the console was given them.
    ConsoleState &state() { return m_tables.state; }
    const ConsoleState &state() const { return m_tables.state; }
    RoomBackground &roomBackground() { return m_tables.roomBackground; }

    const StationFile &stationFile() const { return m_stationFile; }
    StationHistories &histories() { return m_histories; }
    ClockLoop &clockLoop() { return m_clockLoop; }
    InformationPanel &panel() { return m_panel; }
    StationCommands &commands() { return m_commands; }
    ProgrammedTime &programmedTime() { return m_programmedTime; }
    // The timers, to be looked at: only the console starts and stops them.
    const QTimer &TmrContador() const { return m_tmrContador; }
    const QTimer &TmrSeguridad() const { return m_tmrSeguridad; }
    // The stations' remote commands, which keep their bytes in the station file while they last.
    RemoteCommandSender &remoteCommands() { return m_remoteCommands; }
    const QString &programFolder() const { return m_programFolder; }
    // The hint line once the console has started.
    void showDateHint();

signals:
    // The stations' buttons may have changed: the window shows them again.
    void buttonsChanged();
    // A tick of `TmrContador` ran: the panel may have moved.
    void tickDone();
    // The console has been unloaded: the program ends, every window with it.
    void ended();

private:
    void finishUnload();
    void exitSteps();
    // Saves the station table and the card sessions as they stand and lands the charges behind
    // them.
    void saveStations();
    // After the station table and the card sessions are loaded: a station whose record or card
    // session could not be read is set aside, and the operator is told once the window shows.
    void setAsideUnreadStations();
    void tellSetAsideStations();
    // The elapsed seconds of the session that a station set aside for its card session held.
    std::optional<qint64> setAsideElapsed(int station) const;
    // When that session began and how long it had run, for the operator to charge it.
    QString setAsideSessionText(int station) const;
    // Boxes about charges, shown once the window shows and never inside the clock's pass or a
    // command, which they would hold until the operator answers.
    void tellChargesWait();
    void tellChargesDropped(const QList<int> &stations);
    void noticeCharges(const QString &text, const QString &title);
    void tellCharges();
    // The close ends with charges that wait for the station file: shown at once, as the console
    // ends behind it.
    void tellChargesWaitAtClose();
    // A file as the boxes name it, from the program folder.
    QString quotedName(const QString &path) const;

    ConsoleTables &m_tables;
    QString m_programFolder;
    ConsoleServices m_services;
    ConsoleParts m_parts;
    StationFile m_stationFile;
    StationHistories m_histories;
    FirstRun m_firstRun;
    InformationPanel m_panel;
    StationCommands m_commands;
    ProgrammedTime m_programmedTime;
    ClockLoop m_clockLoop;
    QTimer m_tmrContador;
    QTimer m_tmrSeguridad;
    QTimer m_setAsideNotice;
    QTimer m_chargesNotice;
    QList<std::pair<QString, QString>> m_chargeNotices; // text, title
    // The operator has been told that charges wait; again once they have landed and wait anew.
    bool m_chargesWaitTold = false;
    // The close was asked and answered: someone is there to read a box.
    bool m_closeAnswered = false;
    RemoteCommandSender m_remoteCommands;
    bool m_unloaded = false;
    bool m_anotherCopyRuns = false;
    bool m_inTick = false;
};

} // namespace timekeeping
