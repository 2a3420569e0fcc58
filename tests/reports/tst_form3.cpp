/*
 * Drives the invoice generator window the way an operator types into it. Each test builds settings
 * on a fresh program folder with a fake beep, fills the window's values from two fake printers,
 * then shows the window. Keys go in through the shared keyboard helpers, and the tests check box
 * text, beep counts, the settings' mirrored fields and, on save, the invoice-format file written.
 */
#include "reports/form3.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeprinters.h"

#include "../keyboard.h"
#include "../testfiles.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using reports::Form3;
using reports::InvoiceSettings;

// The window's boxes under the key rules, as the operator types into them.
class TestForm3 : public QObject
{
    Q_OBJECT

private:
    // Settings are declared before the form, so the form built on them is destroyed first; cleanup
    // also drops the form before init replaces the settings.
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::FakeBeep m_beep;
    platform::FakePrinters m_printers;
    std::unique_ptr<InvoiceSettings> m_settings;
    std::unique_ptr<Form3> m_form;

    Form3 &form() { return *m_form; }
    QString fctPath() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.FCT")); }

private slots:
    void init()
    {
        // Any warning fails the test except one that mentions propagateSizeHints.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints)")));
        m_dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        // Fresh fakes, so each test counts beeps from zero and sees the same printers.
        m_beep = platform::FakeBeep();
        m_printers = platform::FakePrinters();
        // Two installed printers, with the second one as default, which the printer box is
        // expected to show.
        m_printers.setInstalled({ QStringLiteral("Caja"), QStringLiteral("Cocina") });
        m_printers.setDefault(QStringLiteral("Cocina"));
        m_settings = std::make_unique<InvoiceSettings>(m_dir->path(), m_beep);
        // The window's values are filled before the window is built on the settings.
        m_settings->fillForm3(m_printers);
        m_form = std::make_unique<Form3>(*m_settings);
        form().show();
        // Key and focus events only reach the boxes once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }
    void cleanup() { m_form.reset(); }

    void shows()
    {
        QCOMPARE(form().windowTitle(), QStringLiteral("Kronel  -  Generador de Facturas"));
        QCOMPARE(form().CboImpresora()->currentText(), QStringLiteral("Cocina"));
        QCOMPARE(form().CboDimFuente()->currentText(), QStringLiteral("10"));
        QCOMPARE(form().CboNumEtiqueta()->currentText(), QStringLiteral("00001"));
        QCOMPARE(form().TxtPrefijo()->text(), QStringLiteral("FACTURA"));
        QCOMPARE(form().TxtEtiqueta(0)->toPlainText(),
                 QStringLiteral("          K r o n e l\n    EXIJA SIEMPRE SU FACTURA\n"));
        // The second label box starts disabled.
        QVERIFY(!form().TxtEtiqueta(1)->isEnabled());
    }

    // Worked rows: "1a2,b" keeps "12" and beeps three times (a, comma, b). "00001ab99" keeps six
    // digits, "000019", beeping for the two letters only, since the last 9 is dropped without a
    // beep. On a full size box, backspace frees room for the 4.
    void numberBoxes_data()
    {
        QTest::addColumn<bool>("size"); // else the number box
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");

        QTest::newRow("size: three digits") << true << "1234"
                                            << "123" << 0;
        QTest::newRow("size: letters beep") << true << "1a2,b"
                                            << "12" << 3;
        QTest::newRow("size: enter is silent") << true << "12\r"
                                               << "12" << 0;
        QTest::newRow("size: backspace when full") << true << "123\b4"
                                                   << "124" << 0;
        QTest::newRow("number: six digits") << false << "1234567"
                                            << "123456" << 0;
        QTest::newRow("number: a minus beeps") << false << "-5"
                                               << "5" << 1;
        QTest::newRow("number: letters inside") << false << "00001ab99"
                                                << "000019" << 2;
        QTest::newRow("size: letters after") << true << "10xyz"
                                             << "10" << 3;
    }

    void numberBoxes()
    {
        QFETCH(bool, size);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        QComboBox *box = size ? form().CboDimFuente() : form().CboNumEtiqueta();
        box->lineEdit()->clear();
        keyboard::typeInto(box, keys);
        QCOMPARE(box->currentText(), text);
        QCOMPARE(m_beep.count(), beeps);
        // Typing only edits the current text: the size list keeps its 8 entries and the number
        // list its single entry.
        QCOMPARE(box->count(), size ? 8 : 1); // Enter adds nothing to the list
    }

    // Two digits without a separator, four with one; deleting the separator cuts to two.
    void rateBox()
    {
        QLineEdit *box = form().TxtImpuesto();
        box->setFocus();
        // Focus selects the whole "0", so the first digit typed replaces it.
        QCOMPARE(box->selectedText(), QStringLiteral("0"));
        keyboard::type(box, QStringLiteral("165"));
        // A third digit before any separator is dropped without a beep, since only the x below is
        // counted.
        QCOMPARE(box->text(), QStringLiteral("16"));
        keyboard::type(box, QStringLiteral(",5x"));
        QCOMPARE(box->text(), QStringLiteral("16,5"));
        QCOMPARE(m_beep.count(), 1);
        // From "16,5" the cursor moves left of the 5, and Backspace removes the comma; without a
        // separator only two digits fit, so the 5 goes too and "16" remains with the cursor at 2.
        keyboard::press(box, Qt::Key_Left);
        keyboard::press(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("16"));
        QCOMPARE(box->cursorPosition(), 2);
        keyboard::type(box, QStringLiteral("."));
        QCOMPARE(box->text(), QStringLiteral("16."));
        // Settings mirror the box as typed, trailing separator included, without any save.
        QCOMPARE(m_settings->form3.TxtImpuesto, QStringLiteral("16."));
    }

    void prefixSelectedOnFocus()
    {
        form().TxtPrefijo()->setFocus();
        // Focus selects the whole prefix, so typing replaces it; the typed case is kept in
        // settings.
        QCOMPARE(form().TxtPrefijo()->selectedText(), QStringLiteral("FACTURA"));
        keyboard::type(form().TxtPrefijo(), QStringLiteral("recibo"));
        QCOMPARE(m_settings->form3.TxtPrefijo, QStringLiteral("recibo"));
    }

    // Esc closes without saving, from whichever box has the focus, the ones with key rules
    // included; the generator keeps its state.
    void escape_data()
    {
        // Index into the array of boxes built in escape().
        QTest::addColumn<int>("box");
        QTest::newRow("prefix") << 0;
        QTest::newRow("tax") << 1;
        QTest::newRow("size") << 2;
        QTest::newRow("number") << 3;
    }
    void escape()
    {
        QFETCH(int, box);
        const std::array<QWidget *, 4> boxes { form().TxtPrefijo(),
                                               form().TxtImpuesto(),
                                               form().CboDimFuente(),
                                               form().CboNumEtiqueta() };
        QSignalSpy rejected(&form(), &QDialog::rejected);
        // The Esc character is sent to the box that holds the focus.
        keyboard::typeInto(boxes.at(std::size_t(box)), QStringLiteral("\x1b"));
        QCOMPARE(rejected.size(), 1);
        QCOMPARE(m_beep.count(), 0);
        // Nothing is written, the generator stays off and the format equals a default-built
        // record.
        QVERIFY(!QFileInfo::exists(fctPath()));
        QVERIFY(!m_settings->ImgFacturaVisible);
        QCOMPARE(m_settings->FormatoFactura, reports::RegistroFactura());
    }

    // The save takes what was typed, writes it and switches the generator on.
    void save()
    {
        QSignalSpy accepted(&form(), &QDialog::accepted);
        // Index 0 is the first installed printer, "Caja", not the default.
        form().CboImpresora()->setCurrentIndex(0);
        form().CboNumEtiqueta()->lineEdit()->clear();
        keyboard::typeInto(form().CboNumEtiqueta(), QStringLiteral("00042"));
        keyboard::typeInto(form().TxtImpuesto(), QStringLiteral("12"));
        form().TxtEtiqueta(2)->setPlainText(QStringLiteral("GRACIAS\nVUELVA"));
        QTest::mouseClick(form().CmdGuardar(), Qt::LeftButton);

        QCOMPARE(accepted.size(), 1);
        QVERIFY(m_settings->ImgFacturaVisible);
        const reports::RegistroFactura &f = m_settings->FormatoFactura;
        QCOMPARE(f.impresora(), QStringLiteral("Caja"));
        // The box reads 00042 but the stored number is 41, one less than typed.
        QCOMPARE(f.NumeroFactura, 41);
        QCOMPARE(f.Impuesto, 12.0f);
        // The box's line break is stored as CR LF.
        QCOMPARE(f.piePagina(), QStringLiteral("GRACIAS\r\nVUELVA"));
        // The saved file has this fixed size whatever was typed.
        QCOMPARE(testfiles::fileBytes(fctPath()).size(), 2117);
    }

    // The header box holds at most 1000 characters, its line breaks counted as stored.
    void headerLimit()
    {
        // Stored size counts a line break as CR LF: 498 + 2 + 498 = 998, while the box shows 997
        // characters.
        QPlainTextEdit *box = form().TxtEtiqueta(0);
        box->setPlainText(QString(498, u'a') + u'\n' + QString(498, u'b'));
        QCOMPARE(m_settings->form3.TxtEtiqueta0.size(), 998);
        box->moveCursor(QTextCursor::End);
        // Enter adds a stored CR LF, reaching 1000, so the "c" is refused: the box shows 998
        // characters with the cursor at its end.
        keyboard::typeInto(box, QStringLiteral("\rc")); // 1000 as stored after the Enter
        QCOMPARE(m_settings->form3.TxtEtiqueta0.size(), 1000);
        QCOMPARE(box->toPlainText().size(), 998);
        QCOMPARE(box->textCursor().position(), 998);
        QVERIFY(m_settings->form3.TxtEtiqueta0.endsWith(QStringLiteral("b\r\n")));
    }
};

// A full QApplication, since the test shows widgets.
QTEST_MAIN(TestForm3)
#include "tst_form3.moc"
