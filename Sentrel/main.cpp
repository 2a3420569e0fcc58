#include "Sentrel/networkalarm.h"
#include "platform/linux/eventlooppendingevents.h"
#include "platform/linux/procprocesslist.h"
#include "platform/linux/smbfolderprobe.h"
#include "shared/qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

// The network alarm has no window: nothing of it is ever shown.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    shared::loadQtTranslations(app);

    platform::SmbFolderProbe probe;
    platform::EventLoopPendingEvents pendingEvents;
    platform::ProcProcessList processes;
    // The console starts the program from its own folder, where the two files lie.
    sentrel::NetworkAlarm alarm(QDir::currentPath(), { probe, pendingEvents, processes });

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
