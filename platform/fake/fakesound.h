/*
 * Plays nothing: each call appends a Cue of its kind and path.
 */
#pragma once

#include "platform/sound.h"

#include <QList>

namespace platform {

// Records the cues in the order they were played.
class FakeSound : public Sound
{
public:
    enum class Kind { Wave, Midi };
    struct Cue
    {
        Kind kind;
        QString path;
        // The defaulted equality lets a test compare the recorded list with an expected list of
        // cues in one check.
        bool operator==(const Cue &) const = default;
    };

    void playWave(const QString &path) override { m_cues.append({ Kind::Wave, path }); }
    void playMidi(const QString &path) override { m_cues.append({ Kind::Midi, path }); }

    const QList<Cue> &cues() const { return m_cues; }
    void clear() { m_cues.clear(); }

private:
    QList<Cue> m_cues;
};

} // namespace platform
