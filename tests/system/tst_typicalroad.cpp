#include "tests/system/openwatch.h"
#include "tests/system/systemtest.h"
#include "tests/system/xdotool.h"

#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/values.h"
#include "shared/wholefile.h"
#include "shared/windowlook.h"
#include "timekeeping/registrotarifa.h"

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// Last: Xlib's macros clash with Qt's names.
#include "tests/platform/xsession.h"

using shared::RegistroCronometro;

namespace {

constexpr int kStation = 3;

const QString kStationFileName = QStringLiteral("Kronel.DAT");
// The station client's cues as it unlocks and as it locks.
const QString kUnlockCue = QStringLiteral("Kronel-1.wav");
const QString kLockCue = QStringLiteral("Kronel-2.wav");

// Every session shorter than a quarter of an hour costs this much, so a charge shows.
constexpr qint64 kCharge = 1000;

// The programmed-time list's item "  1 Hora", and the rows above it, which decide its place.
constexpr int kOneHourRow = 3;
const QStringList kListRows = { QStringLiteral("  15 Minutos"),
                                QStringLiteral("  30 Minutos"),
                                QStringLiteral("  45 Minutos"),
                                QStringLiteral("  1 Hora") };

QList<RegistroCronometro> recordsIn(const QByteArray &bytes)
{
    QList<RegistroCronometro> result;
    constexpr int length = RegistroCronometro::kLength;
    for (qsizetype at = 0; at + length <= bytes.size(); at += length) {
        RegistroCronometro r;
        if (!r.decode(QByteArrayView(bytes).sliced(at, length)))
            break;
        result.append(r);
    }
    return result;
}

// The records of a file, read whole: a file being replaced is read before or after, never torn.
QList<RegistroCronometro> records(const QString &path)
{
    return recordsIn(shared::readWholeFile(path).value_or(QByteArray()));
}

qint64 seconds(const shared::RecordVariant &span)
{
    return shared::spanSeconds(span.date()).value_or(-1);
}

bool inProgrammedSession(const RegistroCronometro &r)
{
    return r.Detenido == 0 && seconds(r.Limite) == 3600;
}

// The station client `client` acts on a change in the tick of the read that first finds it: it
// plays `cue` before it reads the shared station file again. Nothing while the cue has not been
// played; then empty, or what the client did instead.
std::optional<QString>
actedAtFirstRead(const QList<OpenWatch::Open> &opens,
                 qint64 client,
                 const std::function<bool(const RegistroCronometro &)> &change,
                 const QString &cue)
{
    int reads = 0;
    bool found = false;
    for (const OpenWatch::Open &open : opens) {
        if (open.pid != client)
            continue;
        if (open.name == kStationFileName) {
            if (found)
                return QStringLiteral("read %1 found the change, and the client read again "
                                      "without playing %2")
                    .arg(reads)
                    .arg(cue);
            ++reads;
            found = change(recordsIn(open.bytes).value(kStation - 1));
        } else if (open.name == cue) {
            if (!found)
                return QStringLiteral("%1 played after %2 reads, none of which found the change")
                    .arg(cue)
                    .arg(reads);
            return QString();
        }
    }
    return std::nullopt;
}

// Station 3's programmed session, as the saves of the shared station file that were read show it,
// counted the passes of the console's clock from zero at the choice to its stop: station 1, which
// runs all along, counted the same passes. `before` is station 1's count in the last save read
// before the choice, `counted` the seconds that station 3 stopped with.
QString verifySessionCounted(const QList<OpenWatch::Open> &opens, qint64 before, qint64 counted)
{
    std::optional<qint64> behind; // station 1's count when the session began
    qint64 lastRunning = 0;
    QSet<qint64> runningSaves; // by station 1's count
    std::optional<qint64> stopBound;
    for (const OpenWatch::Open &open : opens) {
        const QList<RegistroCronometro> saved = recordsIn(open.bytes);
        if (open.name != kStationFileName || saved.size() != 3)
            continue;
        const qint64 first = seconds(saved.at(0).Tiempo);
        const RegistroCronometro &third = saved.at(kStation - 1);
        if (inProgrammedSession(third)) {
            const qint64 gap = first - seconds(third.Tiempo);
            if (behind && *behind != gap)
                return QStringLiteral("station 3 trailed station 1 by %1 s, then by %2 s")
                    .arg(*behind)
                    .arg(gap);
            behind = gap;
            lastRunning = seconds(third.Tiempo);
            runningSaves.insert(first);
        } else if (behind && third.Detenido == -1 && !stopBound) {
            stopBound = first - *behind;
        }
    }
    if (runningSaves.size() < 2 || !stopBound)
        return QStringLiteral("%1 saves read showed the session running, %2 then stopped")
            .arg(runningSaves.size())
            .arg(stopBound ? 1 : 0);
    if (*behind < before)
        return QStringLiteral("the session began at station 1's second %1, before the choice at %2")
            .arg(*behind)
            .arg(before);
    if (counted < lastRunning || counted > *stopBound)
        return QStringLiteral("station 3 stopped with %1 s, counted %2 s before Space and at most "
                              "%3 s by the save that showed it stopped")
            .arg(counted)
            .arg(lastRunning)
            .arg(*stopBound);
    return {};
}

// The titles of the visible windows of process `pid` on `display`.
QStringList visibleTitles(const QByteArray &display, qint64 pid)
{
    QStringList titles;
    for (qulonglong window : xdotool::visibleWindowsOf(display, pid)) {
        if (const std::optional<QString> title = xdotool::windowName(display, window))
            titles << *title;
    }
    return titles;
}

std::optional<QPoint> pointer(const QByteArray &display)
{
    const xdotool::Result found
        = xdotool::run(display, { QStringLiteral("getmouselocation"), QStringLiteral("--shell") });
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("X=(\\d+)\\nY=(\\d+)\\n"))
              .match(QString::fromLatin1(found.output));
    if (!found.ok || !match.hasMatch())
        return std::nullopt;
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

// Where a row of the programmed-time list stands in the console's window: a list drawn up as the
// console draws it tells.
QPoint listRowCentre(int row)
{
    const QRect place = shared::rectFromTwips(7050, 4065, 2040, 3150);
    QListWidget list;
    list.setAttribute(Qt::WA_DontShowOnScreen);
    list.setFont(shared::windowFont(QStringLiteral("Verdana"), 8.25));
    list.addItems(kListRows);
    list.resize(place.size());
    list.show();
    const QRect item = list.visualItemRect(list.item(row));
    return place.topLeft() + list.viewport()->mapTo(&list, item.center());
}

} // namespace

// The typical road of a programmed session, on the real programs: an operator's console and the
// station client of station 3 on a PC of its own, meeting only in the console's shared folder.
// The operator works the console with real keys and the mouse; the station is watched from
// outside, by its windows.
class TestTypicalRoad : public SystemTest
{
    Q_OBJECT

private:
    // As in a shop, the station has a screen of its own: a locked station minimises every other
    // window of its screen.
    std::unique_ptr<xsession::XSession> m_consoleScreen;
    std::unique_ptr<xsession::XSession> m_stationScreen;
    qulonglong m_consoleWindow = 0;

    void endOwnParts() override
    {
        m_stationScreen.reset();
        m_consoleScreen.reset();
        m_consoleWindow = 0;
    }

    QString stationFile() const
    {
        return m_folder->filePath(QStringLiteral("Multimedia/Kronel.DAT"));
    }

    // The client's lock window is its window titled with the station's label; its clock window
    // is titled with the elapsed time and " Kronel".
    // The lock window is the client's one window with an empty caption.
    bool lockWindowShown() const
    {
        return visibleTitles(m_stationScreen->name(), m_client.processId()).contains(QString());
    }

    bool clockShown() const
    {
        const QStringList titles = visibleTitles(m_stationScreen->name(), m_client.processId());
        return !titles.filter(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d Kronel$")))
                    .isEmpty();
    }

    bool press(const QStringList &keys)
    {
        return xdotool::typeInto(m_consoleScreen->name(), m_consoleWindow, keys);
    }

    void startScreens()
    {
        m_consoleScreen = std::make_unique<xsession::XSession>();
        const QString consoleError = m_consoleScreen->start();
        QVERIFY2(consoleError.isEmpty(), qPrintable(consoleError));
        QVERIFY(m_consoleScreen->startReadyWindowManager());
        m_stationScreen = std::make_unique<xsession::XSession>();
        const QString stationError = m_stationScreen->start();
        QVERIFY2(stationError.isEmpty(), qPrintable(stationError));
    }

    // A program folder after its first run, whose rate charges every short session.
    void prepareFolder()
    {
        layOutFolder({ kStation });
        if (QTest::currentTestFailed())
            return;
        const QList<timekeeping::RegistroTarifa> rate
            = { timekeeping::RegistroTarifa::fromText(QStringLiteral("15 = %1*").arg(kCharge)) };
        QVERIFY(shared::saveRecords(m_folder->filePath(QStringLiteral("Recursos/Kronel.EMP")),
                                    std::span(rate)));
    }

    void startConsoleShown()
    {
        startConsole(programEnvironment(m_consoleScreen->name()), [&] {
            m_consoleWindow
                = xdotool::windowsTitled(m_consoleScreen->name(), QStringLiteral("Kronel"))
                      .value(0);
            return m_consoleWindow != 0;
        });
    }

    // Stations 1 to 3 are created with the create button (no key creates one); each runs at once
    // on unlimited time. Station 3 then gets free time and is stopped, so that its first session
    // stands apart from the one to come.
    void createStationsAndStopTheThird()
    {
        const QPoint cmdNew = shared::rectFromTwips(105, 6345, 615, 225).center();
        for (int station = 1; station <= 3; ++station)
            QVERIFY(xdotool::clickAt(m_consoleScreen->name(), m_consoleWindow, cmdNew));
        QVERIFY2(readyprogram::waitUntil(
                     [&] {
                         const QList<RegistroCronometro> saved = records(stationFile());
                         return saved.size() == 3
                             && std::all_of(saved.cbegin(), saved.cend(), [](const auto &r) {
                                    return r.Detenido == 0 && r.Limite.isText(u"OFF");
                                });
                     },
                     readyprogram::startMs),
                 "three running stations were not saved");

        QVERIFY(press({ QStringLiteral("F3"), QStringLiteral("ctrl+b"), QStringLiteral("space") }));
        QVERIFY2(readyprogram::waitUntil(
                     [&] {
                         const QList<RegistroCronometro> saved = records(stationFile());
                         return saved.size() == 3 && saved.at(0).Detenido == 0
                             && saved.at(1).Detenido == 0 && saved.at(2).Detenido == -1;
                     },
                     readyprogram::startMs),
                 "station 3 was not saved stopped");
    }

    // Started from the shared "Multimedia/Equipos" folder, the client stores that "Multimedia"
    // as its shared folder, connects, and then, locked, shows its lock window again after the
    // connection's "Ok!" (a change seen before that would unlock it unannounced).
    void startStationClient()
    {
        QVERIFY(m_folder->startStationClient(
            m_client, kStation, programEnvironment(m_stationScreen->name())));
        QVERIFY2(readyprogram::waitUntil([&] { return lockWindowShown(); }, readyprogram::startMs),
                 "the lock window was never shown");
        QVERIFY2(readyprogram::waitUntil([&] { return !lockWindowShown(); }, readyprogram::startMs),
                 "the client did not connect");
        QVERIFY2(readyprogram::waitUntil([&] { return lockWindowShown(); }, readyprogram::startMs),
                 "the connected client did not lock");
        QCOMPARE(m_client.state(), QProcess::Running);

        const QString multimedia
            = QFileInfo(m_folder->filePath(QStringLiteral("Multimedia"))).canonicalFilePath();
        // In the account's own folder of the settings folder.
        QDirIterator settings(m_folder->clientData(),
                              { readyprogram::stationLabel(kStation) + QStringLiteral(".INI") },
                              QDir::Files,
                              QDirIterator::Subdirectories);
        QVERIFY(settings.hasNext());
        QCOMPARE(shared::readWholeFile(settings.next()),
                 std::optional(QFile::encodeName(multimedia) + "\r\n"));
    }

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    // F3 selects station 3, Ctrl+3 opens the programmed-time list and "  1 Hora" is chosen in it;
    // the station unlocks with its clock. Space stops and charges it, and it locks again. Both
    // within the rhythm of the shared station file: the client acts at its first read of a save
    // that holds the change.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void programmedSessionOnStationThree()
    {
        REQUIRE_PROGRAM("Xvfb");
        REQUIRE_PROGRAM("openbox");
        REQUIRE_PROGRAM("xdotool");
        for (void (TestTypicalRoad::*step)() : { &TestTypicalRoad::startScreens,
                                                 &TestTypicalRoad::prepareFolder,
                                                 &TestTypicalRoad::startConsoleShown,
                                                 &TestTypicalRoad::createStationsAndStopTheThird,
                                                 &TestTypicalRoad::startStationClient }) {
            (this->*step)();
            if (QTest::currentTestFailed())
                return;
        }
        // Who read which save of the shared station file, and when the client played its cues.
        const OpenWatch watch(
            { .folders = { m_folder->filePath(QStringLiteral("Multimedia")),
                           m_folder->filePath(QStringLiteral("Multimedia/Sonidos")) },
              .kept = { kStationFileName } });
        REQUIRE_REAL_PART(watch.isValid(), "fanotify (the test runs as root)");
        const qint64 client = m_client.processId();

        // Ctrl+3 moves the pointer to the corner of the screen once the list is shown; only then
        // may the pointer go to the list, or it would be taken away from under the click.
        const QByteArray screen = m_consoleScreen->name();
        QVERIFY(xdotool::run(
                    screen,
                    { QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("600") })
                    .ok);
        QVERIFY(press({ QStringLiteral("ctrl+3") }));
        QVERIFY2(readyprogram::waitUntil([&] { return pointer(screen) == QPoint(1, 1); },
                                         readyprogram::startMs),
                 "Ctrl+3 did not open the programmed-time list");

        // The list takes no focus and no keys: the item is chosen with the mouse.
        const QList<RegistroCronometro> beforeChoice = records(stationFile());
        QCOMPARE(beforeChoice.size(), 3);
        const qsizetype chosen = watch.opens().size();
        QVERIFY(xdotool::clickAt(screen, m_consoleWindow, listRowCentre(kOneHourRow)));
        std::optional<QString> acted;
        QVERIFY2(readyprogram::waitUntil(
                     [&] {
                         acted = actedAtFirstRead(
                             watch.opens().mid(chosen), client, inProgrammedSession, kUnlockCue);
                         return acted && !lockWindowShown();
                     },
                     readyprogram::startMs),
                 "station 3 did not unlock");
        QVERIFY2(acted->isEmpty(), qPrintable(QStringLiteral("unlock: ") + *acted));
        QVERIFY(clockShown());
        const QList<RegistroCronometro> unlocked = records(stationFile());
        const RegistroCronometro running = unlocked.value(2);
        QCOMPARE(running.Detenido, qint16(0));
        QCOMPARE(seconds(running.Limite), 3600);
        // One more save of the running session, so that the saves read show it counting.
        QVERIFY2(readyprogram::waitUntil(
                     [&] {
                         return seconds(records(stationFile()).value(0).Tiempo)
                             != seconds(unlocked.value(0).Tiempo);
                     },
                     readyprogram::startMs),
                 "no save after the unlock");

        const qsizetype stopped = watch.opens().size();
        QVERIFY(press({ QStringLiteral("space") }));
        QVERIFY2(readyprogram::waitUntil(
                     [&] {
                         acted = actedAtFirstRead(
                             watch.opens().mid(stopped),
                             client,
                             [](const RegistroCronometro &r) { return r.Detenido == -1; },
                             kLockCue);
                         return acted && lockWindowShown();
                     },
                     readyprogram::startMs),
                 "station 3 did not lock");
        QVERIFY2(acted->isEmpty(), qPrintable(QStringLiteral("lock: ") + *acted));
        QCOMPARE(m_client.state(), QProcess::Running);
        QCOMPARE(m_console.state(), QProcess::Running);

        // Station 3 stopped with its hour's limit, the seconds of its session and its charge;
        // stations 1 and 2 run on, side by side, never charged.
        const QList<RegistroCronometro> saved = records(stationFile());
        QCOMPARE(QFileInfo(stationFile()).size(), 3 * RegistroCronometro::kLength);
        QCOMPARE(saved.size(), 3);
        const RegistroCronometro &third = saved.at(2);
        QCOMPARE(third.Detenido, qint16(-1));
        QCOMPARE(seconds(third.Limite), 3600);
        QCOMPARE(third.Valor, shared::Currency::fromUnits(kCharge));
        const qint64 elapsed = seconds(third.Tiempo);
        const QString counted
            = verifySessionCounted(watch.opens(), seconds(beforeChoice.at(0).Tiempo), elapsed);
        QVERIFY2(counted.isEmpty(), qPrintable(counted));
        for (int station = 1; station <= 2; ++station) {
            const RegistroCronometro &r = saved.at(station - 1);
            QCOMPARE(r.Detenido, qint16(0));
            QVERIFY(r.Limite.isText(u"OFF"));
            QVERIFY(seconds(r.Tiempo) > elapsed);
            QVERIFY(r.Valor.isZero());
            QCOMPARE(r.PosX, qint16(75 + (station - 1) * 615));
            QCOMPARE(r.PosY, qint16(0));
        }

        // Newest first: the programmed session with its charge, then the free-time session.
        const QString histories = m_folder->filePath(QStringLiteral("Recursos/Historial/"));
        const QString history = histories + readyprogram::stationLabel(kStation) + ".DAT";
        QCOMPARE(QFileInfo(history).size(), 1000 * RegistroCronometro::kLength);
        const QList<RegistroCronometro> entries = records(history);
        QCOMPARE(entries.size(), 1000);
        const QString today = shared::dateText(QDate::currentDate(), shared::programLocale());
        for (const RegistroCronometro &entry : entries.first(2)) {
            QVERIFY2(entry.Tiempo.text().startsWith(today + QStringLiteral(" -- ")),
                     qPrintable(entry.Tiempo.text()));
            QCOMPARE(entry.PosX, qint16(kStation));
            QCOMPARE(entry.Detenido, qint16(0));
        }
        QCOMPARE(entries.at(0).Limite.text(), shared::shortSpanText(third.Tiempo.date()));
        QCOMPARE(entries.at(0).Valor, shared::Currency::fromUnits(kCharge));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d\\*$"))
                     .match(entries.at(1).Limite.text())
                     .hasMatch(),
                 qPrintable(entries.at(1).Limite.text()));
        QVERIFY(entries.at(1).Valor.isZero());
        QCOMPARE(entries.at(2).Tiempo.text(), shared::kBlankStamp);
        for (int station = 1; station <= 2; ++station)
            QVERIFY(!QFile::exists(histories + readyprogram::stationLabel(station) + ".DAT"));

        // The unlock opened the product's page, once; nothing else was opened.
        QCOMPARE(shared::readWholeFile(m_folder->openedLog()),
                 std::optional(shared::kProductPage.toUtf8() + '\n'));
    }
};

QTEST_MAIN(TestTypicalRoad)
#include "tst_typicalroad.moc"
