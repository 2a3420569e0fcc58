#include "tests/platform/mocklogind.h"
#include "tests/system/folderwatch.h"
#include "tests/system/systemtest.h"
#include "tests/timekeeping/fixture.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>

using readyprogram::waitUntil;
using shared::RegistroCronometro;

namespace {

constexpr int kStation = 3;

// The client connects within a few of its ticks (5 s each while it connects), reads its record
// every 6 s and announces a command for 5 s before it carries it out.
constexpr int kCommandMs = 90000;

const QString kStationFile = QStringLiteral("Kronel.DAT");
const QString kCommandSound = QStringLiteral("Kronel-3.wav");
const QStringList kPowerMethods = { QStringLiteral("PowerOff"),
                                    QStringLiteral("Reboot"),
                                    QStringLiteral("Suspend"),
                                    QStringLiteral("TerminateSession") };

RegistroCronometro withCommand(RegistroCronometro record, int command)
{
    record.Comando = quint8(command);
    return record;
}

} // namespace

// A real station client, started from the shared folder as on a station PC, and the power
// commands that the console leaves in the shared station file, carried out through a logind of
// the test's own: nothing on this machine is powered off.
class TestStationPowerCommands : public SystemTest
{
    Q_OBJECT

private:
    std::unique_ptr<mocklogind::MockLogind> m_logind;
    std::unique_ptr<FolderWatch> m_shared;
    std::unique_ptr<FolderWatch> m_sounds;

    void endOwnParts() override
    {
        m_sounds.reset();
        m_shared.reset();
        m_logind.reset();
    }

    // Station 3's record, as the console writes the whole file; the others stopped.
    bool writeStation(const RegistroCronometro &record) const
    {
        const RegistroCronometro stopped = fixture::estacion(0, std::nullopt, -1);
        return fixture::writeStations(m_folder->path(), { stopped, stopped, record });
    }

    // The client of station 3, its system bus the mocked logind, in the session "c7" there; the
    // session it inherited from its starter says otherwise.
    void startClient(const RegistroCronometro &record)
    {
        m_logind = std::make_unique<mocklogind::MockLogind>(root());
        START_MOCK_LOGIND(*m_logind);
        QVERIFY(m_logind->addSession(mocklogind::kClientSession));

        layOutFolder({ kStation });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(writeStation(record));
        m_shared = std::make_unique<FolderWatch>(m_folder->filePath(QStringLiteral("Multimedia")));
        m_sounds = std::make_unique<FolderWatch>(
            m_folder->filePath(QStringLiteral("Multimedia/Sonidos")));
        QVERIFY(m_shared->isValid() && m_sounds->isValid());

        QProcessEnvironment environment = programEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_logind->address());
        environment.insert(QStringLiteral("XDG_SESSION_ID"), QStringLiteral("c1"));
        QVERIFY(m_folder->startStationClient(m_client, kStation, environment));
    }

    // The client's reads of the shared station file so far.
    int stationFileReads() const { return m_shared->opened(kStationFile); }

    // Waits until the client has read the shared station file `count` more times.
    bool waitForReads(int count) const
    {
        const int target = stationFileReads() + count;
        return waitUntil(
                   [&] {
                       return m_client.state() != QProcess::Running || stationFileReads() >= target;
                   },
                   kCommandMs)
            && m_client.state() == QProcess::Running;
    }

    QStringList powerCalls() const
    {
        QStringList called;
        for (const QString &method : kPowerMethods) {
            if (!m_logind->methodCalls(method).isEmpty())
                called << method;
        }
        return called;
    }

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    void stoppedStationCarriesOutCommand_data() { mocklogind::addPowerCommandRows(); }

    // The locked station announces the command with its cue, then carries it out.
    void stoppedStationCarriesOutCommand()
    {
        QFETCH(int, command);
        QFETCH(QString, method);
        QFETCH(QVariant, argument);
        startClient(withCommand(fixture::estacion(0, std::nullopt, -1), command));
        if (QTest::currentTestFailed())
            return;

        QVERIFY(waitUntil(
            [&] {
                return m_client.state() != QProcess::Running
                    || !m_logind->methodCalls(method).isEmpty();
            },
            kCommandMs));
        QVERIFY2(m_client.state() == QProcess::Running, "the client ended");
        QVERIFY(m_sounds->opened(kCommandSound) > 0);
        QCOMPARE(m_logind->methodCalls(method).constFirst(), QVariantList { argument });
        QCOMPARE(powerCalls(), QStringList { method });
    }

    // A customer's session is never cut: while the station runs, every power command in its
    // record is ignored.
    void runningStationIgnoresPowerCommands()
    {
        startClient(fixture::estacion(0, std::nullopt, -1));
        if (QTest::currentTestFailed())
            return;
        // Connected, it locks with its cue.
        QVERIFY(waitUntil(
            [&] {
                return m_client.state() != QProcess::Running
                    || m_sounds->opened(QStringLiteral("Kronel-2.wav")) > 0;
            },
            kCommandMs));
        QVERIFY2(m_client.state() == QProcess::Running, "the client ended");

        const RegistroCronometro running = fixture::estacion(60);
        QVERIFY(writeStation(withCommand(running, 1)));
        // The station starts: it unlocks and opens the product's page.
        QVERIFY(waitUntil(
            [&] {
                return m_client.state() != QProcess::Running
                    || QFileInfo(m_folder->openedLog()).size() > 0;
            },
            kCommandMs));
        QVERIFY2(m_client.state() == QProcess::Running, "the client ended");

        // A command read would be carried out at the client's next tick, before its next read.
        for (int command = 1; command <= 4; ++command) {
            QVERIFY(writeStation(withCommand(running, command)));
            QVERIFY(waitForReads(1));
        }
        QVERIFY(waitForReads(1));
        QCOMPARE(powerCalls(), QStringList());
        QCOMPARE(m_sounds->opened(kCommandSound), 0);
    }
};

QTEST_GUILESS_MAIN(TestStationPowerCommands)
#include "tst_stationpowercommands.moc"
