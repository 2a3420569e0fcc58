/*
 * Checks the fifteen cue sounds, Kronel-1 to Kronel-15. Each must be a WAV file with a plain
 * 44-byte header, 16-bit mono PCM at 22050 Hz, and 0.1 to 0.6 seconds long. Its peak must be loud
 * but not clipped, and its first and last samples near silence. The second test requires the
 * fifteen files to differ from one another byte for byte.
 */
#include "../warnings.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QtEndian>

namespace {

quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Sample n is the little-endian signed 16-bit value at byte 44 + 2n, right after the header.
qint16 sample(const QByteArray &b, qsizetype index)
{
    return qFromLittleEndian<qint16>(b.constData() + 44 + 2 * index);
}

} // namespace

class TestSounds : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    void cueIsAShortCleanWave_data()
    {
        QTest::addColumn<int>("cue");
        for (int n = 1; n <= 15; ++n)
            QTest::addRow("Kronel-%d", n) << n;
    }
    void cueIsAShortCleanWave()
    {
        QFETCH(int, cue);
        QFile file(QStringLiteral(KRONEL_ASSETS_DIR "/Sonidos/Kronel-%1.wav").arg(cue));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray b = file.readAll();
        QVERIFY(b.size() > 44);

        QCOMPARE(b.first(4), QByteArray("RIFF"));
        // The RIFF size counts every byte after its first 8.
        QCOMPARE(u32(b, 4), quint32(b.size() - 8));
        QCOMPARE(b.sliced(8, 8), QByteArray("WAVEfmt "));
        // A fmt chunk of 16 bytes carries no extension, which places the data chunk at byte 36.
        QCOMPARE(u32(b, 16), 16u);
        QCOMPARE(u16(b, 20), 1); // PCM
        QCOMPARE(u16(b, 22), 1); // mono
        QCOMPARE(u32(b, 24), 22050u); // sample rate
        // 22050 samples per second at 2 bytes each gives 44100 bytes per second.
        QCOMPARE(u32(b, 28), 44100u); // bytes per second
        QCOMPARE(u16(b, 32), 2); // block align
        QCOMPARE(u16(b, 34), 16); // bits per sample
        QCOMPARE(b.sliced(36, 4), QByteArray("data"));
        QCOMPARE(u32(b, 40), quint32(b.size() - 44));

        // For example, 8820 data bytes hold 4410 samples, which is 0.2 seconds.
        const qsizetype count = (b.size() - 44) / 2;
        const double seconds = double(count) / 22050;
        QVERIFY2(seconds >= 0.1 && seconds <= 0.6, qPrintable(QString::number(seconds)));

        // Audible, not clipped, and starting and ending near silence so that it does not click.
        int peak = 0;
        for (qsizetype i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(int(sample(b, i))));
        // Above 3000 is audible; below 32000 stays clear of the 32767 limit where clipping begins.
        QVERIFY(peak > 3000 && peak < 32000);
        QVERIFY(std::abs(sample(b, 0)) < 200);
        // The duration check guarantees at least 2205 samples, so count - 1 is a valid index.
        QVERIFY(std::abs(sample(b, count - 1)) < 200);
    }

    void cuesSoundDifferent()
    {
        QSet<QByteArray> seen;
        for (int n = 1; n <= 15; ++n) {
            QFile file(QStringLiteral(KRONEL_ASSETS_DIR "/Sonidos/Kronel-%1.wav").arg(n));
            QVERIFY(file.open(QIODevice::ReadOnly));
            seen.insert(file.readAll());
        }
        // QSet keeps equal contents only once, so a size of 15 means every file is different.
        QCOMPARE(seen.size(), 15);
    }
};

QTEST_GUILESS_MAIN(TestSounds)
#include "tst_sounds.moc"
