/*
 * Drives a StationClient through fakes for the clock, sound, beep, launcher, message boxes,
 * special folders, trusted files and top windows, over a temporary folder that holds the shared
 * "Sala/Multimedia" folder and the settings folder "sis". Time moves only through step(), which
 * advances the fake clock by the client's current interval and then calls tick(). Each test writes
 * the shared station file as whole encoded records, with record 1 another station's and record 2
 * this station's. It then builds the client with makeClient(), which also calls load(), and checks
 * the lock, clock and picture windows, the lock state, the cues, the launches and the boxes. A
 * slot on recordRead keeps the command byte seen at each read, so a test can tell what one read
 * carried from the client's final state.
 */
#include "Caducor/stationclient.h"
#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakesound.h"
#include "platform/fake/fakespecialfolders.h"
#include "platform/fake/faketopwindows.h"
#include "platform/fake/faketrustedfiles.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"
#include "tests/caducor/clientfakes.h"
#include "tests/loglines.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <tuple>

using caducor::StationClient;
using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

constexpr double kMinute = 1.0 / 1440.0;

// Only the time, limit and stopped flag are set; every other field keeps its default, so Comando
// is 0 unless a test sets it.
RegistroCronometro station(double minutes, const RecordVariant &limite, qint16 detenido)
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromDate(minutes * kMinute);
    r.Limite = limite;
    r.Detenido = detenido;
    return r;
}

// A limit of "OFF" with a stopped flag of 0; lockDecision expects such a record to leave the
// station unlocked.
RegistroCronometro running()
{
    return station(35, RecordVariant::fromText(QStringLiteral("OFF")), 0);
}

// The same record with a 60-minute date as its limit instead of "OFF", which lockDecision also
// expects to stay unlocked.
RegistroCronometro countdown()
{
    return station(35, RecordVariant::fromDate(60 * kMinute), 0);
}

// A stopped flag of -1 locks the station; lockDecision also uses -1 as the mark of any read that
// must lock.
RegistroCronometro stopped()
{
    return station(35, RecordVariant::fromText(QStringLiteral("OFF")), -1);
}

// A running record whose time reads "DEL", which lockDecision expects to lock.
RegistroCronometro deleted()
{
    RegistroCronometro r = running();
    r.Tiempo = RecordVariant::fromText(QStringLiteral("DEL"));
    return r;
}

// Records are laid end to end in list order, so the list's first entry is record 1 of the file and
// the second is record 2.
QByteArray bytesOf(const QList<RegistroCronometro> &records)
{
    QByteArray bytes;
    for (const RegistroCronometro &r : records)
        bytes += *shared::encodeWholeRecord(r);
    return bytes;
}

// Message boxes whose wait for the OK lets the event loop run, as the real ones do.
class WaitingBoxes : public platform::FakeMessageBoxes
{
public:
    // Runs after the call is recorded, so a test can tick the client while a box waits for its OK;
    // settingsFileCannotBeCreated uses it.
    std::function<void()> whileOpen;

    void show(const QString &text, const QString &title, Icon icon) override
    {
        FakeMessageBoxes::show(text, title, icon);
        if (whileOpen)
            whileOpen();
    }
};

} // namespace

class TestStationClient : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init() can replace it with a fresh temporary folder, which removes
    // the previous test's files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Built anew in init(), because the start time is given at construction.
    std::unique_ptr<platform::FakeClock> m_clock;
    platform::FakeSound m_sound;
    platform::FakeBeep m_beep;
    platform::FakeLauncher m_launcher;
    WaitingBoxes m_boxes;
    platform::FakeSpecialFolders m_folders;
    platform::FakeTrustedFiles m_files;
    // One other program's window, which every locked tick minimises.
    platform::FakeTopWindows m_windows { { { QStringLiteral("Juego"), 7 } } };
    QList<int> m_commands; // the command byte as the command step finds it, at each read
    // Reset at the end of init(), so each test builds its own client through makeClient().
    std::unique_ptr<StationClient> m_client;

    // The station file lies here and the default start folder lies just below it, in "Equipos".
    QString shared_() const { return m_dir->filePath(QStringLiteral("Sala/Multimedia")); }
    QString stationFile() const { return shared_() + QStringLiteral("/Kronel.DAT"); }

    // The shared station file with record 1 of another station, running, and this station's
    // (station 2's) record.
    void writeStation(const RegistroCronometro &mine)
    {
        QVERIFY(shared::saveWholeFile(stationFile(), bytesOf({ running(), mine })));
    }

    // Starting in shared_()/Equipos makes the server path the parent folder, which
    // connectionScript checks. The third setup path is the program that Terminate() starts again,
    // and the fourth is the editor that openSettingsFile() starts.
    void makeClient(const QString &label = QStringLiteral("EQ #02"), QString started = {})
    {
        if (started.isEmpty())
            started = shared_() + QStringLiteral("/Equipos");
        m_client = std::make_unique<StationClient>(
            caducor::ClientSetup { label,
                                   started,
                                   QStringLiteral("/opt/kronel/Multimedia/Equipos/") + label,
                                   QStringLiteral("/opt/kronel/Notepad") },
            caducor::ClientServices {
                *m_clock, m_sound, m_beep, m_launcher, m_boxes, m_folders, m_files, m_windows });
        // Keeps one entry per read, so lockDecision can check the command that a bad read carries
        // instead of one left from an earlier read.
        connect(m_client.get(), &StationClient::recordRead, this, [this] {
            m_commands << m_client->RegistroEquipo().Comando;
        });
        // load() runs before any tick; right after it the interval is 10 ms, as connectionScript
        // checks.
        m_client->load();
    }

    // Waits the timer's interval and runs the tick.
    void step(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i) {
            // The interval is read before the tick, so each step spends exactly the wait the
            // client last asked for, even when the tick changes it.
            m_clock->advanceMs(m_client->interval());
            m_client->tick();
        }
    }

    // Ticks until the client has connected and run through its first lock cycle.
    void connectAndSettle()
    {
        // Needs a station file already in place; otherwise the state would stay 1 and these checks
        // would fail.
        step(2); // "OUT!", then the connection test
        QCOMPARE(m_client->EstadoBloqueo(), 2);
        QCOMPARE(m_client->interval(), 3000);
        step(8);
    }

    // Ticks until the next read has changed the lock window (a read comes every second tick).
    void stepUntilLockWindow(bool visible)
    {
        // At most two steps, because a read comes every second tick; the check after the loop
        // fails if neither read changed the window.
        for (int i = 0; i < 2 && m_client->lockWindow().visible != visible; ++i)
            step();
        QCOMPARE(m_client->lockWindow().visible, visible);
    }

    QList<int> sounds() const { return soundNumbers(m_sound); }

private slots:
    // Fixed for every test, so no result depends on the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

    void init()
    {
        // Any warning fails the test unless warnings::expectFileFailure declared it first.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(makeSharedFolder(shared_(), { 1, 2, 3 }));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("sis"))));
        m_clock
            = std::make_unique<platform::FakeClock>(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        m_sound.clear();
        m_beep = {};
        m_launcher = {};
        m_boxes.clear();
        // Cleared so that a hook set by an earlier test can never run during this one.
        m_boxes.whileOpen = nullptr;
        // The settings file and the work-hours log are looked for in "sis", which connectionScript
        // reads back through RutaSistema().
        m_folders.setAllUsersData(m_dir->filePath(QStringLiteral("sis")));
        m_windows.clearMinimised();
        m_commands.clear();
        m_client.reset();
    }

    // Failed tests every 15 s, the second failure in a row shows "Servidor" with a beep; the
    // file appears and the client connects.
    void connectionScript()
    {
        makeClient();
        QCOMPARE(m_client->interval(), 10);
        QCOMPARE(m_client->RutaSistema(), m_dir->filePath(QStringLiteral("sis")));

        QList<int> intervals;
        step();
        intervals << m_client->interval();
        QCOMPARE(m_client->EstadoBloqueo(), 1);
        QCOMPARE(m_client->lockWindow().bigText, QStringLiteral("EQ #02\r\nOUT!"));
        QCOMPARE(m_client->lockWindow().infoText, QStringLiteral("Conectando equipo..."));
        QVERIFY(m_client->lockWindow().visible);
        QVERIFY(m_client->lockWindow().serverLabelVisible);

        // While connecting, this launches the editor on the settings file in "sis".
        m_client->openSettingsFile();
        QCOMPARE(m_launcher.starts().size(), 1);
        QCOMPARE(m_launcher.starts().first().program, QStringLiteral("/opt/kronel/Notepad"));
        QCOMPARE(m_launcher.starts().first().arguments,
                 QStringList(m_dir->filePath(QStringLiteral("sis/EQ #02.INI"))));

        for (int i = 0; i < 3; ++i) {
            step();
            intervals << m_client->interval();
        }
        // The server path is the start folder's parent: shared_()/Equipos gives shared_().
        QCOMPARE(m_client->RutaServidor(), shared_());
        QCOMPARE(m_client->EstadoBloqueo(), 1);
        QCOMPARE(m_beep.count(), 2);
        QCOMPARE(m_client->lockWindow().bigText, QStringLiteral("EQ #02\r\nOUT!"));

        // Station 2's record is stopped, so the connection test that follows succeeds and the
        // client shows "Ok!" while locked.
        writeStation(stopped());
        step();
        intervals << m_client->interval();
        QCOMPARE(m_client->EstadoBloqueo(), 2);
        QCOMPARE(m_client->lockWindow().bigText, QStringLiteral("EQ #02\r\nOk!"));
        QCOMPARE(m_client->lockWindow().infoText,
                 QStringLiteral("El equipo se encuentra conectado a Kronel"));
        QVERIFY(!m_client->lockWindow().serverLabelVisible);
        QVERIFY(m_client->clockWindow().visible);

        // Connected and stopped: the lock text, then the information cycle.
        QStringList infos;
        for (int i = 0; i < 6; ++i) {
            step();
            intervals << m_client->interval();
            infos << m_client->lockWindow().infoText;
        }
        // The first tick waits 10 ms and sets 5000. The three failed tests then wait 15000 each,
        // and from the connection on every tick waits 3000: 1 + 3 + 1 + 6 = 11 entries.
        QCOMPARE(
            intervals,
            QList<int>({ 5000, 15000, 15000, 15000, 3000, 3000, 3000, 3000, 3000, 3000, 3000 }));
        QCOMPARE(m_client->lockWindow().bigText, QStringLiteral("C A D U\r\nC O R"));
        // Entry 5 equals entry 1, so the information cycle repeats after four texts.
        QCOMPARE(infos.mid(1, 4),
                 QStringList({ QStringLiteral("Kronel 9.24"),
                               QStringLiteral("Desarrollado por el equipo de Kronel"),
                               QStringLiteral("kronel.example.org"),
                               QStringLiteral("kronel.example.org") }));
        QCOMPARE(infos.last(), QStringLiteral("Kronel 9.24"));
        // Connecting to a stopped station gives sound 2 and no further beep; the two beeps are the
        // ones from the failed tests.
        QCOMPARE(sounds(), QList<int>({ 2 }));
        QCOMPARE(m_beep.count(), 2);
        QCOMPARE(m_client->pictureWindow().tag, 1);

        // The settings file opens only while connecting.
        m_client->openSettingsFile();
        QCOMPARE(m_launcher.starts().size(), 1);
    }

    // Each file as the first one the client reads, and again after this station was seen
    // running with a message command: a bad read must lock it and carry no command.
    void lockDecision_data()
    {
        QTest::addColumn<bool>("runningBefore");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("locked");

        QList<std::tuple<QByteArray, QByteArray, bool>> cases;
        cases.append({ "running", bytesOf({ stopped(), running() }), false });
        cases.append({ "countdown", bytesOf({ stopped(), countdown() }), false });
        cases.append({ "stopped", bytesOf({ running(), stopped() }), true });
        cases.append({ "DEL", bytesOf({ running(), deleted() }), true });
        RegistroCronometro empty = running();
        empty.Tiempo = RecordVariant::fromText(QString());
        cases.append({ "empty time", bytesOf({ running(), empty }), true });
        cases.append({ "past the end of the file", bytesOf({ running() }), true });
        cases.append({ "stopped flag neither 0 nor -1",
                       bytesOf({ running(),
                                 station(35, RecordVariant::fromText(QStringLiteral("OFF")), 1) }),
                       true });
        QByteArray unknownTag = bytesOf({ running(), running() });
        // These cases treat offset 47 as the start of record 2. Its first byte is set to a tag
        // that no reader knows, and the eight bytes from offset 49 take the row's NaN date.
        unknownTag[47] = 5;
        cases.append({ "unknown tag", unknownTag, true });
        QByteArray nanDate = bytesOf({ running(), running() });
        nanDate.replace(47 + 2, 8, QByteArray::fromHex("000000000000f87f"));
        cases.append({ "NaN date", nanDate, true });
        cases.append(
            { "spans no session reaches",
              bytesOf({ running() })
                  + testfiles::hugeSpansStation().leftJustified(RegistroCronometro::kLength, '\0'),
              true });
        // 47 + 12 = 59 bytes: record 1 whole and only 12 bytes of record 2.
        cases.append({ "truncated record", bytesOf({ running(), running() }).left(47 + 12), true });
        cases.append({ "garbage", QByteArray(200, '\xfe'), true });
        cases.append({ "empty file", QByteArray(), true });

        // Each case gives two rows, named "x" and "running, then x".
        for (const auto &[name, file, locked] : std::as_const(cases)) {
            QTest::newRow(name.constData()) << false << file << locked;
            QTest::newRow(("running, then " + name).constData()) << true << file << locked;
        }
    }

    void lockDecision()
    {
        QFETCH(bool, runningBefore);
        QFETCH(QByteArray, file);
        QFETCH(bool, locked);
        // The client first sees command 5 in an unlocked, running record; then the file is
        // replaced under it.
        if (runningBefore) {
            RegistroCronometro message = running();
            message.Comando = 5;
            writeStation(message);
            makeClient();
            connectAndSettle();
            QVERIFY(!m_client->lockWindow().visible);
            QCOMPARE(m_commands.last(), 5);
            QVERIFY(shared::saveWholeFile(stationFile(), file));
            stepUntilLockWindow(locked);
        } else {
            QVERIFY(shared::saveWholeFile(stationFile(), file));
            makeClient();
            connectAndSettle();
        }

        QCOMPARE(m_client->lockWindow().visible, locked);
        // A record that locks shows the stopped flag -1, so a bad read is treated as stopped.
        QCOMPARE(m_client->RegistroEquipo().Detenido == -1, locked);
        QVERIFY(m_client->EstadoBloqueo() >= 3);
        // Four ticks while locked each minimise the one other window, so 4 entries; an unlocked
        // station minimises none.
        m_windows.clearMinimised();
        step(4);
        QCOMPARE(m_windows.minimised().size(), locked ? 4 : 0);
        QCOMPARE(m_client->lockWindow().visible, locked);
        // None of these files holds a command; a bad read must not keep the last one.
        QCOMPARE(m_commands.last(), 0);
        QCOMPARE(int(m_client->RegistroEquipo().Comando), 0);
        // Running already at connection: no unlock cue and no web page.
        QVERIFY(!sounds().contains(1));
        QVERIFY(m_launcher.opened().isEmpty());
    }

    // Starting the station gives sound 1 and opens the web page once. Six more ticks add neither
    // and leave the state as it was, and stopping gives sound 2 and state 4.
    void unlockCueOnStartLockCueOnStop()
    {
        writeStation(stopped());
        makeClient();
        connectAndSettle();
        m_sound.clear();

        writeStation(running());
        stepUntilLockWindow(false);
        QVERIFY(!m_client->pictureWindow().visible);
        QCOMPARE(sounds(), QList<int>({ 1 }));
        QCOMPARE(m_launcher.opened(), QStringList(QStringLiteral("https://kronel.example.org/")));
        const int state = m_client->EstadoBloqueo();
        step(6);
        QCOMPARE(sounds(), QList<int>({ 1 }));
        QCOMPARE(m_launcher.opened().size(), 1);
        QCOMPARE(m_client->EstadoBloqueo(), state);

        writeStation(stopped());
        stepUntilLockWindow(true);
        QCOMPARE(sounds(), QList<int>({ 1, 2 }));
        QCOMPARE(m_client->EstadoBloqueo(), 4);
    }

    void fileLostWhileRunning()
    {
        writeStation(running());
        makeClient();
        connectAndSettle();
        QVERIFY(!m_client->lockWindow().visible);

        // Losing the file while running gives sounds 2 and 3, drops the state to 0 and hides the
        // clock window.
        QVERIFY(QFile::remove(stationFile()));
        stepUntilLockWindow(true);
        QCOMPARE(sounds(), QList<int>({ 2, 3 }));
        QCOMPARE(m_client->EstadoBloqueo(), 0);
        QVERIFY(!m_client->clockWindow().visible);

        step();
        QCOMPARE(m_client->lockWindow().bigText, QStringLiteral("EQ #02\r\nOUT!"));
        step();
        QVERIFY(!m_client->lockWindow().serverLabelVisible);
        QCOMPARE(m_beep.count(), 0);
        // Beeps start only once the tests have failed twice in a row, as in connectionScript.
        step(2);
        QVERIFY(m_client->lockWindow().serverLabelVisible);
        QCOMPARE(m_beep.count(), 2);

        writeStation(running());
        // Three ticks are enough to reconnect and reach the running, unlocked state.
        step(3);
        QVERIFY(!m_client->lockWindow().visible);
        QVERIFY(m_client->clockWindow().visible);
    }

    // Something else in the station file's place is no station file, as for the console: the
    // client keeps testing, locked, and one line of its own says what lies there.
    void notAFileInPlaceOfTheStationFile_data() { testfiles::addNotAFileRows(); }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void notAFileInPlaceOfTheStationFile()
    {
        QFETCH(testfiles::NotAFile, kind);
        QFETCH(QString, what);
        QVERIFY(testfiles::putNotAFile(stationFile(), kind));
        makeClient();
        LogLines log;
        // The ticks wait 10 ms, then 5 s, then 22 × 15 s = 330 s, which is five and a half minutes
        // of failed tests.
        step(24); // over five minutes of connection tests
        QCOMPARE(m_client->EstadoBloqueo(), 1);
        QVERIFY(m_client->lockWindow().visible);
        QVERIFY(m_client->lockWindow().serverLabelVisible);
        QVERIFY2(isOneFileFailure(log.lines(),
                                  QStringLiteral("kronel.caducor"),
                                  QStringLiteral("read"),
                                  stationFile(),
                                  QStringLiteral("It is a ") + what),
                 qPrintable(log.lines().join(u'\n')));

        // The file as the console makes it connects the client as ever.
        QVERIFY(QFile::remove(stationFile()) || QDir(stationFile()).removeRecursively());
        writeStation(running());
        step(3);
        QVERIFY(!m_client->lockWindow().visible);
        // Many tests failed, but the failure was logged only once.
        QCOMPARE(log.lines().size(), 1);
    }

    // A settings file that leads to no station file: the client keeps testing, locked.
    void wrongSettingsKeepConnecting_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("servidor");

        QTest::newRow("no such folder") << QByteArray("/no/such/folder\r\n") << "/no/such/folder";
        QTest::newRow("empty file") << QByteArray() << "";
        QTest::newRow("empty line") << QByteArray("\r\n") << "";
        // The field ends at the comma, so the four bytes before it become the path, one character
        // each.
        QTest::newRow("garbage") << QByteArray("\x00\x01\xfe\xff,x", 6)
                                 << QString::fromLatin1("\x00\x01\xfe\xff", 4);
        QTest::newRow("a file, not a folder") << QByteArray("Kronel.DAT\r\n") << "Kronel.DAT";
    }

    void wrongSettingsKeepConnecting()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, servidor);
        // The station file is there and running, so only the settings path keeps the client out.
        writeStation(running());
        QVERIFY(shared::saveWholeFile(m_dir->filePath(QStringLiteral("sis/EQ #02.INI")), settings));
        makeClient();
        // 10 ms + 5 s + 4 × 15 s = 65 s, which brings the clock past 09:01.
        step(6);
        QCOMPARE(m_client->RutaServidor(), servidor);
        QCOMPARE(m_client->EstadoBloqueo(), 1);
        QVERIFY(m_client->lockWindow().visible);
        QVERIFY(m_client->lockWindow().serverLabelVisible);
        // Over a minute went by, none of it connected.
        QVERIFY(m_clock->now().time() > QTime(9, 1));
        QCOMPARE(m_client->workHoursLog().TiempoConectado(), 0.0);
    }

    void settingsFileCannotBeCreated()
    {
        writeStation(running());
        // Without "sis", the settings file cannot be saved and the work-hours log can be neither
        // opened nor saved, hence the three expected warnings.
        QVERIFY(QDir(m_dir->filePath(QStringLiteral("sis"))).removeRecursively());
        warnings::expectFileFailure("save", QStringLiteral("EQ #02.INI"));
        warnings::expectFileFailure("open", QStringLiteral("EQ #02.RGT"));
        warnings::expectFileFailure("save", QStringLiteral("EQ #02.RGT"));
        makeClient();
        int stateWhileOpen = -1;
        m_boxes.whileOpen = [&] {
            // Ticks that run while the box is open leave the state at 2 and show no second box.
            step(3);
            stateWhileOpen = m_client->EstadoBloqueo();
        };
        step(2);
        QCOMPARE(stateWhileOpen, 2);

        QVERIFY(m_client->hasEnded());
        QCOMPARE(m_boxes.calls().size(), 1);
        const platform::FakeMessageBoxes::Call &box = m_boxes.calls().first();
        QCOMPARE(box.title, QStringLiteral("Kronel - Imposible Conectar Equipo"));
        QCOMPARE(box.icon, platform::MessageBoxes::Icon::Critical);
        QCOMPARE(box.text,
                 QStringLiteral("La carpeta '") + m_dir->filePath(QStringLiteral("sis"))
                     + QStringLiteral("' está protegida contra escritura.\r\n\r\nPara ejecutar por "
                                      "primera vez el programa \"EQ #02\" deberá iniciar la "
                                      "sesión como \"Administrador\" de este equipo y volver a "
                                      "intentarlo."));
        // Ticks after the client has ended show no new box and start nothing; in particular it
        // does not start a new copy of itself.
        step(3);
        QCOMPARE(m_boxes.calls().size(), 1);
        QVERIFY(m_launcher.starts().isEmpty());
    }

    // Started from a folder whose path the settings file cannot hold: said so, and the client
    // ends without storing a path that leads nowhere.
    void settingsPathOutsideTheCodePage()
    {
        // "Ł" has no place in Windows-1252, so the path cannot be stored in the settings file.
        const QString folder = m_dir->filePath(QStringLiteral("Łódź/Multimedia"));
        QVERIFY(makeSharedFolder(folder, {}));
        makeClient(QStringLiteral("EQ #02"), folder + QStringLiteral("/Equipos"));
        step(2);

        QVERIFY(m_client->hasEnded());
        QCOMPARE(m_boxes.calls().size(), 1);
        const platform::FakeMessageBoxes::Call &box = m_boxes.calls().first();
        QCOMPARE(box.title, QStringLiteral("Kronel - Imposible Conectar Equipo"));
        QCOMPARE(box.icon, platform::MessageBoxes::Icon::Critical);
        QCOMPARE(box.text,
                 QStringLiteral("La ruta '") + folder
                     + QStringLiteral("/Equipos' tiene caracteres que no se pueden guardar en el "
                                      "archivo de configuración \"EQ #02.INI\".\r\n\r\nCambie "
                                      "el nombre de la carpeta por uno sin esos caracteres y "
                                      "vuelva a intentarlo."));
        // Neither the settings file nor a server path is left behind.
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("sis/EQ #02.INI"))));
        QVERIFY(m_client->RutaServidor().isEmpty());
        QVERIFY(m_launcher.starts().isEmpty());
    }

    void terminateStartsANewCopy()
    {
        makeClient();
        // Terminate() starts the setup's program path again, with no arguments and no box.
        m_client->Terminate();
        QCOMPARE(m_launcher.starts().size(), 1);
        QCOMPARE(m_launcher.starts().first().program,
                 QStringLiteral("/opt/kronel/Multimedia/Equipos/EQ #02"));
        QVERIFY(m_launcher.starts().first().arguments.isEmpty());
        QVERIFY(m_boxes.calls().isEmpty());

        // When the launch fails, an exclamation box says the station was disconnected.
        m_launcher.setSucceeds(false);
        m_client->Terminate();
        QCOMPARE(m_boxes.calls().size(), 1);
        QCOMPARE(m_boxes.calls().first().text,
                 QStringLiteral("El equipo \"EQ #02\" ha sido desconectado."));
        QCOMPARE(m_boxes.calls().first().title, QStringLiteral("Kronel - Cerrar Aplicación"));
        QCOMPARE(m_boxes.calls().first().icon, platform::MessageBoxes::Icon::Exclamation);
    }

    // A day started at 23:10 and connected until midnight keeps its 50 minutes; the new day
    // starts at 00:00.
    void workHoursThroughMidnight()
    {
        // The station is stopped, so the client connects and stays locked for the whole span of
        // ticks.
        writeStation(stopped());
        m_clock->setNow(QDateTime(QDate(2026, 12, 14), QTime(23, 10)));
        makeClient();

        // The loop ends 30 s past midnight, so the midnight tick has already run.
        while (m_clock->now() < QDateTime(QDate(2026, 12, 15), QTime(0, 0, 30)))
            step();

        const QString path = m_dir->filePath(QStringLiteral("sis/EQ #02.RGT"));
        shared::RecordFile file(RegistroCronometro::kLength);
        QVERIFY(file.open(path));
        RegistroCronometro today;
        RegistroCronometro yesterday;
        // Record 1 holds the new day and record 2 the day before; 23:10 to 00:00 gives the "00:50"
        // limit.
        QCOMPARE(file.read(1, today), shared::ReadResult::Read);
        QCOMPARE(file.read(2, yesterday), shared::ReadResult::Read);
        QCOMPARE(yesterday.Tiempo.text(), QStringLiteral("14-DIC-26 -- 23:10"));
        QCOMPARE(yesterday.Limite.text(), QStringLiteral("00:50"));
        QCOMPARE(yesterday.PosX, 0);
        QCOMPARE(yesterday.PosY, 0);
        QCOMPARE(today.Tiempo.text(), QStringLiteral("15-DIC-26 -- 00:00"));
        QCOMPARE(today.Limite.text(), QStringLiteral("00:00"));
    }
};

QTEST_GUILESS_MAIN(TestStationClient)
#include "tst_stationclient.moc"
