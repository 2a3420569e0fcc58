#include "sales/cardphotofile.h"
#include "sales/jpegencoder.h"

#include "../testfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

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

} // namespace

class TestCardPhotoFile : public QObject
{
    Q_OBJECT

private slots:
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
        QVERIFY(!photos.write(7, image.constBits(), 8, 8, image.bytesPerLine()));
        QVERIFY(!photos.exists(7));
    }
};

QTEST_MAIN(TestCardPhotoFile)
#include "tst_cardphotofile.moc"
