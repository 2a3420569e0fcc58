#pragma once

#include "timekeeping/avatars.h"
#include "timekeeping/cardwindow.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/functionlocks.h"

#include <QString>

namespace platform {
class Clock;
class MessageBoxes;
} // namespace platform

namespace timekeeping {

class CardSessionClosing;
class StationDetails;
class StationHistories;

// True when a visible, running station holds an open card session of the holder `Documento`
// (compared with the slot's trimmed document).
bool ExisteUsuario(const ConsoleState &estado,
                   const StationDetails &details,
                   const QString &Documento);

// A new session on `station`: elapsed minus one second, the given limit, running, with no free
// time, blank notes and no extras. The detail waits for the caller to commit the charges.
void startSession(ConsoleState &estado,
                  StationDetails &details,
                  int station,
                  const shared::RecordVariant &Limite);
// Takes the card off `station`; a running card session gives its unused minutes back first.
void releaseCard(ConsoleState &estado,
                 StationDetails &details,
                 CardSessionClosing &cards,
                 int station);

// The commands that would take up a stopped session where it stands.
enum class MovedOffCommand { Continue, Move, AddTime };
// Tells the operator why `command` is refused on `station`, whose session was moved to another
// station.
void tellSessionMovedOff(platform::MessageBoxes &messageBoxes,
                         int station,
                         MovedOffCommand command);

// The station buttons and the five command buttons of the main window: create, delete, stop or
// continue, unlimited time, programmed time, select (which completes a pending move) and the
// dragging of a button in the room plan. The window forwards its events here and gives the focus
// where each event leaves it.
class StationCommands
{
public:
    struct Services
    {
        const platform::Clock &clock;
        platform::MessageBoxes &messageBoxes;
        StationDetails &details;
        StationHistories &histories;
        CardSessionClosing &cards;
        FunctionLocks &functionLocks;
        CardWindow &cardWindow;
        Avatars &avatars;
    };

    StationCommands(ConsoleState &estado, Services services);

    void CmdNew_Click();
    void CmdDel_Click();
    void CmdPause_Click();
    void CmdReset_Click();
    // True when the programmed-time list was opened: the fraction box then takes the focus.
    bool CmdSleep_Click();
    void CmdPC_Click(int station);

    // Pointer positions are in twips relative to the button.
    void CmdPC_MouseDown(int station);
    void CmdPC_MouseMove(int station, int x, int y);
    void CmdPC_MouseUp(int station);
    // The button's tooltip: the elapsed time, or the time left with " CR ".
    QString ToolTipText(int station) const;

    // Hints in the hint line while the pointer is over a command button.
    void CmdNew_MouseMove();
    void CmdDel_MouseMove();
    void CmdPause_MouseMove();
    void CmdReset_MouseMove();
    void CmdSleep_MouseMove();

private:
    // Whether the stopped session of `station` may go on by `command`: not when a card paid for
    // it, nor, told, when it was moved to another station.
    bool stoppedSessionMayGoOn(int station, MovedOffCommand command);
    void moveSession(int source, int destino);

    ConsoleState &m_estado;
    Services m_services;
    int m_x = 0; // the last pointer position over a station button
    int m_y = 0;
    int m_grabX = 0;
    int m_grabY = 0;
};

} // namespace timekeeping
