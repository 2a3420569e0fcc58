/*
 * Tests platform::readWave and AlsaSound with WAV bytes built here: le16 and le32 write
 * little-endian, chunk pads odd bodies, format writes the 16-byte fmt body, and riff wraps the
 * chunks. Cue files go into a temporary folder. Playback goes through ALSA's file device, so that
 * the samples land in a raw file the test compares, or through a device that does not exist, to
 * check that refusals are noted without waiting. init makes every warning fail the test unless the
 * test declared it with expectRefusal first. libraryLoadsWithTheFirstCue relies on running before
 * any other test plays a cue.
 */
#include "platform/linux/alsasound.h"
#include "tests/warnings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using platform::AlsaSound;
using platform::Wave;

namespace {

QByteArray le16(quint16 v)
{
    QByteArray bytes;
    // Low byte first; le16(8000) gives 0x40 then 0x1F.
    return bytes.append(char(v)).append(char(v >> 8));
}

QByteArray le32(quint32 v)
{
    // Low half first, so le32(8000) gives 40 1F 00 00.
    return le16(quint16(v)) + le16(quint16(v >> 16));
}

// The size field counts the body without the pad. For example, "abc" becomes the id, 03 00 00 00,
// abc and one zero byte.
QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    // Chunks start on even bytes.
    return id + le32(quint32(body.size())) + body + QByteArray(body.size() % 2, '\0');
}

// Writes tag, channels, rate, byte rate, block align and bits in 16 bytes, so byte 12 is the low
// byte of block align. For 2 channels of 16 bits the block align is 4 and the byte rate is 32000
// at 8 kHz.
QByteArray format(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    const auto blockAlign = quint16(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign)
        + le16(bits);
}

QByteArray riff(const QByteArray &chunks)
{
    // The size counts "WAVE" and the chunks but not the 8 bytes in front of it.
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

QByteArray wave(const QByteArray &fmt, const QByteArray &data)
{
    return riff(chunk("fmt ", fmt) + chunk("data", data));
}

} // namespace

// Needed for Wave::Sample to serve as a data column.
Q_DECLARE_METATYPE(Wave::Sample)

class TestAlsaSound : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Gives an empty path if the file cannot be opened or is written short; callers verify it is
    // not empty.
    QString cueFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }

    // Seconds of 8 kHz 16-bit mono silence.
    static QByteArray silence(int seconds)
    {
        // 8000 frames of 2 bytes make 16000 bytes a second. The header in front is 44 bytes: 12
        // for RIFF, 24 for fmt and 8 for the data chunk's head.
        return wave(format(1, 1, 8000, 16), QByteArray(qsizetype(16000) * seconds, '\0'));
    }

private slots:
    void init() { warnings::failOnStray(); }

    // First of the tests, so that no cue has played yet: a program that plays none never maps
    // ALSA's library, and the first cue loads it and plays.
    void libraryLoadsWithTheFirstCue()
    {
        // Reads the process's own memory map, so the check works on Linux only.
        const auto mapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libasound");
        };
        QVERIFY(!mapped());
        const QString device = m_dir.filePath(QStringLiteral("first.raw"));
        // FORMAT=raw makes the file device write the bare samples with no header.
        AlsaSound sound(QStringLiteral("file:FILE=%1,FORMAT=raw").arg(device));
        QVERIFY(!mapped());
        const QString cue = cueFile(QStringLiteral("Kronel-2.wav"), silence(1));
        QVERIFY(!cue.isEmpty());
        sound.playWave(cue);
        QVERIFY(mapped());
        // Up to ten feeds; the test fails if the cue is still playing after them.
        for (int feeds = 0; feeds < 10 && sound.playing(); ++feeds)
            sound.feed();
        QVERIFY(!sound.playing());
        // The raw file must hold the whole cue minus its 44-byte header, which is 16000 bytes.
        QCOMPARE(QFileInfo(device).size(), silence(1).size() - 44);
    }

    void readWave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<Wave::Sample>("sample");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("frameBytes");
        QTest::addColumn<qsizetype>("size");

        QTest::newRow("16-bit mono") << wave(format(1, 1, 8000, 16), QByteArray(8, 'x')) << true
                                     << Wave::Sample::Signed16 << 1 << 8000 << 2 << qsizetype(8);
        // The odd "abc" chunk gets a pad byte, which the reader must skip to find the data. Two
        // 1-byte channels give 2-byte frames.
        QTest::newRow("8-bit stereo behind a chunk of odd length")
            << riff(chunk("fmt ", format(1, 2, 22050, 8)) + chunk("LIST", "abc")
                    + chunk("data", "uvwxyz"))
            << true << Wave::Sample::Unsigned8 << 2 << 22050 << 2 << qsizetype(6);
        // Two 3-byte channels make 6-byte frames, so 12 bytes are two frames.
        QTest::newRow("24-bit") << wave(format(1, 2, 48000, 24), QByteArray(12, 'x')) << true
                                << Wave::Sample::Signed24 << 2 << 48000 << 6 << qsizetype(12);
        QTest::newRow("float") << wave(format(3, 1, 44100, 32), QByteArray(8, 'x')) << true
                               << Wave::Sample::Float32 << 1 << 44100 << 4 << qsizetype(8);
        // Adds an extension size of 22, 16 valid bits, a channel mask of 3, and a 16-byte
        // sub-format that starts with 1 and is filled with 'g'.
        const QByteArray extensible = format(0xFFFE, 2, 44100, 16) + le16(22) + le16(16) + le32(3)
            + le16(1) + QByteArray(14, 'g');
        QTest::newRow("extensible PCM")
            << wave(extensible, QByteArray(8, 'x')) << true << Wave::Sample::Signed16 << 2 << 44100
            << 4 << qsizetype(8);
        // The data chunk says 100 bytes; seven came, of which three whole frames.
        QTest::newRow("cut short")
            << riff(chunk("fmt ", format(1, 1, 8000, 16))) + "data" + le32(100) + "1234567" << true
            << Wave::Sample::Signed16 << 1 << 8000 << 2 << qsizetype(6);

        // Refused rows fill the other columns only because every row needs them; readWave returns
        // before fetching them.
        const auto refused = [](const char *tag, const QByteArray &bytes) {
            QTest::newRow(tag) << bytes << false << Wave::Sample::Signed16 << 0 << 0 << 0
                               << qsizetype(0);
        };
        refused("empty", {});
        refused("not a wave", "RIFF" + le32(4) + "AVI ");
        refused("compressed", wave(format(2, 1, 8000, 4), QByteArray(8, 'x')));
        refused("no format", riff(chunk("data", QByteArray(8, 'x'))));
        refused("no data", riff(chunk("fmt ", format(1, 1, 8000, 16))));
        refused("format cut short", riff("fmt " + le32(16) + QByteArray(10, '\1')));
        refused("nine channels", wave(format(1, 9, 8000, 16), QByteArray(18, 'x')));
        QByteArray misaligned = format(1, 2, 8000, 16);
        // Block align becomes 3, where 2 channels of 16 bits call for 4.
        misaligned[12] = 3;
        refused("frame size off", wave(misaligned, QByteArray(8, 'x')));
        // The first chunk claims a size running far past the end; the whole file must be refused
        // even though valid fmt and data chunks follow.
        refused("a chunk past the end first",
                riff("junk" + le32(0xFFFFFFF0) + chunk("fmt ", format(1, 1, 8000, 16))
                     + chunk("data", QByteArray(8, 'x'))));
    }
    void readWave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        const std::optional<Wave> wave = platform::readWave(bytes);
        QCOMPARE(wave.has_value(), read);
        if (!read)
            return;
        QTEST(wave->sample, "sample");
        QTEST(wave->channels, "channels");
        QTEST(wave->rate, "rate");
        QTEST(wave->frameBytes, "frameBytes");
        QTEST(wave->frames.size(), "size");
    }

    // Through ALSA's file device, which keeps the samples it is given: each cue reaches the device
    // whole and lets it go at its end, and the next cue takes the device afresh.
    void cuesReachTheDeviceWhole()
    {
        const QString device = m_dir.filePath(QStringLiteral("device.raw"));
        AlsaSound sound(QStringLiteral("file:FILE=%1,FORMAT=raw").arg(device));
        // One second, a second and a half, and less than the device holds ahead.
        for (const QByteArray &samples :
             { QByteArray(16000, 'a'), QByteArray(24002, 'b'), QByteArray(800, 'c') }) {
            // Every cue uses the same file name, so each one overwrites the last.
            const QString cue
                = cueFile(QStringLiteral("Kronel-1.wav"), wave(format(1, 1, 8000, 16), samples));
            QVERIFY(!cue.isEmpty());
            sound.playWave(cue);
            for (int feeds = 0; feeds < 10 && sound.playing(); ++feeds)
                sound.feed();
            QVERIFY(!sound.playing());
            QFile played(device);
            QVERIFY(played.open(QIODevice::ReadOnly));
            // The file holds only this cue's samples, so the device was opened afresh for each cue
            // and none of the earlier cue remains.
            QCOMPARE(played.readAll(), samples);
        }
    }

    // What cannot be played is noted and returns at once: the client's tick never waits for a
    // sound.
    void whatCannotPlayIsNoted()
    {
        const QString cue = cueFile(QStringLiteral("Kronel-3.wav"), silence(10));
        const QString notWave = cueFile(QStringLiteral("Kronel-5.wav"), "no es un sonido");
        const QString music = cueFile(QStringLiteral("musica.mid"), "MThd");
        QVERIFY(!cue.isEmpty() && !notWave.isEmpty() && !music.isEmpty());
        const QString missing = m_dir.filePath(QStringLiteral("Kronel-6.wav"));

        // This device does not exist, so even the valid cue fails at playback.
        AlsaSound sound(QStringLiteral("kronel_no_such_device"));
        QElapsedTimer timer;
        timer.start();
        // A valid wave that the device refuses, bytes that are no wave, and a missing file: each
        // must bring exactly one refusal naming its path.
        for (const QString &path : { cue, notWave, missing }) {
            warnings::expectRefusal(QStringLiteral("play \"%1\"").arg(path));
            sound.playWave(path);
            QVERIFY(!sound.playing());
        }
        warnings::expectRefusal(QStringLiteral("play \"%1\"").arg(music));
        sound.playMidi(music);
        // The first cue is ten seconds of silence; played through, it would far exceed this bound.
        QVERIFY2(timer.elapsed() < 5000, "a cue waited for its sound");
    }
};

QTEST_GUILESS_MAIN(TestAlsaSound)
#include "tst_alsasound.moc"
