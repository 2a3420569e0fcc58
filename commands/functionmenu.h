#pragma once

#include "commands/messagefile.h"
#include "commands/messageslots.h"
#include "commands/printercounter.h"

#include "timekeeping/console.h"
#include "timekeeping/functionlocks.h"
#include "timekeeping/panelreports.h"
#include "timekeeping/remotecommandsender.h"
#include "timekeeping/roombackground.h"
#include "timekeeping/workshiftmarks.h"

#include "reports/cardreports.h"
#include "reports/counterresets.h"
#include "reports/extrasreports.h"
#include "reports/invoicesettings.h"
#include "reports/printedpagesreports.h"
#include "reports/reportfile.h"

#include "platform/messageboxes.h"
#include "platform/sound.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace commands {

// What the function menu's lists and buttons show.
struct MenuControls
{
    static constexpr int kButtons = 13;

    QStringList LstMenu0; // a station history report per listed station
    int LstMenu0Index = -1; // the selected item; -1 none
    QStringList LstMenu1; // the functions
    int LstMenu1Index = -1;
    bool LstMenu1Tag = false; // a picture folder was opened from the list
    QStringList LstMode; // the targets of remote commands: "Todos", then the listed stations
    QList<bool> LstModeChecked; // one tick per item of LstMode
    int LstModeIndex = -1; // the item the list scrolls to; -1 none
    std::array<bool, kButtons> CmdMenuEnabled {};
    QString CmdMenu12Caption;
    bool CmdMenu8Tag = false; // the messages were edited
    QList<int> stations; // the station of each item of LstMenu0, and of LstMode from item 1

    friend bool operator==(const MenuControls &, const MenuControls &) = default;
};

// The function menu `Form4` without its window: the reports, the remote commands to the
// stations, the stored messages, the function list and the work shift. The window shows
// `controls` and `messages` and forwards its events here.
class FunctionMenu : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        platform::MessageBoxes &messageBoxes;
        platform::Sound &sound;
        timekeeping::RemoteCommandSender &remoteCommands;
        timekeeping::FunctionLocks &functionLocks;
        timekeeping::PanelReports &panelReports;
        reports::ExtrasReports &extrasReports;
        reports::CardReports &cardReports;
        reports::PrintedPagesReports &printedPagesReports;
        reports::CounterResets &counterResets;
        timekeeping::WorkShiftMarks &workShiftMarks;
        timekeeping::RoomBackground &roomBackground;
        const PrinterCounter &printerCounter;
        const reports::InvoiceSettings &invoices;
        const reports::ReportFile &reportFile;
    };

    // What the window does once an event has been handled.
    enum class Next {
        Stay,
        FocusMessage, // the focus goes to `TxtMensaje`
        FocusFunctions, // the focus goes to `LstMenu`(1)
        Close,
        CloseThenLock, // close, then `openFunctionLocks`
    };

    FunctionMenu(timekeeping::Console &console, Services services, QObject *parent = nullptr);

    MenuControls controls;
    MessageSlots messages;

    // Fills the controls afresh; the window is shown next. Until `Form_Unload` the menu counts
    // as shown.
    void abrir();
    bool isShown() const { return m_shown; }
    // The closing steps, once per opening, however the window closes: the edited messages are
    // saved, the stations reload their pictures after a picture folder was opened, and the
    // report file is deleted.
    void Form_Unload();

    Next CmdMenu_Click(int Index);
    // Command `c` (1 to 5) to the ticked stations, after the operator's yes.
    Next EnviarComando(quint8 c);
    // Command 6 to every listed station: they reload their lock pictures.
    void ActualizarFondos();
    void LstMenu0_Click(int row);
    Next LstMenu1_Click(int row);
    // The operator edited the message.
    void TxtMensaje_Change(const QString &text);
    // The function-lock window, after the menu has closed.
    void openFunctionLocks();

    MessageFile &messageFile() { return m_messageFile; }

    // The remote-command buttons as the window shows them: 4 to 8.
    static constexpr int kFirstRemote = 4;
    static constexpr int kLastRemote = 8;

signals:
    // The controls changed while the window was shown.
    void changed();
    // A key for the console's keyboard commands (see CommandBus): the list's functions run
    // through the keys that run them.
    void commandKey(int KeyCode, int Shift);

private:
    // The remote commands are over: the window, when shown, may send new ones.
    void remoteCommandsExpired();
    bool gate(int position, bool shiftBypass);
    void workShift();

    timekeeping::Console &m_console;
    Services m_services;
    MessageFile m_messageFile;
    bool m_shown = false;
};

} // namespace commands
