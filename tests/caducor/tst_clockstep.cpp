/*
 * Checks what one read of the station's record does to the client's clock window: caption, colour,
 * warning cues, beeps and the restore, corner and focus flags. Each test writes a
 * RegistroCronometro into Kronel.DAT in a temporary shared folder and builds a StationClient on
 * the fakes. It then ticks the client by its own interval until it is connected, and once more to
 * the next read. The order is fixed: init prepares the folder and fakes, connect writes the first
 * record and brings the client to state 2, and write may replace the record between reads. The
 * sound and beep fakes are cleared once connected, so each check counts only what the following
 * read produced.
 */
#include "Caducor/clockstep.h"
#include "Caducor/stationclient.h"
#include "shared/datetext.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"
#include "tests/caducor/clientfakes.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using caducor::StationClient;
using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

// Passed as limitSeconds to mean a session with no limit: the record then holds the text "OFF"
// where the limit's time would be.
constexpr int kOff = -1;

// Builds a station record from whole seconds; the tests pass 0 for running and -1 for stopped.
RegistroCronometro station(int elapsedSeconds, int limitSeconds, qint16 detenido)
{
    RegistroCronometro r;
    // The elapsed time is stored as a date-valued span, converted from seconds by spanFromSeconds.
    r.Tiempo = RecordVariant::fromDate(shared::spanFromSeconds(elapsedSeconds));
    r.Limite = limitSeconds == kOff
        ? RecordVariant::fromText(QStringLiteral("OFF"))
        : RecordVariant::fromDate(shared::spanFromSeconds(limitSeconds));
    // Any value other than 0 is treated by oneRead as a stopped station that locks with cue 2.
    r.Detenido = detenido;
    return r;
}

// Converts minutes and seconds to seconds, so minSec(55, 1) is 3301 and minSec(60, 0), the
// one-hour limit, is 3600.
constexpr int minSec(int minutes, int seconds)
{
    return minutes * 60 + seconds;
}

} // namespace

class TestClockStep : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so each init makes a new empty directory and the previous one is removed
    // with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    ClientFakes m_fakes;
    // Reset in cleanup, so it is destroyed before init replaces the directory it reads from.
    std::unique_ptr<StationClient> m_client;

    // The shared folder lies inside the temporary directory, which the fake folders service
    // reports as the all-users data folder.
    QString shared_() const { return m_dir->filePath(QStringLiteral("Multimedia")); }

    // Overwrites the whole record file, so the next read sees only this record.
    void write(const RegistroCronometro &record)
    {
        QVERIFY(shared::saveWholeFile(shared_() + QStringLiteral("/Kronel.DAT"),
                                      *shared::encodeWholeRecord(record)));
    }

    // Runs ticks up to the next read of the station's record.
    void read()
    {
        // Advancing the fake clock by the client's interval before each tick makes every tick due;
        // two ticks are enough to reach the next read of the record.
        for (int i = 0; i < 2; ++i) {
            m_fakes.clock.advanceMs(m_client->interval());
            m_client->tick();
        }
    }

    // Station 1, connected, with no cue played yet.
    void connect(const RegistroCronometro &record)
    {
        write(record);
        // The client is station 1, "EQ #01", with its equipment folder in the shared folder and
        // two fixed program paths.
        m_client = std::make_unique<StationClient>(
            caducor::ClientSetup { QStringLiteral("EQ #01"),
                                   shared_() + QStringLiteral("/Equipos"),
                                   QStringLiteral("/opt/EQ #01"),
                                   QStringLiteral("/opt/Notepad") },
            m_fakes.services());
        m_client->load();
        read(); // "OUT!", then connected
        // State 2 is the connected state that the following reads start from.
        QCOMPARE(m_client->EstadoBloqueo(), 2);
        // Drops the cues and beeps of the connection itself, so the checks see only those of later
        // reads.
        m_fakes.sound.clear();
        m_fakes.beep = {};
    }

private slots:
    void init()
    {
        // The pattern "." matches any text, so any warning at all fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The shared folder is made with entries for the numbers 1, 2, 5 and 6, which include
        // station 1 used here.
        QVERIFY(makeSharedFolder(shared_(), { 1, 2, 5, 6 }));
        m_fakes.folders.setAllUsersData(m_dir->path());
        m_fakes.sound.clear();
        m_fakes.beep = {};
    }

    void cleanup() { m_client.reset(); }

    // Each row is one record read once after connecting; the expected caption shows the elapsed
    // hours and minutes before " Kronel".
    void oneRead_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("detenido");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("red");
        // Cue 5 marks five minutes left and cue 6 marks one minute left; a stopped station's lock
        // cue 2 is added in oneRead, not here.
        QTest::addColumn<int>("cue"); // sound k, or 0
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("focus");

        // 3600 s; with this limit, the remaining time is 3600 minus elapsed, so minSec(55, 0)
        // leaves 5:00.
        const int hour = minSec(60, 0);
        // Remaining time of a one-hour session.
        QTest::newRow("5:00 left")
            << minSec(55, 0) << hour << 0 << "00:55 Kronel" << false << 0 << 0 << false << false;
        // One second under five minutes turns the clock red and plays cue 5 with restore; the rows
        // down to 4:53 left do the same.
        QTest::newRow("4:59 left")
            << minSec(55, 1) << hour << 0 << "00:55 Kronel" << true << 5 << 0 << true << false;
        QTest::newRow("4:55 left")
            << minSec(55, 5) << hour << 0 << "00:55 Kronel" << true << 5 << 0 << true << false;
        QTest::newRow("4:53 left")
            << minSec(55, 7) << hour << 0 << "00:55 Kronel" << true << 5 << 0 << true << false;
        // At 4:52 left the clock stays red, but the cue and restore are no longer due: the warning
        // covers only reads from 4:59 to 4:53 left.
        QTest::newRow("4:52 left")
            << minSec(55, 8) << hour << 0 << "00:55 Kronel" << true << 0 << 0 << false << false;
        // At 2:55 left there is one beep and focus, with no cue and no restore.
        QTest::newRow("2:55 left")
            << minSec(57, 5) << hour << 0 << "00:57 Kronel" << true << 0 << 1 << false << true;
        // The one-minute warning: cue 6 and restore.
        QTest::newRow("0:55 left")
            << minSec(59, 5) << hour << 0 << "00:59 Kronel" << true << 6 << 0 << true << false;
        QTest::newRow("0:52 left")
            << minSec(59, 8) << hour << 0 << "00:59 Kronel" << true << 0 << 0 << false << false;
        // Beyond the limit before the console stops it: its time of day, 00:01:00.
        QTest::newRow("1:00 over")
            << minSec(61, 0) << hour << 0 << "01:01 Kronel" << true << 0 << 0 << false << false;
        // With the "OFF" limit there is no remaining time, so the clock stays black and plays no
        // cue at any elapsed time.
        QTest::newRow("unlimited")
            << minSec(59, 5) << kOff << 0 << "00:59 Kronel" << false << 0 << 0 << false << false;
        // Stopped inside the warning window: black, and no cue 6, only the lock cue 2 added by
        // oneRead.
        QTest::newRow("stopped at 0:55 left")
            << minSec(59, 5) << hour << -1 << "00:59 Kronel" << false << 0 << 0 << false << false;
        // The start beep and restore come only for elapsed times from 8 to 14 s; these rows show 7
        // s and 15 s falling outside that window.
        QTest::newRow("started 7 s ago")
            << 7 << kOff << 0 << "00:00 Kronel" << false << 0 << 0 << false << false;
        QTest::newRow("started 8 s ago")
            << 8 << kOff << 0 << "00:00 Kronel" << false << 0 << 1 << true << false;
        QTest::newRow("started 14 s ago")
            << 14 << kOff << 0 << "00:00 Kronel" << false << 0 << 1 << true << false;
        QTest::newRow("started 15 s ago")
            << 15 << kOff << 0 << "00:00 Kronel" << false << 0 << 0 << false << false;
        // A three-minute session is red from its start; its start beep and no warning yet.
        QTest::newRow("3 min, started 8 s ago")
            << 8 << minSec(3, 0) << 0 << "00:00 Kronel" << true << 0 << 1 << true << false;
        // Elapsed 24 h 35 min gives "00:35": whole days do not show in the caption.
        QTest::newRow("elapsed over a day") << minSec(24 * 60 + 35, 0) << kOff << 0
                                            << "00:35 Kronel" << false << 0 << 0 << false << false;
    }

    void oneRead()
    {
        QFETCH(int, elapsed);
        QFETCH(int, limit);
        QFETCH(int, detenido);
        QFETCH(QString, caption);
        QFETCH(bool, red);
        QFETCH(int, cue);
        QFETCH(int, beeps);
        QFETCH(bool, restore);
        QFETCH(bool, focus);

        // qint16 matches the record's Detenido field.
        connect(station(elapsed, limit, qint16(detenido)));
        // The second read, after the two of connect, is the one whose effects are checked.
        read();
        const caducor::ClockWindowState &clock = m_client->clockWindow();
        QVERIFY(clock.loaded);
        QCOMPARE(clock.caption, caption);
        // The time label is the caption's first five characters, for example "00:55".
        QCOMPARE(clock.tiempo, caption.left(5));
        QCOMPARE(clock.red, red);
        // A stopped station locks with its own cue.
        QList<int> expected;
        // The lock cue comes before any warning cue in the expected list.
        if (detenido != 0)
            expected << 2;
        if (cue)
            expected << cue;
        QCOMPARE(soundNumbers(m_fakes.sound), expected);
        QCOMPARE(m_fakes.beep.count(), beeps);
        QCOMPARE(clock.restore, restore);
        // The window moves to the corner only when it is restored within the first 15 s, that is
        // in the start-beep rows.
        QCOMPARE(clock.moveToCorner, restore && elapsed < 15);
        QCOMPARE(clock.focus, focus);
    }

    // Red in the last five minutes, black again when time is added, and black at the lock.
    void colourFollowsTheLimitAndTheLock()
    {
        // 4:30 left of one hour: red.
        connect(station(minSec(55, 30), minSec(60, 0), 0));
        read();
        QVERIFY(m_client->clockWindow().red);

        // The limit is raised to 70 minutes, leaving 14:24, so the next read turns the clock black
        // again.
        write(station(minSec(55, 36), minSec(70, 0), 0));
        read();
        QVERIFY(!m_client->clockWindow().red);

        // 4:30 left of the new limit: red again.
        write(station(minSec(65, 30), minSec(70, 0), 0));
        read();
        QVERIFY(m_client->clockWindow().red);
        // Stopped with 4:24 left: the lock makes the clock black although the time is inside the
        // last five minutes.
        write(station(minSec(65, 36), minSec(70, 0), -1));
        read();
        QVERIFY(!m_client->clockWindow().red);
        // The caption still shows the elapsed 1 h 05 min at the lock.
        QCOMPARE(m_client->clockWindow().caption, QStringLiteral("01:05 Kronel"));
    }

    // Before any connection a read finds no file: the window loads with no time.
    void loadsAtTheFirstRead()
    {
        // The equipment folder "/nowhere" and empty program paths, with no record written.
        m_client = std::make_unique<StationClient>(
            caducor::ClientSetup { QStringLiteral("EQ #01"), QStringLiteral("/nowhere"), {}, {} },
            m_fakes.services());
        m_client->load();
        // load() alone does not load the window; the first tick does, without advancing the clock.
        QVERIFY(!m_client->clockWindow().loaded);
        m_client->tick();
        QVERIFY(m_client->clockWindow().loaded);
        QVERIFY(m_client->clockWindow().visible);
        QCOMPARE(m_client->clockWindow().caption, QStringLiteral("00:00 Kronel"));
        // A read that finds no file plays nothing.
        QVERIFY(m_fakes.sound.cues().isEmpty());
        QCOMPARE(m_fakes.beep.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestClockStep)
#include "tst_clockstep.moc"
