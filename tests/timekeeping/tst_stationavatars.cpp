/*
 * Checks StationAvatars, which keeps one avatar number per station (15 of them) in
 * Recursos/Kronel.AVR and shows pictures named Iconos/Avatar-N.gif on the ConsoleState buttons.
 * CargarAvatares reads the file; a missing or empty file is written as fifteen ones, and a file
 * that cannot be read leaves every number at 0. CambiarAvatar moves the selected station to the
 * next picture number and wraps back to 1 at the first missing picture or after 255. Changes reach
 * the file only through CopiarAvatares.
 */
#include "timekeeping/stationavatars.h"

#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace timekeeping;
using testfiles::fileBytes;
using testfiles::writeBytes;

// The avatar numbers file and the pictures the numbers choose.
class TestStationAvatars : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Station numbers are 1-based, while TablaAvatares is indexed from 0.
    QString avr() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.AVR")); }
    void pictures(const QList<int> &numbers)
    {
        // A GIF header is enough for a file to count as a picture.
        for (const int n : numbers)
            writeBytes(m_dir->filePath(QStringLiteral("Iconos/Avatar-%1.gif").arg(n)), "GIF89a");
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        // The pictures folder starts empty in each test, and rows add only the pictures they need.
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Iconos")));
    }

    void cyclesAsFarAsThePicturesGoWithoutAGap_data()
    {
        QTest::addColumn<QList<int>>("files");
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("numbers"); // after each Ctrl+I
        QTest::addColumn<QList<int>>("shown");
        // Starting from 1 with pictures 1 to 3 present, the number cycles 2, 3, 1, 2.
        QTest::newRow("1 2 3") << QList<int> { 1, 2, 3 } << 1 << QList<int> { 2, 3, 1, 2 }
                               << QList<int> { 2, 3, 1, 2 };
        // Picture 3 is missing, so the cycle wraps after 2 and picture 4 is never reached.
        QTest::newRow("gap 1 2 4")
            << QList<int> { 1, 2, 4 } << 1 << QList<int> { 2, 1, 2 } << QList<int> { 2, 1, 2 };
        // With no pictures, the number falls to 1 while the button shows 0.
        QTest::newRow("none") << QList<int> {} << 1 << QList<int> { 1, 1 } << QList<int> { 0, 0 };
        // The next number after 255 is 1, even though Avatar-256.gif exists.
        QTest::newRow("never past 255")
            << QList<int> { 1, 256 } << 255 << QList<int> { 1 } << QList<int> { 1 };
    }
    void cyclesAsFarAsThePicturesGoWithoutAGap()
    {
        QFETCH(QList<int>, files);
        QFETCH(int, from);
        QFETCH(QList<int>, numbers);
        QFETCH(QList<int>, shown);
        pictures(files);
        ConsoleState estado;
        estado.addStation({}, {});
        estado.addStation({}, {});
        // Station 2 is selected, so CambiarAvatar works on TablaAvatares[1].
        estado.CronometroSeleccionado = 2;
        StationAvatars avatars(m_dir->path(), estado);
        avatars.CargarAvatares();
        // Set after loading, because CargarAvatares would overwrite it.
        avatars.TablaAvatares[1] = quint8(from);

        for (int i = 0; i < numbers.size(); ++i) {
            avatars.CambiarAvatar();
            QCOMPARE(int(avatars.TablaAvatares[1]), numbers[i]);
            QCOMPARE(estado.boton(2).Avatar, shown[i]);
        }
        // The unselected station keeps the 1 from the default file and its button stays at 0.
        QCOMPARE(int(avatars.TablaAvatares[0]), 1);
        QCOMPARE(estado.boton(1).Avatar, 0);
    }

    void aMissingOrEmptyFileBecomesFifteenOnes_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("missing") << false;
        QTest::newRow("empty") << true;
    }
    void aMissingOrEmptyFileBecomesFifteenOnes()
    {
        QFETCH(bool, empty);
        if (empty)
            writeBytes(avr(), {});
        ConsoleState estado;
        StationAvatars avatars(m_dir->path(), estado);
        avatars.CargarAvatares();
        // The default file is written at load time, not at exit.
        QCOMPARE(fileBytes(avr()), QByteArray(15, '\x01'));
        for (const quint8 n : avatars.TablaAvatares)
            QCOMPARE(int(n), 1);
    }

    // Changes reach the file only at the exit; a short file's missing stations start at 1.
    void readsAndWritesFifteenBytes()
    {
        // A 3-byte file with 0 as the middle byte: stations 4 to 15 are missing from it.
        writeBytes(avr(), QByteArray("\x03\x00\x07", 3));
        ConsoleState estado;
        StationAvatars avatars(m_dir->path(), estado);
        avatars.CargarAvatares();
        QCOMPARE(int(avatars.TablaAvatares[0]), 3);
        // A stored 0 is kept as it is, while the missing stations start at 1.
        QCOMPARE(int(avatars.TablaAvatares[1]), 0);
        QCOMPARE(int(avatars.TablaAvatares[2]), 7);
        QCOMPARE(int(avatars.TablaAvatares[14]), 1);
        avatars.TablaAvatares[4] = 9;
        // The change in memory has not been saved, so the file is still 3 bytes long.
        QCOMPARE(fileBytes(avr()).size(), 3);

        avatars.CopiarAvatares();
        QByteArray expected(15, '\x01');
        expected[0] = 3;
        expected[1] = 0;
        expected[2] = 7;
        expected[4] = 9;
        QCOMPARE(fileBytes(avr()), expected);
    }

    // A folder in the way of the file: every station keeps 0 and the exit saves nothing.
    void anUnreadableFileKeepsZeroAndSavesNothing()
    {
        // mkpath makes a folder at the file's path, so the file can be neither read nor saved.
        QVERIFY(QDir().mkpath(avr()));
        pictures({ 1 });
        ConsoleState estado;
        estado.addStation({}, {});
        StationAvatars avatars(m_dir->path(), estado);
        warnings::expectFileFailure("save", QStringLiteral("Kronel.AVR"));
        avatars.CargarAvatares();
        // Even with Avatar-1.gif present, the button shows 0 because the station's number is 0.
        avatars.MostrarAvatar(1);
        QCOMPARE(int(avatars.TablaAvatares[0]), 0);
        QCOMPARE(estado.boton(1).Avatar, 0);
        // No second warning is expected, because the failOnWarning rule in init would catch one,
        // and the folder is still in place afterwards.
        avatars.CopiarAvatares();
        QVERIFY(QFileInfo(avr()).isDir());
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestStationAvatars)
#include "tst_stationavatars.moc"
