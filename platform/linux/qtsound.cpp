/*
 * Plays short wave cues and MIDI files, each kind through one player made on first use and reused
 * afterwards. A new sound stops the one its player was playing, so a new wave cue does not
 * interrupt music, nor music a cue. Load and playback errors reach noteRefusal from the players'
 * signals, since loading finishes after play returns. MIDI is given up for the whole run when the
 * media system offers no decoders.
 */
#include "platform/linux/qtsound.h"

#include "platform/linux/logging.h"

#include <QAudioOutput>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

// Defined here, where the Qt classes are complete, so the unique_ptr members can delete them.
QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::playWave(const QString &path)
{
    if (!m_wave) {
        m_wave = std::make_unique<QSoundEffect>();
        // The effect is the connection's context and is captured by pointer, so the connection
        // ends with the effect.
        QObject::connect(
            m_wave.get(), &QSoundEffect::statusChanged, m_wave.get(), [wave = m_wave.get()] {
                // Only the error status is reported; loading and ready states pass silently.
                if (wave->status() == QSoundEffect::Error)
                    noteRefusal(QStringLiteral("play \"%1\"").arg(wave->source().toLocalFile()),
                                QStringLiteral("The sound could not be loaded"));
            });
    }
    m_wave->stop();
    m_wave->setSource(QUrl::fromLocalFile(path));
    m_wave->play();
}

void QtSound::playMidi(const QString &path)
{
    // Once decoders are found missing, later calls return quietly, so the refusal is noted only
    // once.
    if (m_midiUnavailable)
        return;
    if (!m_midi) {
        // Qt's GStreamer player crashes when it is made without GStreamer's base plugins; with no
        // decoder at all it could play nothing anyway.
        if (QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty()) {
            m_midiUnavailable = true;
            noteRefusal(QStringLiteral("play \"%1\"").arg(path),
                        QStringLiteral("The media system has no decoders; no music plays"));
            return;
        }
        // The output is made before the player and declared before it, so the player is destroyed
        // first.
        m_midiOutput = std::make_unique<QAudioOutput>();
        m_midi = std::make_unique<QMediaPlayer>();
        m_midi->setAudioOutput(m_midiOutput.get());
        QObject::connect(m_midi.get(),
                         &QMediaPlayer::errorOccurred,
                         m_midi.get(),
                         [player = m_midi.get()](QMediaPlayer::Error, const QString &reason) {
                             noteRefusal(
                                 QStringLiteral("play \"%1\"").arg(player->source().toLocalFile()),
                                 reason);
                         });
    }
    m_midi->stop();
    m_midi->setSource(QUrl::fromLocalFile(path));
    m_midi->play();
}

} // namespace platform
