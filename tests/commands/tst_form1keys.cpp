/*
 * Drives a real Form1 the way the platform does. The form sits on a started console with a running
 * station 1 and a stopped station 2, is bound with bindForm1 to the fixture's dispatcher and
 * function bar, then shown and made active. press sends key events to whichever control has focus,
 * and mouse sends button and move events to a given widget. Results are read from console state,
 * form widgets and the fixture's logs. `started` must run before press or mouse, since both rely
 * on the form existing.
 */
#include "commands/form1binding.h"
#include "timekeeping/form1.h"

#include "commandsfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

using namespace fixture;

// The main window's real key and mouse events reach the commands, as the console wires them.
class TestForm1Keys : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CommandsFixture> m_f;
    std::unique_ptr<timekeeping::Form1> m_form;

    timekeeping::Console &started()
    {
        m_f = std::make_unique<CommandsFixture>();
        timekeeping::Console &c
            = m_f->startConsole({ estacion(60), estacion(60, std::nullopt, -1) });
        // The form is built over the fixture's console and launcher, which is why cleanup destroys
        // it before the fixture.
        m_form = std::make_unique<timekeeping::Form1>(c, m_f->t->launcher);
        commands::bindForm1(*m_form, *m_f->dispatcher, *m_f->bar);
        m_form->showStarted();
        m_form->show();
        // Making the form the active window gives QApplication::focusWidget a control inside it to
        // return.
        QApplication::setActiveWindow(m_form.get());
        return c;
    }

    // A key as the platform delivers it: to the control with the focus.
    void
    press(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode = 0, const QString &text = {})
    {
        // Falls back to the form itself when no control has focus.
        QWidget *focus = QApplication::focusWidget();
        // The scan code and text travel with the event. Tests pass scan codes for the digit row,
        // and the Ctrl+Shift case expects key Exclam with scan code 10 to act as a digit-row key.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
        QApplication::sendEvent(focus != nullptr ? focus : m_form.get(), &event);
    }

    void mouse(QWidget *widget, QEvent::Type type)
    {
        // A press reports Left as both the button and the held buttons, a release reports Left
        // with none held, and a move reports no button. The local point (2,2) is mapped to global
        // coordinates.
        QMouseEvent event(type,
                          QPointF(2, 2),
                          QPointF(widget->mapToGlobal(QPoint(2, 2))),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

private slots:
    void cleanup()
    {
        m_form.reset();
        m_f.reset();
    }

    void keysReachTheDispatcherBeforeTheirControl()
    {
        timekeeping::Console &c = started();

        press(Qt::Key_F2, Qt::NoModifier);
        // F2 selects station 2.
        QCOMPARE(c.state().CronometroSeleccionado, 2);

        // Ctrl+3 opens the programmed-time list, whose box then takes the keys.
        press(Qt::Key_3, Qt::ControlModifier, 12);
        QVERIFY(m_form->LstMinSleep()->isVisible());
        // Opening the list moves focus into TxtFraccion, so the next digit is typed there.
        QCOMPARE(QApplication::focusWidget(), m_form->TxtFraccion());
        press(Qt::Key_4, Qt::NoModifier, 13, QStringLiteral("4"));
        QCOMPARE(m_form->TxtFraccion()->text(), QStringLiteral("4"));
        // Shift+Escape closes the list again.
        press(Qt::Key_Escape, Qt::ShiftModifier, 9, QStringLiteral("\x1b"));
        QVERIFY(!m_form->LstMinSleep()->isVisible());

        // The digit row counts by its keys, whatever Shift writes on them.
        press(Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, 10);
        // Only this one action is recorded as done.
        QCOMPARE(m_f->done(), QStringList { "abre Multimedia/Fondos" });
    }

    void iconLockDisablesCreateAndDelete()
    {
        started();

        // Ctrl+Q toggles the lock: the first press disables both buttons, and the second enables
        // them again.
        press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!m_form->CmdNew()->isEnabled());
        QVERIFY(!m_form->CmdDel()->isEnabled());
        press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(m_form->CmdNew()->isEnabled());
        QVERIFY(m_form->CmdDel()->isEnabled());
    }

    // A session moved off a station goes on where it went: the station it left says why it
    // neither continues nor takes more time, and drops the add-time mode with the list.
    void theStationMovedOffTellsWhyItRefuses()
    {
        timekeeping::Console &c = started();
        // F1, Ctrl+V and F2 move station 1's session to station 2, which then runs with Detenido
        // 0.
        press(Qt::Key_F1, Qt::NoModifier);
        press(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_F2, Qt::NoModifier);
        QCOMPARE(c.state().cronometro(2).Detenido, 0);

        press(Qt::Key_F1, Qt::NoModifier);
        press(Qt::Key_Space, Qt::NoModifier, 65, QStringLiteral(" "));
        press(Qt::Key_S, Qt::ControlModifier);
        press(Qt::Key_3, Qt::ControlModifier, 12);
        // One simulated second plus a timer tick refreshes the label, which reads "M+" while the
        // list is open.
        m_f->t->clock.advanceSeconds(1);
        c.TmrContador_Timer();
        QCOMPARE(m_form->LblInfoIzq()->text(), QStringLiteral("M+"));
        // Return confirms the list, and the next tick closes it and clears the label. Station 1
        // stays stopped, and the two refusals are told in the order asserted below.
        press(Qt::Key_Return, Qt::NoModifier, 36, QStringLiteral("\r"));
        m_f->t->clock.advanceSeconds(1);
        c.TmrContador_Timer();

        QVERIFY(!m_form->LstMinSleep()->isVisible());
        QCOMPARE(m_form->LblInfoIzq()->text(), QString());
        QCOMPARE(c.state().cronometro(1).Detenido, -1);
        QStringList told;
        for (const auto &call : m_f->t->messageBoxes.calls())
            told.append(call.title + u'|' + call.text);
        QCOMPARE(told,
                 QStringList({ "Kronel - Continuar Cronómetro|La sesión de EQ #01 se movió a otro "
                               "cronómetro y se cobra allí: no puede continuar en EQ #01. Para "
                               "usar EQ #01 de nuevo, inicie una sesión nueva.",
                               "Kronel - Sumar Tiempo|La sesión de EQ #01 se movió a otro "
                               "cronómetro y se cobra allí: no se le puede sumar tiempo en EQ "
                               "#01. Para usar EQ #01 de nuevo, inicie una sesión nueva." }));
    }

    void functionBarClicksAndHints()
    {
        started();

        // Hovering over label 4 changes label 3's text to its hint. A press and release on label 0
        // then logs only "Form4".
        mouse(m_form->LblFuncion(4), QEvent::MouseMove);
        QCOMPARE(m_form->LblFuncion(3)->text(), QStringLiteral("Registrar Extras"));
        mouse(m_form->LblFuncion(0), QEvent::MouseButtonPress);
        mouse(m_form->LblFuncion(0), QEvent::MouseButtonRelease);
        QCOMPARE(m_f->log, QStringList { "Form4" });
    }
};

QTEST_MAIN(TestForm1Keys)
#include "tst_form1keys.moc"
