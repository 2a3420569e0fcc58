#pragma once

#include "platform/sound.h"

#include <QObject>
#include <QString>

class QProcess;

namespace platform {

// Wave cues played by ALSA's own player ("aplay", from Debian's alsa-utils), a short-lived
// process for each cue: a program that waits most of the day holds neither the sound library nor
// its configuration, and a busy program does not break a cue. MIDI files play nothing here.
class AplaySound : public Sound
{
public:
    // The player is found once, here, and started by its absolute path: a folder put in the
    // search path later cannot put another program in its place.
    explicit AplaySound(QString device = QStringLiteral("default"),
                        const QString &player = QStringLiteral("aplay"));
    ~AplaySound() override;
    AplaySound(const AplaySound &) = delete;
    AplaySound &operator=(const AplaySound &) = delete;

    void playWave(const QString &path) override;
    void playMidi(const QString &path) override;

    // A cue is under way: its player has not ended.
    bool playing() const { return m_cue != nullptr; }

private:
    void cutOff();
    void ended(QProcess *player, const QString &path);

    QString m_device;
    // The player's absolute path; empty when it is not installed.
    QString m_player;
    // The name it was looked for by, for the notes.
    QString m_playerName;
    // The player of the cue under way; the players of cues cut off end by themselves.
    QProcess *m_cue = nullptr;
    // Every player not ended yet.
    QObject m_players;
};

} // namespace platform
