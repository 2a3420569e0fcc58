/*
 * Exercises the Form2 dialog on an ExtrasSaleFixture through real key presses, mouse clicks and
 * the clipboard. showSale opens the article list with its quantity boxes, and showNotes opens the
 * notes box. Each test waits until the window is active before sending keys, then checks what the
 * widgets show against what the sale, the station details and the log file hold afterwards.
 */
#include "sales/form2.h"

#include "extras.h"

#include "tests/keyboard.h"
#include "tests/testfiles.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

using fixture::ExtrasSaleFixture;

namespace {

QStringList longTable()
{
    QStringList table;
    for (int k = 0; k < 25; ++k)
        table.append(QStringLiteral("ARTICULO %1 = %2").arg(k).arg(k == 1 ? 5000000 : 100 + k));
    return table;
}

void check(sales::Form2 &w, int k)
{
    w.LstArticulo()->item(k)->setCheckState(Qt::Checked);
}

} // namespace

class TestForm2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // Any warning fails a test except those about propagateSizeHints.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints).*")));
    }

    void tickTypeAndRegister()
    {
        ExtrasSaleFixture f(longTable());
        sales::Form2 w(f.sale, f.c.details);
        w.showSale({ QStringLiteral("Otro"), QStringLiteral("EQ #02") }, 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.LstArticulo()->count(), 25);
        QVERIFY(!w.CboCantidad(0)->isEnabled());

        check(w, 0);
        QLineEdit *cantidad = w.CboCantidad(0)->lineEdit();
        QVERIFY(w.CboCantidad(0)->isEnabled());
        QVERIFY(w.CboCantidad(0)->hasFocus());
        QCOMPARE(cantidad->text(), QStringLiteral("1"));
        QCOMPARE(cantidad->selectedText(), QStringLiteral("1"));
        QCOMPARE(w.TxtTotal(0)->text(), QStringLiteral("100"));

        // The selected 1 gives way to what is typed; a fourth digit is dropped, a letter beeps.
        keyboard::type(&w, QStringLiteral("1234"));
        QCOMPARE(cantidad->text(), QStringLiteral("123"));
        QCOMPARE(f.beep.count(), 0);
        keyboard::type(&w, QStringLiteral("a"));
        QCOMPARE(cantidad->text(), QStringLiteral("123"));
        QCOMPARE(f.beep.count(), 1);
        // The row total follows the 123 left after the dropped digit and the refused letter: 123 *
        // 100.
        QCOMPARE(w.TxtTotal(0)->text(), QStringLiteral("12300"));

        // A pasted text that is no quantity brings the one in force back.
        QGuiApplication::clipboard()->setText(QStringLiteral("7x"));
        cantidad->selectAll();
        keyboard::press(&w, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cantidad->text(), QStringLiteral("123"));
        QCOMPARE(f.beep.count(), 2);

        // Emptied, the box starts again at 1.
        keyboard::type(&w, QStringLiteral("\b\b\b"));
        QCOMPARE(cantidad->text(), QStringLiteral("1"));
        // The 4 replaces the restored 1, as row 0 shows 4 later.
        keyboard::type(&w, QStringLiteral("4"));

        // 200 of 5 000 000 pass the largest row amount: the 20 in force stays.
        check(w, 1);
        QLineEdit *luxury = w.CboCantidad(1)->lineEdit();
        keyboard::type(&w, QStringLiteral("200"));
        QCOMPARE(luxury->text(), QStringLiteral("20"));
        QCOMPARE(w.TxtTotal(1)->text(), QStringLiteral("100000000"));
        QCOMPARE(f.beep.count(), 3);
        // Enter in a quantity box moves the focus to REGISTRAR instead of registering.
        keyboard::type(&w, QStringLiteral("\r"));
        QVERIFY(w.CmdRegistrar()->hasFocus());

        // Ticked below the first 20 rows, then scrolled out of sight: still counted.
        w.LstArticulo()->verticalScrollBar()->setValue(5);
        QCOMPARE(f.sale.TopIndex(), 5);
        check(w, 24);
        QCOMPARE(w.CboCantidad(19)->currentText(), QStringLiteral("1"));
        QCOMPARE(w.TxtTotal(19)->text(), QStringLiteral("124"));
        w.LstArticulo()->verticalScrollBar()->setValue(0);
        QCOMPARE(w.CboCantidad(0)->currentText(), QStringLiteral("4"));
        // Row 20 holds the total of every article: 4 * 100 + 20 * 5000000 + 124 = 100000524.
        QCOMPARE(w.TxtTotal(20)->text(), QStringLiteral("100000524"));

        // Enter on the focused REGISTRAR registers.
        w.CboEquipo()->setCurrentIndex(1);
        keyboard::typeInto(w.CmdRegistrar(), QStringLiteral("\r"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(f.c.details.detalle(2).ValorExtras, shared::Currency::fromUnits(100000524));
        // The log is written out to its full 5000 records of 47 bytes.
        QCOMPARE(testfiles::fileBytes(f.logPath()).size(), 235000);
    }

    void escapeRegistersNothing()
    {
        ExtrasSaleFixture f(longTable());
        sales::Form2 w(f.sale, f.c.details);
        w.showSale({ QStringLiteral("Otro") }, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        check(w, 0);
        // Escape closes the dialog as rejected with an article ticked, and no log is written.
        keyboard::type(&w, QStringLiteral("\x1b"));
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(f.logPath()));
        QCOMPARE(f.beep.count(), 0);
    }

    // The notes box has the keys as the window opens, with the caret after the notes, so that
    // what the operator types follows them; it holds 1000 characters, its line breaks counted as
    // stored, whether typed or pasted; the notes are saved with CR LF.
    void notesTakeTheKeysAndAreSavedWithCrLf()
    {
        ExtrasSaleFixture f({});
        sales::Form2 w(f.sale, f.c.details);
        w.showNotes(4,
                    { QStringLiteral("Kronel  -  Notas Cronómetro"),
                      QStringLiteral("CAFE            1       1500,00\r\nvieja"),
                      QStringLiteral("GUARDAR NOTAS EQ #04") });
        QCOMPARE(w.windowTitle(), QStringLiteral("Kronel  -  Notas Cronómetro"));
        QCOMPARE(w.CmdRegistrar()->text(), QStringLiteral("GUARDAR NOTAS EQ #04"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.TxtDetalle()->isVisible());
        // Enter in the notes box is a line break, and the notes that came in with CR LF show LF
        // alone.
        keyboard::type(&w, QStringLiteral("\rAño"));
        QCOMPARE(w.TxtDetalle()->toPlainText(),
                 QStringLiteral("CAFE            1       1500,00\nvieja\nAño"));

        // Two lines of text and 990 x make 998 characters on screen, but 1000 once each LF is
        // stored as CR LF, so the box is full.
        const QString full = QStringLiteral("uno\ndos\n") + QString(990, u'x');
        w.TxtDetalle()->setPlainText(full);
        // On a full box, neither typing nor pasting adds anything.
        keyboard::type(&w, QStringLiteral("y\r"));
        QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
        keyboard::press(&w, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.TxtDetalle()->toPlainText(), full);
        // After setPlainText the caret is at the start, so Delete removes the u and frees one
        // place for the y.
        keyboard::press(&w, Qt::Key_Delete);
        keyboard::type(&w, QStringLiteral("y"));
        QCOMPARE(w.TxtDetalle()->toPlainText(), u'y' + full.mid(1));

        QTest::mouseClick(w.CmdRegistrar(), Qt::LeftButton);
        // Saved, each line break becomes CR LF, filling the 1000 characters exactly.
        const QString expected = QStringLiteral("yno\r\ndos\r\n") + QString(990, u'x');
        QCOMPARE(f.c.details.detalle(4).Detalle.value(), expected);
        timekeeping::StationDetails reread(f.c.dir->path());
        reread.CargarDetalle();
        QCOMPARE(reread.detalle(4).Detalle.value(), expected);
        // Saving notes writes no log.
        QVERIFY(!QFile::exists(f.logPath()));
    }

    // Notes longer than the box open scrolled to their end, where the caret is.
    void longNotesOpenAtTheirEnd()
    {
        ExtrasSaleFixture f({});
        sales::Form2 w(f.sale, f.c.details);
        QStringList lines;
        for (int k = 1; k <= 60; ++k)
            lines << QStringLiteral("linea %1").arg(k);
        w.showNotes(2,
                    { QStringLiteral("Kronel  -  Notas Cronómetro"),
                      lines.join(QStringLiteral("\r\n")),
                      QStringLiteral("GUARDAR NOTAS EQ #02") });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Sixty lines overflow the box. The ! lands after the last line, and the caret's rectangle
        // lies inside the visible viewport.
        keyboard::type(&w, QStringLiteral("!"));
        QVERIFY(w.TxtDetalle()->toPlainText().endsWith(QStringLiteral("linea 60!")));
        QVERIFY(w.TxtDetalle()->viewport()->rect().contains(w.TxtDetalle()->cursorRect()));
    }
};

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
