/*
 * Checks the function-lock keypad against a LockFixture, with no window. Keys go in through key(),
 * and confirmation comes from '\r' or confirm(). After each step the tests check the returned
 * Result, the message texts the fixture recorded, the first indicator image, the LstBloqueo flags
 * and whether the fixture's ext() file was written. `type` feeds a whole string one key at a time.
 * `Reloaded` copies a saved file into a second fixture and loads it there, so a test can read back
 * what was persisted. init makes any stray warning fail the test.
 */
#include "commands/functionlockkeypad.h"

#include "lockfixture.h"

#include "shared/helpers.h"
#include "tests/warnings.h"

#include <QFileInfo>
#include <QTest>

using commands::FunctionLockKeypad;
using Result = FunctionLockKeypad::Result;
using namespace fixture;

namespace {

const QString kBloqueadas
    = QStringLiteral("Las funciones seleccionadas han sido bloqueadas con su contraseña actual.");
const QString kCambiada = QStringLiteral("La contraseña ha sido cambiada.");
const QString kNueva = QStringLiteral(
    "Por favor ingrese la nueva contraseña de 5 dígitos seguido del botón de confirmación "
    "derecho.\r\nPresione la tecla ESC para cancelar la operación.");

// Returns the Result of the last key only, or Stay for an empty string, since then no key is sent;
// for "97531\r" the Result is that of the Enter.
Result type(FunctionLockKeypad &keypad, const QString &keys)
{
    Result result = Result::Stay;
    for (const QChar c : keys)
        result = keypad.key(c);
    return result;
}

// What a console started over the fixture's folder loads: the password and the flags saved.
struct Reloaded
{
    LockFixture t;
    // The copy must come before CargarContraseña so the load reads the saved password and flags
    // and not the fixture's defaults.
    explicit Reloaded(const QString &ext)
    {
        QFile::copy(ext, t.ext());
        t.gate.CargarContraseña();
    }
};

} // namespace

class TstFunctionLockKeypad : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    // The sixth digit of "123456" is dropped, so ClaveIngresada keeps five. A non-digit beeps once
    // and stays. The first Esc only clears the digits; a second Esc with nothing typed closes the
    // keypad.
    void keys()
    {
        LockFixture f;
        f.keypad.load();
        for (QChar c : QStringLiteral("123456"))
            QCOMPARE(f.keypad.key(c), Result::Stay);
        QCOMPARE(f.keypad.ClaveIngresada, QStringLiteral("12345"));
        QCOMPARE(f.keypad.key(u'a'), Result::Stay);
        QCOMPARE(f.beep.count(), 1);
        QCOMPARE(f.keypad.key(QChar(27)), Result::Stay);
        QCOMPARE(f.keypad.DigitosIngresados, 0);
        QCOMPARE(f.keypad.key(QChar(27)), Result::Close);
    }

    // The flags are one character per lock position. In "two", positions 3 and 13 are locked. A
    // right password opens full when nothing is locked, and hides the keypad after unlocking when
    // something is. A wrong password, a four-digit entry or an empty entry closes it with the
    // refusal text.
    void access_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<Result>("result");
        QTest::addColumn<QStringList>("messages");
        const QString none(18, u'0');
        const QString two = QStringLiteral("000100000000010000");
        const QStringList refused { QStringLiteral("La contraseña no es valida.") };
        QTest::newRow("right, nothing locked")
            << "97531" << none << Result::ShowFull << QStringList();
        QTest::newRow("right, locks set")
            << "97531" << two << Result::Hide
            << QStringList { "Todas las funciones seleccionadas previamente han sido "
                             "desbloqueadas." };
        QTest::newRow("wrong") << "97532" << two << Result::Close << refused;
        QTest::newRow("four digits") << "9753" << two << Result::Close << refused;
        QTest::newRow("none") << "" << none << Result::Close << refused;
    }
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void access()
    {
        // The keypad opens over a console already locked with password 97531. Whatever was typed,
        // Enter clears ClaveIngresada, and full and loaded are set only when access was granted.
        QFETCH(QString, typed);
        QFETCH(QString, flags);
        QFETCH(Result, result);
        QFETCH(QStringList, messages);
        LockFixture f;
        f.locked(QStringLiteral("97531"), flags);
        f.keypad.load();
        QVERIFY(!f.keypad.full);
        type(f.keypad, typed);
        // Typing alone sets no mark; each of the five stays at -1 until the entry is confirmed.
        QCOMPARE(f.keypad.marks, (std::array<int, 5> { -1, -1, -1, -1, -1 }));
        QCOMPARE(f.keypad.key(u'\r'), result);
        QCOMPARE(f.texts(), messages);
        const bool opened = result != Result::Close;
        QCOMPARE(f.keypad.full, opened);
        QCOMPARE(f.keypad.loaded, opened);
        QCOMPARE(f.keypad.ClaveIngresada, QString());
        // A right password suspends every lock; a wrong one leaves them as they were.
        QCOMPARE(f.estado.ImgIndicador[0], !opened && flags.contains(u'1'));
        for (int p = 0; p < commands::FunctionLockGate::kPositions; ++p)
            QCOMPARE(f.keypad.LstBloqueo[p], opened && flags.at(p) == u'1');
        // Checking a password, right or wrong, never writes the lock file.
        QVERIFY(!QFileInfo::exists(f.ext()));
    }

    // Confirm on "Bloquear Funciones" saves the ticked functions and closes; with none ticked
    // nothing is armed and nothing said.
    void lockConfirm_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("none") << QList<int>() << QStringList();
        QTest::newRow("two") << QList<int> { 0, 13 } << QStringList { kBloqueadas };
    }
    // The test first opens the keypad with the right password, which hides it, and then replaces
    // the ticked set before confirming. The indicator turns on only when at least one function is
    // ticked. The reloaded console must keep the old password and exactly the ticked flags.
    void lockConfirm()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, messages);
        LockFixture f;
        f.locked(QStringLiteral("97531"), QStringLiteral("010000000000000000"));
        f.keypad.load();
        QCOMPARE(type(f.keypad, QStringLiteral("97531\r")), Result::Hide);
        // Clearing the boxes drops the unlock message from the Enter, so texts() holds only what
        // confirm() said.
        f.boxes.clear();
        f.keypad.LstBloqueo = {};
        for (int p : ticked)
            f.keypad.LstBloqueo[p] = true;
        QCOMPARE(f.keypad.confirm(), Result::Close);
        QCOMPARE(f.texts(), messages);
        QCOMPARE(f.estado.ImgIndicador[0], !ticked.isEmpty());
        QVERIFY(!f.keypad.loaded);

        Reloaded r(f.ext());
        QVERIFY(r.t.gate.checkDigits(QStringLiteral("97531")));
        for (int p = 0; p < commands::FunctionLockGate::kPositions; ++p)
            QCOMPARE(r.t.estado.bloqueo(p + 1) == 1, ticked.contains(p));
    }

    // Functions ticked without a password: the keypad asks for one, and Esc gives up without
    // saving the flags.
    void lockWithoutPassword()
    {
        LockFixture f;
        f.keypad.load();
        f.keypad.LstBloqueo[2] = true;
        // With no password saved, confirm does not close. It asks for a new password and switches
        // to the change tab with the digits enabled.
        QCOMPARE(f.keypad.confirm(), Result::Stay);
        QCOMPARE(f.texts(), QStringList { kNueva });
        QVERIFY(f.keypad.changeTabActive());
        QVERIFY(f.keypad.digitsEnabled);
        // The first Esc clears "12" and the second closes, so closing() afterwards finds no
        // password and arms and writes nothing.
        QCOMPARE(type(f.keypad, QStringLiteral("12\x1b\x1b")), Result::Close);
        f.keypad.closing();
        QVERIFY(!f.gate.hasPassword());
        QVERIFY(!f.estado.ImgIndicador[0]);
        QVERIFY(!QFileInfo::exists(f.ext()));
    }

    // A new password is saved with the window left open on "Bloquear Funciones", locks not
    // armed; closing it then saves the ticked functions and arms them.
    void passwordChangeThenClose()
    {
        LockFixture f;
        f.keypad.load();
        f.keypad.LstBloqueo[2] = true;
        QCOMPARE(f.keypad.confirm(), Result::Stay);
        QCOMPARE(type(f.keypad, QStringLiteral("4321")), Result::Stay);
        // Confirming after only four digits stays and saves no password.
        QCOMPARE(f.keypad.confirm(), Result::Stay);
        QVERIFY(!f.gate.hasPassword());
        // The fifth digit plus Enter completes 43210. The password is saved, the tab is left and
        // the digits are disabled, but the ticked lock waits for the close.
        QCOMPARE(type(f.keypad, QStringLiteral("0\r")), Result::Stay);
        QCOMPARE(f.texts().last(), kCambiada);
        QVERIFY(!f.keypad.changeTabActive());
        QVERIFY(!f.keypad.digitsEnabled);
        QCOMPARE(f.keypad.DigitosIngresados, 0);
        QVERIFY(!f.estado.ImgIndicador[0]);
        QVERIFY(f.gate.checkDigits(QStringLiteral("43210")));

        f.keypad.closing();
        QCOMPARE(f.texts().last(), kBloqueadas);
        QVERIFY(f.estado.ImgIndicador[0]);
        Reloaded r(f.ext());
        QVERIFY(r.t.gate.checkDigits(QStringLiteral("43210")));
        // Position 2 was ticked, which is position 3 in bloqueo's count from 1.
        QCOMPARE(r.t.estado.bloqueo(3), quint8(1));
        QVERIFY(r.t.estado.ImgIndicador[0]);
    }

    // A save that cannot be written is reported as such, never as done, and arms nothing.
    void unwritableSave_data()
    {
        QTest::addColumn<bool>("changePassword");
        QTest::newRow("locks") << false;
        QTest::newRow("password") << true;
    }
    void unwritableSave()
    {
        QFETCH(bool, changePassword);
        LockFixture f;
        // A directory created at the file's own path makes the save fail. expectFileFailure
        // declares the warning this produces, so failOnStray lets it through.
        QVERIFY(QDir().mkpath(f.ext()));
        f.keypad.load();
        f.keypad.LstBloqueo[5] = true;
        warnings::expectFileFailure("save", QStringLiteral("Kronel.EXT"));
        // One row reaches the save through the change tab with a new password. The other sets a
        // password directly and saves the ticked lock through confirm, which closes.
        if (changePassword) {
            f.keypad.clickChangeTab();
            QCOMPARE(type(f.keypad, QStringLiteral("55555\r")), Result::Stay);
        } else {
            f.gate.setPassword(QStringLiteral("55555"));
            QCOMPARE(f.keypad.confirm(), Result::Close);
        }
        // The last box must be the write-protected warning, with no success message before it.
        const auto &last = f.boxes.calls().last();
        QCOMPARE(last.text, shared::writeProtectedText(f.dir.path()));
        QCOMPARE(last.icon, platform::MessageBoxes::Icon::Exclamation);
        QVERIFY(!f.texts().contains(kCambiada));
        QVERIFY(!f.texts().contains(kBloqueadas));
        QVERIFY(!f.estado.ImgIndicador[0]);
    }
};

QTEST_GUILESS_MAIN(TstFunctionLockKeypad)
#include "tst_functionlockkeypad.moc"
