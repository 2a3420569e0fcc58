#include "Caducor/form1.h"
#include "Caducor/remotecommands.h"
#include "Caducor/settingsfile.h"
#include "Caducor/stationclient.h"
#include "Caducor/stationnumber.h"
#include "platform/linux/desktoplauncher.h"
#include "platform/linux/logindpower.h"
#include "platform/linux/qtbeep.h"
#include "platform/linux/qtmessageboxes.h"
#include "platform/linux/qtsound.h"
#include "platform/linux/signalterminationrequests.h"
#include "platform/linux/systemclock.h"
#include "platform/linux/x11topwindows.h"
#include "platform/linux/xdgspecialfolders.h"
#include "shared/qttranslations.h"
#include "shared/values.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(shared::programLocale());
    shared::loadQtTranslations(app);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setQuitOnLastWindowClosed(false);

    platform::SystemClock clock;
    platform::QtSound sound;
    platform::QtBeep beep;
    platform::DesktopLauncher launcher;
    platform::QtMessageBoxes boxes;
    platform::XdgSpecialFolders folders;
    // After the application: it takes Qt's own connection to the display.
    platform::X11TopWindows windows;
    caducor::StationClient client(
        { QStringLiteral("EQ #") + QLatin1String(caducor::kStationNumber),
          QDir::currentPath(),
          QCoreApplication::applicationFilePath(),
          caducor::settingsEditor(QCoreApplication::applicationDirPath()) },
        { clock, sound, beep, launcher, boxes, folders, windows });
    platform::LogindPower power(QDBusConnection::systemBus(),
                                qEnvironmentVariable("XDG_SESSION_ID"));
    caducor::RemoteCommands commands(client, power);

    caducor::Form1 form(client);
    // exit(), not quit(): quit() asks the windows first, and the lock window refuses to close.
    QObject::connect(&form, &caducor::Form1::ended, &app, [] { QCoreApplication::exit(0); });

    // Closed from outside (a logout, kill): a new copy takes over before this one ends.
    platform::SignalTerminationRequests requests;
    requests.setHandler([&client] {
        client.Terminate();
        QCoreApplication::exit(0);
    });

    form.start();
    return QApplication::exec();
}
