/*
 * Exercises the invoice settings against a fresh program folder for each test. The checks cover
 * loading the single settings record from the .FCT file and advancing the receipt number, which
 * writes the record back. They also cover copying the form's boxes into the record on save,
 * filling the boxes from the record, and filtering keys typed into the size, number and rate
 * boxes. Each test starts from init, which builds new settings bound to the folder and to a beep
 * counter, so no state carries over. The sign of the stored number doubles as the generator's
 * state: negative is off, zero or more is on.
 */
#include "reports/invoicesettings.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeprinters.h"
#include "shared/recordfile.h"

#include "../testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using reports::InvoiceSettings;
using reports::RegistroFactura;
using shared::FixedText;

class TestInvoiceSettings : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so init can replace the folder, and every file in it, before each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::FakeBeep m_beep;
    // Rebuilt in init after m_beep is reset, so each test starts with a beep count of zero and
    // with the settings' starting record.
    std::unique_ptr<InvoiceSettings> m_settings;

    InvoiceSettings &settings() { return *m_settings; }
    QString fctPath() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.FCT")); }
    QByteArray fctBytes() const { return testfiles::fileBytes(fctPath()); }

    // Builds a record with every field set away from its default and padded to the widths the file
    // uses: 100 for the printer, 1000 for header and footer, 8 for the prefix, where \x1B ends the
    // prefix text and four blanks fill the rest. A round trip that loses any field therefore shows
    // up in a comparison.
    static RegistroFactura saved(qint32 numero)
    {
        RegistroFactura r;
        r.Impresora = FixedText(QStringLiteral("Caja").leftJustified(100));
        r.DimFuente = 12;
        r.Encabezado = FixedText(QStringLiteral("HOLA\r\n").leftJustified(1000));
        r.Prefijo = FixedText(QStringLiteral("FAC\x1B    "));
        r.NumeroFactura = numero;
        r.Impuesto = 16.5f;
        r.PiePagina = FixedText(QStringLiteral("ADIOS").leftJustified(1000));
        return r;
    }
    // A failing QVERIFY here only leaves this helper; the failure is still recorded against the
    // running test.
    void writeSaved(const RegistroFactura &r)
    {
        QVERIFY(shared::saveRecords(fctPath(), std::span<const RegistroFactura>(&r, 1)));
    }

private slots:
    void init()
    {
        // Any warning fails the test, so a test that provokes a file failure must first announce
        // it through warnings::expectFileFailure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // Spanish locale, so the rate box shows a decimal comma, as fillSaved expects with 16,5.
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        m_dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        m_beep = platform::FakeBeep();
        m_settings = std::make_unique<InvoiceSettings>(m_dir->path(), m_beep);
    }

    // Both 41 and 0 mean on, 0 being the state before the first receipt; only a negative number
    // means off.
    void load_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("on");

        QTest::newRow("on") << 41 << true;
        QTest::newRow("first receipt pending") << 0 << true;
        QTest::newRow("off, configured") << -1 << false;
    }

    // The settings are loaded whether the generator is on or off.
    void load()
    {
        QFETCH(int, numero);
        QFETCH(bool, on);
        writeSaved(saved(numero));
        settings().CargarFactura();
        // The whole record comes back unchanged, the negative number included; only the visible
        // flag is derived from it.
        QCOMPARE(settings().FormatoFactura, saved(numero));
        QCOMPARE(settings().ImgFacturaVisible, on);
    }

    void loadNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file

        QTest::newRow("no file") << QByteArray();
        // 2116 bytes is one short of a record, since 100 + 1 + 1000 + 8 + 4 + 4 + 1000 = 2117, so
        // decoding record 1 fails.
        QTest::newRow("short file") << QByteArray(2116, ' ');
    }

    void loadNothing()
    {
        QFETCH(QByteArray, bytes);
        // Only a written file yields a decode warning; a missing file is taken without one.
        if (!bytes.isEmpty()) {
            testfiles::writeBytes(fctPath(), bytes);
            warnings::expectFileFailure("decode record 1 of", QStringLiteral("Kronel.FCT"));
        }
        settings().CargarFactura();
        // On either failure the record stays at its default and the generator stays off.
        QCOMPARE(settings().FormatoFactura, RegistroFactura());
        QVERIFY(!settings().ImgFacturaVisible);
    }

    // CopiarFactura(0) adds one and restarts at 1 past 99999, so both 99999 and 100000 give 1.
    // Negative numbers also go up by one: -2 stays off as -1, and -1 becomes 0, which load treats
    // as on.
    void advance_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");

        QTest::newRow("first") << 0 << 1;
        QTest::newRow("next") << 41 << 42;
        QTest::newRow("last") << 99998 << 99999;
        QTest::newRow("wraps") << 99999 << 1;
        QTest::newRow("beyond wraps") << 100000 << 1;
        QTest::newRow("switch-off") << -2 << -1;
        QTest::newRow("switched on again") << -1 << 0;
    }

    // Nuevo 0 advances the number and stores the whole record.
    void advance()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        settings().FormatoFactura = saved(before);
        settings().CopiarFactura(0);
        QCOMPARE(settings().FormatoFactura.NumeroFactura, after);
        // The file must hold exactly the one encoded record with the new number and every other
        // field as saved.
        QCOMPARE(fctBytes(), *shared::encodeWholeRecord(saved(after)));
    }

    void takeFromForm3_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("DimFuente");
        QTest::addColumn<int>("NumeroFactura");
        QTest::addColumn<float>("Impuesto");
        QTest::addColumn<QByteArray>("Prefijo");

        // FACTURA has seven letters, so \x1B fills the eighth byte and no padding follows.
        QTest::newRow("initial boxes") << "10"
                                       << "00001"
                                       << "0"
                                       << "FACTURA" << 10 << 0 << 0.0f << QByteArray("FACTURA\x1B");
        // Sizes 0 and 100 and an empty box all fall back to 10, while 22 is kept.
        QTest::newRow("size 0") << "0"
                                << "00001"
                                << "0"
                                << "F" << 10 << 0 << 0.0f << QByteArray("F\x1B      ");
        QTest::newRow("size empty") << ""
                                    << "00001"
                                    << "0"
                                    << "F" << 10 << 0 << 0.0f << QByteArray("F\x1B      ");
        QTest::newRow("size 100") << "100"
                                  << "00001"
                                  << "0"
                                  << "F" << 10 << 0 << 0.0f << QByteArray("F\x1B      ");
        QTest::newRow("size 22") << "22"
                                 << "00001"
                                 << "0"
                                 << "F" << 22 << 0 << 0.0f << QByteArray("F\x1B      ");
        // The number box shows the next receipt, so the stored value is the box less one, floored
        // at 0: 00001 and 00000 both store 0, and 99999 stores 99998.
        QTest::newRow("number 00000") << "10"
                                      << "00000"
                                      << "0"
                                      << "F" << 10 << 0 << 0.0f << QByteArray("F\x1B      ");
        QTest::newRow("number 99999") << "10"
                                      << "99999"
                                      << "0"
                                      << "F" << 10 << 99998 << 0.0f << QByteArray("F\x1B      ");
        // Only five digits are read, so 123456 is taken as 12345 and stored as 12344.
        QTest::newRow("number six digits")
            << "10"
            << "123456"
            << "0"
            << "F" << 10 << 12344 << 0.0f << QByteArray("F\x1B      ");
        QTest::newRow("number empty") << "10"
                                      << ""
                                      << "0"
                                      << "F" << 10 << 0 << 0.0f << QByteArray("F\x1B      ");
        // Under es_ES, comma and point both read as the decimal separator.
        QTest::newRow("rate with comma") << "10"
                                         << "00001"
                                         << "16,5"
                                         << "F" << 10 << 0 << 16.5f << QByteArray("F\x1B      ");
        QTest::newRow("rate with point") << "10"
                                         << "00001"
                                         << "16.5"
                                         << "F" << 10 << 0 << 16.5f << QByteArray("F\x1B      ");
        QTest::newRow("rate empty") << "10"
                                    << "00001"
                                    << ""
                                    << "F" << 10 << 0 << 0.0f << QByteArray("F\x1B      ");
        // An empty prefix leaves \x1B first, followed by seven blanks.
        QTest::newRow("empty prefix") << "10"
                                      << "00001"
                                      << "0"
                                      << "" << 10 << 0 << 0.0f << QByteArray("\x1B       ");
        // The prefix is upper-cased, then \x1B and one padding blank make up the eight bytes.
        QTest::newRow("prefix in capitals")
            << "10"
            << "00001"
            << "0"
            << "recibo" << 10 << 0 << 0.0f << QByteArray("RECIBO\x1B ");
    }

    // The save button: every setting from the boxes, written as record 1; the generator is on.
    void takeFromForm3()
    {
        QFETCH(QString, size);
        QFETCH(QString, number);
        QFETCH(QString, rate);
        QFETCH(QString, prefix);
        QFETCH(int, DimFuente);
        QFETCH(int, NumeroFactura);
        QFETCH(float, Impuesto);
        QFETCH(QByteArray, Prefijo);

        reports::Form3Controls &c = settings().form3;
        c.CboImpresora = QStringLiteral("Caja");
        c.CboDimFuente = size;
        c.CboNumEtiqueta = number;
        c.TxtImpuesto = rate;
        c.TxtPrefijo = prefix;
        // CmdGuardar_Click reads every box set above and then writes the record.
        settings().CmdGuardar_Click();

        const RegistroFactura &f = settings().FormatoFactura;
        QCOMPARE(int(f.DimFuente), DimFuente);
        QCOMPARE(f.NumeroFactura, NumeroFactura);
        QCOMPARE(f.Impuesto, Impuesto);
        QVERIFY(settings().ImgFacturaVisible);

        // Offsets follow the record layout: printer 0–99, size at 100, header 101–1100, prefix
        // 1101–1108, number 1109–1112, rate 1113–1116, footer 1117–2116.
        const QByteArray b = fctBytes();
        QCOMPARE(b.size(), 2117);
        QCOMPARE(b.mid(0, 100), QByteArray("Caja").leftJustified(100, ' '));
        // No header box is set, so the header field holds the settings' starting text padded to
        // 1000.
        QCOMPARE(b.mid(101, 1000),
                 QByteArray("          K r o n e l\r\n    EXIJA SIEMPRE SU FACTURA\r\n")
                     .leftJustified(1000, ' '));
        QCOMPARE(b.mid(1101, 8), Prefijo);
        // Only the first two bytes of the footer field are checked.
        QCOMPARE(b.mid(1117, 2), QByteArray("\r\n"));
    }

    // A failed write keeps the new settings for the receipts.
    void writeFails()
    {
        // A directory at the file's path makes the save fail.
        QVERIFY(QDir().mkpath(fctPath()));
        settings().FormatoFactura = saved(7);
        warnings::expectFileFailure("save", QStringLiteral("Kronel.FCT"));
        settings().CopiarFactura(0);
        // The number 7 still advances to 8 in memory although nothing was written.
        QCOMPARE(settings().FormatoFactura.NumeroFactura, 8);
        // The failed save leaves the directory where it was.
        QVERIFY(QFileInfo(fctPath()).isDir());
    }

    // Never configured: the default printer is offered and becomes current; the first number.
    void fillNeverConfigured()
    {
        platform::FakePrinters printers;
        // The blanks around " Caja " are trimmed in the offered list.
        printers.setInstalled({ QStringLiteral(" Caja "), QStringLiteral("Cocina") });
        printers.setDefault(QStringLiteral("Cocina"));
        settings().form3.TxtPrefijo = QStringLiteral("OLD"); // left from an earlier showing
        settings().fillForm3(printers);

        const reports::Form3Controls &c = settings().form3;
        QCOMPARE(c.CboImpresoraItems, QStringList({ "Caja", "Cocina" }));
        QCOMPARE(c.CboImpresora, QStringLiteral("Cocina"));
        // Filling the form also makes the chosen printer current on the printers object, not only
        // in the box.
        QCOMPARE(printers.currentPrinter(), QStringLiteral("Cocina"));
        // The starting number 0 is shown as the next receipt, five digits wide.
        QCOMPARE(c.CboNumEtiqueta, QStringLiteral("00001"));
        // The prefix and rate boxes are overwritten from the record, so the OLD text is gone.
        QCOMPARE(c.TxtPrefijo, QStringLiteral("FACTURA"));
        QCOMPARE(c.TxtImpuesto, QStringLiteral("0"));
    }

    // The box shows the stored number plus one, wrapping 99999 to 00001; the off state -1 shows as
    // 00000.
    void fillSaved_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("next");

        QTest::newRow("on") << 41 << true << "00042";
        QTest::newRow("on, last number") << 99999 << true << "00001";
        QTest::newRow("off, configured") << -1 << false << "00000";
    }

    void fillSaved()
    {
        QFETCH(int, numero);
        QFETCH(bool, on);
        QFETCH(QString, next);
        platform::FakePrinters printers;
        printers.setInstalled({ QStringLiteral("Cocina") }); // "Caja" no longer installed
        printers.setDefault(QStringLiteral("Cocina"));
        settings().FormatoFactura = saved(numero);
        settings().ImgFacturaVisible = on;
        settings().fillForm3(printers);

        const reports::Form3Controls &c = settings().form3;
        // Caja is saved but not installed, so the box stays empty instead of taking the default
        // printer.
        QCOMPARE(c.CboImpresora, QString());
        QCOMPARE(c.CboDimFuente, QStringLiteral("12"));
        // Trailing padding is trimmed, but the header's own line end stays.
        QCOMPARE(c.TxtEtiqueta0, QStringLiteral("HOLA\r\n"));
        QCOMPARE(c.TxtEtiqueta2, QStringLiteral("ADIOS"));
        // Only the text before \x1B is shown.
        QCOMPARE(c.TxtPrefijo, QStringLiteral("FAC"));
        QCOMPARE(c.CboNumEtiqueta, next);
        QCOMPARE(c.TxtImpuesto, QStringLiteral("16,5"));
        // The rate text holds a separator, so the box allows four characters.
        QCOMPARE(c.TxtImpuestoMaxLength, 4);

        // Saving without a change keeps the numbering, and an empty printer name.
        settings().CmdGuardar_Click();
        // Saving stores the box less one, floored at 0. So 00042 gives 41, 00001 gives 0 rather
        // than 99999, and 00000 gives 0, which means saving an off generator turns it on.
        QCOMPARE(settings().FormatoFactura.NumeroFactura, std::max(0, next.toInt() - 1));
        // The empty printer box is written as an empty name, not as the default printer.
        QCOMPARE(settings().FormatoFactura.impresora(), QString());
    }

    // A taken key comes back unchanged and a dropped one as 0. Digits pass until the box is full,
    // which here is three characters for size and six for number, and backspace passes even then.
    // Enter is dropped silently, while any other refused character also beeps once.
    void keys_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("beeps");

        QTest::newRow("size digit") << "size"
                                    << "10" << int('4') << true << 0;
        QTest::newRow("size full") << "size"
                                   << "100" << int('4') << false << 0;
        QTest::newRow("size backspace when full") << "size"
                                                  << "100" << 8 << true << 0;
        QTest::newRow("size enter") << "size"
                                    << "10" << 13 << false << 0;
        QTest::newRow("size letter") << "size"
                                     << "10" << int('a') << false << 1;
        // The size box refuses a decimal separator, unlike the rate box.
        QTest::newRow("size comma") << "size"
                                    << "" << int(',') << false << 1;
        QTest::newRow("number digit") << "number"
                                      << "00001" << int('1') << true << 0;
        QTest::newRow("number full") << "number"
                                     << "000011" << int('1') << false << 0;
        QTest::newRow("number minus") << "number"
                                      << "" << int('-') << false << 1;
        QTest::newRow("rate digit") << "rate"
                                    << "1" << int('6') << true << 0;
        // The rate box takes either comma or point.
        QTest::newRow("rate comma") << "rate"
                                    << "16" << int(',') << true << 0;
        QTest::newRow("rate point") << "rate"
                                    << "16" << int('.') << true << 0;
        QTest::newRow("rate enter") << "rate"
                                    << "16" << 13 << false << 0;
        QTest::newRow("rate letter") << "rate"
                                     << "16" << int('%') << false << 1;
    }

    void keys()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(bool, taken);
        QFETCH(int, beeps);
        reports::Form3Controls &c = settings().form3;
        int result = 0;
        if (box == QLatin1String("size")) {
            c.CboDimFuente = text;
            result = settings().CboDimFuente_KeyPress(key);
        } else if (box == QLatin1String("number")) {
            c.CboNumEtiqueta = text;
            result = settings().CboNumEtiqueta_KeyPress(key);
        } else {
            c.TxtImpuesto = text;
            // The rate's length limit depends on its text, so Change runs before the key is
            // judged.
            settings().TxtImpuesto_Change();
            result = settings().TxtImpuesto_KeyPress(key);
        }
        QCOMPARE(result, taken ? key : 0);
        // The beep counter was reset in init, so this counts only the beeps from this one key.
        QCOMPARE(m_beep.count(), beeps);
    }

    // Two digits without a separator, four characters with one.
    void rateLimit()
    {
        reports::Form3Controls &c = settings().form3;
        c.TxtImpuesto = QStringLiteral("165");
        // Without a separator the rate box allows two characters: 165 is cut to 16 and Change
        // returns true.
        QVERIFY(settings().TxtImpuesto_Change());
        QCOMPARE(c.TxtImpuesto, QStringLiteral("16"));
        QCOMPARE(c.TxtImpuestoMaxLength, 2);
        // Typing a comma lifts the limit to four; once the text holds one, Change leaves it alone
        // and returns false.
        QCOMPARE(settings().TxtImpuesto_KeyPress(','), int(','));
        QCOMPARE(c.TxtImpuestoMaxLength, 4);
        c.TxtImpuesto = QStringLiteral("16,");
        QVERIFY(!settings().TxtImpuesto_Change());
        QCOMPARE(c.TxtImpuestoMaxLength, 4);
    }
};

QTEST_GUILESS_MAIN(TestInvoiceSettings)
#include "tst_invoicesettings.moc"
