#include "shared/picturefile.h"

#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QColor>
#include <QTemporaryDir>
#include <QTest>

using testfiles::NotAFile;

// The pictures that the windows show come from folders that other PCs write into.
class TestPictureFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }

    void readsAsTheReaderIsSetUp()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Monitor-1.jpg"));
        QImage drawn(40, 20, QImage::Format_RGB32);
        drawn.fill(Qt::red);
        QVERIFY(drawn.save(path, "PNG"));
        const QImage read = shared::readPicture(path);
        QCOMPARE(read.size(), QSize(40, 20));
        QCOMPARE(read.pixelColor(0, 0), QColor(Qt::red));
        const QImage scaled = shared::readPicture(
            path, [](QImageReader &reader) { reader.setScaledSize(QSize(4, 2)); });
        QCOMPARE(scaled.size(), QSize(4, 2));
    }

    // A pipe that nobody writes into would hold the window that waits for its picture for good.
    void noFileIsNoPicture_data()
    {
        QTest::addColumn<NotAFile>("kind");
        QTest::newRow("pipe") << NotAFile::Pipe;
        QTest::newRow("socket") << NotAFile::Socket;
        QTest::newRow("device") << NotAFile::Device;
    }
    void noFileIsNoPicture()
    {
        QFETCH(NotAFile, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Equipos.jpg"));
        QVERIFY(testfiles::putNotAFile(path, kind));
        QVERIFY(shared::readPicture(path).isNull());
    }
};

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
