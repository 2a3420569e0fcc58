/*
 * Checks the three avatar GIFs at button size, and checks assets::gifFile. Indexed pictures must
 * come back pixel for pixel through Qt's GIF reader. Pictures the encoder cannot express must give
 * an empty result. Each test function starts with warnings::failOnStray().
 */
#include "../warnings.h"
#include "gifencoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>

class TestAvatars : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init before every test function and every data row.
    void init() { warnings::failOnStray(); }
    void avatarsDecodeAtButtonSize_data()
    {
        QTest::addColumn<int>("number");
        for (int n = 1; n <= 3; ++n)
            QTest::addRow("Avatar-%d", n) << n;
    }

    // Runs once per data row, for Avatar-1 to Avatar-3.
    void avatarsDecodeAtButtonSize()
    {
        QFETCH(int, number);
        QImageReader reader(QStringLiteral(KRONEL_ASSETS_DIR "/Iconos/Avatar-%1.gif").arg(number));
        // The reader must detect GIF itself, not just accept the file name.
        QCOMPARE(reader.format(), QByteArray("gif"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // Avatars must be exactly 32 by 32 pixels to fit their buttons.
        QCOMPARE(image.size(), QSize(32, 32));
        // A picture, not a plain square: the corner is background, the middle is not.
        QVERIFY(image.pixel(0, 0) != image.pixel(16, 16));
    }

    // Pictures big and varied enough to widen the codes to 12 bits and fill the code table,
    // with the smallest and the largest palettes.
    void encoderRoundTrips_data()
    {
        QTest::addColumn<int>("colours");
        QTest::addColumn<QSize>("size");
        QTest::newRow("two colours") << 2 << QSize(200, 150);
        QTest::newRow("eight colours") << 8 << QSize(97, 61);
        QTest::newRow("256 colours") << 256 << QSize(300, 200);
        QTest::newRow("one pixel") << 3 << QSize(1, 1);
    }

    void encoderRoundTrips()
    {
        QFETCH(int, colours);
        QFETCH(QSize, size);
        QImage picture(size, QImage::Format_Indexed8);
        QList<QRgb> table;
        // Each entry differs in red, so every index maps to a distinct colour. With 8 colours, the
        // red values run from 0 to 7.
        for (int i = 0; i < colours; ++i)
            table.append(qRgb(i, 255 - i, (i * 37) % 256));
        picture.setColorTable(table);
        // The generator is seeded with the colour count, so each row draws the same pixels on
        // every run and failures can be reproduced.
        QRandomGenerator random(colours);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // Runs of a colour as well as noise, so long strings enter the table too.
                const int index = (x / 7 + y) % 3 == 0 ? (y % colours) : random.bounded(colours);
                picture.setPixel(x, y, uint(index));
            }
        }
        QByteArray bytes = assets::gifFile(picture);
        QVERIFY(!bytes.isEmpty());
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "gif");
        const QImage decoded = reader.read();
        QVERIFY2(!decoded.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(decoded.size(), size);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // Compares RGB values rather than indices, since the decoded image need not keep
                // the same palette order.
                if (decoded.pixel(x, y) != picture.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
            }
        }
    }

    // gifFile must return nothing for a picture that is not Format_Indexed8, and for one whose
    // pixel index falls outside its colour table.
    void encoderRefusesOtherPictures()
    {
        QVERIFY(assets::gifFile(QImage(4, 4, QImage::Format_RGB32)).isEmpty());
        QImage outOfTable(4, 4, QImage::Format_Indexed8);
        outOfTable.setColorTable({ qRgb(0, 0, 0), qRgb(255, 255, 255) });
        outOfTable.fill(1);
        // Writes the index byte straight into the scan line; 5 lies past the two-entry table.
        outOfTable.scanLine(2)[2] = 5;
        QVERIFY(assets::gifFile(outOfTable).isEmpty());
    }
};

QTEST_MAIN(TestAvatars)
#include "tst_avatars.moc"
