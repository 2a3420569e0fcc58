/*
 * Checks the picture window Form3 on its own, with no client. It covers loading a JPEG that fills
 * the screen, refusing files that hold no picture, and the nearly transparent cover made when
 * there is none. It also checks clearing back to the loaded state and the signal a click on the
 * picture emits.
 */
#include "Caducor/form3.h"
#include "shared/wholefile.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using caducor::Form3;

class TestForm3 : public QObject
{
    Q_OBJECT

private:
    // One folder for all tests; each row of picture overwrites Equipos.jpg.
    QTemporaryDir m_dir;

    // The primary screen's area, which a shown picture must fill.
    QRect screenArea() const { return QGuiApplication::primaryScreen()->geometry(); }

private slots:
    void init()
    {
        // The offscreen platform has no window opacity, raising or size hints.
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!This plugin does not support).*$")));
    }

    void look()
    {
        Form3 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Caducor"));
        QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(form.windowType(), Qt::Tool);
        // Disabled, with its image hidden, until a picture is shown.
        QVERIFY(!form.isEnabled());
        QVERIFY(form.ImgFondo()->isHidden());
        // The window refuses close() even before it is shown.
        QVERIFY(!form.close());
    }

    void picture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("warning"); // the picture loader's own

        // Encodes an image of the given size, filled with one colour, as JPEG in memory.
        const auto jpegOf = [](const QSize &size) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            image.save(&buffer, "JPG");
            return bytes;
        };
        const QByteArray jpeg = jpegOf(QSize(64, 48));
        QTest::newRow("picture") << jpeg << true << QString();
        // Decoded at the screen's size, not its own.
        QTest::newRow("larger than the screen") << jpegOf(QSize(4000, 3000)) << true << QString();
        // A JPEG's header, then its end: no picture in it.
        QTest::newRow("corrupt JPEG")
            << jpeg.left(20) + "\xFF\xD9" << false << "JPEG datastream contains no image";
        // An empty file holds no picture but raises no warning.
        QTest::newRow("empty file") << QByteArray() << false << QString();
    }

    // A file that is no picture leaves the window as it was loaded: disabled, no picture.
    void picture()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        QFETCH(QString, warning);
        const QString path = m_dir.filePath(QStringLiteral("Equipos.jpg"));
        // Written even when empty, so every row has a file at this path.
        QVERIFY(shared::saveWholeFile(path, bytes));

        Form3 form;
        // Registered before showPicture, which is what raises the warning.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // showPicture's result, the enabled state and the image's visibility all follow whether
        // the file decoded.
        QCOMPARE(form.showPicture(path), shown);
        QCOMPARE(form.isEnabled(), shown);
        QCOMPARE(!form.ImgFondo()->isHidden(), shown);
        if (!shown)
            return;
        QCOMPARE(form.geometry(), screenArea());
        // Fully opaque, unlike the cover at 3/255.
        QCOMPARE(form.windowOpacity(), 1.0);
        QCOMPARE(form.ImgFondo()->size(), screenArea().size());
        const QSize pixmap = form.ImgFondo()->pixmap().size();
        QVERIFY(!pixmap.isEmpty());
        // In the 4000x3000 row, the pixmap ends up no wider than the screen.
        QVERIFY(pixmap.width() <= screenArea().width());

        // Loaded again: no picture until the next one.
        form.clear();
        // clear disables the window again and drops the pixmap.
        QVERIFY(!form.isEnabled());
        QVERIFY(form.ImgFondo()->isHidden());
        QVERIFY(form.ImgFondo()->pixmap().isNull());
    }

    void cover_data()
    {
        QTest::addColumn<bool>("translucent");
        QTest::newRow("translucent") << true;
        QTest::newRow("no compositor") << false;
    }

    void cover()
    {
        QFETCH(bool, translucent);
        Form3 form;
        // translucent chooses between a screen-filling cover at opacity 3/255 and a window of size
        // 0x0.
        form.makeCover(translucent);
        QVERIFY(!form.isEnabled());
        if (translucent) {
            QCOMPARE(form.windowOpacity(), 3.0 / 255.0);
            QCOMPARE(form.geometry(), screenArea());
        } else {
            // Only the size is checked here, not the position.
            QCOMPARE(form.size(), QSize(0, 0));
        }
        QVERIFY(form.ImgFondo()->isHidden());
    }

    void clickOnThePicture()
    {
        Form3 form;
        // ImgFondo_Click is a signal of the form, emitted by a click on the image.
        QSignalSpy clicked(&form, &Form3::ImgFondo_Click);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        const QString path = m_dir.filePath(QStringLiteral("clicked.jpg"));
        // With no format given, QImage picks JPEG from the .jpg suffix.
        QVERIFY(image.save(path));
        QVERIFY(form.showPicture(path));
        QTest::mouseClick(form.ImgFondo(), Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
    }
};

QTEST_MAIN(TestForm3)
#include "tst_caducorform3.moc"
