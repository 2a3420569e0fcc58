#include "platform/linux/aplaysound.h"
#include "platform/linux/wave.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::AplaySound;
using platform::Wave;

namespace {

QByteArray le16(quint16 v)
{
    QByteArray bytes;
    return bytes.append(char(v)).append(char(v >> 8));
}

QByteArray le32(quint32 v)
{
    return le16(quint16(v)) + le16(quint16(v >> 16));
}

QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    // Chunks start on even bytes.
    return id + le32(quint32(body.size())) + body + QByteArray(body.size() % 2, '\0');
}

QByteArray format(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    const auto blockAlign = quint16(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign)
        + le16(bits);
}

QByteArray riff(const QByteArray &chunks)
{
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

QByteArray wave(const QByteArray &fmt, const QByteArray &data)
{
    return riff(chunk("fmt ", fmt) + chunk("data", data));
}

} // namespace

Q_DECLARE_METATYPE(Wave::Sample)

class TestAplaySound : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString cueFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }

    // A player at `path` that notes its number and arguments in player.log beside it, and plays
    // for a long time.
    static QString fakePlayer(const QString &path)
    {
        const QDir dir = QFileInfo(path).dir();
        QFile::remove(dir.filePath(QStringLiteral("player.log")));
        QFile file(path);
        const QByteArray script = "#!/bin/sh\necho \"$$ $*\" >> '"
            + QFile::encodeName(dir.filePath(QStringLiteral("player.log"))) + "'\nexec sleep 30\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
            return {};
        file.close();
        return QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner) ? path : QString();
    }
    QString fakePlayer() { return fakePlayer(m_dir.filePath(QStringLiteral("player"))); }

    // The lines the fake player of `folder` noted, one for each player started.
    static QList<QByteArray> started(const QString &folder)
    {
        QFile file(QDir(folder).filePath(QStringLiteral("player.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Only whole lines: a player caught between making the log and writing its line, or
        // killed there, has not started as far as the tests are concerned.
        QList<QByteArray> lines = file.readAll().split('\n');
        lines.removeLast();
        return lines;
    }
    QList<QByteArray> started() const { return started(m_dir.path()); }

    // The process whose number starts `line` is running.
    static bool alive(const QByteArray &line)
    {
        return QFile::exists(QStringLiteral("/proc/%1").arg(line.split(' ').first()));
    }

    // Seconds of 8 kHz 16-bit mono silence.
    static QByteArray silence(int seconds)
    {
        return wave(format(1, 1, 8000, 16), QByteArray(qsizetype(16000) * seconds, '\0'));
    }

private slots:
    void init() { warnings::failOnStray(); }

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
        QTest::newRow("8-bit stereo behind a chunk of odd length")
            << riff(chunk("fmt ", format(1, 2, 22050, 8)) + chunk("LIST", "abc")
                    + chunk("data", "uvwxyz"))
            << true << Wave::Sample::Unsigned8 << 2 << 22050 << 2 << qsizetype(6);
        QTest::newRow("24-bit") << wave(format(1, 2, 48000, 24), QByteArray(12, 'x')) << true
                                << Wave::Sample::Signed24 << 2 << 48000 << 6 << qsizetype(12);
        QTest::newRow("float") << wave(format(3, 1, 44100, 32), QByteArray(8, 'x')) << true
                               << Wave::Sample::Float32 << 1 << 44100 << 4 << qsizetype(8);
        const QByteArray extensible = format(0xFFFE, 2, 44100, 16) + le16(22) + le16(16) + le32(3)
            + le16(1) + QByteArray(14, 'g');
        QTest::newRow("extensible PCM")
            << wave(extensible, QByteArray(8, 'x')) << true << Wave::Sample::Signed16 << 2 << 44100
            << 4 << qsizetype(8);
        // The data chunk says 100 bytes; seven came, of which three whole frames.
        QTest::newRow("cut short")
            << riff(chunk("fmt ", format(1, 1, 8000, 16))) + "data" + le32(100) + "1234567" << true
            << Wave::Sample::Signed16 << 1 << 8000 << 2 << qsizetype(6);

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
        misaligned[12] = 3;
        refused("frame size off", wave(misaligned, QByteArray(8, 'x')));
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
    // whole, in a player of its own, and the program never maps the sound library itself.
    void cuesReachTheDeviceWhole_data()
    {
        QTest::addColumn<QByteArray>("samples");
        QTest::newRow("one second") << QByteArray(16000, 'a');
        QTest::newRow("a second and a half") << QByteArray(24002, 'b');
        QTest::newRow("less than the player hands the device at a time") << QByteArray(800, 'c');
    }
    void cuesReachTheDeviceWhole()
    {
        QFETCH(QByteArray, samples);
        const QString device = m_dir.filePath(QStringLiteral("device.raw"));
        AplaySound sound(QStringLiteral("file:FILE=%1,FORMAT=raw").arg(device));
        const QString cue
            = cueFile(QStringLiteral("Kronel-1.wav"), wave(format(1, 1, 8000, 16), samples));
        QVERIFY(!cue.isEmpty());
        sound.playWave(cue);
        QVERIFY(sound.playing());
        QVERIFY(QTest::qWaitFor([&] { return !sound.playing(); }, 20000));
        QFile played(device);
        QVERIFY(played.open(QIODevice::ReadOnly));
        // The player fills its last stretch with silence.
        const QByteArray bytes = played.readAll();
        QVERIFY(bytes.startsWith(samples));
        QCOMPARE(bytes.mid(samples.size()).count('\0'), bytes.size() - samples.size());
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libasound"));
    }

    // A new cue ends the player of the one still playing, and the cue's path reaches the player as
    // a path whatever it is named.
    void aNewCueCutsOffTheLastOne()
    {
        const QString player = fakePlayer();
        const QString first = cueFile(QStringLiteral("Kronel-1.wav"), silence(1));
        const QString second = cueFile(QStringLiteral("-D null.wav"), silence(1));
        QVERIFY(!player.isEmpty() && !first.isEmpty() && !second.isEmpty());
        AplaySound sound(QStringLiteral("hw:9"), player);
        sound.playWave(first);
        QVERIFY(QTest::qWaitFor([&] { return started().size() == 1; }));
        sound.playWave(second);
        QVERIFY(QTest::qWaitFor([&] { return started().size() == 2; }));
        QVERIFY(QTest::qWaitFor([&] { return !alive(started().at(0)); }));
        QVERIFY(sound.playing() && alive(started().at(1)));
        QCOMPARE(started().at(1).mid(started().at(1).indexOf(' ') + 1),
                 "-q -N -t wav -D hw:9 -- " + QFile::encodeName(second));
    }

    // No player outlives the program that started it.
    void theLastCueEndsWithTheProgram()
    {
        const QString player = fakePlayer();
        const QString cue = cueFile(QStringLiteral("Kronel-1.wav"), silence(1));
        QVERIFY(!player.isEmpty() && !cue.isEmpty());
        auto sound = std::make_unique<AplaySound>(QStringLiteral("hw:9"), player);
        sound->playWave(cue);
        QVERIFY(QTest::qWaitFor([&] { return started().size() == 1; }));
        QVERIFY(alive(started().at(0)));
        sound.reset();
        QVERIFY(QTest::qWaitFor([&] { return !alive(started().at(0)); }));
    }

    // The player is the one the search path gave when the sound was made: an "aplay" that comes
    // later in a folder ahead of it in the path is never run.
    void thePlayerIsFoundOnce()
    {
        QTemporaryDir installed;
        QTemporaryDir planted;
        QVERIFY(installed.isValid() && planted.isValid());
        const QString player = fakePlayer(installed.filePath(QStringLiteral("aplay")));
        const QString cue = cueFile(QStringLiteral("Kronel-2.wav"), silence(1));
        QVERIFY(!player.isEmpty() && !cue.isEmpty());
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        qputenv("PATH", QFile::encodeName(planted.path() + u':' + installed.path()) + ':' + path);
        AplaySound sound(QStringLiteral("hw:9"));
        QVERIFY(!fakePlayer(planted.filePath(QStringLiteral("aplay"))).isEmpty());

        sound.playWave(cue);
        QVERIFY(QTest::qWaitFor([&] { return started(installed.path()).size() == 1; }));
        QVERIFY(sound.playing());
        QVERIFY(started(planted.path()).isEmpty());
    }

    // A device or a player that cannot play is noted. The call does not wait for the player, so the
    // client's tick never waits for a sound: the player's refusal comes when it ends.
    void whatCannotPlayIsNoted()
    {
        const QString cue = cueFile(QStringLiteral("Kronel-3.wav"), silence(10));
        QVERIFY(!cue.isEmpty());

        AplaySound noDevice(QStringLiteral("kronel_no_such_device"));
        AplaySound noPlayer(QStringLiteral("default"), m_dir.filePath(QStringLiteral("aplay")));
        warnings::expectRefusal(QStringLiteral("play \"%1\"").arg(cue));
        noDevice.playWave(cue);
        QVERIFY(noDevice.playing());
        QVERIFY(QTest::qWaitFor([&] { return !noDevice.playing(); }));
        warnings::expectRefusal(QStringLiteral("play \"%1\"").arg(cue));
        noPlayer.playWave(cue);
        QVERIFY(QTest::qWaitFor([&] { return !noPlayer.playing(); }));
    }

    // What the program itself can tell is no cue is noted at once, and starts no player.
    void whatIsNoCueIsNotedAtOnce()
    {
        const QString notWave = cueFile(QStringLiteral("Kronel-5.wav"), "no es un sonido");
        const QString music = cueFile(QStringLiteral("musica.mid"), "MThd");
        QVERIFY(!notWave.isEmpty() && !music.isEmpty());
        const QString missing = m_dir.filePath(QStringLiteral("Kronel-6.wav"));
        AplaySound sound(QStringLiteral("default"), m_dir.filePath(QStringLiteral("aplay")));
        for (const QString &path : { notWave, missing }) {
            warnings::expectRefusal(QStringLiteral("play \"%1\"").arg(path));
            sound.playWave(path);
            QVERIFY(!sound.playing());
        }
        warnings::expectRefusal(QStringLiteral("play \"%1\"").arg(music));
        sound.playMidi(music);
    }
};

QTEST_GUILESS_MAIN(TestAplaySound)
#include "tst_aplaysound.moc"
