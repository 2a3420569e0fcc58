#pragma once

#include <QString>

namespace platform {

// Sound cues. Both calls return at once; a file that cannot be played is silence.
class Sound
{
public:
    virtual ~Sound() = default;

    // A new wave cue cuts off the one still playing.
    virtual void playWave(const QString &path) = 0;
    virtual void playMidi(const QString &path) = 0;
};

} // namespace platform
