/*
 * Checks which picture lockPicturePath picks for a station number from the "Fondos" folder under a
 * shared folder. Monitor-<n>.jpg is preferred, then Equipos.jpg, and otherwise there is none. Each
 * row fills a temporary "Fondos" with the listed names before the call.
 */
#include "Caducor/lockpicture.h"
#include "shared/wholefile.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestLockPicture : public QObject
{
    Q_OBJECT

private slots:
    // Any warning fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void choice_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("files"); // in the shared folder's "Fondos"
        QTest::addColumn<QString>("chosen"); // empty: none

        // The station's own picture wins over the general one.
        QTest::newRow("both") << 1 << QStringList { "Monitor-1.jpg", "Equipos.jpg" }
                              << "Monitor-1.jpg";
        QTest::newRow("only Equipos.jpg") << 1 << QStringList { "Equipos.jpg" } << "Equipos.jpg";
        QTest::newRow("none") << 1 << QStringList {} << "";
        // Another station's picture is never taken, and there is no Equipos.jpg to fall back on.
        QTest::newRow("another station's") << 1 << QStringList { "Monitor-2.jpg" } << "";
        // Station 10 must match Monitor-10.jpg, not Monitor-1.jpg.
        QTest::newRow("station 10")
            << 10 << QStringList { "Monitor-1.jpg", "Monitor-10.jpg" } << "Monitor-10.jpg";
        // Monitor-05.jpg does not count for station 5, so the general picture is taken.
        QTest::newRow("no leading zero")
            << 5 << QStringList { "Monitor-05.jpg", "Equipos.jpg" } << "Equipos.jpg";
        // Names written on another system may differ in case.
        QTest::newRow("other case") << 3 << QStringList { "monitor-3.JPG" } << "monitor-3.JPG";
        // A directory with the station's picture name is not chosen.
        QTest::newRow("folder of that name") << 1 << QStringList { "Monitor-1.jpg/" } << "";
    }

    void choice()
    {
        QFETCH(int, number);
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);

        // Each row gets its own temporary directory, removed when the test function returns.
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Fondos"))));
        for (const QString &file : std::as_const(files)) {
            const QString path = dir.filePath(QStringLiteral("Fondos/") + file);
            // A trailing '/' in a row's name marks a directory to create instead of a file.
            if (file.endsWith(u'/'))
                QVERIFY(QDir().mkpath(path));
            else
                QVERIFY(shared::saveWholeFile(path, "\xFF\xD8"));
        }

        // The result is the full path inside Fondos, or nullopt when nothing fits.
        const std::optional<QString> path = caducor::lockPicturePath(dir.path(), number);
        if (chosen.isEmpty())
            QCOMPARE(path, std::nullopt);
        else
            QCOMPARE(path, dir.filePath(QStringLiteral("Fondos/") + chosen));
    }

    // An empty shared folder path gives no picture.
    void noSharedFolderYet() { QCOMPARE(caducor::lockPicturePath(QString(), 1), std::nullopt); }
};

QTEST_GUILESS_MAIN(TestLockPicture)
#include "tst_lockpicture.moc"
