/*
 * Drives the function menu window (Form4) over a MenuFixture with real clicks and typed keys, then
 * checks the window, the fixture's files and the fixture's logs. Most tests start from shown(),
 * which fixes one layout: four stations with the second deleted and station 3 selected. Because
 * the deleted station is skipped, list rows do not match station numbers. init and cleanup rebuild
 * the fixture for each test and destroy the window before the fixture whose menu it holds.
 */
#include "commands/form4.h"

#include "menufixture.h"

#include "../testfiles.h"

#include "tests/keyboard.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using commands::Form4;
using commands::FunctionMenu;
using platform::MessageBoxes;
using namespace fixture;

// The function menu's window under the operator's clicks and keys.
class TestForm4 : public QObject
{
    Q_OBJECT

private:
    // Reset after m_form in cleanup, because the window is built on this fixture's menu.
    std::unique_ptr<MenuFixture> m_t;
    std::unique_ptr<Form4> m_form;

    // The window over stations 1, 3 and 4 (2 deleted), station 3 selected, shown without
    // waiting for it to close.
    Form4 &shown()
    {
        FunctionMenu &menu
            = m_t->nuevo({ estacion(10), deletedStation(), estacion(30), estacion(40) });
        m_t->state().CronometroSeleccionado = 3;
        m_form = std::make_unique<Form4>(menu);
        // The menu is opened before fill and show. The close tests later see this undone through
        // isShown().
        menu.abrir();
        m_form->fill();
        m_form->show();
        // Click positions come from item geometry, so the window must be exposed first. qFatal
        // aborts the whole run rather than failing one test.
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qFatal("the window did not show");
        return *m_form;
    }

    // Clicks the centre of the row's visual rect in viewport coordinates, so the list handles the
    // click as it would an operator's. The row must exist and be laid out.
    static void click(QListWidget *list, int row)
    {
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // Gathers the item texts in row order, so a single QCOMPARE can check a whole list.
    static QStringList texts(const QListWidget *list)
    {
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items.append(list->item(row)->text());
        return items;
    }

private slots:
    void init()
    {
        // The negative lookahead matches every message that lacks "propagateSizeHints", so any
        // other warning fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints)")));
        m_t = std::make_unique<MenuFixture>();
    }
    void cleanup()
    {
        m_form.reset();
        m_t.reset();
    }

    void shows()
    {
        Form4 &form = shown();
        QCOMPARE(form.windowTitle(), QStringLiteral("Kronel  -  Menú de Funciones"));
        QCOMPARE(texts(form.LstMenu(0)),
                 QStringList({ "  Detalle Cronómetro EQ #01",
                               "  Detalle Cronómetro EQ #03",
                               "  Detalle Cronómetro EQ #04" }));
        QCOMPARE(texts(form.LstMode()), QStringList({ "Todos", "EQ #01", "EQ #03", "EQ #04" }));
        // The station 3 item starts unticked. sendsACommandToTheTickedStations ticks it to pick a
        // target.
        QCOMPARE(form.LstMode()->item(2)->checkState(), Qt::Unchecked);
        // Selection after fill: station 3 in the station list (row 1), the first function (row 0),
        // and station 3 in the mode list (row 2).
        QCOMPARE(QList<int>({ form.LstMenu(0)->currentRow(),
                              form.LstMenu(1)->currentRow(),
                              form.LstMode()->currentRow() }),
                 QList<int>({ 1, 0, 2 }));
        QCOMPARE(form.CmdMenu(12)->text(), QStringLiteral("COMENZAR TURNO"));
        // With no stored message, the box shows the placeholder text of slot M1.
        QCOMPARE(form.TxtMensaje()->toPlainText(), QStringLiteral("\n  Mensaje Directo (M1)"));
        // Filling selected the station's item without opening its report.
        QCOMPARE(m_t->console->panelReports.calls, QStringList());
    }

    void everyCloseDeletesTheReportFile_data()
    {
        QTest::addColumn<int>("how"); // 0 Esc, 1 the close box, 2 a button that closes
        QTest::newRow("Esc") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("COMENZAR TURNO") << 2;
    }
    void everyCloseDeletesTheReportFile()
    {
        QFETCH(int, how);
        Form4 &form = shown();
        // The report file is written after the window is shown, so the check sees the close remove
        // it and not fill.
        testfiles::writeBytes(m_t->reportPath(), "informe\r\n");
        // "\x1b" is Esc typed into the function list.
        if (how == 0)
            keyboard::typeInto(form.LstMenu(1), QStringLiteral("\x1b"));
        else if (how == 1)
            form.close();
        else
            form.CmdMenu(12)->click();
        QVERIFY(!form.isVisible());
        QVERIFY(!QFile::exists(m_t->reportPath()));
        // Every way of closing also leaves the menu marked as not shown.
        QVERIFY(!m_t->menu->isShown());
    }

    void typedMessagesAreSavedOnClosing()
    {
        Form4 &form = shown();
        click(form.LstMenu(1), 7); // the empty item: focus elsewhere, nothing happens
        form.TxtMensaje()->setFocus();
        form.TxtMensaje()->selectAll();
        // A typed "\r" is a line break in the box. The file stores it as CR LF and stores one byte
        // per character.
        keyboard::type(form.TxtMensaje(), QStringLiteral("Año\rFeliz"));
        keyboard::type(form.TxtMensaje(), QStringLiteral("\x1b"));
        QVERIFY(!form.isVisible());

        const QByteArray file = testfiles::fileBytes(m_t->messagePath());
        // Each message slot is 240 bytes padded with spaces. "Año", CR LF and "Feliz" make 10
        // bytes, padded out to 240.
        const QByteArray typed = QByteArray("A\xf1o\r\nFeliz").leftJustified(240);
        QCOMPARE(file.left(240), typed);
        QCOMPARE(file.mid(240, 240), typed); // M1, the slot being edited
    }

    void theBoxHoldsAMessageAsTheFileCountsIt()
    {
        Form4 &form = shown();
        // 238 characters plus CR LF fill the 240-byte slot. The box shows the break as a single
        // '\n', so its text is 239 characters long.
        form.TxtMensaje()->setPlainText(QString(238, u'a'));
        form.TxtMensaje()->moveCursor(QTextCursor::End);
        keyboard::typeInto(form.TxtMensaje(), QStringLiteral("\r")); // 240 bytes: CR LF
        QCOMPARE(form.TxtMensaje()->toPlainText().size(), 239);
        // A 241st byte would overflow the slot, so the 'b' is refused and the text stays as it
        // was.
        keyboard::type(form.TxtMensaje(), QStringLiteral("b")); // 241
        QCOMPARE(form.TxtMensaje()->toPlainText(), QString(238, u'a') + u'\n');
        // The menu's stored message keeps the break as CR LF, the form in which the file counts
        // it.
        QCOMPARE(m_t->menu->messages.TxtMensaje, QString(238, u'a') + QStringLiteral("\r\n"));
    }

    void slotClicksSwitchTheMessage()
    {
        Form4 &form = shown();
        form.TxtMensaje()->setPlainText(QStringLiteral("primero"));
        // Switching slots keeps "primero" for M1, which the click back on label 0 restores.
        QTest::mouseClick(form.LblMensaje(1), Qt::LeftButton);
        QCOMPARE(form.TxtMensaje()->toPlainText(), QStringLiteral("\n  Mensaje Directo (M2)"));
        // The chosen label and the other one get distinct fills, checked by exact RGB.
        QCOMPARE(form.LblMensaje(1)->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0x80));
        QCOMPARE(form.LblMensaje(0)->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
        QTest::mouseClick(form.LblMensaje(0), Qt::LeftButton);
        QCOMPARE(form.TxtMensaje()->toPlainText(), QStringLiteral("primero"));
    }

    void sendsACommandToTheTickedStations()
    {
        Form4 &form = shown();
        // Row 2 of the mode list is station 3. Ticking it makes station 3 the command's only
        // target.
        form.LstMode()->item(2)->setCheckState(Qt::Checked);
        // The confirmation box is answered Yes so the command goes through.
        m_t->console->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
        form.CmdMenu(4)->click();
        // One count per fixture station, the deleted one included. Only station 3, the third
        // entry, got the command.
        QCOMPARE(m_t->stationCommands(), QList<int>({ 0, 0, 1, 0 }));
        QVERIFY(!form.isVisible());
    }

    void noTargetFocusesTheFunctionList()
    {
        Form4 &form = shown();
        // The window is activated so that QApplication::focusWidget can report the focus move.
        form.activateWindow();
        form.CmdMenu(5)->click();
        QVERIFY(form.isVisible());
        QCOMPARE(m_t->console->messageBoxes.calls().size(), 0);
        QCOMPARE(QApplication::focusWidget(), form.LstMenu(1));
    }

    void tmrModeReenablesTheButtons()
    {
        m_t->nuevo({ estacion(10) });
        // TmrMode runs while the window is filled, so buttons 4 to 8 start disabled. Calling the
        // timer slot directly then re-enables them without waiting.
        m_t->model().remoteCommands().TmrMode().start();
        Form4 form(*m_t->menu);
        m_t->menu->abrir();
        form.fill();
        form.show();
        for (int k = 4; k <= 8; ++k)
            QVERIFY(!form.CmdMenu(k)->isEnabled());
        m_t->model().remoteCommands().TmrMode_Timer();
        for (int k = 4; k <= 8; ++k)
            QVERIFY(form.CmdMenu(k)->isEnabled());
    }

    void theLockItemClosesTheMenuFirst()
    {
        Form4 &form = shown();
        bool visibleThen = true;
        // onKey runs when the fixture receives the key and records whether the window was still
        // visible at that moment.
        m_t->onKey = [&] { visibleThen = form.isVisible(); };
        click(form.LstMenu(1), 6);
        // The lock item sends one key, logged as a code and shift pair.
        QCOMPARE(m_t->log, QStringList { "67,2" });
        QVERIFY(!visibleThen);
    }

    void stationItemsOpenTheirHistory()
    {
        Form4 &form = shown();
        // Row 2 of the station list is station 4, so the report call names 4. The window stays
        // open.
        click(form.LstMenu(0), 2);
        QCOMPARE(m_t->console->panelReports.calls, QStringList { "RegistroPC 4" });
        QVERIFY(form.isVisible());
    }

    void mostrarReturnsOnceClosed()
    {
        m_t->nuevo({ estacion(10), estacion(20) });
        Form4 form(*m_t->menu);
        // Mostrar runs modally and returns only once the window closes. The Esc press is queued on
        // a zero timer so it runs inside that loop.
        QTimer::singleShot(0, &form, [&form] { keyboard::press(&form, Qt::Key_Escape); });
        form.Mostrar();
        // Mostrar fills the lists itself, with two stations here.
        QCOMPARE(form.LstMenu(0)->count(), 2);
        QVERIFY(!form.isVisible());
        QVERIFY(!m_t->menu->isShown());
    }
};

QTEST_MAIN(TestForm4)
#include "tst_form4.moc"
