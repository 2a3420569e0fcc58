/*
 * Picks the Linux implementation of each platform service: Qt for dialogs, cursor, beep, message
 * boxes and session end, /proc for the process list, logind over the system D-Bus for power and
 * shutdown requests, and POSIX signals for termination requests. Each factory builds a new object
 * and hands ownership to the caller.
 */
#include "platform/services.h"

#include "platform/linux/desktoplauncher.h"
#include "platform/linux/eventlooppendingevents.h"
#include "platform/linux/logindpower.h"
#include "platform/linux/logindshutdownrequests.h"
#include "platform/linux/nofollowfiles.h"
#include "platform/linux/procprocesslist.h"
#include "platform/linux/qtbeep.h"
#include "platform/linux/qtchoicedialogs.h"
#include "platform/linux/qtmessageboxes.h"
#include "platform/linux/qtpointer.h"
#include "platform/linux/qtsessionendrequests.h"
#include "platform/linux/signalterminationrequests.h"
#include "platform/linux/systemclock.h"
#include "platform/linux/x11topwindows.h"
#include "platform/linux/xdgspecialfolders.h"

#include <QDBusConnection>

#include <csignal>
#include <sys/stat.h>

namespace platform {

std::unique_ptr<Clock> makeClock()
{
    return std::make_unique<SystemClock>();
}

std::unique_ptr<PendingEvents> makePendingEvents()
{
    return std::make_unique<EventLoopPendingEvents>();
}

std::unique_ptr<MessageBoxes> makeMessageBoxes()
{
    return std::make_unique<QtMessageBoxes>();
}

std::unique_ptr<Launcher> makeLauncher()
{
    return std::make_unique<DesktopLauncher>();
}

std::unique_ptr<Beep> makeBeep()
{
    return std::make_unique<QtBeep>();
}

std::unique_ptr<ProcessList> makeProcessList()
{
    // Reads the real /proc, the constructor's default root.
    return std::make_unique<ProcProcessList>();
}

std::unique_ptr<ChoiceDialogs> makeChoiceDialogs()
{
    return std::make_unique<QtChoiceDialogs>();
}

std::unique_ptr<Pointer> makePointer()
{
    return std::make_unique<QtPointer>();
}

std::unique_ptr<SpecialFolders> makeSpecialFolders()
{
    return std::make_unique<XdgSpecialFolders>();
}

std::unique_ptr<TrustedFiles> makeTrustedFiles()
{
    return std::make_unique<NoFollowFiles>();
}

std::unique_ptr<TopWindows> makeTopWindows()
{
    // Made after the application: it takes Qt's own connection to the display.
    return std::make_unique<X11TopWindows>();
}

std::unique_ptr<Power> makePower()
{
    // The session id is read from the environment at each call.
    return std::make_unique<LogindPower>(QDBusConnection::systemBus(),
                                         qEnvironmentVariable("XDG_SESSION_ID"));
}

std::unique_ptr<SessionEndRequests> makeSessionEndRequests()
{
    // Made without a QObject parent, so the returned pointer alone owns it.
    return std::make_unique<QtSessionEndRequests>();
}

std::unique_ptr<TerminationRequests> makeTerminationSignals(bool interruptToo)
{
    // SIGTERM and SIGHUP always; SIGINT only when asked, e.g. interruptToo false gives two
    // signals.
    QList<int> signalNumbers { SIGTERM, SIGHUP };
    if (interruptToo)
        signalNumbers.append(SIGINT);
    return std::make_unique<SignalTerminationRequests>(signalNumbers);
}

std::unique_ptr<TerminationRequests> makeShutdownRequests(const QString &who, const QString &why)
{
    // who and why are passed on to logind as given.
    return std::make_unique<LogindShutdownRequests>(QDBusConnection::systemBus(), who, why);
}

// Clears all group and other permission bits for files the process makes from now on, e.g. a file
// asked for as 0666 is made 0600 and a folder asked for as 0777 is made 0700.
void keepNewFilesPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
}

} // namespace platform
