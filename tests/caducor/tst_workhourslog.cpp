/*
 * Drives the work-hours log through a fake clock and fake message boxes in a fresh temporary
 * folder, checking the record file it keeps, the text listing it prints and the folder it lives
 * in. Each test sets the clock and calls start() to open a station's log as a client would at that
 * time. It moves on minute by minute with connectedMinutes(), then reads the file back as raw
 * bytes or as records. The tests read the file as 1000 records of 47 bytes, with record 1 holding
 * the newest day and older days pushed behind it. A Spanish locale is set once so months print as
 * Spanish abbreviations, and any warning a test did not announce fails it.
 */
#include "Caducor/folders.h"
#include "Caducor/workhourslog.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakespecialfolders.h"
#include "shared/datetext.h"
#include "shared/recordfile.h"
#include "tests/realpart.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using caducor::WorkHoursLog;
using platform::FakeClock;
using platform::FakeMessageBoxes;
using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

// The rule line that frames the listing's table; every listing ends with two of them.
const QString kRule = QStringLiteral("  ======================================");

// A time on the given day, hour and minute of one fixed month and year, so the tests' days differ
// only where they pass a different day.
QDateTime at(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
}

// The whole file, or an empty array when it cannot be opened, so a missing file compares equal to
// no content.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Record k as the record file reads it; a default-constructed record comes back when the file
// cannot be opened.
RegistroCronometro record(const QString &path, int k)
{
    RegistroCronometro r;
    shared::RecordFile file(RegistroCronometro::kLength);
    if (file.open(path))
        file.read(k, r);
    return r;
}

// True only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The seven lines a listing opens with: a blank, the title, the title with the station number, a
// blank, and the column headings between two rules.
QStringList header(const QString &number)
{
    return { QString(),
             QStringLiteral("  Kronel 9.24"),
             QStringLiteral("  REGISTRO HORARIO DE TRABAJO EQ #") + number,
             QString(),
             kRule,
             QStringLiteral("  FECHA      HORAINI  HORAFIN     TIEMPO"),
             kRule };
}

} // namespace

class TestWorkHoursLog : public QObject
{
    Q_OBJECT

private:
    // Emptied and recreated by init(), so each test starts with no log in it.
    QTemporaryDir m_dir;
    FakeClock m_clock;
    FakeMessageBoxes m_boxes;

    // The log file a station label names: the label plus the .RGT suffix, inside the test folder.
    QString logPath(const QString &label = QStringLiteral("EQ #01")) const
    {
        return m_dir.filePath(label + QStringLiteral(".RGT"));
    }

    // A client's log as it starts at the clock's time.
    std::unique_ptr<WorkHoursLog> start(const QString &label = QStringLiteral("EQ #01"))
    {
        auto log = std::make_unique<WorkHoursLog>(label, m_clock, m_boxes);
        log->setFolder(m_dir.path());
        log->IniciarRegistro();
        // The log is given the minute it started in, the clock's current one, before any step
        // runs.
        log->setUltimoMinuto(m_clock.now().time().minute());
        return log;
    }

    void connectedMinutes(WorkHoursLog &log, int minutes)
    {
        // Each pass moves the clock a whole minute before the step, so n passes add n minutes: 200
        // from 08:15 reach 11:35.
        for (int i = 0; i < minutes; ++i) {
            m_clock.advanceSeconds(60);
            log.perMinuteStep();
        }
    }

private slots:
    // The Spanish locale is what makes the month in each record print as DIC.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

    void init()
    {
        // Every warning that the test did not announce beforehand fails it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(m_dir.isValid());
        // Removing and recreating the folder keeps its path but drops the logs an earlier test
        // left there.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        m_boxes.clear();
    }

    void firstStartWritesTodayOverBlankRecords()
    {
        // Seconds are set to show the record keeps only hours and minutes: 08:15:30 is written as
        // 08:15.
        m_clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(8, 15, 30)));
        start();

        const QByteArray bytes = fileBytes(logPath());
        // A first start fills the whole file at once: 1000 records of 47 bytes, 47000 bytes.
        QCOMPARE(bytes.size(), 1000 * 47);
        const QByteArray first = QByteArray::fromHex("0800"
                                                     "1200")
            + "14-DIC-26 -- 08:15"
            + QByteArray::fromHex("0800"
                                  "0500")
            + "00:00"
            + QByteArray::fromHex("0000"
                                  "1027000000000000"
                                  "0800"
                                  "0f00"
                                  "00"
                                  "00");
        // The first record carries today's day and start time with a zero count of minutes;
        // comparing as spaced hex shows a mismatch byte by byte.
        QCOMPARE(bytes.left(47).toHex(' '), first.toHex(' '));
        const QByteArray blank = QByteArray::fromHex("0800"
                                                     "1200")
            + "          -- 00:00"
            + QByteArray::fromHex("0800"
                                  "0500")
            + "     "
            + QByteArray::fromHex("0000"
                                  "1027000000000000"
                                  "0000"
                                  "0000"
                                  "00"
                                  "00");
        // Every other record is the blank one, checked at the second place and at the very end of
        // the file.
        QCOMPARE(bytes.mid(47, 47).toHex(' '), blank.toHex(' '));
        QCOMPARE(bytes.right(47), blank);
    }

    void sameDayGoesOnNewDayPushes()
    {
        m_clock.setNow(at(14, 8, 15));
        // Three connected minutes on a first start, through a log that is dropped straight after.
        connectedMinutes(*start(), 3);

        m_clock.setNow(at(14, 10, 0));
        // A second start on the same day resumes that day's record: its three minutes come back
        // and no day is pushed, so record 2 stays blank.
        std::unique_ptr<WorkHoursLog> again = start();
        QCOMPARE(again->TiempoConectado(), shared::spanFromMinutes(3));
        RegistroCronometro today = record(logPath(), 1);
        QCOMPARE(today.Tiempo.text(), QStringLiteral("14-DIC-26 -- 08:15"));
        QCOMPARE(today.Limite.text(), QStringLiteral("00:03"));
        // PosX and PosY follow the hour and minute the day has reached: 08:15 plus 3 minutes gives
        // 8 and 18.
        QCOMPARE(today.PosX, 8);
        QCOMPARE(today.PosY, 18);
        QVERIFY(record(logPath(), 2).Tiempo.isText(u"          -- 00:00"));

        m_clock.setNow(at(15, 9, 5));
        // A start on a later day writes today at record 1 and pushes the earlier day to record 2,
        // while the file stays at 1000 records.
        start();
        QCOMPARE(fileBytes(logPath()).size(), 1000 * 47);
        today = record(logPath(), 1);
        QCOMPARE(today.Tiempo.text(), QStringLiteral("15-DIC-26 -- 09:05"));
        QCOMPARE(today.Limite.text(), QStringLiteral("00:00"));
        // The new day starts at the clock's 09:05 with zero minutes, so PosX and PosY hold 9 and
        // 5.
        QCOMPARE(today.PosX, 9);
        QCOMPARE(today.PosY, 5);
        const RegistroCronometro yesterday = record(logPath(), 2);
        QCOMPARE(yesterday.Tiempo.text(), QStringLiteral("14-DIC-26 -- 08:15"));
        QCOMPARE(yesterday.Limite.text(), QStringLiteral("00:03"));
    }

    // The day that runs over midnight keeps its minutes; the new day starts at 00:00.
    void midnightStartsANewDay()
    {
        m_clock.setNow(at(14, 23, 10));
        std::unique_ptr<WorkHoursLog> log = start();
        // Fifty minutes from 23:10 reach midnight on the last step, which closes the old day and
        // opens a new one.
        connectedMinutes(*log, 50);

        const RegistroCronometro old = record(logPath(), 2);
        QCOMPARE(old.Tiempo.text(), QStringLiteral("14-DIC-26 -- 23:10"));
        QCOMPARE(old.Limite.text(), QStringLiteral("00:50"));
        // The old day's PosX and PosY read 0 and 0, the 00:00 that its 50 minutes reached.
        QCOMPARE(old.PosX, 0);
        QCOMPARE(old.PosY, 0);
        QCOMPARE(record(logPath(), 1).Tiempo.text(), QStringLiteral("15-DIC-26 -- 00:00"));
        // The log's own count and last minute restart at zero for the new day.
        QCOMPARE(log->TiempoConectado(), 0.0);
        QCOMPARE(log->UltimoMinuto(), 0);

        connectedMinutes(*log, 2);
        QCOMPARE(record(logPath(), 1).Limite.text(), QStringLiteral("00:02"));
        // mid(7, 2) skips the seven header lines, leaving the two days, newest first; the old one
        // ends at 00:00 after 00:50.
        QCOMPARE(log->ImprimirRegistro()->mid(7, 2),
                 QStringList({ QStringLiteral("  15-DIC-26 -- 00:00 -- 00:02 --- 00:02"),
                               QStringLiteral("  14-DIC-26 -- 23:10 -- 00:00 --- 00:50") }));
    }

    void listingShowsTheDays()
    {
        m_clock.setNow(at(13, 8, 15));
        // The earlier day runs 200 minutes from 08:15 to 11:35, listed as 03:20; the next starts
        // at 16:00.
        connectedMinutes(*start(), 200);
        m_clock.setNow(at(14, 16, 0));
        std::unique_ptr<WorkHoursLog> log = start();
        connectedMinutes(*log, 61);

        const std::optional<QStringList> lines = log->ImprimirRegistro();
        QVERIFY(lines);
        // Each day's line is its day, start, end and span; 61 minutes from 16:00 end at 17:01 and
        // list as 01:01.
        QCOMPARE(*lines,
                 header(QStringLiteral("01"))
                     << QStringLiteral("  14-DIC-26 -- 16:00 -- 17:01 --- 01:01")
                     << QStringLiteral("  13-DIC-26 -- 08:15 -- 11:35 --- 03:20") << kRule
                     << kRule);
        // A listing that works shows no message box and leaves no file under the listing's name in
        // the folder.
        QVERIFY(m_boxes.calls().isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Kronel.RGT"))));
    }

    // Station 2's log under station 1's name: its days are listed as blank lines and a new day
    // of station 1 starts in front of them.
    void logCopiedFromAnotherStation()
    {
        m_clock.setNow(at(13, 9, 0));
        // Two starts of station 2 on two days give its log two days, each record carrying 2 in
        // Valor.
        start(QStringLiteral("EQ #02"));
        m_clock.setNow(at(14, 9, 0));
        start(QStringLiteral("EQ #02"));
        QVERIFY(QFile::rename(logPath(QStringLiteral("EQ #02")), logPath()));

        m_clock.setNow(at(14, 10, 30));
        // Station 1 starts on the day the copied log's newest record has, yet record 1 becomes a
        // new record with 1 in Valor and record 2 keeps station 2's 2.
        std::unique_ptr<WorkHoursLog> log = start();
        const RegistroCronometro today = record(logPath(), 1);
        QCOMPARE(today.Tiempo.text(), QStringLiteral("14-DIC-26 -- 10:30"));
        QCOMPARE(today.Valor, shared::Currency::fromUnits(1));
        QCOMPARE(record(logPath(), 2).Valor, shared::Currency::fromUnits(2));

        // How a record of another station lists: no day, zero times and an empty span.
        const QString foreign = QStringLiteral("            -- 00:00 -- 00:00 ---      ");
        QCOMPARE(*log->ImprimirRegistro(),
                 header(QStringLiteral("01"))
                     << QStringLiteral("  14-DIC-26 -- 10:30 -- 10:30 --- 00:00") << foreign
                     << foreign << kRule << kRule);
    }

    void listingEdges_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("days");

        // The line each of the three written days lists as: start 09:00 from PosX 9 and a zero
        // span.
        const QString day = QStringLiteral("  14-DIC-26 -- 09:00 -- 09:00 --- 00:00");
        QTest::newRow("no log") << QString() << QStringList();
        // A short log ends with its last record, not with 1000 lines of nothing.
        QTest::newRow("three days, no blank")
            << QStringLiteral("three days") << QStringList({ day, day, day });
        QTest::newRow("damaged record listed blank")
            << QStringLiteral("damaged")
            << QStringList({ QStringLiteral("            -- 00:00 -- 00:00 ---      ") });
    }

    void listingEdges()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, days);

        m_clock.setNow(at(14, 9, 0));
        std::unique_ptr<WorkHoursLog> log = start();
        // The log object stays, but its file is removed so each row writes only what it needs.
        QVERIFY(QFile::remove(logPath()));
        if (content == u"three days") {
            // One blank record given a day, a zero count and PosX 9, written three times as the
            // whole log.
            RegistroCronometro r = log->blankRecord();
            r.Tiempo = RecordVariant::fromText(QStringLiteral("14-DIC-26 -- 09:00"));
            r.Limite = RecordVariant::fromText(QStringLiteral("00:00"));
            r.PosX = 9;
            const QList<RegistroCronometro> records(3, r);
            QVERIFY(shared::saveRecords(logPath(), std::span<const RegistroCronometro>(records)));
        } else if (content == u"damaged") {
            QFile f(logPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A first record of 47 bytes that do not decode, followed by one good blank record.
            f.write(QByteArray(47, '\x05'));
            f.write(*shared::encodeWholeRecord(log->blankRecord()));
            warnings::expectFileFailure("decode record 1 of", QStringLiteral("EQ #01.RGT"));
        }
        const std::optional<QStringList> lines = log->ImprimirRegistro();
        QVERIFY(lines);
        // With no log the listing holds only its two closing rules; otherwise the header, the days
        // and the two rules.
        const QStringList expected = content.isEmpty()
            ? QStringList({ kRule, kRule })
            : header(QStringLiteral("01")) + days + QStringList({ kRule, kRule });
        QCOMPARE(*lines, expected);
    }

    void listingNeedsAWritableFolder()
    {
        m_clock.setNow(at(14, 9, 0));
        std::unique_ptr<WorkHoursLog> log = start();
        // A folder standing where the listing's file goes makes its write fail.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Kronel.RGT")));

        warnings::expectFileFailure("write", QStringLiteral("Kronel.RGT"));
        // The listing then gives nothing and raises exactly one exclamation box naming the folder
        // as write-protected.
        QVERIFY(!log->ImprimirRegistro());
        QCOMPARE(m_boxes.calls().size(), 1);
        QCOMPARE(m_boxes.calls().first().text,
                 QStringLiteral("La carpeta '") + m_dir.path()
                     + QStringLiteral("' está protegida contra escritura."));
        QCOMPARE(m_boxes.calls().first().title,
                 QStringLiteral("Kronel - Imposible Abrir Registro"));
        QCOMPARE(m_boxes.calls().first().icon, platform::MessageBoxes::Icon::Exclamation);
    }

    // A log left read-only is made writable for its owner before each write. The tests run as
    // root, whom the mode does not stop, so the mode itself is what they check.
    void readOnlyLogIsMadeWritable_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("start, same day") << "same day";
        QTest::newRow("start, new day") << "new day";
        QTest::newRow("connected minute") << "minute";
    }

    void readOnlyLogIsMadeWritable()
    {
        QFETCH(QString, step);
        m_clock.setNow(at(14, 9, 0));
        std::unique_ptr<WorkHoursLog> log = start();
        // Read for owner, group and others, with no write bit anywhere.
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(logPath(), readOnly));

        if (step == u"same day") {
            m_clock.setNow(at(14, 10, 0));
            start();
        } else if (step == u"new day") {
            m_clock.setNow(at(15, 9, 0));
            start();
        } else {
            connectedMinutes(*log, 1);
        }
        const QFileInfo file(logPath());
        // The user bits are masked off because QFileInfo sets them from what the running account
        // may do, which for root is everything; what is left must be the read-only mode plus the
        // owner's write bit.
        QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 readOnly | QFile::WriteOwner);
    }

    // A log that cannot be written leaves the client running with its day in memory.
    void unwritableLogIsSkipped()
    {
        // A folder under the log's name makes every open and save of the log fail.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("EQ #01.RGT")));
        // The minutes' tries fail alike: each step's failure is noted once.
        warnings::expectFileFailure("open", QStringLiteral("EQ #01.RGT"));
        warnings::expectFileFailure("save", QStringLiteral("EQ #01.RGT"));
        m_clock.setNow(at(14, 9, 0));
        std::unique_ptr<WorkHoursLog> log = start();
        // Two minutes still count in memory though the file was never written: the record holds
        // 09:00 and 00:02, and no box is shown.
        connectedMinutes(*log, 2);
        QCOMPARE(log->RegistroTrabajo().Tiempo.text(), QStringLiteral("14-DIC-26 -- 09:00"));
        QCOMPARE(log->RegistroTrabajo().Limite.text(), QStringLiteral("00:02"));
        QVERIFY(m_boxes.calls().isEmpty());
    }

    // Each account of the PC keeps its log in its own folder of the shared settings folder. One
    // that the account kept in the shared folder itself moves in with its days; another
    // account's stays where it is, and so does one that would replace the account's own.
    void logFolderIsTheAccountsOwn_data()
    {
        QTest::addColumn<QString>(
            "oldLog"); // who made a log in the shared folder: "", "me", "other"
        QTest::addColumn<QByteArray>("ownLog"); // the account's own log before; empty: none
        QTest::addColumn<QByteArray>("expected"); // the account's own log after

        // A log of 1000 records of 47 bytes all filled with one byte, so a moved log is known by
        // its content.
        const QByteArray days(qsizetype(47) * 1000, 'd');
        QTest::newRow("none") << "" << QByteArray() << QByteArray();
        QTest::newRow("own old log") << "me" << QByteArray() << days;
        QTest::newRow("own old log, own new one") << "me" << QByteArray("n") << QByteArray("n");
        QTest::newRow("another account's") << "other" << QByteArray() << QByteArray();
    }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void logFolderIsTheAccountsOwn()
    {
        QFETCH(QString, oldLog);
        QFETCH(QByteArray, ownLog);
        QFETCH(QByteArray, expected);
        const QString shared = m_dir.filePath(QStringLiteral("sis"));
        const QString account = shared + QStringLiteral("/cuenta");
        QVERIFY(QDir().mkpath(account));
        const QString old = shared + QStringLiteral("/EQ #01.RGT");
        const QString own = account + QStringLiteral("/EQ #01.RGT");
        const QByteArray days(qsizetype(47) * 1000, 'd');
        // The old log is made in the shared folder only when the row names who made it.
        QVERIFY(oldLog.isEmpty() || writeFile(old, days));
        if (oldLog == u"other") {
            REQUIRE_REAL_PART(::geteuid() == 0, "root, to give a file to another account,");
            // The old log is given an owner other than the root account running the test.
            QCOMPARE(::chown(QFile::encodeName(old).constData(), 64101, 64101), 0);
        }
        QVERIFY(ownLog.isEmpty() || writeFile(own, ownLog));

        platform::FakeSpecialFolders folders;
        folders.setAllUsersData(shared);
        folders.setAccountData(account);
        // accountFolder returns the account's folder, and the checks below show it also moves the
        // old log or leaves it.
        QCOMPARE(caducor::accountFolder(folders, QStringLiteral("EQ #01")), account);
        QCOMPARE(fileBytes(own), expected);
        // The old log is gone only when the account's own log ended up holding its days; in every
        // other row with an old log it remains.
        QCOMPARE(QFileInfo::exists(old), !oldLog.isEmpty() && expected != days);
    }

    void logFolderFallsBackToTheUsersOwn()
    {
        platform::FakeSpecialFolders folders;
        folders.setAllUsersData(m_dir.filePath(QStringLiteral("sis")));
        // With no account folder given, the user's own data folder is the one returned.
        folders.setAccountData({});
        folders.setUserData(m_dir.filePath(QStringLiteral("propia")));
        QCOMPARE(caducor::accountFolder(folders, QStringLiteral("EQ #01")),
                 m_dir.filePath(QStringLiteral("propia")));
    }
};

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestWorkHoursLog)
#include "tst_workhourslog.moc"
