#include "sales/cardphotofile.h"
#include "sales/jpegencoder.h"

#include "platform/plainfile.h"

#include "../testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <array>

using sales::CardPhotoFile;
using sales::JpegEncoder;

namespace {

// A picture of two colour halves, so that a lost colour plane or a swapped channel shows.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(200, 30, 40));
    for (int y = 0; y < height; ++y)
        for (int x = (width + 1) / 2; x < width; ++x)
            image.setPixelColor(x, y, QColor(20, 60, 220));
    return image;
}

QByteArray encode(const QImage &image)
{
    return JpegEncoder::encode(
        image.constBits(), image.width(), image.height(), image.bytesPerLine());
}

// The components of the frame header: {id, sampling byte}; empty when there is no baseline frame.
QList<std::pair<int, int>> baselineComponents(const QByteArray &jpeg)
{
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0 || sof + 10 > jpeg.size())
        return {};
    const int count = uchar(jpeg.at(sof + 9));
    QList<std::pair<int, int>> components;
    for (int c = 0; c < count && sof + 12 + 3 * c < jpeg.size(); ++c)
        components.append({ uchar(jpeg.at(sof + 10 + 3 * c)), uchar(jpeg.at(sof + 11 + 3 * c)) });
    return components;
}

// The quantisation tables of the JPEG standard (ITU-T T.81, Annex K), row by row.
constexpr std::array<int, 64> kLuminance {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
};
constexpr std::array<int, 64> kChrominance {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
};
// Where the k-th value of a table in the file (zigzag order) stands row by row.
constexpr std::array<int, 64> kZigzag {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// A standard table scaled to a quality from 50 up, as the reference encoder scales it.
QList<int> scaled(const std::array<int, 64> &table, int quality)
{
    QList<int> values;
    for (const int position : kZigzag)
        values.append(std::clamp((table[position] * (200 - 2 * quality) + 50) / 100, 1, 255));
    return values;
}

// The 8-bit quantisation tables of the file by their number, in the file's order.
QMap<int, QList<int>> quantisationTables(const QByteArray &jpeg)
{
    QMap<int, QList<int>> tables;
    for (qsizetype at = jpeg.indexOf(QByteArray("\xFF\xDB", 2)); at >= 0 && at + 4 <= jpeg.size();
         at = jpeg.indexOf(QByteArray("\xFF\xDB", 2), at + 2)) {
        const qsizetype end = at + 2 + (uchar(jpeg.at(at + 2)) << 8 | uchar(jpeg.at(at + 3)));
        for (qsizetype t = at + 4; t + 65 <= end && end <= jpeg.size(); t += 65) {
            QList<int> values;
            for (qsizetype k = t + 1; k < t + 65; ++k)
                values.append(uchar(jpeg.at(k)));
            tables.insert(uchar(jpeg.at(t)), values);
        }
    }
    return tables;
}

} // namespace

class TestCardPhotoFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    void photoBytes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("card area") << 320 << 240;
        // Sizes that are not multiples of the 8 x 8 blocks.
        QTest::newRow("odd size") << 33 << 17;
        QTest::newRow("one pixel") << 1 << 1;
    }

    void photoBytes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const QImage image = picture(width, height);
        const QByteArray jpeg = encode(image);

        QVERIFY(jpeg.startsWith(QByteArray("\xFF\xD8", 2)));
        QVERIFY(jpeg.endsWith(QByteArray("\xFF\xD9", 2)));
        // Baseline only: no progressive or extended frame.
        QVERIFY(!jpeg.contains(QByteArray("\xFF\xC2", 2)));
        const QList<std::pair<int, int>> components = baselineComponents(jpeg);
        QCOMPARE(components.size(), 3);
        for (const auto &[id, sampling] : components)
            QCOMPARE(sampling, 0x11);

        const QImage back = QImage::fromData(jpeg, "JPEG");
        QCOMPARE(back.size(), image.size());
        const QColor left = back.pixelColor(0, 0);
        QVERIFY(qAbs(left.red() - 200) < 12 && qAbs(left.blue() - 40) < 12);
        if (width > 1) {
            const QColor right = back.pixelColor(width - 1, height - 1);
            QVERIFY(qAbs(right.blue() - 220) < 12 && qAbs(right.red() - 20) < 12);
        }
    }

    // Quality 95: the standard tables scaled to a tenth.
    void quality()
    {
        const QMap<int, QList<int>> tables = quantisationTables(encode(picture(16, 16)));
        QCOMPARE(tables.keys(), QList<int>({ 0, 1 }));
        QCOMPARE(tables.value(0), scaled(kLuminance, 95));
        QCOMPARE(tables.value(1), scaled(kChrominance, 95));
    }

    void noPicture()
    {
        const QImage image = picture(4, 4);
        QVERIFY(JpegEncoder::encode(nullptr, 4, 4, 12).isEmpty());
        QVERIFY(JpegEncoder::encode(image.constBits(), 0, 4, image.bytesPerLine()).isEmpty());
        // Rows shorter than the width would be read past their end.
        QVERIFY(JpegEncoder::encode(image.constBits(), 4, 4, 11).isEmpty());
    }

    void fileOfTheNumber()
    {
        const auto dir = testfiles::newProgramFolder(QStringLiteral("Recursos/Prepago"));
        const CardPhotoFile photos(dir->path());
        QCOMPARE(photos.path(12), dir->filePath(QStringLiteral("Recursos/Prepago/000012.bdp")));
        QVERIFY(!photos.exists(12));

        const QImage image = picture(32, 24);
        QVERIFY(photos.write(12, image.constBits(), 32, 24, image.bytesPerLine()));
        QVERIFY(photos.exists(12));
        QFile file(photos.path(12));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), encode(image));
        QCOMPARE(QDir(dir->filePath(QStringLiteral("Recursos/Prepago"))).entryList(QDir::Files),
                 QStringList { QStringLiteral("000012.bdp") });
    }

    void newHolderReplacesOldPhoto()
    {
        const auto dir = testfiles::newProgramFolder(QStringLiteral("Recursos/Prepago"));
        const CardPhotoFile photos(dir->path());
        const QImage old = picture(8, 8);
        QVERIFY(photos.write(3, old.constBits(), 8, 8, old.bytesPerLine()));
        const QImage nuevo = picture(16, 10);
        QVERIFY(photos.write(3, nuevo.constBits(), 16, 10, nuevo.bytesPerLine()));
        QCOMPARE(QImage(photos.path(3)).size(), QSize(16, 10));

        // A photo that cannot be encoded still takes the old holder's photo away.
        QVERIFY(!photos.write(3, nullptr, 16, 10, 48));
        QVERIFY(!photos.exists(3));
    }

    void failedWrite()
    {
        // No photo folder: nothing is written and the failure is reported.
        const auto dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        const CardPhotoFile photos(dir->path());
        const QImage image = picture(8, 8);
        warnings::expectFileFailure("save", QStringLiteral("000007.bdp"));
        QVERIFY(!photos.write(7, image.constBits(), 8, 8, image.bytesPerLine()));
        QVERIFY(!photos.exists(7));
    }

    // A photo folder that is a link leads no delete to a file elsewhere.
    void removeFollowsNoLink()
    {
        const auto dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        const QString program = dir->filePath(QStringLiteral("programa"));
        const QString outside = dir->filePath(QStringLiteral("fuera"));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/Recursos")));
        QVERIFY(QDir().mkpath(outside));
        testfiles::writeBytes(outside + QStringLiteral("/000001.bdp"), "x");
        QVERIFY(QFile::link(outside, program + QStringLiteral("/Recursos/Prepago")));
        platform::keepLinksOutOf(program);
        const auto noFolder = qScopeGuard([] { platform::keepLinksOutOf({}); });
        CardPhotoFile(program).remove(1);
        QVERIFY(QFile::exists(outside + QStringLiteral("/000001.bdp")));
    }
};

QTEST_MAIN(TestCardPhotoFile)
#include "tst_cardphotofile.moc"
