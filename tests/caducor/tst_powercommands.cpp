/*
 * Drives each power command from the Comando byte of Kronel.DAT through StationClient and
 * RemoteCommands to platform::LogindPower on a mock logind started on the test's own bus. The
 * station record is stopped, and four ticks take the client from start to the carried-out command.
 * The test then checks that the row's logind method was called once with the row's argument, and
 * that none of the other three power methods was called.
 */
#include "Caducor/remotecommands.h"
#include "Caducor/stationclient.h"
#include "platform/linux/logindpower.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"
#include "tests/caducor/clientfakes.h"
#include "tests/platform/mocklogind.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The power commands, from the shared station file to a logind of the test's own: nothing on
// this machine is powered off.
class TestPowerCommands : public QObject
{
    Q_OBJECT

private slots:
    // Any warning fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // The rows, giving the command byte, the logind method and its argument, come from mocklogind.
    void commandReachesLogind_data() { mocklogind::addPowerCommandRows(); }

    void commandReachesLogind()
    {
        QFETCH(int, command);
        QFETCH(QString, method);
        QFETCH(QVariant, argument);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        mocklogind::MockLogind logind(dir.path());
        START_MOCK_LOGIND(logind);
        // The client's session is registered with the mock before any command is sent.
        QVERIFY(logind.addSession(mocklogind::kClientSession));

        const QString folder = dir.filePath(QStringLiteral("Multimedia"));
        QVERIFY(makeSharedFolder(folder, { 3 }));
        shared::RegistroCronometro record;
        record.Tiempo = shared::RecordVariant::fromDate(0.0);
        record.Limite = shared::RecordVariant::fromText(QStringLiteral("OFF"));
        // Stopped, because power commands are carried out only at a locked station.
        record.Detenido = -1;
        // The command byte read at the client's next read of the record.
        record.Comando = quint8(command);
        QVERIFY(shared::saveWholeFile(folder + QStringLiteral("/Kronel.DAT"),
                                      *shared::encodeWholeRecord(record)));

        ClientFakes fakes;
        fakes.folders.setAllUsersData(dir.path());
        // The power backend talks only to the mock's bus.
        platform::LogindPower power(logind.bus(), QString());
        caducor::StationClient client({ QStringLiteral("EQ #01"),
                                        folder + QStringLiteral("/Equipos"),
                                        QStringLiteral("/opt/EQ #01"),
                                        QStringLiteral("/opt/Notepad") },
                                      fakes.services());
        // RemoteCommands is built on the client and the backend before load, so it handles the
        // commands from the first read.
        caducor::RemoteCommands commands(client, power);
        client.load();
        // "OUT!", connected, the command read and announced, then carried out.
        for (int i = 0; i < 4; ++i) {
            fakes.clock.advanceMs(client.interval());
            client.tick();
            // The third tick is the announcement: the lock window's big text starts with the
            // station name and a line break.
            if (i == 2)
                QVERIFY(client.lockWindow().bigText.startsWith(QStringLiteral("EQ #01\r\n")));
        }

        // QTRY_COMPARE keeps running the event loop until the call reaches the mock or the timeout
        // passes.
        QTRY_COMPARE(logind.methodCalls(method), QList<QVariantList> { { argument } });
        // Each power method other than the row's must stay uncalled.
        for (const char *other : { "PowerOff", "Reboot", "Suspend", "TerminateSession" }) {
            if (method != QLatin1String(other))
                QVERIFY(logind.methodCalls(QLatin1String(other)).isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestPowerCommands)
#include "tst_powercommands.moc"
