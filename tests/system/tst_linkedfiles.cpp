#include "tests/system/systemtest.h"
#include "tests/timekeeping/fixture.h"

#include "shared/wholefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <csignal>

using fixture::estacion;

namespace {

// Every file below `folder` with its bytes, by its path within it.
QMap<QString, QByteArray> contentOf(const QString &folder)
{
    QMap<QString, QByteArray> content;
    QDirIterator files(folder,
                       QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        content.insert(QDir(folder).relativeFilePath(path),
                       QFileInfo(path).isFile() ? shared::readWholeFile(path).value_or("unread")
                                                : QByteArray());
    }
    return content;
}

} // namespace

// The real console over a program folder where another account that can write in a shared folder
// put links: in a file's place, in a damaged copy's place, in a folder's place. The console
// follows none of them: it tells the file as one it cannot read, writes nothing where a link
// leads, copies nothing of what it leads to, and its saves replace the link itself.
class TestLinkedFiles : public SystemTest
{
    Q_OBJECT

private:
    QString outside() const { return root() + QStringLiteral("/fuera"); }

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    void noLinkIsFollowed_data()
    {
        // The entry of the program folder that is a link, and where it leads: a path of the
        // program folder, or, starting with "/", one of the folder beside it that stands for
        // any place outside.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("kept"); // the copy of the damaged station file, if any
        QTest::addColumn<QByteArray>("told"); // what the log says of it

        QTest::newRow("station file to the card file")
            << "Multimedia/Kronel.DAT"
            << "../Recursos/Kronel.USR" << QString() << QByteArray("Kronel.DAT\": It is a link");
        QTest::newRow("station file to a file outside")
            << "Multimedia/Kronel.DAT"
            << "/Kronel.DAT" << QString() << QByteArray("Kronel.DAT\": It is a link");
        QTest::newRow("damaged copy to nowhere")
            << "Multimedia/Kronel.DAT.damaged"
            << "/copia"
            << "Multimedia/Kronel.DAT.damaged.2"
            << QByteArray("/Multimedia/Kronel.DAT.damaged.2\"");
        QTest::newRow("shared folder to a folder outside")
            << "Multimedia"
            << "/Multimedia" << QString()
            << QByteArray("Kronel.DAT\": A folder on its way is a link");
    }

    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void noLinkIsFollowed()
    {
        QFETCH(QString, entry);
        QFETCH(QString, target);
        QFETCH(QString, kept);
        QFETCH(QByteArray, told);
        layOutFolder();
        if (QTest::currentTestFailed())
            return;
        const QDir folder(program());
        QVERIFY(QDir().mkpath(outside()));
        // A card holder's data, and stations of which the second is damaged.
        const QByteArray cards
            = QByteArray("Ana Gil, calle Mayor 1, 600 000 000").leftJustified(240, ' ');
        QVERIFY(
            shared::saveWholeFile(folder.filePath(QStringLiteral("Recursos/Kronel.USR")), cards));
        const QByteArray stations
            = fixture::bytesOf({ estacion(600, std::nullopt, -1) }) + QByteArray(47, 'A');
        QVERIFY(shared::saveWholeFile(fixture::stationFile(program()), stations));
        QVERIFY(shared::saveWholeFile(outside() + QStringLiteral("/Kronel.DAT"), stations));
        const QString link = folder.filePath(entry);
        if (entry == u"Multimedia")
            QVERIFY(QDir().rename(link, outside() + target));
        else if (entry == u"Multimedia/Kronel.DAT")
            QVERIFY(QFile::remove(link));
        QVERIFY(QFile::link(target.startsWith(u'/') ? outside() + target : target, link));
        const QMap<QString, QByteArray> outsideBefore = contentOf(outside());

        QProcessEnvironment environment = programEnvironment();
        // Its log lines go to its standard error.
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        m_console.setProcessEnvironment(environment);
        m_console.setWorkingDirectory(program());
        m_console.setProcessChannelMode(QProcess::SeparateChannels);
        m_console.start(m_folder->console(), {});
        QVERIFY(m_console.waitForStarted(readyprogram::startMs));
        QByteArray log;
        const QString stationFile = fixture::stationFile(program());
        // Ready once its first save has replaced the damaged file, or has been refused.
        const auto saved = [&] {
            log += m_console.readAllStandardError();
            if (entry == u"Multimedia")
                return log.contains("Could not save");
            const QFileInfo file(stationFile);
            return !file.isSymLink() && file.isFile()
                && shared::readWholeFile(stationFile).value_or(QByteArray()) != stations;
        };
        QVERIFY2(readyprogram::waitUntil(saved, readyprogram::startMs),
                 "the console did not save its stations");
        readyprogram::signalAndWait(m_console, SIGTERM);
        log += m_console.readAllStandardError();

        const QMap<QString, QByteArray> outsideAfter = contentOf(outside());
        QCOMPARE(outsideAfter.keys().join(u' '), outsideBefore.keys().join(u' '));
        QVERIFY(outsideAfter == outsideBefore);
        QCOMPARE(shared::readWholeFile(folder.filePath(QStringLiteral("Recursos/Kronel.USR")))
                     .value_or(QByteArray()),
                 cards);
        QVERIFY2(log.contains(told), log.constData());
        if (entry == u"Multimedia")
            return;
        // Nothing of what a link led to is copied; a damaged file of its own is.
        QStringList copies;
        if (!kept.isEmpty())
            copies << QStringLiteral("Kronel.DAT.damaged") << QFileInfo(kept).fileName();
        QCOMPARE(
            QDir(folder.filePath(QStringLiteral("Multimedia")))
                .entryList({ QStringLiteral("Kronel.DAT.*") }, QDir::AllEntries | QDir::System),
            copies);
        if (!kept.isEmpty())
            QCOMPARE(shared::readWholeFile(folder.filePath(kept)).value_or(QByteArray()), stations);
        // The save put the station table in the link's place.
        QVERIFY(!QFileInfo(stationFile).isSymLink());
        QVERIFY(QFileInfo(link).isSymLink() == (entry != u"Multimedia/Kronel.DAT"));
    }
};

QTEST_GUILESS_MAIN(TestLinkedFiles)
#include "tst_linkedfiles.moc"
