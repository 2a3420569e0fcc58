#include "Caducor/form1.h"
#include "Caducor/remotecommands.h"
#include "Caducor/settingsfile.h"
#include "Caducor/stationclient.h"
#include "Caducor/stationnumber.h"
#include "platform/services.h"
#include "shared/qttranslations.h"
#include "shared/values.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

#include <memory>

int main(int argc, char *argv[])
{
    // The settings and the work hours of an account stay its own, even under the usual mask that
    // lets every account read what another makes.
    platform::keepNewFilesPrivate();
    QApplication app(argc, argv);
    QLocale::setDefault(shared::programLocale());
    shared::loadQtTranslations(app);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setQuitOnLastWindowClosed(false);

    const std::unique_ptr<platform::Clock> clock = platform::makeClock();
    const std::unique_ptr<platform::Sound> sound = platform::makeWaveSound();
    const std::unique_ptr<platform::Beep> beep = platform::makeBeep();
    const std::unique_ptr<platform::Launcher> launcher = platform::makeLauncher();
    const std::unique_ptr<platform::MessageBoxes> boxes = platform::makeMessageBoxes();
    const std::unique_ptr<platform::SpecialFolders> folders = platform::makeSpecialFolders();
    const std::unique_ptr<platform::TrustedFiles> files = platform::makeTrustedFiles();
    const std::unique_ptr<platform::TopWindows> windows = platform::makeTopWindows();
    caducor::StationClient client(
        { QStringLiteral("EQ #") + QLatin1String(caducor::kStationNumber),
          QDir::currentPath(),
          QCoreApplication::applicationFilePath(),
          caducor::settingsEditor(QCoreApplication::applicationDirPath()) },
        { *clock, *sound, *beep, *launcher, *boxes, *folders, *files, *windows });
    const std::unique_ptr<platform::Power> power = platform::makePower();
    caducor::RemoteCommands commands(client, *power);

    caducor::Form1 form(client);
    // exit(), not quit(): quit() asks the windows first, and the lock window refuses to close.
    QObject::connect(&form, &caducor::Form1::ended, &app, [] { QCoreApplication::exit(0); });

    // Closed from outside (a logout, kill): a new copy takes over before this one ends.
    const std::unique_ptr<platform::TerminationRequests> requests
        = platform::makeTerminationSignals();
    requests->setHandler([&client] {
        client.Terminate();
        QCoreApplication::exit(0);
    });

    form.start();
    return QApplication::exec();
}
