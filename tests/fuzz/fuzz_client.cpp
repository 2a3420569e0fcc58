// Feeds arbitrary bytes to the station client and to the network alarm as one of the files they
// read, through their own loading paths: the first byte chooses the file, the rest is the file.
// The station file is followed through the client's connection and lock states. The client reads
// its files and plays its cues as it does on a station: through the reader that refuses links and
// through the wave player, which parses a cue before it would start ALSA's player (none is
// installed for the harness, so none is ever started).
#include "fuzzfolder.h"

#include "Caducor/remotecommands.h"
#include "Caducor/stationclient.h"
#include "Caducor/workhourslog.h"
#include "Sentrel/networkalarm.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakefolderprobe.h"
#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakepower.h"
#include "platform/fake/fakeprocesslist.h"
#include "platform/fake/fakespecialfolders.h"
#include "platform/fake/faketopwindows.h"
#include "platform/linux/aplaysound.h"
#include "platform/linux/nofollowfiles.h"

#include <array>
#include <cstdint>

namespace {

const QString kLabel = QStringLiteral("EQ #02");
const QString kShared = QStringLiteral("Sala/Multimedia");
const QString kSettings = QStringLiteral("sis");

// A station client started from the shared folder's "Equipos", its settings in "sis", run for a
// number of ticks of its timer.
void runClient(const fuzz::Folder &folder, int ticks)
{
    platform::FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 30)));
    platform::AplaySound sound(QStringLiteral("default"), folder.path() + QStringLiteral("/aplay"));
    platform::FakeBeep beep;
    platform::FakeLauncher launcher;
    platform::FakeMessageBoxes boxes;
    platform::FakeSpecialFolders folders;
    folders.setAllUsersData(folder.path() + u'/' + kSettings);
    platform::NoFollowFiles files;
    platform::FakeTopWindows windows;
    platform::FakePower power;
    caducor::StationClient client(
        caducor::ClientSetup { kLabel,
                               folder.path() + u'/' + kShared + QStringLiteral("/Equipos"),
                               QStringLiteral("/opt/kronel/EQ #02"),
                               QStringLiteral("/opt/kronel/Notepad") },
        caducor::ClientServices { clock, sound, beep, launcher, boxes, folders, files, windows });
    caducor::RemoteCommands commands(client, power);
    client.load();
    for (int i = 0; i < ticks; ++i) {
        clock.advanceMs(client.interval());
        client.tick();
    }
}

// This station's record of the shared station file, and the message file beside it, read at
// every other tick while the client connects, locks or unlocks and counts.
void stationFile(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(kShared + QStringLiteral("/Kronel.DAT"), bytes);
    folder.write(kShared + QStringLiteral("/Kronel.MSG"), bytes);
    runClient(folder, 16);
}

// The settings file, read at every connection attempt.
void settingsFile(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(kSettings + u'/' + kLabel + QStringLiteral(".INI"), bytes);
    runClient(folder, 4);
}

// The work-hours log as the client opens its day, counts a minute and lists the days.
void workHours(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(kSettings + u'/' + kLabel + QStringLiteral(".RGT"), bytes);
    platform::FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 30)));
    platform::FakeMessageBoxes boxes;
    caducor::WorkHoursLog log(kLabel, clock, boxes);
    log.setFolder(folder.path() + u'/' + kSettings);
    log.IniciarRegistro();
    clock.advanceSeconds(30);
    log.perMinuteStep();
    (void)log.ImprimirRegistro();
}

// The alarm list as the network alarm reads it at its start, and two passes over its entries.
void alarmList(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(QStringLiteral("Recursos/Kronel.ALR"), bytes);
    folder.write(QStringLiteral("Recursos/Kronel.GPS"), QByteArrayView());
    platform::FakeFolderProbe probe;
    platform::FakePendingEvents pendingEvents;
    platform::FakeProcessList processes;
    sentrel::NetworkAlarm alarm(folder.path(), { probe, pendingEvents, processes });
    alarm.load();
    alarm.tick();
    alarm.tick();
}

// The cue that the client plays as it locks its station, once it has found an empty station file.
void soundCue(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(kShared + QStringLiteral("/Kronel.DAT"), QByteArrayView());
    folder.write(kShared + QStringLiteral("/Sonidos/Kronel-2.wav"), bytes);
    runClient(folder, 5);
}

using Reader = void (*)(const fuzz::Folder &, QByteArrayView);
constexpr std::array<Reader, 5> kReaders {
    stationFile, settingsFile, workHours, alarmList, soundCue
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const fuzz::Folder folder({ kShared + QStringLiteral("/Equipos"),
                                       kShared + QStringLiteral("/Sonidos"),
                                       kSettings,
                                       QStringLiteral("Recursos") });
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    kReaders.at(data[0] % kReaders.size())(folder, bytes);
    folder.clear();
    return 0;
}
