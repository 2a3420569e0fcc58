#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// The samples of a wave file: whole frames, interleaved, little-endian.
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

} // namespace platform
