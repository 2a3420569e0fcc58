/*
 * Parses an in-memory RIFF WAVE file into a Wave. readWave walks the chunks after the 12-byte
 * header. It hands each "fmt " chunk to readFormat, so the last one parsed wins, and keeps the
 * first "data" chunk. It then cuts the data down to whole frames.
 */
#include "platform/linux/wave.h"

#include <QByteArrayView>

#include <algorithm>

namespace platform {

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFloat = 3;
constexpr quint16 kFormatExtensible = 0xFFFE;

quint16 le16(QByteArrayView bytes, qsizetype at)
{
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    return quint16(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8);
}

quint32 le32(QByteArrayView bytes, qsizetype at)
{
    return quint32(le16(bytes, at)) | quint32(le16(bytes, at + 2)) << 16;
}

// The format chunk's sample kind, channels and rate; nothing for a compressed or odd layout.
std::optional<Wave> readFormat(QByteArrayView chunk)
{
    quint16 tag = le16(chunk, 0);
    const int channels = le16(chunk, 2);
    // Clamped so that a rate above INT_MAX does not turn negative.
    const int rate = int(std::min<quint32>(le32(chunk, 4), 0x7FFFFFFF));
    const int blockAlign = le16(chunk, 12);
    const int bits = le16(chunk, 14);
    // The extensible form names its own format in the first two bytes of its subformat.
    if (tag == kFormatExtensible && chunk.size() >= 26)
        tag = le16(chunk, 24);
    Wave wave;
    if (tag == kFormatPcm && bits == 8)
        wave.sample = Wave::Sample::Unsigned8;
    else if (tag == kFormatPcm && bits == 16)
        wave.sample = Wave::Sample::Signed16;
    else if (tag == kFormatPcm && bits == 24)
        wave.sample = Wave::Sample::Signed24;
    else if (tag == kFormatPcm && bits == 32)
        wave.sample = Wave::Sample::Signed32;
    else if (tag == kFormatFloat && bits == 32)
        wave.sample = Wave::Sample::Float32;
    else
        return std::nullopt;
    // The frame size must match the layout: 2 channels of 16 bits need a blockAlign of 4. The
    // match also keeps frameBytes nonzero for the division in readWave.
    if (channels < 1 || channels > 8 || rate < 1 || blockAlign != channels * bits / 8)
        return std::nullopt;
    wave.channels = channels;
    wave.rate = rate;
    wave.frameBytes = blockAlign;
    return wave;
}

} // namespace

std::optional<Wave> readWave(const QByteArray &bytes)
{
    const QByteArrayView all(bytes);
    if (all.size() < 12 || all.first(4) != "RIFF" || all.sliced(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<Wave> wave;
    std::optional<QByteArrayView> data;
    for (qsizetype at = 12; at + 8 <= all.size();) {
        const QByteArrayView id = all.sliced(at, 4);
        const qint64 size = le32(all, at + 4);
        const qsizetype body = at + 8;
        // The chunk may claim more than the file holds; only the bytes present are used.
        const qsizetype held = std::min<qint64>(size, all.size() - body);
        if (id == "fmt ") {
            // A format chunk cut short is refused, while a cut-short data chunk is kept.
            if (held < 16 || held < size)
                return std::nullopt;
            wave = readFormat(all.sliced(body, held));
            if (!wave)
                return std::nullopt;
        } else if (id == "data" && !data) {
            data = all.sliced(body, held);
        }
        // Chunks start on even bytes.
        at = body + size + (size & 1);
    }
    if (!wave || !data)
        return std::nullopt;
    // For example, 10 data bytes with 4-byte frames keep 8.
    wave->frames = data->first(data->size() - data->size() % wave->frameBytes).toByteArray();
    return wave;
}

} // namespace platform
