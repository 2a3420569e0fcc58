/*
 * Checks shared conversions between twips and pixels at 15 twips per pixel, and
 * shared::colorFromRef's byte order.
 */
#include "shared/windowlook.h"

#include <QRegularExpression>
#include <QTest>

class TestWindowLook : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // Sizes drop the fraction of a pixel; a pointer position comes back to the nearest twip.
    void twips_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");

        QTest::newRow("whole pixel") << 13500 << 900;
        QTest::newRow("fraction dropped") << 5685 << 379;
        QTest::newRow("under a pixel") << 14 << 0;
        // -540 / 15 divides exactly, giving -36.
        QTest::newRow("negative") << -540 << -36;
    }

    void twips()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(shared::pixelsFromTwips(twips), pixels);
        // A 15-twip height gives one pixel, so each rect side follows pixelsFromTwips.
        QCOMPARE(shared::rectFromTwips(twips, 0, twips, 15), QRect(pixels, 0, pixels, 1));
    }

    void twipsFromPixels_data()
    {
        QTest::addColumn<qreal>("pixels");
        QTest::addColumn<int>("twips");

        QTest::newRow("whole") << qreal(36) << 540;
        QTest::newRow("rounded down") << 2.3 << 35;
        // 0.5 × 15 = 7.5, which rounds to 8; -7.5 rounds to -8.
        QTest::newRow("half rounds away from zero") << 0.5 << 8;
        QTest::newRow("negative") << -0.5 << -8;
    }

    void twipsFromPixels()
    {
        QFETCH(qreal, pixels);
        QFETCH(int, twips);
        QCOMPARE(shared::twipsFromPixels(pixels), twips);
    }

    // Written &H00BBGGRR: red is the lowest byte.
    void colorFromRef() { QCOMPARE(shared::colorFromRef(0x00C0BBB0), QColor(0xB0, 0xBB, 0xC0)); }
};

QTEST_GUILESS_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
