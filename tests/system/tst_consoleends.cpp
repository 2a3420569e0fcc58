#include "tests/platform/mocklogind.h"
#include "tests/system/systemtest.h"
#include "tests/timekeeping/fixture.h"

#include "shared/recordfile.h"
#include "shared/wholefile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <sys/types.h>

using fixture::deletedStation;
using fixture::estacion;
using shared::RegistroCronometro;

namespace {

// The stations the console starts with: three running (the third counting down), one stopped,
// one deleted.
const QList<RegistroCronometro> kStations = { estacion(600),
                                              estacion(1200),
                                              estacion(300, 3600),
                                              estacion(100, std::nullopt, -1),
                                              deletedStation() };
// What each running station's history entry shows as its time.
const QStringList kRunningTimes
    = { QStringLiteral("00:10"), QStringLiteral("00:20"), QStringLiteral("00:05") };

std::optional<RegistroCronometro> record(const QString &path, qint64 number)
{
    shared::RecordFile file(RegistroCronometro::kLength);
    RegistroCronometro r;
    if (!file.open(path) || file.read(number, r) != shared::ReadResult::Read)
        return std::nullopt;
    return r;
}

} // namespace

// The real console, closed from outside: the exit steps run as on the window's own close.
class TestConsoleEnds : public SystemTest
{
    Q_OBJECT

private:
    // A ready program folder, not on its first run, with the stations above; the console's
    // system bus is `systemBus`, or none.
    void startConsoleWithStations(const QString &systemBus = {})
    {
        layOutFolder();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture::writeStations(program(), kStations));
        const QByteArray written = stationFileBytes();

        QProcessEnvironment environment = programEnvironment();
        if (!systemBus.isEmpty())
            environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus);
        // The clock has run once the five-second save shows the stations' seconds counted on.
        startConsole(environment, [&] { return stationFileBytes() != written; });
    }

    QByteArray stationFileBytes() const
    {
        return shared::readWholeFile(fixture::stationFile(program())).value_or(QByteArray());
    }

    // The exit steps ran: every live station stopped in the shared station file, and each
    // running station's charge in its history.
    void verifyExitSteps()
    {
        QVERIFY(m_console.waitForFinished(readyprogram::endMs));
        QCOMPARE(m_console.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_console.exitCode(), 0);

        const QString stations = fixture::stationFile(program());
        QCOMPARE(QFileInfo(stations).size(),
                 qint64(kStations.size()) * RegistroCronometro::kLength);
        for (int station = 1; station <= 4; ++station) {
            const std::optional<RegistroCronometro> saved = record(stations, station);
            QVERIFY(saved);
            QCOMPARE(saved->Detenido, -1);
        }
        const std::optional<RegistroCronometro> deleted = record(stations, 5);
        QVERIFY(deleted);
        QCOMPARE(deleted->Tiempo, fixture::text("DEL"));

        const QString histories = program() + QStringLiteral("/Recursos/Historial/");
        for (int station = 1; station <= 3; ++station) {
            const std::optional<RegistroCronometro> entry
                = record(histories + QStringLiteral("EQ #0%1.DAT").arg(station), 1);
            QVERIFY2(entry, qPrintable(QStringLiteral("no history for station %1").arg(station)));
            QCOMPARE(entry->PosX, qint16(station));
            QCOMPARE(entry->Limite, fixture::text(qPrintable(kRunningTimes.at(station - 1))));
            QVERIFY(entry->Valor.raw() > 0);
            QCOMPARE(entry->Valor, record(stations, station).value_or(RegistroCronometro()).Valor);
        }
        for (const char *untouched : { "EQ #04.DAT", "EQ #05.DAT" })
            QVERIFY(!QFile::exists(histories + QLatin1String(untouched)));
    }

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    // Nobody is there to answer: the steps run without the question. Without a system bus the
    // console runs as before.
    void terminationSignalRunsTheExitSteps_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void terminationSignalRunsTheExitSteps()
    {
        QFETCH(int, signal);
        startConsoleWithStations();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(::kill(pid_t(m_console.processId()), signal), 0);
        verifyExitSteps();
    }

    // Another program whose name begins with "Kronel" runs: the console ends at once, shows
    // nothing and touches no file, and leaves one line on its standard error that says why and a
    // status that says it failed.
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void aRefusedStartSaysWhyOnStandardError()
    {
        m_folder = std::make_unique<readyprogram::ProgramFolder>(root());
        VERIFY_PROGRAM_FOLDER(*m_folder);
        const QString other = root() + QStringLiteral("/Kronel-espera");
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), other));
        QProcess waiting;
        waiting.start(other, { QStringLiteral("120") });
        QVERIFY(waiting.waitForStarted(readyprogram::startMs));
        const auto end = qScopeGuard([&waiting] { readyprogram::killProcess(waiting); });
        const QStringList before
            = QDir(program()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        m_console.setProcessEnvironment(programEnvironment());
        m_console.setWorkingDirectory(program());
        m_console.setProcessChannelMode(QProcess::SeparateChannels);
        m_console.start(m_folder->console(), {});
        QVERIFY(m_console.waitForFinished(readyprogram::startMs));
        QCOMPARE(m_console.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_console.exitCode(), EXIT_FAILURE);
        QCOMPARE(m_console.readAllStandardError(),
                 QByteArray("Kronel: not started: a program whose name begins with \"Kronel\" "
                            "is already running on this PC.\n"));
        QCOMPARE(m_console.readAllStandardOutput(), QByteArray());
        QCOMPARE(QDir(program()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(!QFile::exists(m_folder->home() + QStringLiteral("/Desktop/Kronel.desktop")));
    }

    // logind announces the shutdown; the console holds it back with its lock until the exit
    // steps are done.
    void systemShutdownRunsTheExitSteps()
    {
        mocklogind::MockLogind logind(root());
        START_MOCK_LOGIND(logind);
        startConsoleWithStations(logind.address());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(mocklogind::waitUntil([&] {
            const QList<mocklogind::Inhibitor> locks = logind.inhibitors();
            return locks.size() == 1 && locks.first().who == QStringLiteral("Kronel")
                && locks.first().what == QStringLiteral("shutdown")
                && locks.first().mode == QStringLiteral("delay");
        }));

        QVERIFY(logind.emitPrepareForShutdown(true));
        verifyExitSteps();
        QVERIFY(mocklogind::waitUntil([&] { return logind.inhibitors().isEmpty(); }));
    }
};

QTEST_GUILESS_MAIN(TestConsoleEnds)
#include "tst_consoleends.moc"
