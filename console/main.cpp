/*
 * Starts the console. It builds the tables, the platform services and every part of the console on
 * main's stack, wires their signals, then loads the console and runs the event loop. Parts hold
 * others by reference, so each object is declared before its users and destroyed after them in
 * reverse order. The function-lock gate, the menu, the all-station commands and the function bar
 * send their command keys back to the keyboard dispatcher. Outside close requests are only set up
 * after Form_Load succeeds, and a failed load returns EXIT_FAILURE before the window is ever
 * shown.
 */
#include "timekeeping/console.h"
#include "timekeeping/consoletables.h"
#include "timekeeping/dailylogfile.h"
#include "timekeeping/form1.h"
#include "timekeeping/stationavatars.h"

#include "reports/cardreport.h"
#include "reports/counterresetter.h"
#include "reports/extrasreport.h"
#include "reports/invoicesettings.h"
#include "reports/printedpagesreport.h"
#include "reports/receiptprinter.h"
#include "reports/reportfile.h"
#include "reports/stationreceipt.h"
#include "reports/stationreports.h"
#include "reports/stopwatchregisterreport.h"

#include "commands/alarmsupervisor.h"
#include "commands/allstationcommands.h"
#include "commands/form1binding.h"
#include "commands/form4.h"
#include "commands/form7.h"
#include "commands/functionbar.h"
#include "commands/functionlockgate.h"
#include "commands/functionlockkeypad.h"
#include "commands/functionmenu.h"
#include "commands/invoicesettingsdialog.h"
#include "commands/keyboarddispatcher.h"
#include "commands/printercountersupervisor.h"
#include "commands/rateeditordialog.h"
#include "commands/statusicons.h"

#include "sales/cardreceipt.h"
#include "sales/cardsessioncloser.h"
#include "sales/cardwindowopener.h"
#include "sales/extrassalereceipt.h"
#include "sales/extrassalewindow.h"
#include "sales/workshiftmarker.h"

#include "platform/plainfile.h"
#include "platform/services.h"
#include "shared/qttranslations.h"
#include "shared/values.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char *argv[])
{
    // QApplication takes argc by reference and must exist before any widget, locale or translation
    // call below.
    QApplication app(argc, argv);
    // This is set before any part is built, so every QLocale made afterwards formats with the
    // program's locale by default.
    QLocale::setDefault(shared::programLocale());
    shared::loadQtTranslations(app);
    // The programs that the console starts find their files from the current folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // One string roots every file path that the parts below are given.
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Other accounts may write in the shared folders: none of them may lead a read or a write of
    // the console out of them.
    platform::keepLinksOutOf(programFolder);

    // The tables first: every part of the console is built with the ones it reads.
    timekeeping::ConsoleTables tables(programFolder);

    // Each platform service is owned here through unique_ptr and lent to the parts by reference.
    // Each is declared before the first part that takes it, so it is destroyed after that part.
    const std::unique_ptr<platform::Clock> clock = platform::makeClock();
    const std::unique_ptr<platform::PendingEvents> pendingEvents = platform::makePendingEvents();
    const std::unique_ptr<platform::MessageBoxes> messageBoxes = platform::makeMessageBoxes();
    const std::unique_ptr<platform::Launcher> launcher = platform::makeLauncher();
    const std::unique_ptr<platform::Sound> sound = platform::makeSound();
    const std::unique_ptr<platform::Beep> beep = platform::makeBeep();
    const std::unique_ptr<platform::ProcessList> processList = platform::makeProcessList();
    timekeeping::StationAvatars avatars(programFolder, tables.state);
    commands::AlarmSupervisor alarm(
        programFolder, tables.state, { *messageBoxes, *launcher, *sound });
    // It is declared ahead of the function-lock gate, the console, the menu and the status icons,
    // each of which takes it by reference.
    commands::PrinterCounterSupervisor printerCounter(
        programFolder, { *messageBoxes, *launcher, *processList, *pendingEvents });
    commands::FunctionLockGate functionLocks(
        programFolder, tables.state, { *messageBoxes, alarm, printerCounter });
    const std::unique_ptr<platform::Camera> camera = platform::makeCamera();
    const std::unique_ptr<platform::ChoiceDialogs> choiceDialogs = platform::makeChoiceDialogs();
    reports::InvoiceSettings invoiceSettings(programFolder, *beep);
    const std::unique_ptr<platform::Printers> printers = platform::makePrinters();
    reports::ReceiptPrinter receiptPrinter(programFolder, *printers);
    // The card and extras receipts, and the station receipt further down, share one receipt
    // printer, the invoice settings and the clock.
    sales::CardReceipt cardReceipt({ invoiceSettings, tables.rates, *clock, receiptPrinter });
    // The lambda reads ImgFacturaVisible at each call, so the card window sees the invoice setting
    // as it is at that moment, not as it was here.
    sales::CardWindowOpener cardWindow(
        programFolder,
        { *clock,
          *pendingEvents,
          *messageBoxes,
          *sound,
          *beep,
          *camera,
          *choiceDialogs,
          functionLocks,
          *launcher },
        { tables.state, tables.details, tables.charges, tables.rates },
        [&invoiceSettings] { return invoiceSettings.ImgFacturaVisible; },
        cardReceipt);
    timekeeping::DailyLogFile dailyLog(*clock, *messageBoxes, programFolder, tables.state);
    sales::CardSessionCloser cardSessionClosing(
        programFolder, *clock, *messageBoxes, tables.state, tables.details, tables.charges);
    reports::ReportFile reportFile(programFolder, *messageBoxes, *launcher);
    // The register report writes through the shared report file, and the station reports use both
    // of them.
    reports::StopwatchRegisterReport stopwatchRegister(
        reportFile, *clock, tables.state, tables.rates);
    reports::StationReports stationReports(
        reportFile, stopwatchRegister, tables.state, tables.rates);

    // The console takes the tables, the desktop folder and the parts above. The menu, the
    // all-station commands and the dispatcher later take the console itself, and the status icons
    // take its panel().
    timekeeping::Console console(
        tables,
        programFolder,
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
        { *clock, *pendingEvents, *messageBoxes, *launcher, *sound, *beep, *processList },
        { cardSessionClosing,
          dailyLog,
          functionLocks,
          cardWindow,
          stationReports,
          avatars,
          invoiceSettings,
          alarm,
          printerCounter });
    // Form1 is the main window. It comes after the console it shows and before every window that
    // takes it as parent.
    timekeeping::Form1 form1(console, *launcher);
    QObject::connect(&cardWindow,
                     &sales::CardWindowOpener::windowOpening,
                     &form1,
                     &timekeeping::Form1::holdWindow);
    // Both the alarm and the clock loop can ask for focus, and each request goes to takeFocus on
    // the main window.
    QObject::connect(
        &alarm, &commands::AlarmSupervisor::focusWanted, &form1, &timekeeping::Form1::takeFocus);
    QObject::connect(&console.clockLoop(),
                     &timekeeping::ClockLoop::focusWanted,
                     &form1,
                     &timekeeping::Form1::takeFocus);

    const std::unique_ptr<platform::Pointer> pointer = platform::makePointer();
    // Windows given &form1 as parent are declared after it, so they are destroyed before it, and
    // Form1 never deletes an object that lives on main's stack.
    commands::InvoiceSettingsDialog invoiceWindow(invoiceSettings, &form1);
    sales::ExtrasSaleReceipt extrasReceipt(
        { invoiceSettings, tables.rates, *clock, receiptPrinter });
    sales::ExtrasSaleWindow extrasWindow(
        { *clock, *beep, tables.details, invoiceSettings, extrasReceipt, programFolder },
        tables.rates,
        &form1);
    reports::ExtrasReport extrasReports(reportFile, tables.state, tables.rates);
    reports::CardReport cardReports(
        reportFile, tables.state, tables.rates, *pointer, *pendingEvents);
    reports::PrintedPagesReport printedPagesReports(reportFile, *printers);
    sales::WorkShiftMarker workShiftMarks(tables.state, programFolder);
    // The keypad works on the function-lock gate and the console state, and Form7 shows it over
    // the main window.
    commands::FunctionLockKeypad functionLockKeypad(
        programFolder, functionLocks, tables.state, { *messageBoxes, *sound, *beep });
    commands::Form7 functionLockWindow(functionLockKeypad, &form1);
    commands::RateEditorDialog rateEditor(tables.rates, &form1);
    reports::CounterResetter resets(programFolder, *messageBoxes);
    commands::AllStationCommands allStations(console, { *messageBoxes, *pointer });
    // The menu holds most of the report and reset parts; its keys go back to the dispatcher
    // through the connections below.
    commands::FunctionMenu menu(console,
                                { *messageBoxes,
                                  *sound,
                                  console.remoteCommands(),
                                  functionLocks,
                                  stationReports,
                                  extrasReports,
                                  cardReports,
                                  printedPagesReports,
                                  resets,
                                  workShiftMarks,
                                  tables.roomBackground,
                                  printerCounter,
                                  invoiceSettings,
                                  reportFile });
    // Form4 is the menu's window, and both the function bar and the dispatcher take it.
    commands::Form4 functionMenu(menu, &form1);
    commands::FunctionBar functionBar(
        tables.state, { *clock, tables.details, invoiceSettings, functionMenu, extrasWindow });
    // The dispatcher is built after every part it takes, and it is where keys from the opened
    // parts end up.
    commands::KeyboardDispatcher dispatcher(
        console,
        tables,
        { *clock, *beep, *messageBoxes, *launcher, *printers, *pointer },
        { functionLocks,
          avatars,
          invoiceSettings,
          invoiceWindow,
          functionMenu,
          extrasReports,
          cardReports,
          functionLockWindow,
          alarm,
          rateEditor,
          resets,
          allStations,
          functionBar });
    // The parts that the dispatcher opens send it their keys.
    const auto toDispatcher
        = [&dispatcher](int KeyCode, int Shift) { dispatcher.Form_KeyDown(KeyCode, Shift); };
    // Each of these four parts forwards its command keys, with their KeyCode and Shift, to
    // Form_KeyDown.
    QObject::connect(&functionLocks, &commands::FunctionLockGate::commandKey, toDispatcher);
    QObject::connect(&menu, &commands::FunctionMenu::commandKey, toDispatcher);
    QObject::connect(&allStations, &commands::AllStationCommands::commandKey, toDispatcher);
    QObject::connect(&functionBar, &commands::FunctionBar::commandKey, toDispatcher);
    // bindForm1 comes after the dispatcher and the function bar that it ties to the main window.
    commands::bindForm1(form1, dispatcher, functionBar);
    reports::StationReceipt stationReceipt(
        { tables.state, tables.details, tables.rates, invoiceSettings, *clock, receiptPrinter });
    // The status icons read the console's information panel, so they are built after the console.
    commands::StatusIcons statusIcons(tables.state,
                                      { console.panel(),
                                        functionLocks,
                                        invoiceSettings,
                                        stationReceipt,
                                        printedPagesReports,
                                        printerCounter });
    commands::bindStatusIcons(form1, statusIcons);
    // exit(), not quit(): the console is already unloaded, and every window closes with it.
    QObject::connect(
        &console, &timekeeping::Console::ended, &app, [] { QCoreApplication::exit(0); });
    // Everything is wired before Form_Load, so any signal it sends already reaches its receivers.
    if (!console.Form_Load()) {
        // The refusal shows nothing on the screen; one started from a terminal says why there.
        if (console.anotherCopyRuns())
            std::fputs("Kronel: not started: a program whose name begins with \"Kronel\" is "
                       "already running on this PC.\n",
                       stderr);
        // A console that never started is no success for whoever started it.
        return EXIT_FAILURE;
    }

    // Only a console that has started takes the shutdown lock and answers closes from outside.
    const std::unique_ptr<platform::SessionEndRequests> sessionEnd
        = platform::makeSessionEndRequests();
    const std::unique_ptr<platform::TerminationRequests> signalRequests
        = platform::makeTerminationSignals(true);
    const std::unique_ptr<platform::TerminationRequests> shutdownRequests
        = platform::makeShutdownRequests(QStringLiteral("Kronel"),
                                         QStringLiteral("Detener y cobrar los equipos en uso"));
    console.watchOutsideCloses(*sessionEnd, *signalRequests, *shutdownRequests);
    form1.showStarted();
    form1.show();
    // This runs until the event loop is told to exit, for instance by the ended connection with
    // code 0, which becomes the program's exit code.
    return QApplication::exec();
}
