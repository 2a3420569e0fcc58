#pragma once

#include "Caducor/stationclient.h"
#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakesound.h"
#include "platform/fake/fakespecialfolders.h"
#include "platform/fake/faketopwindows.h"
#include "platform/fake/faketrustedfiles.h"

#include "shared/wholefile.h"

#include <QDir>
#include <QList>
#include <QRegularExpression>

// The services of a station client in the tests, all fakes.
struct ClientFakes
{
    platform::FakeClock clock;
    platform::FakeSound sound;
    platform::FakeBeep beep;
    platform::FakeLauncher launcher;
    platform::FakeMessageBoxes boxes;
    platform::FakeSpecialFolders folders;
    platform::FakeTrustedFiles files;
    platform::FakeTopWindows windows;

    caducor::ClientServices services() { return services(windows); }
    // With another window list: a real one.
    caducor::ClientServices services(platform::TopWindows &topWindows)
    {
        return { clock, sound, beep, launcher, boxes, folders, files, topWindows };
    }
};

// The numbers k of the cues "Kronel-k.wav" played, in order.
inline QList<int> soundNumbers(const platform::FakeSound &sound)
{
    static const QRegularExpression number(QStringLiteral("Kronel-(\\d+)\\.wav$"));
    QList<int> result;
    for (const platform::FakeSound::Cue &cue : sound.cues())
        result << number.match(cue.path).captured(1).toInt();
    return result;
}

// A console's shared folder as a client started from its "Equipos" folder sees it, with the sound
// files of these cues.
inline bool makeSharedFolder(const QString &folder, const QList<int> &cues)
{
    if (!QDir().mkpath(folder + QStringLiteral("/Equipos"))
        || !QDir().mkpath(folder + QStringLiteral("/Sonidos")))
        return false;
    for (const int k : cues) {
        if (!shared::saveWholeFile(folder + QStringLiteral("/Sonidos/Kronel-%1.wav").arg(k),
                                   "RIFF"))
            return false;
    }
    return true;
}
