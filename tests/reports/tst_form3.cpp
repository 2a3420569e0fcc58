#include "reports/form3.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeprinters.h"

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
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::FakeBeep m_beep;
    platform::FakePrinters m_printers;
    std::unique_ptr<InvoiceSettings> m_settings;
    std::unique_ptr<Form3> m_form;

    Form3 &form() { return *m_form; }
    QString fctPath() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.FCT")); }

    static void type(QWidget *box, const QString &keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(box, c.toLatin1());
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints)")));
        m_dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        m_beep = platform::FakeBeep();
        m_printers = platform::FakePrinters();
        m_printers.setInstalled({ QStringLiteral("Caja"), QStringLiteral("Cocina") });
        m_printers.setDefault(QStringLiteral("Cocina"));
        m_settings = std::make_unique<InvoiceSettings>(m_dir->path(), m_beep);
        m_settings->llenarForm3(m_printers);
        m_form = std::make_unique<Form3>(*m_settings);
        form().show();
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
        QVERIFY(!form().TxtEtiqueta(1)->isEnabled());
    }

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
    }

    void numberBoxes()
    {
        QFETCH(bool, size);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        QComboBox *box = size ? form().CboDimFuente() : form().CboNumEtiqueta();
        box->lineEdit()->clear();
        box->setFocus();
        for (const QChar c : keys) {
            if (c == u'\r')
                QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            else if (c == u'\b')
                QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
            else
                QTest::keyClick(box->lineEdit(), c.toLatin1());
        }
        QCOMPARE(box->currentText(), text);
        QCOMPARE(m_beep.count(), beeps);
        QCOMPARE(box->count(), size ? 8 : 1); // Enter adds nothing to the list
    }

    // Two digits without a separator, four with one; deleting the separator cuts to two.
    void rateBox()
    {
        QLineEdit *box = form().TxtImpuesto();
        box->setFocus();
        QCOMPARE(box->selectedText(), QStringLiteral("0"));
        type(box, QStringLiteral("165"));
        QCOMPARE(box->text(), QStringLiteral("16"));
        type(box, QStringLiteral(",5x"));
        QCOMPARE(box->text(), QStringLiteral("16,5"));
        QCOMPARE(m_beep.count(), 1);
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("16"));
        QCOMPARE(box->cursorPosition(), 2);
        type(box, QStringLiteral("."));
        QCOMPARE(box->text(), QStringLiteral("16."));
        QCOMPARE(m_settings->form3.TxtImpuesto, QStringLiteral("16."));
    }

    void prefixSelectedOnFocus()
    {
        form().TxtPrefijo()->setFocus();
        QCOMPARE(form().TxtPrefijo()->selectedText(), QStringLiteral("FACTURA"));
        type(form().TxtPrefijo(), QStringLiteral("recibo"));
        QCOMPARE(m_settings->form3.TxtPrefijo, QStringLiteral("recibo"));
    }

    // Esc closes without saving; the generator keeps its state.
    void escape()
    {
        QSignalSpy rejected(&form(), &QDialog::rejected);
        form().TxtPrefijo()->setFocus();
        QTest::keyClick(form().TxtPrefijo(), Qt::Key_Escape);
        QCOMPARE(rejected.size(), 1);
        QVERIFY(!QFileInfo::exists(fctPath()));
        QVERIFY(!m_settings->ImgFacturaVisible);
        QCOMPARE(m_settings->FormatoFactura, reports::RegistroFactura());
    }

    // The save takes what was typed, writes it and switches the generator on.
    void save()
    {
        QSignalSpy accepted(&form(), &QDialog::accepted);
        form().CboImpresora()->setCurrentIndex(0);
        form().CboNumEtiqueta()->lineEdit()->clear();
        type(form().CboNumEtiqueta()->lineEdit(), QStringLiteral("00042"));
        form().TxtImpuesto()->setFocus();
        type(form().TxtImpuesto(), QStringLiteral("12"));
        form().TxtEtiqueta(2)->setPlainText(QStringLiteral("GRACIAS\nVUELVA"));
        QTest::mouseClick(form().CmdGuardar(), Qt::LeftButton);

        QCOMPARE(accepted.size(), 1);
        QVERIFY(m_settings->ImgFacturaVisible);
        const reports::RegistroFactura &f = m_settings->FormatoFactura;
        QCOMPARE(f.impresora(), QStringLiteral("Caja"));
        QCOMPARE(f.NumeroFactura, 41);
        QCOMPARE(f.Impuesto, 12.0f);
        QCOMPARE(f.piePagina(), QStringLiteral("GRACIAS\r\nVUELVA"));
        QCOMPARE(testfiles::fileBytes(fctPath()).size(), 2117);
    }

    // The header box holds at most 1000 characters, its line breaks counted as stored.
    void headerLimit()
    {
        QPlainTextEdit *box = form().TxtEtiqueta(0);
        box->setPlainText(QString(498, u'a') + u'\n' + QString(498, u'b'));
        QCOMPARE(m_settings->form3.TxtEtiqueta0.size(), 998);
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Return); // 1000 as stored
        QTest::keyClick(box, 'c');
        QCOMPARE(m_settings->form3.TxtEtiqueta0.size(), 1000);
        QCOMPARE(box->toPlainText().size(), 998);
        QCOMPARE(box->textCursor().position(), 998);
        QVERIFY(m_settings->form3.TxtEtiqueta0.endsWith(QStringLiteral("b\r\n")));
    }
};

QTEST_MAIN(TestForm3)
#include "tst_form3.moc"
