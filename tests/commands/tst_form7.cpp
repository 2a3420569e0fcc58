/*
 * Tests the lock window (Form7) over a LockFixture's keypad, gate and console state. The window is
 * a modal dialog run by Mostrar, which blocks. Each test therefore hands WhenShown a list of
 * steps, one run per showing from inside the dialog's loop, and afterwards checks how many
 * showings there were. The cases cover digits marked over their buttons, refused keys that beep,
 * the access-mode password check that either reopens in list mode or closes with a message, stored
 * locks ticked on the next showing, and setting a password with the mouse alone.
 */
#include "commands/form7.h"

#include "lockfixture.h"

#include "shared/windowlook.h"

#include "tests/keyboard.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using commands::Form7;
using namespace fixture;

namespace {

// Runs one step each time the modal window shows, once its loop runs; a showing with no step
// left closes the window, so that a fault ends the test instead of hanging it.
class WhenShown : public QObject
{
public:
    // Installs itself as an event filter on the form. It must be built before Mostrar runs and
    // outlive it, so tests keep it on the stack.
    WhenShown(Form7 &form, QList<std::function<void()>> steps)
        : m_form(form)
        , m_steps(std::move(steps))
    {
        form.installEventFilter(this);
    }

    // One count per Show event, that is, per showing of the window.
    int shows = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show arrives before the modal loop runs. The zero timer delays the step until the loop
        // processes events, so keys and clicks reach a live dialog.
        if (watched == &m_form && event->type() == QEvent::Show) {
            ++shows;
            QTimer::singleShot(0, this, [this] {
                // A showing with no step left fails the test and rejects the dialog, so Mostrar
                // returns instead of hanging.
                if (m_steps.isEmpty()) {
                    QTest::qFail("the window showed once more than expected", __FILE__, __LINE__);
                    m_form.reject();
                    return;
                }
                // takeFirst consumes the step, so the next showing runs the next one.
                m_steps.takeFirst()();
                // A step that failed half-way may have left the window open.
                if (QTest::currentTestFailed() && m_form.isVisible())
                    m_form.reject();
            });
        }
        // Returning false passes the Show event on to the form unchanged.
        return false;
    }

private:
    Form7 &m_form;
    QList<std::function<void()>> m_steps;
};

// Counts the visible marks among the first five, one per entered digit. LblSeleccion(5) is checked
// separately.
int marksShown(const Form7 &form)
{
    int shown = 0;
    for (int k = 0; k < 5; ++k)
        shown += form.LblSeleccion(k)->isVisible() ? 1 : 0;
    return shown;
}

} // namespace

// The lock window under the operator's keys and clicks.
class TestForm7 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LockFixture> m_t;
    std::unique_ptr<Form7> m_form;

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints)")));
        m_t = std::make_unique<LockFixture>();
        // A new window is built over the fixture's keypad for each test. cleanup destroys it
        // before the fixture.
        m_form = std::make_unique<Form7>(m_t->keypad);
    }
    void cleanup()
    {
        m_form.reset();
        m_t.reset();
    }

    // Keys reach the keypad whichever control has the focus: the list would otherwise take the
    // digits for a search.
    void digitsAndEsc()
    {
        Form7 &form = *m_form;
        QWidget *list = form.LstBloqueo();
        WhenShown steps(form, { [&] {
                            QCOMPARE(
                                form.windowTitle(),
                                QStringLiteral("Kronel  -  Bloquear Funciones con Contraseña"));
                            QVERIFY(list->isVisible());
                            // Six digits are typed but the keypad takes only five, so the sixth is
                            // dropped.
                            keyboard::typeInto(list, QStringLiteral("736051"));
                            QCOMPARE(m_t->keypad.ClaveIngresada, QStringLiteral("73605"));
                            QCOMPARE(marksShown(form), 5);
                            const std::array<int, 5> pressed { 7, 3, 6, 0, 5 };
                            for (int k = 0; k < 5; ++k) {
                                // Each mark's rect strictly contains the rect of the button for
                                // its digit. For example, mark 0 frames ImgBoton(7).
                                const QRect mark = form.LblSeleccion(k)->geometry();
                                const QRect button = form.ImgBoton(pressed[k])->geometry();
                                QVERIFY(mark.contains(button));
                                QVERIFY(mark != button);
                            }
                            // The marks frame buttons; no digit is ever written out.
                            for (int k = 0; k < 5; ++k)
                                QVERIFY(form.LblSeleccion(k)->text().isEmpty());
                            // The first Esc clears the digits and the marks but keeps the window
                            // open. The second Esc closes it.
                            keyboard::typeInto(list, QStringLiteral("\x1b"));
                            QVERIFY(form.isVisible());
                            QCOMPARE(marksShown(form), 0);
                            QCOMPARE(m_t->keypad.DigitosIngresados, 0);
                            keyboard::typeInto(list, QStringLiteral("\x1b"));
                            QVERIFY(!form.isVisible());
                        } });
        form.Mostrar();
        QCOMPARE(steps.shows, 1);
        // Closing with Esc leaves the keypad's loaded flag false.
        QVERIFY(!m_t->keypad.loaded);
    }

    void refusedKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("letter") << QStringLiteral("a");
        QTest::newRow("capital") << QStringLiteral("Z");
        QTest::newRow("space") << QStringLiteral(" ");
        QTest::newRow("sign") << QStringLiteral("*");
    }
    void refusedKeys()
    {
        QFETCH(QString, keys);
        Form7 &form = *m_form;
        WhenShown steps(form, { [&] {
                            // "12" is accepted and the third key is refused. That gives one beep,
                            // and the entered digits stay "12".
                            keyboard::type(&form, QStringLiteral("12") + keys);
                            QCOMPARE(m_t->beep.count(), 1);
                            QCOMPARE(m_t->keypad.ClaveIngresada, QStringLiteral("12"));
                            QVERIFY(form.isVisible());
                            // No Esc was typed, so the step closes the dialog itself.
                            form.reject();
                        } });
        form.Mostrar();
        QCOMPARE(steps.shows, 1);
    }

    // A right password opens the list at once; a wrong one closes the window.
    void access_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opened");
        QTest::newRow("right") << QStringLiteral("24680") << true;
        QTest::newRow("wrong") << QStringLiteral("24681") << false;
        QTest::newRow("four digits") << QStringLiteral("2468") << false;
    }
    void access()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opened);
        // A stored password and 18 zero flags make Mostrar open in access mode.
        m_t->locked(QStringLiteral("24680"), QString(18, u'0'));
        Form7 &form = *m_form;
        // Access mode is narrower: 2760 twips here against 6915 in list mode, both converted by
        // the same helper.
        const int accessTabWidth = shared::pixelsFromTwips(2760);
        QList<std::function<void()>> list { [&] {
            QCOMPARE(form.windowTitle(), QStringLiteral("Kronel  -  Acceso"));
            QCOMPARE(form.width(), accessTabWidth);
            QVERIFY(!form.LstBloqueo()->isVisible());
            // In access mode a typed digit leaves no mark on its button.
            keyboard::type(&form, typed);
            QCOMPARE(marksShown(form), 0);
            // LblSeleccion(5) appears only once five digits are in, so "2468" leaves it hidden.
            QCOMPARE(form.LblSeleccion(5)->isVisible(), typed.size() == 5);
            // Enter submits the digits. A right password brings a second showing in list mode; a
            // wrong one or four digits gives the message and closes.
            keyboard::type(&form, QStringLiteral("\r"));
        } };
        if (opened)
            list.append([&] {
                QCOMPARE(form.windowTitle(),
                         QStringLiteral("Kronel  -  Bloquear Funciones con Contraseña"));
                QCOMPARE(form.width(), shared::pixelsFromTwips(6915));
                QVERIFY(form.LstBloqueo()->isVisible());
                keyboard::type(&form, QStringLiteral("\x1b"));
            });
        WhenShown steps(form, list);
        form.Mostrar();
        // A right password shows the window twice, the reopening in list mode being the second.
        QCOMPARE(steps.shows, opened ? 2 : 1);
        QCOMPARE(m_t->texts().contains(QStringLiteral("La contraseña no es valida.")), !opened);
    }

    // With locks set, a right password leaves the window hidden in full mode: the next showing
    // opens the list with those locks ticked, without asking again.
    void accessWithLocks()
    {
        // The flags have '1' at positions 1 and 11, the rows expected ticked below.
        m_t->locked(QStringLiteral("24680"), QStringLiteral("010000000001000000"));
        Form7 &form = *m_form;
        {
            // With locks set, the right password unlocks them and hides the window without
            // reopening, so there is one showing.
            WhenShown steps(form, { [&] { keyboard::type(&form, QStringLiteral("24680\r")); } });
            form.Mostrar();
            QCOMPARE(steps.shows, 1);
        }
        // Unlocking clears indicator 0 and reports it with one message.
        QVERIFY(!m_t->estado.ImgIndicador[0]);
        QCOMPARE(m_t->texts(),
                 QStringList({ "Todas las funciones seleccionadas previamente han sido "
                               "desbloqueadas." }));
        WhenShown steps(form, { [&] {
                            QCOMPARE(
                                form.windowTitle(),
                                QStringLiteral("Kronel  -  Bloquear Funciones con Contraseña"));
                            QList<int> ticked;
                            for (int row = 0; row < form.LstBloqueo()->count(); ++row)
                                if (form.LstBloqueo()->item(row)->checkState() == Qt::Checked)
                                    ticked.append(row);
                            QCOMPARE(ticked, QList<int>({ 1, 11 }));
                            // Closing in list mode re-arms the ticked locks, as the indicator
                            // check after Mostrar shows.
                            form.close();
                        } });
        form.Mostrar();
        QCOMPARE(steps.shows, 1);
        // Closing the list re-arms the locks it shows.
        QVERIFY(m_t->estado.ImgIndicador[0]);
    }

    // Ticking a function without a password asks for one; the mouse alone sets it.
    void passwordByMouse()
    {
        Form7 &form = *m_form;
        WhenShown steps(form, { [&] {
                            QListWidget *list = form.LstBloqueo();
                            QListWidgetItem *item = list->item(4);
                            QTest::mouseClick(list->viewport(),
                                              Qt::LeftButton,
                                              {},
                                              list->visualItemRect(item).center());
                            // After the click, row 4 is ticked. No password exists yet, so the
                            // digit buttons stay disabled.
                            item->setCheckState(Qt::Checked);
                            QVERIFY(!form.ImgBoton(3)->isEnabled());
                            // The first press of ImgBoton(11) starts password entry. It enables
                            // the digits and highlights LblFuncion(1).
                            QTest::mouseClick(form.ImgBoton(11), Qt::LeftButton);
                            QVERIFY(form.ImgBoton(3)->isEnabled());
                            QCOMPARE(form.LblFuncion(1)->palette().color(QPalette::Window),
                                     shared::colorFromRef(0x00C0C0FF));
                            for (int d : { 3, 1, 4, 1, 5 })
                                QTest::mouseClick(form.ImgBoton(d), Qt::LeftButton);
                            // The second press stores 31415 as the password. The window stays open
                            // and the highlight moves to LblFuncion(0).
                            QTest::mouseClick(form.ImgBoton(11), Qt::LeftButton);
                            QVERIFY(form.isVisible());
                            QVERIFY(m_t->gate.checkDigits(QStringLiteral("31415")));
                            QCOMPARE(form.LblFuncion(0)->palette().color(QPalette::Window),
                                     shared::colorFromRef(0x00C0C0FF));
                            // The third press locks the ticked functions and closes the window.
                            QTest::mouseClick(form.ImgBoton(11), Qt::LeftButton);
                        } });
        form.Mostrar();
        QCOMPARE(steps.shows, 1);
        QCOMPARE(m_t->texts().last(),
                 QStringLiteral("Las funciones seleccionadas han sido bloqueadas con su "
                                "contraseña actual."));
        // Only position 4, the ticked row, is set in the 14 saved flags.
        QCOMPARE(m_t->estado.FuncionesBloqueadas, QStringLiteral("00001000000000"));
        QVERIFY(m_t->estado.ImgIndicador[0]);
    }
};

QTEST_MAIN(TestForm7)
#include "tst_form7.moc"
