#include "platform/linux/qtsound.h"
#include "tests/warnings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The cues must return at once and must never take the program down, with or without a sound
// card or the media system's plugins. The test keeps the machine's sound server out, so that it
// meets the same on every machine: no audio device, which Qt reports in two warnings of its own.
class TestQtSound : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_noServer;

    // Ten seconds of 8 kHz 16-bit mono silence: far longer than a busy machine takes to start the
    // sound system, so a cue that waited for its sound shows.
    static QByteArray wave()
    {
        const auto le32 = [](quint32 v) {
            const char bytes[] = { char(v), char(v >> 8), char(v >> 16), char(v >> 24) };
            return QByteArray(bytes, 4);
        };
        const quint32 dataSize = 160000;
        return "RIFF" + le32(36 + dataSize) + "WAVEfmt " + le32(16)
            + QByteArray("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000)
            + QByteArray("\x02\x00\x10\x00", 4) + "data" + le32(dataSize)
            + QByteArray(dataSize, '\0');
    }

private slots:
    void initTestCase()
    {
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(m_noServer.path()));
    }
    void init() { warnings::failOnStray(); }
    void cuesReturnAtOnce()
    {
        QTest::ignoreMessage(QtWarningMsg, "PulseAudioService: pa_context_connect() failed");
        QTest::ignoreMessage(QtWarningMsg, "No audio device detected");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath("kronel-4.wav"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(wave());
        file.close();
        QFile midi(dir.filePath("musica.mid"));
        QVERIFY(midi.open(QIODevice::WriteOnly));
        midi.write(QByteArray("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xff\x2f\0", 26));
        midi.close();

        platform::QtSound sound;
        QElapsedTimer timer;
        timer.start();
        sound.playWave(file.fileName());
        sound.playWave(file.fileName()); // cuts the first one off
        sound.playMidi(midi.fileName());
        sound.playMidi(midi.fileName());
        QVERIFY2(timer.elapsed() < 5000, "a cue waited for its sound");
        QCoreApplication::processEvents();
    }
};

QTEST_GUILESS_MAIN(TestQtSound)
#include "tst_qtsound.moc"
