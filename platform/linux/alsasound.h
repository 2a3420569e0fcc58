#pragma once

#include "platform/sound.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <optional>

// ALSA's handle of an open device, as its header declares it.
using snd_pcm_t = struct _snd_pcm; // NOLINT(bugprone-reserved-identifier): ALSA's own name

namespace platform {

// The samples of a wave file, ready for a device: whole frames, interleaved, little-endian.
struct Wave
{
    enum class Sample { Unsigned8, Signed16, Signed24, Signed32, Float32 };

    Sample sample = Sample::Signed16;
    int channels = 0;
    int rate = 0;
    int frameBytes = 0;
    QByteArray frames;
};

// The wave in a file's bytes; nothing when they hold no uncompressed (integer or float) wave. A
// file cut short keeps the whole frames it holds.
std::optional<Wave> readWave(const QByteArray &bytes);

// Wave cues straight to a sound device through ALSA, whose library, and the sound server's plugin
// after it, load only when the first cue plays: a program that plays no music is spared the media
// framework and the memory it takes, and one that plays no cue is spared ALSA's. MIDI files play
// nothing here.
class AlsaSound : public Sound
{
public:
    explicit AlsaSound(QString device = QStringLiteral("default"));
    ~AlsaSound() override;
    AlsaSound(const AlsaSound &) = delete;
    AlsaSound &operator=(const AlsaSound &) = delete;

    void playWave(const QString &path) override;
    void playMidi(const QString &path) override;

    // A cue is under way: the device is open.
    bool playing() const { return m_pcm != nullptr; }
    // Hands the device as much of the cue as it takes, and lets it go once the cue has been
    // played; called by the timer while a cue plays.
    void feed();

private:
    void close();

    QString m_device;
    snd_pcm_t *m_pcm = nullptr;
    Wave m_wave;
    qsizetype m_framesWritten = 0;
    QTimer m_feeder;
};

} // namespace platform
