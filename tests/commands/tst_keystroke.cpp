/*
 * Table-driven check of commands::keyStroke, which turns a Qt key, its modifiers and a scan code
 * into the stroke the commands match on, or into nothing when the commands do not use the key.
 * Each row gives the expected KeyCode and Shift, or -1 when no stroke must come back. The test
 * checks that a stroke exists before it reads any of its fields.
 */
#include "commands/keystroke.h"
#include "tests/warnings.h"

#include <QTest>

using commands::KeyStroke;

class TestKeyStroke : public QObject
{
    Q_OBJECT

private slots:
    // Fails the test on any stray warning that the conversion logs.
    void init() { warnings::failOnStray(); }
    void mapsTheKeysTheCommandsUse_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("KeyCode"); // -1: not a command key
        // Shift is a bit set, as the rows show: Shift alone gives 1, Ctrl 2, Ctrl+Alt 6 and all
        // three 7, so Shift is 1, Ctrl 2 and Alt 4.
        QTest::addColumn<int>("Shift");

        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        QTest::newRow("letter") << int(Qt::Key_A) << none << 0U << 65 << 0;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << 0U << 90 << 2;
        QTest::newRow("Ctrl+Alt+D") << int(Qt::Key_D) << ctrlAlt << 0U << 68 << 6;
        QTest::newRow("Ctrl+Shift+Alt+D")
            << int(Qt::Key_D) << (ctrlAlt | Qt::ShiftModifier) << 0U << 68 << 7;
        QTest::newRow("digit") << int(Qt::Key_0) << ctrl << 0U << 48 << 2;
        // With Ctrl+Shift the key reports the shifted symbol, and the nonzero scan code lets
        // keyStroke give back the digit underneath, here 49. The row "symbol without its key" has
        // scan code 0 and gets no stroke.
        QTest::newRow("Shift+1 by its key") << int(Qt::Key_Exclam) << ctrlShift << 10U << 49 << 3;
        QTest::newRow("Shift+0 by its key") << int(Qt::Key_Equal) << ctrlShift << 19U << 48 << 3;
        QTest::newRow("Shift+3 by its key")
            << int(Qt::Key_periodcentered) << ctrlShift << 12U << 51 << 3;
        QTest::newRow("symbol without its key")
            << int(Qt::Key_Exclam) << ctrlShift << 0U << -1 << 0;
        // A keypad digit gives no stroke even with a scan code, so only the main row of digits
        // counts.
        QTest::newRow("keypad digit")
            << int(Qt::Key_5) << (ctrl | Qt::KeypadModifier) << 84U << -1 << 0;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << 67U << 112 << 0;
        QTest::newRow("Shift+F3") << int(Qt::Key_F3) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << 0U << 114 << 1;
        QTest::newRow("F12") << int(Qt::Key_F12) << none << 0U << 123 << 0;
        // The function keys stop at F12, which gives 123; F13 gives none.
        QTest::newRow("F13") << int(Qt::Key_F13) << none << 0U << -1 << 0;
        QTest::newRow("Space") << int(Qt::Key_Space) << ctrl << 65U << 32 << 2;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                             << 9U << 27 << 1;
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << 36U << -1 << 0;
        // Meta is left out of Shift: Ctrl+Meta still gives 2.
        QTest::newRow("Meta counts for nothing")
            << int(Qt::Key_Q) << (ctrl | Qt::MetaModifier) << 0U << 81 << 2;
    }
    void mapsTheKeysTheCommandsUse()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(int, KeyCode);
        QFETCH(int, Shift);

        const std::optional<KeyStroke> stroke = commands::keyStroke(key, modifiers, scanCode);
        // Rows marked -1 expect no stroke and end here.
        if (KeyCode < 0) {
            QVERIFY(!stroke);
            return;
        }
        QVERIFY(stroke);
        QCOMPARE(stroke->KeyCode, KeyCode);
        QCOMPARE(stroke->Shift, Shift);
    }
};

QTEST_GUILESS_MAIN(TestKeyStroke)
#include "tst_keystroke.moc"
