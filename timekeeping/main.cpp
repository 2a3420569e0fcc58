#include "commands/alarmsupervisionstandin.h"
#include "commands/allstationactionsstandin.h"
#include "commands/cardreportsstandin.h"
#include "commands/counterresetsstandin.h"
#include "commands/extrasreportsstandin.h"
#include "commands/extraswindowstandin.h"
#include "commands/form1binding.h"
#include "commands/functionlockwindowstandin.h"
#include "commands/functionmenuwindowstandin.h"
#include "commands/invoicesettingsdialog.h"
#include "commands/keyboarddispatcher.h"
#include "commands/rateeditorstandin.h"
#include "timekeeping/avatarsstandin.h"
#include "timekeeping/cardsessionclosingstandin.h"
#include "timekeeping/cardwindowstandin.h"
#include "timekeeping/console.h"
#include "timekeeping/dailylogstandin.h"
#include "timekeeping/form1.h"
#include "timekeeping/functionlocksstandin.h"

#include "reports/invoicesettings.h"
#include "reports/reportfile.h"
#include "reports/stationreports.h"
#include "reports/stopwatchregisterstandin.h"

#include "platform/linux/desktoplauncher.h"
#include "platform/linux/eventlooppendingevents.h"
#include "platform/linux/logindshutdownrequests.h"
#include "platform/linux/procprocesslist.h"
#include "platform/linux/qtbeep.h"
#include "platform/linux/qtmessageboxes.h"
#include "platform/linux/qtpointer.h"
#include "platform/linux/qtprinters.h"
#include "platform/linux/qtsessionendrequests.h"
#include "platform/linux/qtsound.h"
#include "platform/linux/signalterminationrequests.h"
#include "platform/linux/systemclock.h"
#include "shared/values.h"

#include <QApplication>
#include <QDBusConnection>
#include <QStandardPaths>

#include <csignal>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(shared::programLocale());

    platform::SystemClock clock;
    platform::EventLoopPendingEvents pendingEvents;
    platform::QtMessageBoxes messageBoxes;
    platform::DesktopLauncher launcher;
    platform::QtSound sound;
    platform::QtBeep beep;
    platform::ProcProcessList processList;
    timekeeping::CardSessionClosingStandIn cardSessionClosing;
    timekeeping::DailyLogStandIn dailyLog;
    timekeeping::FunctionLocksStandIn functionLocks;
    timekeeping::CardWindowStandIn cardWindow;
    timekeeping::AvatarsStandIn avatars;

    const QString programFolder = QCoreApplication::applicationDirPath();
    reports::ReportFile reportFile(programFolder, messageBoxes, launcher);
    reports::StopwatchRegisterStandIn stopwatchRegister;
    reports::StationReports stationReports(reportFile, stopwatchRegister);
    reports::InvoiceSettings invoiceSettings(programFolder, beep);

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
          invoiceSettings });
    stationReports.bind(consola.estado(), consola.tarifas());
    timekeeping::Form1 form1(consola, launcher);

    platform::QtPrinters printers;
    platform::QtPointer pointer;
    commands::InvoiceSettingsDialog invoiceWindow(invoiceSettings, &form1);
    commands::FunctionMenuWindowStandIn functionMenu;
    commands::ExtrasWindowStandIn extrasWindow;
    commands::ExtrasReportsStandIn extrasReports;
    commands::CardReportsStandIn cardReports;
    commands::FunctionLockWindowStandIn functionLockWindow;
    commands::AlarmSupervisionStandIn alarm;
    commands::RateEditorStandIn rateEditor;
    commands::CounterResetsStandIn resets;
    commands::AllStationActionsStandIn allStations;
    commands::KeyboardDispatcher dispatcher(
        consola,
        { clock, beep, messageBoxes, launcher, printers, pointer },
        { functionLocks,
          avatars,
          invoiceSettings,
          invoiceWindow,
          functionMenu,
          extrasWindow,
          extrasReports,
          cardReports,
          functionLockWindow,
          alarm,
          rateEditor,
          resets,
          allStations });
    commands::bindForm1(form1, dispatcher);
    // exit(), not quit(): the console is already unloaded, and every window closes with it.
    QObject::connect(
        &consola, &timekeeping::Console::ended, &app, [] { QCoreApplication::exit(0); });
    if (!consola.Form_Load())
        return 0;

    // Only a console that has started takes the shutdown lock and answers closes from outside.
    platform::QtSessionEndRequests sessionEnd;
    platform::SignalTerminationRequests signalRequests({ SIGTERM, SIGHUP, SIGINT });
    platform::LogindShutdownRequests shutdownRequests(
        QDBusConnection::systemBus(),
        QStringLiteral("Kronel"),
        QStringLiteral("Detener y cobrar los equipos en uso"));
    consola.watchOutsideCloses(sessionEnd, signalRequests, shutdownRequests);
    form1.mostrarInicio();
    form1.show();
    return QApplication::exec();
}
