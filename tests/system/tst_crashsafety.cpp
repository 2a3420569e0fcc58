#include "tests/system/storedrecords.h"
#include "tests/system/xdotool.h"
#include "tests/timekeeping/fixture.h"

#include "timekeeping/dailylogfile.h"
#include "timekeeping/registrodetalle.h"
#include "timekeeping/registrotarjeta.h"
#include "timekeeping/stationhistories.h"

#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/extraslog.h"
#include "shared/registrocronometro.h"
#include "shared/values.h"
#include "shared/wholefile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <tuple>

// After every Qt header: it brings Xlib, whose macros clash with Qt's names.
#include "tests/system/killsession.h"

using fixture::estacion;
using shared::RecordVariant;
using shared::RegistroCronometro;
using storedrecords::historyPath;
using storedrecords::readRecords;
using timekeeping::DailyLogFile;

namespace {

// Station 1 runs untouched, so every save of the shared station file differs from the one before
// and shows the clock going; stations 2 to 4 are stopped, continued, restarted and sold to.
const QList<RegistroCronometro> kStations
    = { estacion(600), estacion(1200), estacion(300, 36000), estacion(100, std::nullopt, -1) };
constexpr int kFirstOperated = 2;
constexpr int kLastOperated = 4;

constexpr int kKills = 5;
// A window opened by a key appears at once, unless the machine is very busy.
constexpr int kWindowMs = 20000;
constexpr qint64 kHistoryCapacity = 1000;

// Everything the console keeps in record files, as read from the disk at one moment.
struct Files
{
    QList<RegistroCronometro> stations;
    QMap<int, QList<RegistroCronometro>> histories; // by station, for the histories that exist
    QList<RegistroCronometro> extras; // the sales log and the administrator records after it
    QList<RegistroCronometro> daily; // the day records and the control record
};

// What the test did to the console since its last look at the files: the most entries each log
// may have gained.
struct Actions
{
    QMap<int, int> history; // by station
    int extras = 0;
};

QString extrasPath(const QString &program)
{
    return program + QStringLiteral("/Recursos/Kronel.EXT");
}

QString dailyPath(const QString &program)
{
    return program + QStringLiteral("/Recursos/Kronel.ACM");
}

// Reads every record file of the console at `program`; an error text when one does not parse.
QString readFiles(const QString &program, Files &files)
{
    files = Files();
    const QString stationFile = fixture::stationFile(program);
    QString error = readRecords(stationFile, files.stations);
    if (error.isEmpty() && files.stations.size() != kStations.size())
        error = QStringLiteral("the shared station file holds %1 stations")
                    .arg(files.stations.size());
    for (int station = 1; error.isEmpty() && station <= 15; ++station) {
        const QString path = historyPath(program, station);
        if (!QFile::exists(path))
            continue;
        QList<RegistroCronometro> &history = files.histories[station];
        error = readRecords(path, history);
        if (error.isEmpty() && history.size() != kHistoryCapacity)
            error = QStringLiteral("%1 holds %2 records").arg(path).arg(history.size());
    }
    if (error.isEmpty()) {
        error = readRecords(extrasPath(program), files.extras);
        const qsizetype size = files.extras.size();
        if (error.isEmpty()
            && (size < shared::extraslog::kCapacity + 1
                || size > shared::extraslog::kCapacity + shared::extraslog::kAdministratorRecords))
            error = QStringLiteral("the extras log holds %1 records").arg(size);
    }
    if (error.isEmpty()) {
        error = readRecords(dailyPath(program), files.daily);
        if (error.isEmpty() && files.daily.size() != DailyLogFile::kControlRecord)
            error = QStringLiteral("the daily log holds %1 records").arg(files.daily.size());
    }
    for (const QString &name : { QStringLiteral("Kronel.DTL"), QStringLiteral("Kronel.USS") }) {
        const QString path = program + QStringLiteral("/Recursos/") + name;
        if (!error.isEmpty() || !QFile::exists(path))
            continue;
        QList<timekeeping::RegistroDetalle> details;
        QList<timekeeping::RegistroTarjeta> sessions;
        error = name.endsWith(QLatin1String("DTL")) ? readRecords(path, details)
                                                    : readRecords(path, sessions);
    }
    return error;
}

// An entry as it stands, or as voided when its stopped session went on.
bool sameEntry(const RegistroCronometro &now, const RegistroCronometro &before)
{
    if (now == before)
        return true;
    RegistroCronometro voided = before;
    voided.Limite = RecordVariant::fromText(QStringLiteral("00:00"));
    voided.Valor = {};
    voided.Comando = 1; // the void's mark
    return now == voided;
}

// Checks that the newest-first log `after` is `before` with at most `most` entries pushed in
// front of it, the oldest dropping off the end at `capacity`; the records after the log stay as
// they were. Sets `added` to the number of entries pushed in front.
QString compareLog(const QString &name,
                   const QList<RegistroCronometro> &before,
                   const QList<RegistroCronometro> &after,
                   qsizetype capacity,
                   int most,
                   int &added)
{
    added = 0;
    if (after.size() < capacity)
        return QStringLiteral("%1 lost its end").arg(name);
    if (before.isEmpty())
        return {};
    for (qsizetype k = capacity; k < before.size() && k < after.size(); ++k) {
        if (after.at(k) != before.at(k))
            return QStringLiteral("%1: record %2 after the log changed").arg(name).arg(k + 1);
    }
    for (int k = 0; k <= most; ++k) {
        bool stands = true;
        for (qsizetype j = k; stands && j < capacity; ++j)
            stands = sameEntry(after.at(j), before.at(j - k));
        if (stands) {
            added = k;
            return {};
        }
    }
    return QStringLiteral(
               "%1 does not hold its earlier entries in order behind at most %2 new ones")
        .arg(name)
        .arg(most);
}

QString compareFiles(const Files &before, const Files &after, const Actions &actions)
{
    int added = 0;
    for (auto history = after.histories.cbegin(); history != after.histories.cend(); ++history) {
        const QString error = compareLog(QStringLiteral("history %1").arg(history.key()),
                                         before.histories.value(history.key()),
                                         history.value(),
                                         kHistoryCapacity,
                                         actions.history.value(history.key()),
                                         added);
        if (!error.isEmpty())
            return error;
    }
    for (auto history = before.histories.cbegin(); history != before.histories.cend(); ++history) {
        if (!after.histories.contains(history.key()))
            return QStringLiteral("history %1 is gone").arg(history.key());
    }
    return compareLog(QStringLiteral("the extras log"),
                      before.extras,
                      after.extras,
                      shared::extraslog::kCapacity,
                      actions.extras,
                      added);
}

// The date of the day that the control record shows open.
std::optional<QDate> openDay(const Files &files)
{
    const RegistroCronometro &control = files.daily.value(DailyLogFile::kControlRecord - 1);
    if (!control.Tiempo.isDate())
        return std::nullopt;
    const std::optional<QDateTime> moment = shared::momentFromSerial(control.Tiempo.date());
    return moment ? std::optional<QDate>(moment->date()) : std::nullopt;
}

// The takings of `day` in the histories: in each, the newest entries of that date.
qint64 takings(const Files &files, const QDate &day)
{
    const QString date = shared::dateText(day, shared::programLocale());
    qint64 total = 0;
    for (auto history = files.histories.cbegin(); history != files.histories.cend(); ++history) {
        for (const RegistroCronometro &entry : history.value()) {
            if (QStringView(entry.Tiempo.text()).left(9) != date || entry.PosX != history.key())
                break;
            total += entry.Valor.raw();
        }
    }
    return total;
}

// The moment a history entry was recorded, to the minute; nothing for a stamp of another day
// than today or yesterday (the blank one among them).
std::optional<QDateTime> stampMoment(const RegistroCronometro &entry)
{
    const QString stamp = entry.Tiempo.text();
    const QTime time = QTime::fromString(stamp.mid(13), QStringLiteral("hh:mm"));
    const QDate today = QDate::currentDate();
    for (const QDate &day : { today, today.addDays(-1) }) {
        if (time.isValid() && stamp.left(9) == shared::dateText(day, shared::programLocale()))
            return QDateTime(day, time);
    }
    return std::nullopt;
}

// No session that the shared station file, saved at `saved`, shows running has been charged
// already: the next start would count it on and charge it a second time. An entry recorded
// after the session began, and not voided, is its charge. Elapsed times count the clock's
// passes, which may fall behind the clock, so the session began no later than it seems to.
QString verifyNoneChargedAndRunning(const Files &files, const QDateTime &saved)
{
    for (qsizetype i = 0; i < files.stations.size(); ++i) {
        const int station = int(i) + 1;
        const RegistroCronometro &record = files.stations.at(i);
        if (record.Detenido != 0 || !record.Tiempo.isDate())
            continue;
        const qint64 elapsed = shared::spanSeconds(record.Tiempo.date()).value_or(0);
        const QDateTime began = saved.addSecs(-elapsed + 1);
        for (const RegistroCronometro &entry : files.histories.value(station)) {
            const std::optional<QDateTime> recorded = stampMoment(entry);
            if (!recorded || *recorded <= began)
                break;
            if (!entry.Limite.isText(u"00:00"))
                return QStringLiteral("station %1 runs on the shared station file with the "
                                      "session that its entry \"%2  %3\" charged")
                    .arg(station)
                    .arg(entry.Tiempo.text(), entry.Limite.text());
        }
    }
    return {};
}

// The day that `killed` left open, closed by the next start as `started` shows it: one day
// record in front of the log, opened at 00:00 with no running time, closed at 00:00, with the
// takings of the date, and today open in the control record.
QString verifyDayClosed(const Files &killed, const Files &started)
{
    const std::optional<QDate> left = openDay(killed);
    if (!left)
        return QStringLiteral("the killed console left no open day in the control record");
    int added = 0;
    const QString error = compareLog(QStringLiteral("the daily log"),
                                     killed.daily.mid(0, DailyLogFile::kCapacity),
                                     started.daily.mid(0, DailyLogFile::kCapacity),
                                     DailyLogFile::kCapacity,
                                     1,
                                     added);
    if (!error.isEmpty())
        return error;
    if (added != 1)
        return QStringLiteral("the start wrote no day record for the day left open");
    const RegistroCronometro &day = started.daily.first();
    const QString expected
        = shared::dateText(*left, shared::programLocale()) + QStringLiteral(" -- 00:00");
    if (!day.Tiempo.isText(expected))
        return QStringLiteral("the day record reads \"%1\", not \"%2\"")
            .arg(day.Tiempo.text(), expected);
    if (!day.Limite.isText(u"00:00") && !day.Limite.isText(u"00:00*"))
        return QStringLiteral("the day left open ran for \"%1\"").arg(day.Limite.text());
    if (day.PosX != 0 || day.PosY != 0 || day.Detenido != 0)
        return QStringLiteral("the day left open closed at %1:%2").arg(day.PosX).arg(day.PosY);
    if (day.Valor.raw() != takings(killed, *left))
        return QStringLiteral("the day's takings are %1, the histories hold %2")
            .arg(day.Valor.raw())
            .arg(takings(killed, *left));
    const std::optional<QDate> opened = openDay(started);
    if (!opened || *opened < *left)
        return QStringLiteral("the start left no day open");
    return {};
}

} // namespace

// The real console, killed without warning again and again while stations run and extras are
// sold: every file it keeps still parses, no entry is lost or written twice, and the next start
// closes the day that the killed run left open.
class TestCrashSafety : public KillSessionTest
{
    Q_OBJECT

private:
    // An open day that an earlier run left behind, in a log of blank days.
    bool writeDailyLog(const QDate &leftOpen) const
    {
        QList<RegistroCronometro> log(DailyLogFile::kCapacity, DailyLogFile::blankDay());
        RegistroCronometro control = DailyLogFile::blankDay();
        control.Tiempo
            = RecordVariant::fromDate(shared::daySerial(QDateTime(leftOpen, QTime(0, 0))));
        log.append(control);
        return shared::saveRecords(dailyPath(program()), std::span<const RegistroCronometro>(log))
            .done();
    }

    // Starts the console and waits until its clock has run: the five-second save differs from
    // the station file that it loaded.
    void startConsoleRunning()
    {
        const QByteArray loaded
            = shared::readWholeFile(fixture::stationFile(program())).value_or(QByteArray());
        startConsole(programEnvironment(m_x->name()), [&] {
            return shared::readWholeFile(fixture::stationFile(program())).value_or(loaded)
                != loaded;
        });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(readyprogram::waitUntil(
            [&] {
                return !xdotool::windowsTitled(m_x->name(), QStringLiteral("Kronel")).isEmpty();
            },
            readyprogram::startMs));
    }

    bool typeIntoConsole(const QStringList &keys)
    {
        const QList<qulonglong> windows
            = xdotool::windowsTitled(m_x->name(), QStringLiteral("Kronel"));
        return !windows.isEmpty() && xdotool::typeInto(m_x->name(), windows.first(), keys);
    }

    QString stationKey(int station) const { return QStringLiteral("F%1").arg(station); }

    static QString extrasTitle() { return QStringLiteral("Kronel  -  Extras"); }

    // Closes every extras window left open, whose modal hold would keep the keys from the
    // main window.
    void closeExtrasWindows()
    {
        for (int tries = 0; tries < 3; ++tries) {
            const QList<qulonglong> open = xdotool::windowsTitled(m_x->name(), extrasTitle());
            if (open.isEmpty())
                return;
            for (qulonglong window : open)
                xdotool::typeInto(m_x->name(), window, { QStringLiteral("Escape") });
            readyprogram::waitUntil(
                [&] { return xdotool::windowsTitled(m_x->name(), extrasTitle()).isEmpty(); },
                kWindowMs);
        }
    }

    // Sells the first one or two articles of the extras window to `station`.
    void sellExtras(int station, Actions &actions)
    {
        if (!typeIntoConsole({ stationKey(station), QStringLiteral("ctrl+e") }))
            return;
        QList<qulonglong> windows;
        if (!readyprogram::waitUntil(
                [&] {
                    windows = xdotool::windowsTitled(m_x->name(), extrasTitle());
                    return !windows.isEmpty() || m_console.state() == QProcess::NotRunning;
                },
                kWindowMs)
            || windows.isEmpty())
            return;
        // Space ticks the list's current article, and its quantity box takes the focus with 1;
        // Shift+Tab goes back through the row's boxes to the list, and from the list to
        // REGISTRAR, the last control of the window.
        const QString back = QStringLiteral("shift+Tab");
        QStringList keys { QStringLiteral("space"), back };
        const int articles = m_random.bounded(1, 3);
        if (articles == 2)
            keys << QStringLiteral("Down") << QStringLiteral("space") << back << back << back;
        keys << back << QStringLiteral("space");
        actions.extras += articles;
        xdotool::typeInto(m_x->name(), windows.first(), keys);
    }

    enum class Step { StopOrContinue, Restart, Sale };

    // One thing an operator does at a station: stop or continue it, restart it on unlimited
    // time (which records a running session), or sell it extras.
    void act(Step step, Actions &actions)
    {
        closeExtrasWindows();
        const int station = m_random.bounded(kFirstOperated, kLastOperated + 1);
        switch (step) {
        case Step::StopOrContinue:
            // The key also reaches the focused button, so a stop may be followed by a continue.
            actions.history[station] += 2;
            typeIntoConsole({ stationKey(station), QStringLiteral("space") });
            break;
        case Step::Restart:
            actions.history[station] += 2;
            typeIntoConsole({ stationKey(station), QStringLiteral("ctrl+1") });
            break;
        case Step::Sale:
            sellExtras(station, actions);
            break;
        }
    }

    // Stations 1 and 2 end their countdowns at the clock's first pass; station 3 runs on, so that
    // every save of the shared station file shows the clock going.
    bool writeFirstRunStations() const
    {
        return fixture::writeStations(program(),
                                      { estacion(599, 600), estacion(899, 900), estacion(600) });
    }

    // A first run, started with `environment` on the stations above and killed once both
    // countdowns are charged: it closed no day, so there is no daily log. The caller checks
    // QTest::currentTestFailed() after it.
    void killFirstRunOnceCharged(const QProcessEnvironment &environment)
    {
        QVERIFY(writeFirstRunStations());
        Files files;
        const auto charged = [&] {
            if (!readRecords(fixture::stationFile(program()), files.stations).isEmpty()
                || files.stations.size() < 2)
                return false;
            for (int station : { 1, 2 }) {
                QList<RegistroCronometro> &history = files.histories[station];
                if (files.stations.at(station - 1).Detenido != -1
                    || !readRecords(historyPath(program(), station), history).isEmpty()
                    || storedrecords::charges(history) != 1)
                    return false;
            }
            return true;
        };
        startConsole(environment, charged);
        if (QTest::currentTestFailed())
            return;
        readyprogram::signalAndWait(m_console, SIGKILL);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!QFile::exists(dailyPath(program())));
    }

    QByteArray stationFileBytes() const
    {
        return shared::readWholeFile(fixture::stationFile(program())).value_or(QByteArray());
    }

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void killedConsoleKeepsItsFiles()
    {
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture::writeStations(program(), kStations));
        QVERIFY(writeDailyLog(QDate::currentDate().addDays(-1)));

        Files killed;
        QVERIFY(readRecords(dailyPath(program()), killed.daily).isEmpty());
        for (int round = 1; round <= kKills; ++round) {
            startConsoleRunning();
            if (QTest::currentTestFailed())
                return;
            Files known;
            QString error = readFiles(program(), known);
            QVERIFY2(error.isEmpty(),
                     qPrintable(QStringLiteral("after start %1: ").arg(round) + error));
            error = verifyDayClosed(killed, known);
            QVERIFY2(error.isEmpty(),
                     qPrintable(QStringLiteral("after start %1: ").arg(round) + error));
            if (round > 1) {
                error = compareFiles(killed, known, {});
                QVERIFY2(error.isEmpty(),
                         qPrintable(QStringLiteral("after start %1: ").arg(round) + error));
            }

            // Every round sells and records a session before the steps drawn at random.
            Actions actions;
            act(Step::Sale, actions);
            act(Step::Restart, actions);
            const int count = m_random.bounded(0, 4);
            for (int k = 0; k < count; ++k)
                act(Step(m_random.bounded(3)), actions);
            // The last keys may still be at work, a history or the log being rewritten.
            QTest::qWait(m_random.bounded(0, 1500));

            Files before;
            error = readFiles(program(), before);
            QVERIFY2(error.isEmpty(),
                     qPrintable(QStringLiteral("before kill %1: ").arg(round) + error));
            readyprogram::signalAndWait(m_console, SIGKILL);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(m_console.exitStatus(), QProcess::CrashExit);

            error = readFiles(program(), killed);
            QVERIFY2(error.isEmpty(),
                     qPrintable(QStringLiteral("after kill %1: ").arg(round) + error));
            error = verifyNoneChargedAndRunning(
                killed, QFileInfo(fixture::stationFile(program())).lastModified());
            QVERIFY2(error.isEmpty(),
                     qPrintable(QStringLiteral("after kill %1: ").arg(round) + error));
            for (const auto &[name, from, to] :
                 { std::tuple(QStringLiteral("before kill"), &known, &before),
                   std::tuple(QStringLiteral("after kill"), &before, &killed) }) {
                error = compareFiles(*from, *to, actions);
                QVERIFY2(error.isEmpty(),
                         qPrintable(QStringLiteral("%1 %2: ").arg(name).arg(round) + error));
            }
            QVERIFY2(openDay(killed), "the killed console left no day open");
        }
        int entries = 0;
        for (const QList<RegistroCronometro> &history : std::as_const(killed.histories))
            entries += int(std::count_if(history.cbegin(), history.cend(), [](const auto &r) {
                return !r.Tiempo.isText(shared::kBlankStamp);
            }));
        const int sales
            = int(std::count_if(killed.extras.cbegin(),
                                killed.extras.cbegin() + shared::extraslog::kCapacity,
                                [](const RegistroCronometro &r) { return r.PosX != -1; }));
        qInfo("%d history entries and %d articles sold survived %d kills", entries, sales, kKills);
        QVERIFY2(entries > 0 && sales > 0, "the keys recorded no session or sold nothing");
        QVERIFY(readyprogram::processesOf(m_folder->console()).isEmpty());
    }

    // The real console's first run, killed before it closed a day, leaves no daily log: the next
    // start closes that day from the opening that the first run kept, with what the run charged.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void killedFirstRunIsClosedAtTheNextStart()
    {
        layOutFolder();
        if (QTest::currentTestFailed())
            return;
        killFirstRunOnceCharged(programEnvironment());
        if (QTest::currentTestFailed())
            return;

        const QByteArray killed = stationFileBytes();
        startConsole(programEnvironment(), [&] { return stationFileBytes() != killed; });
        if (QTest::currentTestFailed())
            return;
        Files files;
        QVERIFY(readRecords(fixture::stationFile(program()), files.stations).isEmpty());
        for (int station : { 1, 2 })
            QVERIFY(
                readRecords(historyPath(program(), station), files.histories[station]).isEmpty());
        QVERIFY(readRecords(dailyPath(program()), files.daily).isEmpty());
        QCOMPARE(files.daily.size(), DailyLogFile::kControlRecord);
        const RegistroCronometro &day = files.daily.first();
        const QDate today = QDate::currentDate();
        QCOMPARE(day.Tiempo.text(),
                 shared::dateText(today, shared::programLocale()) + QStringLiteral(" -- 00:00"));
        QCOMPARE(day.Limite.text(), QStringLiteral("00:00"));
        QVERIFY(takings(files, today) > 0);
        QCOMPARE(day.Valor.raw(), takings(files, today));
        QCOMPARE(openDay(files).value_or(QDate()), today);
    }

    // The same first run, its kept opening then lost. The next start cannot tell what the first
    // run charged: it tells the operator that the day's takings are rebuilt from the histories,
    // and its close counts every charge of the date, the first run's and its own.
    void killedFirstRunWithItsOpeningLostKeepsItsDay_data()
    {
        QTest::addColumn<QString>("lost");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("a byte changed") << "a byte changed";
        QTest::newRow("cut short") << "cut short";
    }
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void killedFirstRunWithItsOpeningLostKeepsItsDay()
    {
        QFETCH(QString, lost);
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        const QByteArray screen = m_x->name();
        killFirstRunOnceCharged(programEnvironment(screen));
        if (QTest::currentTestFailed())
            return;
        const QString opening = program() + QStringLiteral("/Recursos/Kronel.OPN");
        QByteArray bytes = shared::readWholeFile(opening).value_or(QByteArray());
        QVERIFY(bytes.size() > 100);
        if (lost == "deleted") {
            QVERIFY(QFile::remove(opening));
        } else {
            if (lost == "a byte changed")
                bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
            else
                bytes.chop(20);
            QVERIFY(shared::saveWholeFile(opening, bytes));
        }

        // Station 3, still running, is charged by the close.
        const QByteArray killed = stationFileBytes();
        startConsole(programEnvironment(screen), [&] { return stationFileBytes() != killed; });
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(xdotool::answerWindow(screen,
                                       QStringLiteral("Kronel - Recaudación Reconstruida"),
                                       { QStringLiteral("Return") },
                                       readyprogram::startMs),
                 "the operator was not told");
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_console.exitStatus(), QProcess::NormalExit);

        Files files;
        for (int station : { 1, 2, 3 }) {
            QList<RegistroCronometro> &history = files.histories[station];
            QVERIFY(readRecords(historyPath(program(), station), history).isEmpty());
            QCOMPARE(storedrecords::charges(history), 1);
        }
        QVERIFY(readRecords(dailyPath(program()), files.daily).isEmpty());
        const QDate today = QDate::currentDate();
        const RegistroCronometro &day = files.daily.first();
        QVERIFY(day.Tiempo.text().startsWith(shared::dateText(today, shared::programLocale())));
        QVERIFY(takings(files, today) > 0);
        QCOMPARE(day.Valor.raw(), takings(files, today));
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
