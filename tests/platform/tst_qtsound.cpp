#include "platform/linux/qtsound.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QAtomicInt>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QtMessageHandler testLogHandler = nullptr;
QAtomicInt noDeviceNotes;

// Counts Qt's note that there is no audio device, which comes once a wave reaches the output,
// and passes every message on to the test log.
void watchForNoDevice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("No audio device detected"))
        noDeviceNotes.ref();
    testLogHandler(type, context, message);
}

QByteArray le32(quint32 v)
{
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char(v >> shift));
    return bytes;
}

// A one-second 8 kHz 16-bit mono wave of silence.
QByteArray wave()
{
    const quint32 dataSize = 16000;
    return "RIFF" + le32(36 + dataSize) + "WAVEfmt " + le32(16) + QByteArray("\x01\x00\x01\x00", 4)
        + le32(8000) + le32(16000) + QByteArray("\x02\x00\x10\x00", 4) + "data" + le32(dataSize)
        + QByteArray(dataSize, '\0');
}

const QByteArray midi("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xff\x2f\0", 26);

} // namespace

// The cues must return at once and must never take the program down, with or without a sound
// card or the media system's plugins. The test keeps the machine's sound server out, so that it
// meets the same on every machine: no audio device, which Qt reports in two warnings of its own.
class TestQtSound : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_noServer;

private slots:
    void initTestCase()
    {
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(m_noServer.path()));
        testLogHandler = qInstallMessageHandler(watchForNoDevice);
    }
    void cleanupTestCase() { qInstallMessageHandler(testLogHandler); }
    void init()
    {
        // Without a sound server the media system also notes, when and how often the machine's
        // load and plugins decide, that its sink found no server or that it cannot decode the
        // music, and the music cue may be refused for it. Anything else is a fault.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(
            "^(?!.*propagateSizeHints|Warning: \"|Could not play \".*/musica\\.mid\")")));
    }

    // The sound comes through the events: the loaded wave, the device's start and the music's
    // progress reach the cue's player as events of this thread. The test holds them back: a cue
    // that waited for its sound would have to let them run, and with them the test's own event,
    // posted before the cues. Let go, the wave still reaches the missing device and the program
    // stands.
    void cuesReturnWhileTheirSoundIsHeld()
    {
        QTest::ignoreMessage(QtWarningMsg, "PulseAudioService: pa_context_connect() failed");
        QTest::ignoreMessage(QtWarningMsg, "No audio device detected");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString cue = dir.filePath(QStringLiteral("kronel-4.wav"));
        const QString music = dir.filePath(QStringLiteral("musica.mid"));
        testfiles::writeBytes(cue, wave());
        testfiles::writeBytes(music, midi);

        platform::QtSound sound;
        bool eventsRan = false;
        QObject sender;
        connect(
            &sender,
            &QObject::objectNameChanged,
            this,
            [&eventsRan] { eventsRan = true; },
            Qt::QueuedConnection);
        sender.setObjectName(QStringLiteral("posted before the cues"));
        sound.playWave(cue);
        sound.playWave(cue); // cuts the first one off
        sound.playMidi(music);
        sound.playMidi(music);
        QVERIFY2(!eventsRan, "a cue waited for its sound");

        // Only guards against a hang: the note comes as soon as the wave is loaded.
        QVERIFY(QTest::qWaitFor([] { return noDeviceNotes.loadRelaxed() > 0; }, 120000));
        QVERIFY(eventsRan);
    }
};

QTEST_GUILESS_MAIN(TestQtSound)
#include "tst_qtsound.moc"
