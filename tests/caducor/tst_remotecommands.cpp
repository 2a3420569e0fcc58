/*
 * Checks what the Comando byte in Kronel.DAT does at a station read, through RemoteCommands and
 * StationClient, with power requests going to a FakePower. Byte 5 shows the console's message from
 * Kronel.MSG with cue 11, while running. Byte 6 reloads the picture of a stopped station. Bytes 1
 * to 4, and 7, on a stopped station announce in the lock window, in state 8 with a 5000 ms
 * interval; bytes 1 to 4 then make a power request at the next tick. m_ticks keeps the parity of
 * ticks since init, so readTick always lands on a tick that reads the record; prepare brings each
 * test to a known state and clears the fakes first.
 */
#include "Caducor/remotecommands.h"
#include "Caducor/stationclient.h"
#include "platform/fake/fakepower.h"
#include "shared/recordfile.h"
#include "shared/registromensaje.h"
#include "shared/wholefile.h"
#include "tests/caducor/clientfakes.h"
#include "tests/loglines.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using caducor::RemoteCommands;
using caducor::StationClient;
using platform::FakePower;
using shared::RecordVariant;
using Request = platform::FakePower::Request;

namespace {

// 240 spaces: the MensajeActual value while no message has been taken.
const QString kBlank(240, QLatin1Char(' '));

// What a command read at a locked station's read tick does to the lock cycle.
enum class Outcome { Nothing, Announce, Reload };

// Builds a message file of four records: the given text first, then three records with a fixed
// second text.
QByteArray messageFile(const QString &message)
{
    shared::RegistroMensaje record;
    record.Mensaje = shared::FixedText(message);
    QByteArray bytes = *shared::encodeWholeRecord(record);
    // The three trailing records are never the one shown in these tests.
    record.Mensaje = shared::FixedText(QStringLiteral("\r\n  Mensaje Directo (M1)"));
    for (int i = 0; i < 3; ++i)
        bytes += *shared::encodeWholeRecord(record);
    return bytes;
}

} // namespace

class TestRemoteCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ClientFakes> m_fakes;
    FakePower m_power;
    std::unique_ptr<StationClient> m_client;
    std::unique_ptr<RemoteCommands> m_commands;
    // Counts every tick since init; toReadTick uses its parity.
    int m_ticks = 0;
    // Counts pictureReloadRequired signals; it is zeroed by prepare, not by init.
    int m_reloads = 0;

    QString shared_() const { return m_dir->filePath(QStringLiteral("Multimedia")); }

    void writeStation(bool stopped, int comando)
    {
        shared::RegistroCronometro record;
        // 35/1440 of a day is 35 minutes elapsed.
        record.Tiempo = RecordVariant::fromDate(35.0 / 1440.0);
        record.Limite = RecordVariant::fromText(QStringLiteral("OFF"));
        // -1 is a stopped station and 0 a running one.
        record.Detenido = stopped ? -1 : 0;
        record.Comando = quint8(comando);
        QVERIFY(shared::saveWholeFile(shared_() + QStringLiteral("/Kronel.DAT"),
                                      *shared::encodeWholeRecord(record)));
    }

    void writeMessage(const QByteArray &bytes)
    {
        QVERIFY(shared::saveWholeFile(shared_() + QStringLiteral("/Kronel.MSG"), bytes));
    }

    void makeClient()
    {
        m_client = std::make_unique<StationClient>(
            caducor::ClientSetup { QStringLiteral("EQ #01"),
                                   shared_() + QStringLiteral("/Equipos"),
                                   QStringLiteral("/opt/EQ #01"),
                                   QStringLiteral("/opt/Notepad") },
            m_fakes->services());
        // The handler reports every reload as done by setting *loaded.
        connect(m_client.get(), &StationClient::pictureReloadRequired, this, [this](bool *loaded) {
            ++m_reloads;
            *loaded = true;
        });
        // Built before load, so it sees the client's first reads.
        m_commands = std::make_unique<RemoteCommands>(*m_client, m_power);
        m_client->load();
    }

    void step(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i) {
            m_fakes->clock.advanceMs(m_client->interval());
            m_client->tick();
            ++m_ticks;
        }
    }

    // Up to the tick before the next one that reads the station's record: every second tick
    // reads, starting with the first.
    void toReadTick()
    {
        // Ticks 1, 3, 5 and so on read; after m_ticks ticks the next one reads only when m_ticks
        // is even. For example, after step(10) the 11th tick reads, so no step is added.
        if (m_ticks % 2 == 1)
            step();
    }

    void readTick()
    {
        toReadTick();
        step();
    }

    // Connected and settled in the lock cycle, or running; the message shown already when asked,
    // and the command byte still 5 when the station was stopped after it.
    void prepare(bool stopped, bool shown)
    {
        // The message file is in place before the client starts.
        writeMessage(messageFile(QStringLiteral("Hola")));
        // A station that will be shown the message starts running, because only a running station
        // shows it.
        writeStation(stopped && !shown, 0);
        makeClient();
        // Ten ticks settle the client: connected and, when stopped, into the lock cycle.
        step(10);
        QCOMPARE(m_client->lockWindow().visible, stopped && !shown);
        // To have the message shown, byte 5 is read while running; for a stopped row the station
        // is then stopped with 5 still held, and the lock hides the window.
        if (shown) {
            writeStation(false, 5);
            readTick();
            QVERIFY(m_client->messageWindow().visible);
            if (stopped) {
                writeStation(true, 5);
                readTick();
                QVERIFY(m_client->lockWindow().visible);
                QVERIFY(!m_client->messageWindow().visible);
            }
        }
        // MensajeActual stays blank exactly when no message has been taken.
        QCOMPARE(m_commands->MensajeActual() == kBlank, !shown);
        QVERIFY(m_client->EstadoBloqueo() >= 3);
        // Cues, power requests and reloads of the preparation are dropped, so each test sees only
        // its own.
        m_fakes->sound.clear();
        m_power.clear();
        m_reloads = 0;
    }

private slots:
    void init()
    {
        // Any warning fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_commands.reset();
        m_client.reset();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The shared folder with entries for the numbers 1, 2, 3 and 11; the client is station 1.
        QVERIFY(makeSharedFolder(shared_(), { 1, 2, 3, 11 }));
        m_fakes = std::make_unique<ClientFakes>();
        // A fixed start time for the fake clock, so the client sees the same time in every test.
        m_fakes->clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        // The client finds the shared folder in the temporary directory through this folder.
        m_fakes->folders.setAllUsersData(m_dir->path());
        m_power.clear();
        // Tick parity restarts with the new client.
        m_ticks = 0;
    }

    void cleanup()
    {
        // RemoteCommands is destroyed before the client it was built on.
        m_commands.reset();
        m_client.reset();
    }

    // The command byte at one read, by the station's state and whether the message was already
    // shown for the command held; then the tick after it.
    void commandTable_data()
    {
        // Each row gives the byte read at one read tick and the expected sounds, message window,
        // MensajeActual, outcome, announcement word and power requests.
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QList<int>>("sounds");
        QTest::addColumn<bool>("messageVisible");
        QTest::addColumn<bool>("messageBlank");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("word"); // the announcement's; empty: the lock text stays
        QTest::addColumn<QList<Request>>("requests");

        // Rows default to no outcome, no announcement word and no power request.
        const auto row = [](const char *name,
                            int command,
                            bool stopped,
                            bool shown,
                            QList<int> sounds,
                            bool messageVisible,
                            bool messageBlank,
                            Outcome outcome = Outcome::Nothing,
                            const QString &word = {},
                            QList<Request> requests = {}) {
            QTest::newRow(name) << command << stopped << shown << sounds << messageVisible
                                << messageBlank << outcome << word << requests;
        };
        const Outcome none = Outcome::Nothing;
        const Outcome announce = Outcome::Announce;

        // Byte 0 never plays a sound, shows a message or takes one.
        row("0 running", 0, false, false, {}, false, true);
        row("0 running, shown", 0, false, true, {}, true, true);
        row("0 stopped", 0, true, false, {}, false, true);
        row("0 stopped, shown", 0, true, true, {}, false, true);

        // The only row that plays cue 11: byte 5 on a running station that has not shown the
        // message.
        row("5 running", 5, false, false, { 11 }, true, false);
        row("5 running, shown", 5, false, true, {}, true, false);
        // A stopped station neither shows nor takes the message.
        row("5 stopped", 5, true, false, {}, false, true);
        // The message taken before the stop is kept, though its window stays hidden.
        row("5 stopped, shown", 5, true, true, {}, false, false);

        row("6 running", 6, false, false, {}, false, true);
        // Once shown, the message window stays up on a running station whatever byte follows.
        row("6 running, shown", 6, false, true, {}, true, false);
        // Byte 6 reloads the picture only on a stopped station.
        row("6 stopped", 6, true, false, {}, false, true, Outcome::Reload);
        row("6 stopped, shown", 6, true, true, {}, false, false, Outcome::Reload);

        // Each power command's byte, its announcement word and the request expected one tick after
        // the read.
        const QList<std::tuple<int, QString, Request>> power {
            { 1, QStringLiteral("SHUT DOWN"), Request::PowerOff },
            { 2, QStringLiteral("RESTART"), Request::Reboot },
            { 3, QStringLiteral("SLEEP"), Request::Suspend },
            { 4, QStringLiteral("LOG OFF"), Request::LogOff },
        };
        // Bytes 1 to 4 do nothing on a running station; on a stopped one they play cue 3, announce
        // the word, and request power one tick later.
        for (const auto &[command, word, request] : power) {
            const QByteArray n = QByteArray::number(command);
            // The row name is built from the byte, for example "1 running".
            row(n + " running", command, false, false, {}, false, true);
            row(n + " running, shown", command, false, true, {}, true, false);
            row(n + " stopped",
                command,
                true,
                false,
                { 3 },
                false,
                true,
                announce,
                word,
                { request });
            row(n + " stopped, shown",
                command,
                true,
                true,
                { 3 },
                false,
                false,
                announce,
                word,
                { request });
        }

        // Not one the console sends: the reset of a power command, then nothing.
        row("7 running", 7, false, false, {}, false, true, none);
        // A shown message keeps its window and stays taken under byte 7.
        row("7 running, shown", 7, false, true, {}, true, false, none);
        // Byte 7 on a stopped station plays cue 3 and announces, but with no word and no power
        // request.
        row("7 stopped", 7, true, false, { 3 }, false, true, announce);
        row("7 stopped, shown", 7, true, true, { 3 }, false, false, announce);
    }

    void commandTable()
    {
        QFETCH(int, command);
        QFETCH(bool, stopped);
        QFETCH(bool, shown);
        QFETCH(QList<int>, sounds);
        QFETCH(bool, messageVisible);
        QFETCH(bool, messageBlank);
        QFETCH(Outcome, outcome);
        QFETCH(QString, word);
        QFETCH(QList<Request>, requests);
        prepare(stopped, shown);
        toReadTick();
        // The state, big text and info text are taken one tick before the read, to compare with
        // afterwards.
        const int before = m_client->EstadoBloqueo();
        const QString bigText = m_client->lockWindow().bigText;
        const QString infoText = m_client->lockWindow().infoText;

        // Written after toReadTick, so the very next tick reads it.
        writeStation(stopped, command);
        readTick();
        // The sounds of the read tick alone, since prepare cleared the earlier ones.
        QCOMPARE(soundNumbers(m_fakes->sound), sounds);
        QCOMPARE(m_client->messageWindow().visible, messageVisible);
        QCOMPARE(m_commands->MensajeActual() == kBlank, messageBlank);
        // The lock window stays exactly as long as the station is stopped.
        QCOMPARE(m_client->lockWindow().visible, stopped);
        switch (outcome) {
        case Outcome::Nothing:
            // The lock cycle (4, 5, 6, 7 and back to 3) goes on, or the running state stays.
            QCOMPARE(m_client->EstadoBloqueo(), !stopped ? before : before == 6 ? 3 : before + 1);
            // 3000 ms is the interval outside an announcement.
            QCOMPARE(m_client->interval(), 3000);
            QCOMPARE(m_reloads, 0);
            break;
        case Outcome::Announce:
            // The announcement state 8 slows the ticks to 5000 ms, keeps the lock window enabled
            // and sets the picture tag to 0.
            QCOMPARE(m_client->EstadoBloqueo(), 8);
            QCOMPARE(m_client->interval(), 5000);
            QVERIFY(m_client->lockWindow().enabled);
            // With no word, as for byte 7, the lock window's texts are left as they were before
            // the read.
            QCOMPARE(m_client->pictureWindow().tag, 0);
            QCOMPARE(m_client->lockWindow().bigText,
                     word.isEmpty() ? bigText : QStringLiteral("EQ #01\r\n") + word);
            if (word.isEmpty())
                QCOMPARE(m_client->lockWindow().infoText, infoText);
            // No power request yet at the announcing tick.
            QVERIFY(m_power.requests().isEmpty());
            break;
        case Outcome::Reload:
            // Carried out in the same tick: no announcement, and the cycle goes on from 3.
            QCOMPARE(m_client->EstadoBloqueo(), 3);
            // The reload keeps the normal interval and leaves the big text as it was.
            QCOMPARE(m_client->interval(), 3000);
            QCOMPARE(m_client->lockWindow().bigText, bigText);
            QCOMPARE(m_reloads, 1);
            QVERIFY(m_client->pictureWindow().enabled);
            break;
        }

        // The tick after the read carries out an announced command.
        step();
        // Only announced power commands make requests, each exactly once at this tick.
        QCOMPARE(m_power.requests(), requests);
        // After an announcement the client goes back to state 2.
        if (outcome == Outcome::Announce)
            QCOMPARE(m_client->EstadoBloqueo(), 2);
        if (outcome == Outcome::Reload) {
            // After a reload the cycle moves on to state 4, with the info text "Kronel 9.24".
            QCOMPARE(m_client->EstadoBloqueo(), 4);
            QCOMPARE(m_client->lockWindow().infoText, QStringLiteral("Kronel 9.24"));
        }
        // The extra tick adds no sound.
        QCOMPARE(soundNumbers(m_fakes->sound), sounds);
    }

    void announcementTexts_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("info");
        // The lock window's info text during each power command's announcement.
        QTest::newRow("1") << 1 << QStringLiteral("Apagando equipo...");
        QTest::newRow("2") << 2 << QStringLiteral("Reiniciando equipo...");
        QTest::newRow("3") << 3 << QStringLiteral("Suspendiendo equipo...");
        QTest::newRow("4") << 4 << QStringLiteral("Cerrando sesión...");
    }

    void announcementTexts()
    {
        QFETCH(int, command);
        QFETCH(QString, info);
        prepare(true, false);
        // A stopped station without a message, so the read announces.
        writeStation(true, command);
        readTick();
        QCOMPARE(m_client->lockWindow().infoText, info);
    }

    // The byte 5 is held for about 15 s and read two or three times.
    void messageSequences_data()
    {
        QTest::addColumn<QList<int>>("bytes");
        QTest::addColumn<QByteArray>("file"); // none when null
        QTest::addColumn<QString>("changedTo"); // the message after the first read; none if empty
        QTest::addColumn<int>("shows");
        QTest::addColumn<QString>("text");

        // The text holds a line break, kept as it is in the shown message.
        const QByteArray hola = messageFile(QStringLiteral("Hola\r\n  mundo"));
        // Byte 5 held over three reads shows the message only once.
        QTest::newRow("5, 5, 5: once") << QList<int> { 5, 5, 5 } << hola << QString() << 1
                                       << QStringLiteral("Hola\r\n  mundo");
        // A 0 between two reads of 5 lets the message be shown again.
        QTest::newRow("5, 0, 5: twice") << QList<int> { 5, 0, 5 } << hola << QString() << 2
                                        << QStringLiteral("Hola\r\n  mundo");
        // A message written while 5 is still held is not shown; the first text stays.
        QTest::newRow("another message while the first is held")
            << QList<int> { 5, 5 } << hola << QStringLiteral("Otro") << 1
            << QStringLiteral("Hola\r\n  mundo");
        // After a 0, the next 5 shows the new file's text.
        QTest::newRow("another message after a 0")
            << QList<int> { 5, 0, 5 } << hola << QStringLiteral("Otro") << 2
            << QStringLiteral("Otro");
        // With no message taken, as for an all-blank message, each read of 5 shows the window
        // again, with empty text.
        QTest::newRow("all blanks: at every read")
            << QList<int> { 5, 5, 5 } << messageFile(kBlank) << QString() << 3 << QString();
        // 960 zero bytes stand for a file that the console has never written.
        QTest::newRow("never written: at every read")
            << QList<int> { 5, 5, 5 } << QByteArray(960, '\0') << QString() << 3 << QString();
        // A missing file behaves like an all-blank one.
        QTest::newRow("no message file: at every read")
            << QList<int> { 5, 5, 5 } << QByteArray() << QString() << 3 << QString();
        // A file shorter than one record gives no message either.
        QTest::newRow("short record: at every read")
            << QList<int> { 5, 5 } << QByteArray("Hola") << QString() << 2 << QString();
    }

    void messageSequences()
    {
        QFETCH(QList<int>, bytes);
        QFETCH(QByteArray, file);
        QFETCH(QString, changedTo);
        QFETCH(int, shows);
        QFETCH(QString, text);
        prepare(false, false);
        // A null byte array means the file is removed instead of written.
        if (file.isNull())
            QVERIFY(QFile::remove(shared_() + QStringLiteral("/Kronel.MSG")));
        else
            writeMessage(file);
        for (int i = 0; i < bytes.size(); ++i) {
            // The changed message is written after the first read of 5.
            if (i == 1 && !changedTo.isEmpty())
                writeMessage(messageFile(changedTo));
            writeStation(false, bytes.at(i));
            readTick();
            step(); // the console's 15 s hold spans about three reads
        }
        // Cue 11 once per show.
        QCOMPARE(soundNumbers(m_fakes->sound), QList<int>(shows, 11));
        QVERIFY(m_client->messageWindow().visible);
        QCOMPARE(m_client->messageWindow().TxtMensaje, text);
        // The station never creates the console's file.
        QCOMPARE(QFile::exists(shared_() + QStringLiteral("/Kronel.MSG")), !file.isNull());
    }

    // Something else in place of the console's message file holds the station up no more than a
    // missing file does: the message window comes at every read with the message it had, and one
    // line of the client's says what lies there.
    void notAFileInPlaceOfTheMessageFile_data() { testfiles::addNotAFileRows(); }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void notAFileInPlaceOfTheMessageFile()
    {
        QFETCH(testfiles::NotAFile, kind);
        QFETCH(QString, what);
        prepare(false, false);
        const QString file = shared_() + QStringLiteral("/Kronel.MSG");
        // The message file from prepare is replaced by something that is not a regular file.
        QVERIFY(QFile::remove(file));
        QVERIFY(testfiles::putNotAFile(file, kind));
        // Records the log lines written from here on for the check below.
        LogLines log;
        for (int i = 0; i < 2; ++i) {
            writeStation(false, 5);
            readTick();
        }
        // Two reads of 5 each show the window, as with a missing file.
        QCOMPARE(soundNumbers(m_fakes->sound), QList<int>(2, 11));
        QVERIFY(m_client->messageWindow().visible);
        QCOMPARE(m_client->messageWindow().TxtMensaje, QString());
        // Exactly one failure line, in the kronel.caducor category for a read of that path, saying
        // what lies there; all the lines are printed if the check fails.
        QVERIFY2(isOneFileFailure(log.lines(),
                                  QStringLiteral("kronel.caducor"),
                                  QStringLiteral("read"),
                                  file,
                                  QStringLiteral("It is a ") + what),
                 qPrintable(log.lines().join(u'\n')));
    }

    // The client started while the console holds a message for it: shown once connected.
    void messagePendingAtStart()
    {
        // The message file and byte 5 are both in place before the client exists.
        writeMessage(messageFile(QStringLiteral("Hola")));
        writeStation(false, 5);
        makeClient();
        // Four ticks: "OUT!", connected, then the read of byte 5.
        step(4);
        QVERIFY(m_client->messageWindow().visible);
        QCOMPARE(m_client->messageWindow().TxtMensaje, QStringLiteral("Hola"));
    }

    // A PC still running after the action: again while the console holds the byte, then the
    // lock text and the cycle.
    void powerCommandRepeatsWhileHeld()
    {
        // Stopped and without a message, so byte 3 is announced and carried out.
        prepare(true, false);
        // Byte 3 is Suspend.
        writeStation(true, 3);
        readTick();
        step();
        readTick();
        step();
        // Each read of the held byte announces with cue 3, and the tick after it asks for Suspend
        // again.
        QCOMPARE(m_power.requests(), QList<Request>({ Request::Suspend, Request::Suspend }));
        QCOMPARE(soundNumbers(m_fakes->sound), QList<int>({ 3, 3 }));

        // Byte 0 ends the command: the lock text comes back in state 3, with the window hidden
        // until the next tick.
        writeStation(true, 0);
        readTick();
        QCOMPARE(m_client->EstadoBloqueo(), 3);
        // The lock window's usual big text.
        QCOMPARE(m_client->lockWindow().bigText, QStringLiteral("C A D U\r\nC O R"));
        QCOMPARE(m_client->interval(), 3000);
        QVERIFY(!m_client->lockWindow().visible);
        step();
        // The next tick shows the lock again and moves the cycle to state 4.
        QVERIFY(m_client->lockWindow().visible);
        QCOMPARE(m_client->EstadoBloqueo(), 4);
        // No request after the byte goes back to 0.
        QCOMPARE(m_power.requests().size(), 2);
    }

    // The station stopped while the message is shown: the lock takes the window away.
    void lockUnloadsTheMessageWindow()
    {
        // Running without a message.
        prepare(false, false);
        writeStation(false, 5);
        readTick();
        QVERIFY(m_client->messageWindow().visible);
        // Stopped with byte 0.
        writeStation(true, 0);
        readTick();
        QVERIFY(!m_client->messageWindow().visible);
        // The lock hides the message window and also clears its text.
        QVERIFY(m_client->messageWindow().TxtMensaje.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRemoteCommands)
#include "tst_remotecommands.moc"
