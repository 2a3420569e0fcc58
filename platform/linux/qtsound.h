#pragma once

#include "platform/sound.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

namespace platform {

// Wave cues through QSoundEffect, MIDI files through QMediaPlayer. The players are made at the
// first cue, so a program that plays nothing never opens the audio system.
class QtSound : public Sound
{
public:
    QtSound();
    ~QtSound() override;
    QtSound(const QtSound &) = delete;
    QtSound &operator=(const QtSound &) = delete;

    void playWave(const QString &path) override;
    void playMidi(const QString &path) override;

private:
    std::unique_ptr<QSoundEffect> m_wave;
    std::unique_ptr<QAudioOutput> m_midiOutput;
    std::unique_ptr<QMediaPlayer> m_midi;
    bool m_midiUnavailable = false;
};

} // namespace platform
