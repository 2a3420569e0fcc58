#include "platform/linux/alsasound.h"

#include "platform/linux/logging.h"

#include <QByteArrayView>
#include <QFile>
#include <QLibrary>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <type_traits>
#include <utility>

namespace platform {

namespace {

// A cue is a few seconds; a larger file is no cue, and reading it whole would hold the program.
constexpr qint64 kMaxCueBytes = qint64(64) * 1024 * 1024;
// What the device holds ahead: a busy second of the program does not break a cue.
constexpr unsigned kLatencyUs = 500000;
constexpr int kFeedMs = 100;

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFloat = 3;
constexpr quint16 kFormatExtensible = 0xFFFE;

quint16 le16(QByteArrayView bytes, qsizetype at)
{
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
    if (channels < 1 || channels > 8 || rate < 1 || blockAlign != channels * bits / 8)
        return std::nullopt;
    wave.channels = channels;
    wave.rate = rate;
    wave.frameBytes = blockAlign;
    return wave;
}

snd_pcm_format_t alsaFormat(Wave::Sample sample)
{
    switch (sample) {
    case Wave::Sample::Unsigned8:
        return SND_PCM_FORMAT_U8;
    case Wave::Sample::Signed16:
        return SND_PCM_FORMAT_S16_LE;
    case Wave::Sample::Signed24:
        return SND_PCM_FORMAT_S24_3LE;
    case Wave::Sample::Signed32:
        return SND_PCM_FORMAT_S32_LE;
    case Wave::Sample::Float32:
        return SND_PCM_FORMAT_FLOAT_LE;
    }
    return SND_PCM_FORMAT_UNKNOWN;
}

// ALSA writes its own complaints to the terminal; ours go to the log, once per refused cue.
void quietAlsa(const char * /*file*/,
               int /*line*/,
               const char * /*function*/,
               int /*err*/,
               const char * /*fmt*/,
               ...)
{
}

void refuse(const QString &path, const QString &reason)
{
    noteRefusal(QStringLiteral("play \"%1\"").arg(path), reason);
}

// The library's functions that the cues use. It is loaded when the first cue plays, not with the
// program, so that a program that plays none never holds its pages. Its header gives the types
// alone.
struct AlsaLibrary
{
    decltype(&snd_pcm_open) pcmOpen = nullptr;
    decltype(&snd_pcm_set_params) pcmSetParams = nullptr;
    decltype(&snd_pcm_writei) pcmWritei = nullptr;
    decltype(&snd_pcm_recover) pcmRecover = nullptr;
    decltype(&snd_pcm_state) pcmState = nullptr;
    decltype(&snd_pcm_start) pcmStart = nullptr;
    decltype(&snd_pcm_delay) pcmDelay = nullptr;
    decltype(&snd_pcm_drop) pcmDrop = nullptr;
    decltype(&snd_pcm_close) pcmClose = nullptr;
    decltype(&snd_strerror) strerror = nullptr;
    decltype(&snd_config_update_free_global) configUpdateFreeGlobal = nullptr;
    // Why the library could not be used; empty once it is.
    QString error;
};

// Loaded once; a library that is missing stays missing for the program's life.
const AlsaLibrary &alsa()
{
    static const AlsaLibrary library = [] {
        AlsaLibrary found;
        QLibrary file(QStringLiteral("asound"), 2);
        const auto resolve = [&file](auto &function, const char *name) {
            function
                = reinterpret_cast<std::remove_reference_t<decltype(function)>>(file.resolve(name));
            return function != nullptr;
        };
        decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
        if (!file.load() || !resolve(setErrorHandler, "snd_lib_error_set_handler")
            || !resolve(found.pcmOpen, "snd_pcm_open")
            || !resolve(found.pcmSetParams, "snd_pcm_set_params")
            || !resolve(found.pcmWritei, "snd_pcm_writei")
            || !resolve(found.pcmRecover, "snd_pcm_recover")
            || !resolve(found.pcmState, "snd_pcm_state")
            || !resolve(found.pcmStart, "snd_pcm_start")
            || !resolve(found.pcmDelay, "snd_pcm_delay") || !resolve(found.pcmDrop, "snd_pcm_drop")
            || !resolve(found.pcmClose, "snd_pcm_close") || !resolve(found.strerror, "snd_strerror")
            || !resolve(found.configUpdateFreeGlobal, "snd_config_update_free_global")) {
            found.error
                = QStringLiteral("The sound library cannot be loaded: ") + file.errorString();
            return found;
        }
        setErrorHandler(quietAlsa);
        return found;
    }();
    return library;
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
        const qsizetype held = std::min<qint64>(size, all.size() - body);
        if (id == "fmt ") {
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
    wave->frames = data->first(data->size() - data->size() % wave->frameBytes).toByteArray();
    return wave;
}

AlsaSound::AlsaSound(QString device)
    : m_device(std::move(device))
{
    m_feeder.setInterval(kFeedMs);
    QObject::connect(&m_feeder, &QTimer::timeout, &m_feeder, [this] { feed(); });
}

AlsaSound::~AlsaSound()
{
    close();
}

void AlsaSound::playWave(const QString &path)
{
    // A new cue cuts off the one still playing.
    close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(path, file.errorString());
    if (file.size() > kMaxCueBytes)
        return refuse(path, QStringLiteral("The file is too large for a sound cue"));
    std::optional<Wave> wave = readWave(file.readAll());
    if (!wave)
        return refuse(path, QStringLiteral("The file holds no uncompressed wave"));
    if (wave->frames.isEmpty())
        return;
    const AlsaLibrary &library = alsa();
    if (!library.error.isEmpty())
        return refuse(path, library.error);

    // Without waiting: a device that another program holds refuses at once.
    int error = library.pcmOpen(
        &m_pcm, QFile::encodeName(m_device).constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (error < 0) {
        m_pcm = nullptr;
        return refuse(path,
                      QStringLiteral("The sound device \"%1\" cannot be opened: %2")
                          .arg(m_device, QString::fromLocal8Bit(library.strerror(error))));
    }
    error = library.pcmSetParams(m_pcm,
                                 alsaFormat(wave->sample),
                                 SND_PCM_ACCESS_RW_INTERLEAVED,
                                 unsigned(wave->channels),
                                 unsigned(wave->rate),
                                 1,
                                 kLatencyUs);
    if (error < 0) {
        close();
        return refuse(path, QString::fromLocal8Bit(library.strerror(error)));
    }
    m_wave = *std::move(wave);
    m_framesWritten = 0;
    m_feeder.start();
    feed();
}

void AlsaSound::playMidi(const QString &path)
{
    refuse(path, QStringLiteral("This program plays no music"));
}

void AlsaSound::feed()
{
    if (m_pcm == nullptr)
        return;
    const AlsaLibrary &library = alsa();
    const qsizetype frames = m_wave.frames.size() / m_wave.frameBytes;
    if (m_framesWritten < frames) {
        const snd_pcm_sframes_t written
            = library.pcmWritei(m_pcm,
                                m_wave.frames.constData() + m_framesWritten * m_wave.frameBytes,
                                snd_pcm_uframes_t(frames - m_framesWritten));
        if (written == -EAGAIN)
            return;
        // The device ran dry while the program was busy: it starts again at the next feed.
        if (written < 0) {
            if (library.pcmRecover(m_pcm, int(written), 1) < 0)
                close();
            return;
        }
        m_framesWritten += written;
        if (m_framesWritten < frames)
            return;
    }
    // A cue shorter than what the device holds ahead has not started by itself.
    const snd_pcm_state_t state = library.pcmState(m_pcm);
    if (state == SND_PCM_STATE_PREPARED) {
        library.pcmStart(m_pcm);
        return;
    }
    snd_pcm_sframes_t delay = 0;
    if (state != SND_PCM_STATE_RUNNING || library.pcmDelay(m_pcm, &delay) < 0 || delay <= 0)
        close();
}

void AlsaSound::close()
{
    m_feeder.stop();
    if (m_pcm == nullptr)
        return;
    const AlsaLibrary &library = alsa();
    library.pcmDrop(m_pcm);
    library.pcmClose(m_pcm);
    m_pcm = nullptr;
    m_wave = {};
    // The configuration that the open read stays in memory until it is let go.
    library.configUpdateFreeGlobal();
}

} // namespace platform
