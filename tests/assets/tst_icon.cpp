/*
 * Reads the program icon's ICO header and directory by hand, requiring the images to be packed
 * back to back. It then decodes both images with Qt's ico reader: square, 32 pixels then 16,
 * transparent at the bottom-left corner and opaque inside.
 */
#include "../warnings.h"

#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

class TestIcon : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    void iconHoldsBothSizes()
    {
        const QString path = QStringLiteral(KRONEL_ASSETS_DIR "/Kronel.ico");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray b = file.readAll();
        QVERIFY(b.size() > 6);
        // The ICO header is a zero reserved word, type 1 for an icon, and the image count.
        QCOMPARE(qFromLittleEndian<quint16>(b.constData()), 0);
        QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 2), 1);
        const int count = qFromLittleEndian<quint16>(b.constData() + 4);
        QCOMPARE(count, 2);
        // Each image lies inside the file, after the directory, and the images do not overlap.
        qint64 end = 6 + 16 * count;
        for (int i = 0; i < count; ++i) {
            const char *entry = b.constData() + 6 + 16 * i;
            const quint32 size = qFromLittleEndian<quint32>(entry + 8);
            const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
            QCOMPARE(qint64(offset), end);
            end += size;
        }
        // The last image must end exactly at the end of the file, with no trailing bytes.
        QCOMPARE(end, b.size());

        QImageReader reader(path, "ico");
        QCOMPARE(reader.imageCount(), 2);
        QList<int> sizes;
        for (int i = 0; i < 2; ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            sizes.append(image.width());
            // A round glyph: transparent corners, an opaque middle.
            QCOMPARE(qAlpha(image.pixel(0, image.height() - 1)), 0);
            // This samples a point a little below the centre, (16, 19) in the 32-pixel image.
            QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() * 3 / 5)), 255);
        }
        // The 32-pixel image must come first in the file.
        QCOMPARE(sizes, (QList<int> { 32, 16 }));
    }
};

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
