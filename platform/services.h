#pragma once

#include "platform/beep.h"
#include "platform/camera.h"
#include "platform/choicedialogs.h"
#include "platform/clock.h"
#include "platform/folderprobe.h"
#include "platform/launcher.h"
#include "platform/messageboxes.h"
#include "platform/pendingevents.h"
#include "platform/pointer.h"
#include "platform/power.h"
#include "platform/printers.h"
#include "platform/processlist.h"
#include "platform/sessionendrequests.h"
#include "platform/sound.h"
#include "platform/specialfolders.h"
#include "platform/terminationrequests.h"
#include "platform/topwindows.h"
#include "platform/trustedfiles.h"

#include <QString>

#include <memory>

// The real services of the machine the programs run on, as the programs' mains ask for them.
// Each program makes the ones it uses, once, after its application object; the implementation
// for the operating system is chosen when the program is built.
namespace platform {

std::unique_ptr<Clock> makeClock();
std::unique_ptr<PendingEvents> makePendingEvents();
std::unique_ptr<MessageBoxes> makeMessageBoxes();
std::unique_ptr<Launcher> makeLauncher();
std::unique_ptr<Sound> makeSound();
// Wave cues alone, without the media framework: for a program that plays no music and stays
// small while it waits (the station client).
std::unique_ptr<Sound> makeWaveSound();
std::unique_ptr<Beep> makeBeep();
std::unique_ptr<ProcessList> makeProcessList();
std::unique_ptr<Camera> makeCamera();
std::unique_ptr<ChoiceDialogs> makeChoiceDialogs();
std::unique_ptr<Printers> makePrinters();
std::unique_ptr<Pointer> makePointer();
std::unique_ptr<SpecialFolders> makeSpecialFolders();
std::unique_ptr<TrustedFiles> makeTrustedFiles();
// The windows of the program's own display.
std::unique_ptr<TopWindows> makeTopWindows();
// The power commands for the session the program runs in.
std::unique_ptr<Power> makePower();
// The desktop's session end.
std::unique_ptr<SessionEndRequests> makeSessionEndRequests();
// The requests to end that the system sends the process; with `interruptToo`, an interrupt
// (Ctrl+C where it runs in a terminal) as well.
std::unique_ptr<TerminationRequests> makeTerminationSignals(bool interruptToo = false);
// The system's shutdown, which waits while the program named `who` does `why`.
std::unique_ptr<TerminationRequests> makeShutdownRequests(const QString &who, const QString &why);
// The probe of other PCs' shared folders; only the network alarm links it.
std::unique_ptr<FolderProbe> makeFolderProbe();

// From here on, the files and folders that the program makes are its account's alone, whatever
// mask the session gave it: for a program that keeps nothing but its account's own data.
void keepNewFilesPrivate();

} // namespace platform
