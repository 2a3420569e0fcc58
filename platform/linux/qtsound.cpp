#include "platform/linux/qtsound.h"

#include <QAudioOutput>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::playWave(const QString &path)
{
    if (!m_wave)
        m_wave = std::make_unique<QSoundEffect>();
    m_wave->stop();
    m_wave->setSource(QUrl::fromLocalFile(path));
    m_wave->play();
}

void QtSound::playMidi(const QString &path)
{
    if (m_midiUnavailable)
        return;
    if (!m_midi) {
        // Qt's GStreamer player crashes when it is made without GStreamer's base plugins; with no
        // decoder at all it could play nothing anyway.
        if (QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty()) {
            m_midiUnavailable = true;
            return;
        }
        m_midiOutput = std::make_unique<QAudioOutput>();
        m_midi = std::make_unique<QMediaPlayer>();
        m_midi->setAudioOutput(m_midiOutput.get());
    }
    m_midi->stop();
    m_midi->setSource(QUrl::fromLocalFile(path));
    m_midi->play();
}

} // namespace platform
