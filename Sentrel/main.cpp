#include "Sentrel/networkalarm.h"
#include "platform/services.h"
#include "shared/qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <memory>

// The network alarm has no window: nothing of it is ever shown.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    shared::loadQtTranslations(app);

    const std::unique_ptr<platform::FolderProbe> probe = platform::makeFolderProbe();
    const std::unique_ptr<platform::PendingEvents> pendingEvents = platform::makePendingEvents();
    const std::unique_ptr<platform::ProcessList> processes = platform::makeProcessList();
    // The console starts the program from its own folder, where the two files lie.
    sentrel::NetworkAlarm alarm(QDir::currentPath(), { *probe, *pendingEvents, *processes });

    alarm.load();
    if (alarm.hasEnded())
        return 0;

    QTimer TmrAlarma;
    TmrAlarma.setInterval(sentrel::NetworkAlarm::kTickMs);
    QObject::connect(&TmrAlarma, &QTimer::timeout, &app, [&alarm, &TmrAlarma] {
        alarm.tick();
        if (alarm.hasEnded()) {
            TmrAlarma.stop();
            QCoreApplication::exit(0);
        }
    });
    TmrAlarma.start();
    return QCoreApplication::exec();
}
