#include "tests/system/storedrecords.h"
#include "tests/system/xdotool.h"
#include "tests/testfiles.h"
#include "tests/timekeeping/fixture.h"

#include "shared/registrocronometro.h"
#include "shared/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>

// After every Qt header: it brings Xlib, whose macros clash with Qt's names.
#include "tests/system/killsession.h"

using fixture::estacion;
using storedrecords::programFile;

namespace {

constexpr qint64 kGiB = qint64(1024) * 1024 * 1024;
constexpr qint64 kStationsHeld = qint64(15) * 47;

// The most memory the process has held so far, in bytes; -1 when it cannot be told.
qint64 peakMemory(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace

// The real console over files that are not what they should be: a station file far longer than
// its stations, and a pipe left where a killed console kept the opening of its day.
class TestStrayFiles : public KillSessionTest
{
    Q_OBJECT

private:
    QString stationFile() const { return fixture::stationFile(program()); }

    // No more than the fifteen stations, and a byte to tell a longer file.
    QByteArray bytesOf(const QString &path) const
    {
        return shared::readWholeFile(path, kStationsHeld + 1).value_or(QByteArray());
    }

    // Started with `environment`, the console is ready once its clock has run: its first save
    // rewrites the station file.
    void startAndAwaitTheFirstSave(const QProcessEnvironment &environment)
    {
        const QByteArray written = bytesOf(stationFile());
        startConsole(environment, [&] { return bytesOf(stationFile()) != written; });
    }

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    // A gigabyte in the folder that the stations share, its fourth record damaged: the console
    // reads and keeps no more than its fifteen stations, and once.
    void oversizeStationFileIsReadAsFarAsItsStations()
    {
        layOutFolder();
        if (QTest::currentTestFailed())
            return;
        const QByteArray sound = fixture::bytesOf({ estacion(600, std::nullopt, -1) });
        const QByteArray stations = sound.repeated(3) + QByteArray(47, 'A') + sound.repeated(11);
        testfiles::writeStretched(stationFile(), stations, kGiB);

        startAndAwaitTheFirstSave(programEnvironment());
        if (QTest::currentTestFailed())
            return;
        const qint64 peak = peakMemory(m_console.processId());
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(peak > 0 && peak < kGiB,
                 qPrintable(QStringLiteral("the console held %1 bytes").arg(peak)));
        const QString copy = stationFile() + QStringLiteral(".damaged");
        QCOMPARE(QFileInfo(copy).size(), kStationsHeld);
        QCOMPARE(bytesOf(copy), stations);
        const QStringList copies = QDir(QFileInfo(stationFile()).path())
                                       .entryList({ QStringLiteral("Kronel.DAT.*") }, QDir::Files);
        QCOMPARE(copies, QStringList { QStringLiteral("Kronel.DAT.damaged") });
    }

    // A console killed with its day open, and a pipe put where it kept the day's opening: the
    // next console neither waits on the pipe nor stops, shows its window and saves its stations.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void pipeInPlaceOfTheDaysOpening()
    {
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture::writeStations(program(), { estacion(600) }));
        // An empty daily log: the console keeps its day open there, and the opening beside it.
        const QString log = programFile(program(), QStringLiteral("Kronel.ACM"));
        const QString opening = programFile(program(), QStringLiteral("Kronel.OPN"));
        QVERIFY(QFile(log).open(QIODevice::WriteOnly));
        const QByteArray screen = m_x->name();
        startAndAwaitTheFirstSave(programEnvironment(screen));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFileInfo(opening).isFile());
        readyprogram::signalAndWait(m_console, SIGKILL);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(QFile::remove(opening));
        QVERIFY(testfiles::putNotAFile(opening, testfiles::NotAFile::Pipe));
        startAndAwaitTheFirstSave(programEnvironment(screen));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(
            readyprogram::waitUntil(
                [&] { return !xdotool::windowsTitled(screen, QStringLiteral("Kronel")).isEmpty(); },
                readyprogram::startMs),
            "the console shows no window");
        // The day it opened is kept in a file of its own again.
        QVERIFY(QFileInfo(opening).isFile());
    }
};

QTEST_GUILESS_MAIN(TestStrayFiles)
#include "tst_strayfiles.moc"
