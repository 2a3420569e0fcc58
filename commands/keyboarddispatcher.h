#pragma once

#include "commands/alarmsupervision.h"
#include "commands/allstationactions.h"
#include "commands/commandbus.h"
#include "commands/functionbar.h"
#include "commands/functionlockwindow.h"
#include "commands/functionmenuwindow.h"
#include "commands/invoicesettingswindow.h"
#include "commands/keystroke.h"
#include "commands/rateeditor.h"

#include "reports/cardreports.h"
#include "reports/counterresets.h"
#include "reports/extrasreports.h"

#include "timekeeping/avatars.h"
#include "timekeeping/functionlocks.h"

#include "shared/paths.h"

#include <QString>

namespace platform {
class Beep;
class Clock;
class Launcher;
class MessageBoxes;
class Pointer;
class Printers;
} // namespace platform

namespace reports {
class InvoiceSettings;
} // namespace reports

namespace timekeeping {
class Console;
struct ConsoleTables;
} // namespace timekeeping

namespace commands {

// The console's keyboard commands, the main window's `Form_KeyDown` with its key preview: every
// key pressed in the main window comes here before the control with the focus gets it, and other
// procedures send their fixed keys. The first row that takes the key acts; a key is never
// consumed. It keeps no state of its own; the function bar whose labels its keys click is built
// beside it.
class KeyboardDispatcher : public CommandBus
{
public:
    struct Services
    {
        const platform::Clock &clock;
        platform::Beep &beep;
        platform::MessageBoxes &messageBoxes;
        platform::Launcher &launcher;
        platform::Printers &printers;
        platform::Pointer &pointer;
    };

    struct Parts
    {
        timekeeping::FunctionLocks &functionLocks;
        timekeeping::Avatars &avatars;
        reports::InvoiceSettings &invoices;
        InvoiceSettingsWindow &invoiceWindow;
        FunctionMenuWindow &menu;
        reports::ExtrasReports &extrasReports;
        reports::CardReports &cardReports;
        FunctionLockWindow &functionLockWindow;
        AlarmSupervision &alarm;
        RateEditor &rateEditor;
        reports::CounterResets &resets;
        AllStationActions &allStations;
        FunctionBar &functionBar;
    };

    KeyboardDispatcher(timekeeping::Console &console,
                       timekeeping::ConsoleTables &tables,
                       Services services,
                       Parts parts);

    void Form_KeyDown(int KeyCode, int Shift) override;

    // The key codes the bus takes.
    static constexpr int kEsc = 27;
    static constexpr int kSpace = 32;
    static constexpr int kF1 = 112;
    static constexpr int kF10 = 121;
    static constexpr int kF12 = 123;
    // The modifier states the rows match.
    static constexpr int kShift = 1;
    static constexpr int kCtrl = 2;
    static constexpr int kCtrlShift = 3;
    static constexpr int kCtrlAlt = 6;

private:
    bool ctrl(int KeyCode);
    bool ctrlShift(int KeyCode);
    bool ctrlAlt(int KeyCode);
    void stationKey(KeyStroke tecla);

    // Gate p of the function locks; `bypass`: an open work shift lets the function through.
    bool gate(int position, bool bypass = false);
    void explore(const QString &specPath);
    void edit(const QString &specPath);
    void fileNotFound(const QString &inicio);

    void timeByKey();
    void cardByKey();
    void avatarByKey();
    void freeTime();
    void switchAlarm();
    void editAlarmList();
    void silenceAlarm();
    void toggleIconLock();
    void facturas();
    void openInvoiceSettings();
    void tarifas();

    timekeeping::Console &m_console;
    timekeeping::ConsoleTables &m_tables;
    Services m_services;
    Parts m_parts;
    shared::ProgramFolder m_programFolder;
};

} // namespace commands
