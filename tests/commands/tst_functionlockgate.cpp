/*
 * Tests FunctionLockGate and PasswordVerifier against a records file in a temporary directory,
 * with fake message boxes, launcher, sound, process list and pending events. In that file, records
 * 1 to 5000 are sales, record 5001 is the administrator record (flags, printer, alarm and icon
 * switches) and record 5002 holds the password verifier. CargarContraseña creates, converts and
 * loads this file, and setPassword followed by CopiarContraseña saves it. Cases cover the key
 * derivation and verifier format, the lock decision with its message, conversion of a plain
 * password, restored switches, file permissions, short or unwritable files, and a save after a
 * short log.
 */
#include "commands/alarmsupervisor.h"
#include "commands/functionlockgate.h"
#include "commands/passwordverifier.h"
#include "commands/printercountersupervisor.h"

#include "timekeeping/consolestate.h"

#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakeprocesslist.h"
#include "platform/fake/fakesound.h"
#include "shared/extraslog.h"
#include "shared/recordfile.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Registers RecordVariant so it can be a QTest data column.
Q_DECLARE_METATYPE(shared::RecordVariant)

using commands::FunctionLockGate;
using commands::PasswordVerifier;
using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

using AlarmIcon = std::array<bool, 2>;
using Keys = QList<QPair<int, int>>;

// Members are built in declaration order. dir comes first because every path uses it, and alarm
// and printer come before the gate that takes them.
struct Fixture
{
    QTemporaryDir dir;
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    platform::FakeProcessList processes { { QStringLiteral("Kronel") } };
    platform::FakePendingEvents pendingEvents;
    timekeeping::ConsoleState estado;
    commands::AlarmSupervisor alarm { dir.path(), estado, { boxes, launcher, sound } };
    commands::PrinterCounterSupervisor printer { dir.path(),
                                                 { boxes, launcher, processes, pendingEvents } };
    FunctionLockGate gate { dir.path(), estado, { boxes, alarm, printer } };
    // The keys the gate sends to the console's commands.
    Keys keys;

    Fixture()
    {
        // The records file lives under Recursos. Opening each Objetos file for writing creates it
        // empty.
        QDir(dir.path()).mkpath(QStringLiteral("Recursos"));
        QDir(dir.path()).mkpath(QStringLiteral("Objetos"));
        for (const char *program : { "Objetos/Sentrel", "Objetos/Foliant" }) {
            QFile f(dir.filePath(QString::fromLatin1(program)));
            f.open(QIODevice::WriteOnly);
        }
        // Records every commandKey emission as a key and shift pair.
        QObject::connect(&gate, &FunctionLockGate::commandKey, [this](int KeyCode, int Shift) {
            keys.append({ KeyCode, Shift });
        });
    }
    QString ext() const { return dir.filePath(QStringLiteral("Recursos/Kronel.EXT")); }
    // Writes the records from record k on.
    void write(qint64 k, const QList<RegistroCronometro> &records)
    {
        shared::RecordFile file(RegistroCronometro::kLength);
        QVERIFY(file.open(ext()));
        for (const RegistroCronometro &r : records)
            QVERIFY(file.write(k++, r));
    }
    RegistroCronometro read(qint64 k)
    {
        shared::RecordFile file(RegistroCronometro::kLength);
        RegistroCronometro r;
        // A record that cannot be read comes back with PosX 99, a value no test expects, so the
        // comparison fails.
        if (!file.open(ext()) || file.read(k, r) != shared::ReadResult::Read)
            r.PosX = 99;
        return r;
    }
};

// Packs the administrator fields: flags in Limite, the printer switch in Valor, the alarm in PosX
// and the icons in PosY.
RegistroCronometro
admin(const QString &tiempo, const QString &flags, int printer, int alarm, int icons)
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(tiempo);
    r.Limite = RecordVariant::fromText(flags);
    r.Valor = shared::Currency::fromUnits(printer);
    r.PosX = qint16(alarm);
    r.PosY = qint16(icons);
    return r;
}

} // namespace

class TstFunctionLockGate : public QObject
{
    Q_OBJECT

private slots:
    // Any warning not declared beforehand fails the test.
    void init() { warnings::failOnStray(); }
    void pbkdf2_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("expected");
        // A fixed reference vector at one iteration and 64 bytes. The second row ties a five-digit
        // password and a 4-byte salt at 10000 iterations to the 8 bytes the verifier test reuses.
        QTest::newRow("rfc7914") << QByteArray("passwd") << QByteArray("salt") << 1
                                 << QByteArray::fromHex(
                                        "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d"
                                        "57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e3"
                                        "0bd509112041d3a19783");
        QTest::newRow("five digits") << QByteArray("12345") << QByteArray::fromHex("A1B2C3D4")
                                     << 10000 << QByteArray::fromHex("54FE5B067B54E86C");
    }
    void pbkdf2()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        // The requested output length is taken from the expected bytes.
        QCOMPARE(PasswordVerifier::pbkdf2(password, salt, iterations, int(expected.size())),
                 expected);
    }

    void verifier()
    {
        // The verifier is the salt in hex followed by the derived key in hex: 8 plus 16 gives 24
        // characters.
        QCOMPARE(
            PasswordVerifier::withSalt(QStringLiteral("12345"), QByteArray::fromHex("A1B2C3D4")),
            QStringLiteral("A1B2C3D454FE5B067B54E86C"));
        const QString v = PasswordVerifier::create(QStringLiteral("24680"));
        QCOMPARE(v.size(), 24);
        QVERIFY(PasswordVerifier::matches(QStringLiteral("24680"), v));
        QVERIFY(!PasswordVerifier::matches(QStringLiteral("24681"), v));
        QVERIFY(!PasswordVerifier::matches(QStringLiteral("2468"), v));
        // A wrong password, a short one and a truncated verifier are all rejected.
        QVERIFY(!PasswordVerifier::matches(QStringLiteral("24680"), v.left(23)));
        // Each password gets its own salt.
        QVERIFY(PasswordVerifier::create(QStringLiteral("24680")) != v);
    }

    void gate_data()
    {
        QTest::addColumn<bool>("password");
        QTest::addColumn<quint8>("flag");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<qint16>("shift");
        QTest::addColumn<bool>("open");
        // Covers all 16 combinations: bit 0 sets a password, bit 1 the flag, bit 2 arming, bit 3 a
        // nonzero shift. Only password, flag 1, armed and shift 0 together block. So i = 7 is
        // blocked and i = 15 is open.
        for (int i = 0; i < 16; ++i) {
            const bool password = i & 1, armed = i & 4;
            const quint8 flag = (i & 2) ? 1 : 0;
            const qint16 shift = (i & 8) ? -1 : 0;
            QTest::addRow("pw%d flag%d armed%d shift%d", password, flag, armed, shift != 0)
                << password << flag << armed << shift
                << !(password && flag == 1 && armed && shift == 0);
        }
    }
    void gate()
    {
        QFETCH(bool, password);
        QFETCH(quint8, flag);
        QFETCH(bool, armed);
        QFETCH(qint16, shift);
        QFETCH(bool, open);
        Fixture f;
        if (password)
            QVERIFY(f.gate.setPassword(QStringLiteral("13579")));
        f.estado.ImgIndicador[0] = armed;
        QCOMPARE(f.gate.ExisteFuncion(flag, shift), open);
        // A block shows exactly one message box; an open check shows none.
        QCOMPARE(f.boxes.calls().size(), open ? 0 : 1);
        if (!open) {
            QCOMPARE(f.boxes.calls().at(0).text,
                     QStringLiteral("Esta función ha sido bloqueada por el administrador."));
            QCOMPARE(f.boxes.calls().at(0).title, QStringLiteral("Kronel - Acceso Denegado"));
        }
    }

    void missingFileIsCreated()
    {
        Fixture f;
        f.gate.CargarContraseña();
        // The created file has 5001 records. Sales are blank (Tiempo of 9 blanks, PosX -1), and
        // the administrator record has 18 zero flags and alarm -1.
        QCOMPARE(QFile(f.ext()).size(), qint64(5001) * RegistroCronometro::kLength);
        QCOMPARE(f.read(1).Tiempo.text(), QString(9, u' '));
        QCOMPARE(f.read(5000).PosX, qint16(-1));
        QCOMPARE(f.read(5001), admin({}, QString(18, u'0'), 0, -1, 0));
        QVERIFY(!f.gate.hasPassword());
        QCOMPARE(f.estado.ImgIndicador, (std::array<bool, 3> {}));
        QVERIFY(f.keys.isEmpty());
    }

    // The password's verifier can be tried offline by whoever reads it: the file is its owner's
    // alone from the first run on, through a change of the password and the sales saved after it.
    void passwordFileIsTheOwnersAlone()
    {
        Fixture f;
        // The usual default, under which a new file is readable by every account.
        const mode_t umask = ::umask(022);
        const auto restore = qScopeGuard([umask] { ::umask(umask); });
        f.gate.CargarContraseña();
        QCOMPARE(testfiles::fileMode(f.ext()), 0600);
        QVERIFY(f.gate.setPassword(QStringLiteral("24680")));
        QVERIFY(f.gate.CopiarContraseña(true));
        QCOMPARE(testfiles::fileMode(f.ext()), 0600);
        QVERIFY(
            shared::insertNewestFirst(f.ext(),
                                      shared::extraslog::kCapacity,
                                      admin(QStringLiteral("VENTA"), QStringLiteral("X"), 5, 3, 1),
                                      shared::extraslog::blank(),
                                      shared::extraslog::kAdministratorRecords));
        QCOMPARE(testfiles::fileMode(f.ext()), 0600);
    }

    void plainPasswordIsConverted()
    {
        Fixture f;
        // Record 5001 holds the plain password in Tiempo and a '1' at index 4 of 14 flags.
        f.write(
            5001,
            { admin(QStringLiteral("12345"), QString(14, u'0').replace(4, 1, u'1'), 0, -1, 0) });
        f.gate.CargarContraseña();
        QVERIFY(f.gate.hasPassword());
        QVERIFY(f.gate.checkDigits(QStringLiteral("12345")));
        QVERIFY(!f.gate.checkDigits(QStringLiteral("54321")));
        // The loaded flags are padded to 18 characters.
        QCOMPARE(f.estado.FuncionesBloqueadas, QStringLiteral("000010000000000000"));
        QVERIFY(f.estado.ImgIndicador[0]);
        const RegistroCronometro saved = f.read(5001);
        // After conversion Tiempo holds no data, and record 5002 holds the verifier split into the
        // salt in Tiempo and the rest in Limite.
        QVERIFY(saved.Tiempo.isNoData());
        QCOMPARE(saved.Limite.text(), QStringLiteral("00001000000000"));
        const RegistroCronometro verifier = f.read(5002);
        QVERIFY(PasswordVerifier::matches(QStringLiteral("12345"),
                                          verifier.Tiempo.text() + verifier.Limite.text()));
        QFile raw(f.ext());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // No plain copy of the password remains anywhere in the file.
        QVERIFY(!raw.readAll().contains("12345"));
        // The next start reads the verifier.
        f.gate.CargarContraseña();
        QVERIFY(f.gate.checkDigits(QStringLiteral("12345")));
    }

    // Only text in `Tiempo` is a password to convert: a date, an empty text or blanks there leave
    // the verifier of record 5002 in force, and Enter with no digits opens nothing.
    void verifierKeptUnlessTiempoHoldsAPassword_data()
    {
        QTest::addColumn<RecordVariant>("tiempo");
        QTest::newRow("a date") << RecordVariant::fromDate(46000.5);
        QTest::newRow("empty text") << RecordVariant::fromText({});
        QTest::newRow("blanks") << RecordVariant::fromText(QStringLiteral("     "));
        QTest::newRow("nothing") << RecordVariant();
    }
    void verifierKeptUnlessTiempoHoldsAPassword()
    {
        QFETCH(RecordVariant, tiempo);
        Fixture f;
        RegistroCronometro registro = admin({}, QStringLiteral("10000000000000"), 0, -1, 0);
        registro.Tiempo = tiempo;
        RegistroCronometro verifier;
        const QString storedVerifier = PasswordVerifier::create(QStringLiteral("24680"));
        verifier.Tiempo
            = RecordVariant::fromText(storedVerifier.left(PasswordVerifier::kSaltDigits));
        verifier.Limite
            = RecordVariant::fromText(storedVerifier.mid(PasswordVerifier::kSaltDigits));
        f.write(5001, { registro, verifier });
        const QByteArray before = testfiles::fileBytes(f.ext());

        f.gate.CargarContraseña();
        QVERIFY(f.gate.checkDigits(QStringLiteral("24680")));
        // Enter with no digits never matches.
        QVERIFY(!f.gate.checkDigits(QString()));
        QVERIFY(f.estado.ImgIndicador[0]);
        // The file's bytes are unchanged, so nothing was converted or rewritten.
        QCOMPARE(testfiles::fileBytes(f.ext()), before);
    }

    void switchesRestored_data()
    {
        QTest::addColumn<int>("printer");
        QTest::addColumn<int>("alarm");
        QTest::addColumn<int>("icons");
        QTest::addColumn<bool>("printerOn");
        QTest::addColumn<AlarmIcon>("alarmIcon");
        // Printer 0 or 1 sets the printer icon. Alarm -1 lights neither alarm icon, 1 lights the
        // second and 0 the first. Icons 1 sends one key pair.
        QTest::newRow("all off") << 0 << -1 << 0 << false << AlarmIcon {};
        QTest::newRow("all on, sound on") << 1 << 1 << 1 << true << AlarmIcon { false, true };
        QTest::newRow("alarm sound off") << 0 << 0 << 0 << false << AlarmIcon { true, false };
    }
    void switchesRestored()
    {
        QFETCH(int, printer);
        QFETCH(int, alarm);
        QFETCH(int, icons);
        QFETCH(bool, printerOn);
        QFETCH(AlarmIcon, alarmIcon);
        Fixture f;
        f.write(5001, { admin({}, QStringLiteral("10000000000000"), printer, alarm, icons) });
        f.gate.CargarContraseña();
        QCOMPARE(f.printer.ImgImpresoraVisible(), printerOn);
        QCOMPARE(f.estado.ImgAlarma, alarmIcon);
        QCOMPARE(f.keys, icons ? Keys({ { 81, 2 } }) : Keys());
        // Flags without a password arm nothing.
        QVERIFY(!f.estado.ImgIndicador[0]);
        QCOMPARE(f.estado.FuncionesBloqueadas, QStringLiteral("100000000000000000"));
    }

    void shortFileLeavesSwitchesOff()
    {
        Fixture f;
        // A file of a single record is shorter than the administrator record. Every switch stays
        // off, the state flags are reset to zeros, and the file is not extended.
        f.write(1, { RegistroCronometro {} });
        f.estado.FuncionesBloqueadas = QString(18, u'1');
        f.gate.CargarContraseña();
        QCOMPARE(QFile(f.ext()).size(), qint64(RegistroCronometro::kLength));
        QCOMPARE(f.estado.FuncionesBloqueadas, QString(18, u'0'));
        QVERIFY(!f.gate.hasPassword());
        QVERIFY(!f.printer.ImgImpresoraVisible());
        QCOMPARE(f.estado.ImgAlarma, (AlarmIcon {}));
        QVERIFY(f.keys.isEmpty());
    }

    void saveAndReload()
    {
        Fixture f;
        f.estado.FuncionesBloqueadas = QStringLiteral("00000000000011");
        f.estado.ImgIndicador[2] = true;
        f.estado.ImgAlarma = { true, false };
        QVERIFY(f.gate.setPassword(QStringLiteral("11111")));
        // Saving with a password arms indicator 0 and writes records 5001 and 5002.
        QVERIFY(f.gate.CopiarContraseña(true));
        QVERIFY(f.estado.ImgIndicador[0]);
        QCOMPARE(QFile(f.ext()).size(), qint64(5002) * RegistroCronometro::kLength);
        // With the first alarm icon on, the saved alarm value is 0, matching the "alarm sound off"
        // row above.
        QCOMPARE(f.read(5001), admin({}, QStringLiteral("00000000000011"), 0, 0, 1));

        // A second fixture loads a copy of the saved file as a fresh start would.
        Fixture g;
        QVERIFY(QFile::copy(f.ext(), g.ext()));
        g.gate.CargarContraseña();
        QVERIFY(g.gate.checkDigits(QStringLiteral("11111")));
        QVERIFY(g.estado.ImgIndicador[0]);
        QCOMPARE(g.estado.ImgAlarma, (AlarmIcon { true, false }));
    }

    // A log cut short gets blank sales up to the administrator's records, never zero bytes that
    // its readers would take for sales.
    void saveAfterAShortLog()
    {
        Fixture f;
        const RegistroCronometro sale
            = admin(QStringLiteral("VENTA"), QStringLiteral("X"), 5, 3, 1);
        // The log ends after record 2, so the save must fill records 3 to 5000.
        f.write(1, { sale, sale });
        f.estado.FuncionesBloqueadas = QStringLiteral("00000000000001");
        QVERIFY(f.gate.CopiarContraseña(true));
        QCOMPARE(QFile(f.ext()).size(), qint64(5002) * RegistroCronometro::kLength);
        QCOMPARE(f.read(2), sale);
        for (const qint64 k : { 3, 5000 })
            QCOMPARE(f.read(k), shared::extraslog::blank());
        // With no alarm icon on, alarm -1 is saved, and with no password only 5001 is written
        // before the size check.
        QCOMPARE(f.read(5001), admin({}, QStringLiteral("00000000000001"), 0, -1, 0));
    }

    void unwritableFileFailsTheSave()
    {
        Fixture f;
        // A directory at the file's path makes every open fail.
        QVERIFY(QDir().mkpath(f.ext()));
        f.estado.FuncionesBloqueadas = QStringLiteral("10000000000000");
        QVERIFY(f.gate.setPassword(QStringLiteral("11111")));
        // Each expected failure is declared before the call, so the stray-warning check passes.
        warnings::expectFileFailure("save", QStringLiteral("Kronel.EXT"));
        QVERIFY(!f.gate.CopiarContraseña(true));
        // A failed save leaves the locks unarmed.
        QVERIFY(!f.estado.ImgIndicador[0]);
        warnings::expectFileFailure("open", QStringLiteral("Kronel.EXT"));
        f.gate.CargarContraseña();
        QVERIFY(!f.gate.hasPassword());
    }
};

QTEST_GUILESS_MAIN(TstFunctionLockGate)
#include "tst_functionlockgate.moc"
