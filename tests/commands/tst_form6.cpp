/*
 * Tests the rate editor window (Form6) over a RateFixture's tarifas. The window opens on the first
 * text tab and switches tabs when a label is clicked. Esc, CANCELAR and the close box drop all
 * edits, and the other button saves them. rewritten() reports, as a four-character string, what
 * the fixture saw rewritten: "0000" after any discard.
 */
#include "commands/form6.h"

#include "ratefixture.h"

#include "tests/keyboard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using commands::Form6;
using fixture::RateFixture;

// The rate editor's window under the operator's clicks and keys.
class TestForm6 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RateFixture> m_t;
    std::unique_ptr<Form6> m_form;

    // Builds a fresh window over the fixture's rates and waits for it to be exposed, so visibility
    // and focus checks are meaningful.
    Form6 &shown()
    {
        m_form = std::make_unique<Form6>(m_t->tarifas);
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qFatal("the window did not show");
        return *m_form;
    }

private slots:
    void init()
    {
        // Any warning that does not mention "propagateSizeHints" fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints)")));
        m_t = std::make_unique<RateFixture>();
    }
    void cleanup()
    {
        m_form.reset();
        m_t.reset();
    }

    void opensOnTheRatesTab()
    {
        Form6 &form = shown();
        QCOMPARE(form.windowTitle(), QStringLiteral("Kronel  -  Generador de Tarifas"));
        QVERIFY(form.TxtTarifas(0)->isVisible());
        QVERIFY(!form.TxtTarifas(1)->isVisible());
        QCOMPARE(form.TxtMoneda()->text(), QStringLiteral("$"));

        // Clicking the second label shows its tab, hides the first and gives the new text box the
        // focus.
        QTest::mouseClick(form.LblFuncion(1), Qt::LeftButton);
        QVERIFY(form.TxtTarifas(1)->isVisible());
        QVERIFY(!form.TxtTarifas(0)->isVisible());
        QVERIFY(form.TxtTarifas(1)->hasFocus());
        QCOMPARE(form.LblFuncion(1)->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0xC0));
        QCOMPARE(form.LblFuncion(0)->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    }

    void discardsWithoutSaving_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("CANCELAR") << "cancelar";
        QTest::newRow("close box") << "close";
    }
    void discardsWithoutSaving()
    {
        QFETCH(QString, como);
        Form6 &form = shown();
        // Snapshot of the printed rates, compared after the discard.
        const std::array<QString, 3> before = m_t->tarifas.ImprimirTarifas();
        form.TxtTarifas(0)->setPlainText(QStringLiteral(" 60 = 1"));
        form.TxtMoneda()->setText(QStringLiteral("€"));
        // The session marks the tab as edited, so the discard below really has changes to drop.
        QVERIFY(form.session().TxtTarifas()[0].edited);

        if (como == "esc")
            keyboard::typeInto(form.TxtTarifas(0), QStringLiteral("\x1b"));
        else if (como == "cancelar")
            QTest::mouseClick(form.CmdFuncion(0), Qt::LeftButton);
        else
            form.close();

        QVERIFY(!form.isVisible());
        // All three ways of discarding end with the dialog rejected.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(m_t->tarifas.ImprimirTarifas(), before);
        QCOMPARE(m_t->tarifas.SimboloMoneda, QChar(u'$'));
        // Nothing was rewritten.
        QCOMPARE(m_t->rewritten(), QStringLiteral("0000"));
    }

    void cmdGuardarSavesTheTypedLines()
    {
        Form6 &form = shown();
        QTest::mouseClick(form.LblFuncion(1), Qt::LeftButton);
        // selectAll makes the typed lines replace the tab's text, and the "\r" splits them into
        // two lines.
        form.TxtTarifas(1)->selectAll();
        keyboard::typeInto(form.TxtTarifas(1), QStringLiteral(" TE = 20\r PAN = 5"));
        QTest::mouseClick(form.CmdFuncion(1), Qt::LeftButton);

        QVERIFY(!form.isVisible());
        // Only the second position is set after saving the extra lines.
        QCOMPARE(m_t->rewritten(), QStringLiteral("0100"));
        QCOMPARE(m_t->tarifas.NumLineasExtras(), 2);
        // Stored lines keep their leading blank, so the check trims them.
        QCOMPARE(m_t->tarifas.LineasExtras[1].Text.value().trimmed(), QStringLiteral("PAN = 5"));
    }

    void theCurrencyBoxTakesNoBlankAndNoEnter()
    {
        Form6 &form = shown();
        QLineEdit *moneda = form.TxtMoneda();
        moneda->clear();
        // Neither a blank nor Enter, typed or from the keypad, enters the box or closes the
        // window.
        keyboard::typeInto(moneda, QStringLiteral(" \r"));
        keyboard::press(moneda, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(moneda->text(), QString());
        QVERIFY(form.isVisible());

        keyboard::type(moneda, QStringLiteral("s"));
        QCOMPARE(moneda->text(), QStringLiteral("s"));
    }
};

QTEST_MAIN(TestForm6)
#include "tst_form6.moc"
