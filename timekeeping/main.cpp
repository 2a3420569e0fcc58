/*
 * Starts the console program. It sets up the application, the locale, the translations and the
 * working folder. It then builds every platform service, supervisor, report, sale window and
 * command object as locals of main, each given the objects declared above it. Several objects get
 * a second stage through bind or setTarget once the Console, whose state, rates and details they
 * need, exists. Form_Load decides whether the program runs at all; only then are the outside-close
 * watchers created and the main window shown before the event loop runs. The locals are destroyed
 * in reverse order of construction when main returns.
 */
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
#include "commands/roompicturerelay.h"
#include "commands/statusicons.h"
#include "timekeeping/console.h"
#include "timekeeping/dailylogfile.h"
#include "timekeeping/form1.h"
#include "timekeeping/stationavatars.h"

#include "sales/cardreceipt.h"
#include "sales/cardsessioncloser.h"
#include "sales/cardwindowopener.h"
#include "sales/extrassalereceipt.h"
#include "sales/extrassalewindow.h"
#include "sales/workshiftmarker.h"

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

#include "platform/linux/desktoplauncher.h"
#include "platform/linux/eventlooppendingevents.h"
#include "platform/linux/logindshutdownrequests.h"
#include "platform/linux/procprocesslist.h"
#include "platform/linux/qtbeep.h"
#include "platform/linux/qtcamera.h"
#include "platform/linux/qtchoicedialogs.h"
#include "platform/linux/qtmessageboxes.h"
#include "platform/linux/qtpointer.h"
#include "platform/linux/qtprinters.h"
#include "platform/linux/qtsessionendrequests.h"
#include "platform/linux/qtsound.h"
#include "platform/linux/signalterminationrequests.h"
#include "platform/linux/systemclock.h"
#include "shared/qttranslations.h"
#include "shared/values.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QStandardPaths>

#include <csignal>

int main(int argc, char *argv[])
{
    // The QApplication has to exist before any widget, translation, dialog or bus connection
    // created below.
    QApplication app(argc, argv);
    // This is set before anything formats numbers or dates, so all later text uses the program's
    // locale.
    QLocale::setDefault(shared::programLocale());
    shared::loadQtTranslations(app);
    // The programs that the console starts find their files from the current folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    platform::SystemClock clock;
    platform::EventLoopPendingEvents pendingEvents;
    platform::QtMessageBoxes messageBoxes;
    platform::DesktopLauncher launcher;
    platform::QtSound sound;
    platform::QtBeep beep;
    platform::ProcProcessList processList;
    const QString programFolder = QCoreApplication::applicationDirPath();
    timekeeping::StationAvatars avatars(programFolder);
    // Each braced list gives a component the services it works with, and every one of those
    // services is declared above it.
    commands::AlarmSupervisor alarm(programFolder, { messageBoxes, launcher, sound });
    commands::PrinterCounterSupervisor printerCounter(
        programFolder, { messageBoxes, launcher, processList, pendingEvents });
    // The function locks need the alarm and printer-counter supervisors, so those two are built
    // first. Their bind to the console's state and to the command bus waits until both exist.
    commands::FunctionLockGate functionLocks(programFolder,
                                             { messageBoxes, alarm, printerCounter });
    platform::QtCamera camera;
    platform::QtChoiceDialogs choiceDialogs;
    sales::CardWindowOpener cardWindow(programFolder,
                                       { clock,
                                         pendingEvents,
                                         messageBoxes,
                                         sound,
                                         beep,
                                         camera,
                                         choiceDialogs,
                                         functionLocks,
                                         launcher });
    timekeeping::DailyLogFile dailyLog(clock, programFolder);
    sales::CardSessionCloser cardSessionClosing(programFolder, clock);
    reports::ReportFile reportFile(programFolder, messageBoxes, launcher);
    reports::StopwatchRegisterReport stopwatchRegister(reportFile, clock);
    reports::StationReports stationReports(reportFile, stopwatchRegister);
    reports::InvoiceSettings invoiceSettings(programFolder, beep);

    // The Console takes the platform services and the components built above. Its desktop folder
    // comes from QStandardPaths.
    timekeeping::Console consola(
        programFolder,
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
        { clock, pendingEvents, messageBoxes, launcher, sound, beep, processList },
        { cardSessionClosing,
          dailyLog,
          functionLocks,
          cardWindow,
          stationReports,
          avatars,
          invoiceSettings,
          alarm,
          printerCounter });
    // Second-stage binding: these objects were built before the Console, so they receive its
    // state, rates, details or charges only now, before anything else uses them.
    dailyLog.bind(consola.estado());
    avatars.bind(consola.estado());
    alarm.bind(consola.estado());
    stopwatchRegister.bind(consola.estado(), consola.tarifas());
    stationReports.bind(consola.estado(), consola.tarifas());
    cardSessionClosing.bind(consola.estado(), consola.detalles(), consola.charges());
    platform::QtPrinters printers;
    reports::ReceiptPrinter receiptPrinter(programFolder, printers);
    // Card receipts combine the invoice settings, the console's rates, the clock and the receipt
    // printer.
    sales::CardReceipt cardReceipt({ invoiceSettings, consola.tarifas(), clock, receiptPrinter });
    timekeeping::Form1 form1(consola, launcher);
    // The alarm gets a callback that gives the main window focus; it captures form1 by reference.
    alarm.setDarFoco([&form1] { form1.darFoco(); });
    // The lambda reads ImgFacturaVisible each time it is called. So the card window sees the
    // invoice setting as it is at that moment, not as it was at start-up.
    cardWindow.bind(
        consola.estado(),
        consola.detalles(),
        consola.tarifas(),
        [&invoiceSettings] { return invoiceSettings.ImgFacturaVisible; },
        cardReceipt,
        &form1);

    platform::QtPointer pointer;
    commands::InvoiceSettingsDialog invoiceWindow(invoiceSettings, &form1);
    sales::ExtrasSaleReceipt extrasReceipt(
        { invoiceSettings, consola.tarifas(), clock, receiptPrinter });
    sales::ExtrasSaleWindow extrasWindow(
        { clock, beep, consola.detalles(), invoiceSettings, extrasReceipt, programFolder },
        consola.tarifas(),
        &form1);
    reports::ExtrasReport extrasReports(reportFile, consola.estado(), consola.tarifas());
    reports::CardReport cardReports(reportFile, consola.estado(), consola.tarifas(), pointer);
    reports::PrintedPagesReport printedPagesReports(reportFile, printers);
    sales::WorkShiftMarker workShiftMarks(consola.estado(), programFolder);
    commands::RoomPictureRelay roomPicture(consola.fondo());
    commands::FunctionLockKeypad functionLockKeypad(
        programFolder, functionLocks, consola.estado(), { messageBoxes, sound, beep });
    commands::Form7 functionLockWindow(functionLockKeypad, &form1);
    commands::RateEditorDialog rateEditor(consola.tarifas(), &form1);
    reports::CounterResetter resets(programFolder, messageBoxes);
    // The bus goes to the all-station commands, the menu and the function bar before its target,
    // the dispatcher, exists. It gets that target only after the dispatcher is constructed.
    commands::CommandBusRelay bus;
    commands::AllStationCommands allStations(consola, { messageBoxes, pointer, bus });
    commands::FunctionMenu menu(consola,
                                { messageBoxes,
                                  sound,
                                  bus,
                                  consola.remoteCommands(),
                                  functionLocks,
                                  stationReports,
                                  extrasReports,
                                  cardReports,
                                  printedPagesReports,
                                  resets,
                                  workShiftMarks,
                                  roomPicture,
                                  printerCounter,
                                  invoiceSettings,
                                  reportFile });
    commands::Form4 functionMenu(menu, &form1);
    commands::FunctionBar functionBar(
        consola.estado(),
        { clock, consola.detalles(), invoiceSettings, functionMenu, extrasWindow, bus });
    commands::KeyboardDispatcher dispatcher(
        consola,
        { clock, beep, messageBoxes, launcher, printers, pointer },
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
    bus.setTarget(dispatcher);
    // The function locks are bound to the bus only after setTarget, so anything they send through
    // it has somewhere to go.
    functionLocks.bind(consola.estado(), bus);
    // Connects the main window's input to the dispatcher and the function bar.
    commands::bindForm1(form1, dispatcher, functionBar);
    reports::StationReceipt stationReceipt({ consola.estado(),
                                             consola.detalles(),
                                             consola.tarifas(),
                                             invoiceSettings,
                                             clock,
                                             receiptPrinter });
    // The status icons work with the console's information panel and act through the invoice,
    // receipt, printed-pages and printer-counter objects.
    commands::StatusIcons statusIcons(consola.estado(),
                                      { consola.panel(),
                                        functionLocks,
                                        invoiceSettings,
                                        stationReceipt,
                                        printedPagesReports,
                                        printerCounter });
    commands::bindStatusIcons(form1, statusIcons);
    // exit(), not quit(): the console is already unloaded, and every window closes with it.
    QObject::connect(
        &consola, &timekeeping::Console::ended, &app, [] { QCoreApplication::exit(0); });
    // If Form_Load fails, main returns 0 before the event loop starts, and neither the
    // outside-close watchers nor the main window are set up.
    if (!consola.Form_Load())
        return 0;

    // Only a console that has started takes the shutdown lock and answers closes from outside.
    platform::QtSessionEndRequests sessionEnd;
    // These three signals become close requests that the console watches.
    platform::SignalTerminationRequests signalRequests({ SIGTERM, SIGHUP, SIGINT });
    // The name and the reason strings are handed to the login manager over the system bus together
    // with the shutdown request source.
    platform::LogindShutdownRequests shutdownRequests(
        QDBusConnection::systemBus(),
        QStringLiteral("Kronel"),
        QStringLiteral("Detener y cobrar los equipos en uso"));
    // Hands all three sources of outside close requests to the console, which has started by this
    // point.
    consola.watchOutsideCloses(sessionEnd, signalRequests, shutdownRequests);
    // The start-up view is prepared before the window is first shown.
    form1.mostrarInicio();
    form1.show();
    // Runs until Console::ended calls exit(0) or the application otherwise leaves its loop; the
    // result becomes main's exit status.
    return QApplication::exec();
}
