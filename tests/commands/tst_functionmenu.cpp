/*
 * Checks FunctionMenu's rules through a MenuFixture, without a window. nuevo builds a menu over a
 * list of stopwatch records, and abrir fills its controls from those stations and the console's
 * state. Each test then drives the click handlers (CmdMenu_Click, LstMenu1_Click, LstMenu0_Click),
 * which return a Next telling the caller what to do, and Form_Unload, which closes the menu and
 * does its saving and cleanup. Results are read from the fixture's fakes: scripted message-box
 * answers, sound cues, function-lock requests, panel reports, a log of actions, and the command
 * bytes saved for each station. Each test gets a fresh fixture from init, and cleanup destroys it.
 */
#include "commands/functionmenu.h"

#include "menufixture.h"

#include "../testfiles.h"

#include "shared/wholefile.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using commands::FunctionMenu;
using Next = commands::FunctionMenu::Next;
using platform::MessageBoxes;
using namespace fixture;

namespace {

// Stations 1, 3 and 4 live, station 2 deleted.
QList<RegistroCronometro> withDeleted()
{
    // Stations are numbered by their place in the list, so these four records are stations 1 to 4,
    // and the deleted one is 2.
    return { estacion(10), deletedStation(), estacion(30), estacion(40) };
}

// Builds one checked flag per list row, ticking the rows given; each row in ticked must be below
// items.
QList<bool> ticks(int items, const QList<int> &ticked)
{
    QList<bool> checked(items, false);
    for (const int row : ticked)
        checked[row] = true;
    return checked;
}

} // namespace

// The function menu's rules, without its window.
class TestFunctionMenu : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MenuFixture> m_t;

    // The returned menu reference is tied to m_t, so it must not outlive the test that cleanup
    // ends.
    FunctionMenu &opened(const QList<RegistroCronometro> &stations, bool started = false)
    {
        FunctionMenu &menu = m_t->nuevo(stations, started);
        menu.abrir();
        return menu;
    }
    // Turns cue numbers into the list of Wave cues the fake sound is expected to have played, in
    // the same order.
    QList<platform::FakeSound::Cue> cues(const QList<int> &ks) const
    {
        QList<platform::FakeSound::Cue> list;
        for (const int k : ks)
            list.append({ platform::FakeSound::Kind::Wave, m_t->cue(k) });
        return list;
    }

private slots:
    void init()
    {
        // The pattern matches any non-empty text, so every warning a test emits fails it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_t = std::make_unique<MenuFixture>();
    }
    void cleanup() { m_t.reset(); }

    void listsTheLiveStations_data()
    {
        QTest::addColumn<QList<RegistroCronometro>>("stations");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<int>("selectedItem");
        QTest::addColumn<bool>("stopwatchRegister"); // CmdMenu(0) enabled

        QTest::newRow("station 2 deleted, 3 selected")
            << withDeleted() << 3 << QList<int> { 1, 3, 4 } << 1 << true;
        QTest::newRow("no selection") << withDeleted() << 0 << QList<int> { 1, 3, 4 } << -1 << true;
        QTest::newRow("every station deleted")
            << QList<RegistroCronometro> { deletedStation(), deletedStation() } << 0
            << QList<int> {} << -1 << false;
        QTest::newRow("no station at all")
            << QList<RegistroCronometro> {} << 0 << QList<int> {} << -1 << false;
    }
    void listsTheLiveStations()
    {
        QFETCH(QList<RegistroCronometro>, stations);
        QFETCH(QList<int>, listed);
        QFETCH(int, selectedItem);
        FunctionMenu &menu = m_t->nuevo(stations);
        QFETCH(int, selected);
        // The selection is set before abrir because opening reads it. A value of 0 selects
        // nothing, and both indexes stay at -1.
        m_t->state().CronometroSeleccionado = quint8(selected);
        menu.abrir();

        const commands::MenuControls &c = menu.controls;
        QStringList historyFiles;
        QStringList targets { QStringLiteral("Todos") };
        for (const int i : listed) {
            historyFiles.append(QStringLiteral("  Detalle Cronómetro EQ #0%1").arg(i));
            targets.append(QStringLiteral("EQ #0%1").arg(i));
        }
        QCOMPARE(c.LstMenu0, historyFiles);
        QCOMPARE(c.LstMode, targets);
        QCOMPARE(c.LstModeChecked, QList<bool>(targets.size(), false));
        // The targets scroll to the selected station, which stays unticked.
        QCOMPARE(QList<int>({ c.LstMenu0Index, c.LstModeIndex }),
                 QList<int>({ selectedItem, selectedItem < 0 ? -1 : selectedItem + 1 }));
        QTEST(c.CmdMenuEnabled[0], "stopwatchRegister");
        QCOMPARE(m_t->state().ventana.LblFuncion3,
                 QLocale().toString(QDate(2026, 12, 14), QLocale::LongFormat));
    }

    void opensAfterTheConsolesState_data()
    {
        QTest::addColumn<bool>("shiftOpen");
        QTest::addColumn<bool>("printerCounter");
        QTest::addColumn<bool>("modeRunning");
        QTest::addColumn<bool>("invoices");
        QTest::addColumn<QList<int>>("disabled");
        QTest::addColumn<QString>("shiftCaption");
        QTest::addColumn<QString>("invoiceItem");

        const QString cambiar = QStringLiteral("  Cambiar Formato de Factura");
        QTest::newRow("everything on")
            << false << true << false << true << QList<int> {} << "COMENZAR TURNO" << cambiar;
        QTest::newRow("shift open")
            << true << true << false << true << QList<int> {} << "TERMINAR TURNO" << cambiar;
        QTest::newRow("printer counter off") << false << false << false << true
                                             << QList<int> { 3, 9 } << "COMENZAR TURNO" << cambiar;
        QTest::newRow("remote commands still running")
            << false << true << true << true << QList<int> { 4, 5, 6, 7, 8 } << "COMENZAR TURNO"
            << cambiar;
        QTest::newRow("invoices off") << false << true << false << false << QList<int> {}
                                      << "COMENZAR TURNO" << cambiar + "  (DESACTIVADO)";
    }
    // An EstadoTurno of -1 means a shift is open, which captions button 12 "TERMINAR TURNO". The
    // printer counter off disables buttons 3 and 9, and a running TmrMode disables the remote
    // buttons 4 to 8. Invoices off disables no button but marks item 4 of the ten-item function
    // list.
    void opensAfterTheConsolesState()
    {
        QFETCH(bool, shiftOpen);
        QFETCH(bool, modeRunning);
        QFETCH(const QList<int>, disabled);
        FunctionMenu &menu = m_t->nuevo(withDeleted());
        m_t->state().EstadoTurno = shiftOpen ? -1 : 0;
        QFETCH(bool, printerCounter);
        m_t->printerCounter.on = printerCounter;
        QFETCH(bool, invoices);
        m_t->invoices.ImgFacturaVisible = invoices;
        if (modeRunning)
            m_t->model().remoteCommands().TmrMode().start();
        menu.abrir();

        QList<int> off;
        for (int k = 0; k < commands::MenuControls::kButtons; ++k) {
            if (!menu.controls.CmdMenuEnabled[k])
                off.append(k);
        }
        QCOMPARE(off, disabled);
        QTEST(menu.controls.CmdMenu12Caption, "shiftCaption");
        QCOMPARE(menu.controls.LstMenu1.size(), 10);
        QCOMPARE(menu.controls.LstMenu1Index, 0);
        QTEST(menu.controls.LstMenu1.at(4), "invoiceItem");
    }

    void aDisabledButtonDoesNothing()
    {
        FunctionMenu &menu = m_t->nuevo(withDeleted());
        m_t->model().remoteCommands().TmrMode().start();
        menu.abrir();
        menu.controls.LstModeChecked[0] = true;
        QCOMPARE(menu.CmdMenu_Click(4), Next::Stay);
        QCOMPARE(m_t->console->messageBoxes.calls().size(), 0);
        QCOMPARE(m_t->stationCommands(), QList<int>({ 0, 0, 0, 0 }));
    }

    void remoteCommandTargets_data()
    {
        QTest::addColumn<QList<int>>("ticked"); // rows of LstMode: 0 "Todos", 1 EQ #01, 2 EQ #03...
        QTest::addColumn<MessageBoxes::Answer>("answer");
        QTest::addColumn<QList<int>>("bytes");
        QTest::addColumn<int>("questions");
        QTest::addColumn<Next>("next");

        const auto yes = MessageBoxes::Answer::Yes;
        QTest::newRow("EQ #03") << QList<int> { 2 } << yes << QList<int> { 0, 0, 1, 0 } << 1
                                << Next::Close;
        QTest::newRow("Todos gives every listed station")
            << QList<int> { 0 } << yes << QList<int> { 1, 0, 1, 1 } << 1 << Next::Close;
        QTest::newRow("Todos with one ticked")
            << QList<int> { 0, 3 } << yes << QList<int> { 1, 0, 1, 1 } << 1 << Next::Close;
        QTest::newRow("No stores nothing") << QList<int> { 1, 3 } << MessageBoxes::Answer::No
                                           << QList<int> { 0, 0, 0, 0 } << 1 << Next::Stay;
        QTest::newRow("nothing ticked asks nothing")
            << QList<int> {} << yes << QList<int> { 0, 0, 0, 0 } << 0 << Next::FocusFunctions;
    }
    void remoteCommandTargets()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(MessageBoxes::Answer, answer);
        QFETCH(QList<int>, bytes);
        QFETCH(Next, next);
        FunctionMenu &menu = opened(withDeleted());
        menu.controls.LstModeChecked = ticks(4, ticked);
        const QByteArray message = testfiles::fileBytes(m_t->messagePath());
        // Deleting the message file lets the test see whether the command writes it again.
        QVERIFY(QFile::remove(m_t->messagePath()));
        m_t->console->messageBoxes.setNextAnswer(answer);

        QCOMPARE(menu.CmdMenu_Click(4), next);
        QCOMPARE(m_t->stationCommands(), bytes);
        QTEST(int(m_t->console->messageBoxes.calls().size()), "questions");
        const bool sent = next == Next::Close;
        QCOMPARE(m_t->model().remoteCommands().TmrMode().isActive(), sent);
        // Sending saves the messages; anything else leaves the file alone.
        QCOMPARE(testfiles::fileBytes(m_t->messagePath()), sent ? message : QByteArray());
    }

    void asksWithTheCommandsText_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("command");
        QTest::newRow("4") << 4 << "Apagar equipo(s) bloqueado(s)";
        QTest::newRow("5") << 5 << "Reiniciar equipo(s) bloqueado(s)";
        QTest::newRow("6") << 6 << "Suspender equipo(s) bloqueado(s)";
        QTest::newRow("7") << 7 << "Cerrar sesión de equipo(s) bloqueado(s)";
        QTest::newRow("8") << 8 << "Enviar mensaje a equipo(s) activado(s)";
    }
    // Each remote button from 4 to 8 asks with its own command text, defaults to "No", and on
    // "Yes" writes command button - 3 into every live station. For example, button 6 writes 3.
    void asksWithTheCommandsText()
    {
        QFETCH(int, button);
        QFETCH(QString, command);
        FunctionMenu &menu = opened(withDeleted());
        menu.controls.LstModeChecked = ticks(4, { 0 });
        m_t->console->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
        menu.CmdMenu_Click(button);

        const platform::FakeMessageBoxes::Call &call = m_t->console->messageBoxes.calls().first();
        QCOMPARE(call.text, "¿Desea realmente ejecutar el comando \"" + command + "\"?");
        QCOMPARE(call.title, QStringLiteral("Kronel - Comando Remoto"));
        QCOMPARE(call.icon, MessageBoxes::Icon::Exclamation);
        QCOMPARE(call.defaultButton, MessageBoxes::Answer::No);
        QCOMPARE(m_t->stationCommands(), QList<int>({ button - 3, 0, button - 3, button - 3 }));
    }

    void theSavesKeepTheBytesWhileTmrModeRuns()
    {
        // The command is written with started set, so it survives the close. Each
        // TmrSeguridad_Timer save keeps station 4's 3 while TmrMode is active, and only the save
        // after TmrMode_Timer writes 0 back.
        FunctionMenu &menu = opened(withDeleted(), true);
        menu.controls.LstModeChecked = ticks(4, { 3 });
        m_t->console->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
        QCOMPARE(menu.CmdMenu_Click(6), Next::Close);
        menu.Form_Unload();

        // Reads the station file back and decodes the record at (station - 1) * kLength, so
        // station 4 starts at 3 * kLength. It returns -1 when the record does not decode.
        const auto commandOf = [this](int station) {
            const QByteArray file
                = shared::readWholeFile(stationFile(m_t->console->program())).value();
            RegistroCronometro r;
            return r.decode(file.mid(qsizetype(station - 1) * RegistroCronometro::kLength,
                                     RegistroCronometro::kLength))
                ? int(r.Comando)
                : -1;
        };
        m_t->model().TmrSeguridad_Timer();
        QCOMPARE(commandOf(4), 3);
        m_t->model().TmrSeguridad_Timer();
        QCOMPARE(commandOf(4), 3);
        m_t->model().remoteCommands().TmrMode_Timer();
        m_t->model().TmrSeguridad_Timer();
        QCOMPARE(commandOf(4), 0);
        QCOMPARE(commandOf(1), 0);
    }

    void sendingTheMessageSavesItForTheStations()
    {
        FunctionMenu &menu = opened(withDeleted());
        // Editing the text sets CmdMenu8Tag. Button 8 then sends command 5 to EQ #01 only, and the
        // messages are saved as 240-byte slots padded with spaces.
        menu.messages.LblMensaje_Click(2);
        menu.TxtMensaje_Change(QStringLiteral("Cerramos a las 22:00"));
        QVERIFY(menu.controls.CmdMenu8Tag);
        menu.controls.LstModeChecked = ticks(4, { 1 });
        m_t->console->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
        QCOMPARE(menu.CmdMenu_Click(8), Next::Close);

        const QByteArray file = testfiles::fileBytes(m_t->messagePath());
        const QByteArray sent = QByteArray("Cerramos a las 22:00").leftJustified(240);
        QCOMPARE(file.left(240), sent);
        // The sent text is in the first slot and also in the slot at byte 720, the one this test
        // edited.
        QCOMPARE(file.mid(720, 240), sent);
        QCOMPARE(m_t->stationCommands(), QList<int>({ 5, 0, 0, 0 }));
        // Closing after the command saves nothing again.
        QVERIFY(QFile::remove(m_t->messagePath()));
        menu.Form_Unload();
        QVERIFY(!QFile::exists(m_t->messagePath()));
    }

    void closingDeletesTheReportFile_data()
    {
        QTest::addColumn<bool>("reportMade");
        QTest::newRow("after a report") << true;
        QTest::newRow("without one") << false;
    }
    // The report file is made read-only, yet closing still removes it. Closing with no report file
    // logs nothing and also ends with the menu hidden.
    void closingDeletesTheReportFile()
    {
        QFETCH(bool, reportMade);
        FunctionMenu &menu = opened(withDeleted());
        if (reportMade) {
            testfiles::writeBytes(m_t->reportPath(), "informe\r\n");
            QVERIFY(QFile::setPermissions(m_t->reportPath(), QFile::ReadOwner));
        }
        menu.Form_Unload();
        QVERIFY(!QFile::exists(m_t->reportPath()));
        QVERIFY(!menu.isShown());
        QCOMPARE(m_t->log, QStringList());
    }

    void closingAfterAPictureFolderReloadsThePictures_data()
    {
        QTest::addColumn<int>("item"); // of the function list
        QTest::addColumn<bool>("sendMessage"); // then "ENVIAR MENSAJE" to EQ #01
        QTest::addColumn<QList<int>>("bytes");
        QTest::addColumn<QStringList>("log");

        const QStringList reload { "CargarImgFondo" };
        QTest::newRow("wallpapers")
            << 1 << false << QList<int> { 6, 0, 6, 6 } << QStringList { "49,3", "CargarImgFondo" };
        QTest::newRow("icons") << 2 << false << QList<int> { 6, 0, 6, 6 }
                               << QStringList { "50,3", "CargarImgFondo" };
        QTest::newRow("sounds: no reload")
            << 3 << false << QList<int> { 0, 0, 0, 0 } << QStringList { "53,3" };
        QTest::newRow("a remote command takes its place")
            << 1 << true << QList<int> { 5, 0, 0, 0 } << QStringList { "49,3" };
    }
    // Items 1 and 2 open picture folders, so closing sends command 6 to every live station and
    // logs CargarImgFondo. Item 3 leaves both alone. When a message was already sent with command
    // 5, the close adds no command 6 and no reload. TmrMode runs exactly when some station got a
    // command.
    void closingAfterAPictureFolderReloadsThePictures()
    {
        QFETCH(int, item);
        QFETCH(bool, sendMessage);
        QFETCH(QList<int>, bytes);
        FunctionMenu &menu = opened(withDeleted());
        QCOMPARE(menu.LstMenu1_Click(item), Next::Stay);
        if (sendMessage) {
            menu.controls.LstModeChecked = ticks(4, { 1 });
            m_t->console->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
            QCOMPARE(menu.CmdMenu_Click(8), Next::Close);
        }
        menu.Form_Unload();
        QCOMPARE(m_t->stationCommands(), bytes);
        QCOMPARE(m_t->model().remoteCommands().TmrMode().isActive(),
                 bytes != QList<int>({ 0, 0, 0, 0 }));
        QTEST(m_t->log, "log");
    }

    void closingSavesEditedMessagesOnce()
    {
        FunctionMenu &menu = opened(withDeleted());
        menu.TxtMensaje_Change(QStringLiteral("nuevo"));
        menu.Form_Unload();
        QCOMPARE(testfiles::fileBytes(m_t->messagePath()).mid(240, 240),
                 QByteArray("nuevo").leftJustified(240));
        // A second close of the same opening does nothing.
        QVERIFY(QFile::remove(m_t->messagePath()));
        menu.Form_Unload();
        QVERIFY(!QFile::exists(m_t->messagePath()));
    }

    void tmrModeReenablesTheRemoteButtons()
    {
        m_t->nuevo(withDeleted());
        m_t->model().remoteCommands().TmrMode().start();
        FunctionMenu &menu = *m_t->menu;
        menu.abrir();
        const QSignalSpy changed(&menu, &FunctionMenu::changed);
        QVERIFY(!menu.controls.CmdMenuEnabled[8]);

        m_t->model().remoteCommands().TmrMode_Timer();
        for (int k = 4; k <= 8; ++k)
            QVERIFY(menu.controls.CmdMenuEnabled[k]);
        QCOMPARE(changed.size(), 1);

        // Closed, the menu hears nothing.
        menu.Form_Unload();
        m_t->model().remoteCommands().TmrMode_Timer();
        QCOMPARE(changed.size(), 1);
    }

    void reportButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("shiftBypass");
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("permitted");

        QTest::newRow("0 stopwatch register") << 0 << 2 << true << "ValorTotal" << true;
        QTest::newRow("1 extras register") << 1 << 4 << true << "ValorExtra" << true;
        QTest::newRow("2 extras detail") << 2 << 5 << true << "ContadorExtra" << true;
        QTest::newRow("3 printed pages") << 3 << 8 << false << "RegistroImpresora" << true;
        QTest::newRow("9 print log") << 9 << 9 << false << "ContadorImpresora" << true;
        QTest::newRow("10 card register") << 10 << 6 << true << "ValorTarjeta" << true;
        QTest::newRow("11 card detail") << 11 << 7 << false << "CargaTarjeta" << true;
        QTest::newRow("0 refused") << 0 << 2 << true << "" << false;
        QTest::newRow("11 refused") << 11 << 7 << false << "" << false;
    }
    // With a shift open and the button's lock flag set, each report button plays cue 14 and then
    // asks the function-lock service once. It passes 1 and -1 when its lock can be passed during a
    // shift, or 1 and 0 when it cannot. The report is made only if that service allows it, and the
    // result is FocusMessage either way.
    void reportButtons()
    {
        QFETCH(int, button);
        QFETCH(int, lock);
        QFETCH(bool, shiftBypass);
        QFETCH(QString, report);
        QFETCH(bool, permitted);
        FunctionMenu &menu = opened(withDeleted());
        m_t->state().EstadoTurno = -1;
        // FuncionesBloqueadas counts from 0, so lock n is stored at n - 1.
        m_t->state().FuncionesBloqueadas[lock - 1] = u'1';
        m_t->console->functionLocks.permitir = permitted;

        QCOMPARE(menu.CmdMenu_Click(button), Next::FocusMessage);
        QCOMPARE(m_t->console->functionLocks.asked,
                 (QList<QPair<quint8, qint16>> { { 1, shiftBypass ? -1 : 0 } }));
        const QStringList reports = m_t->log + m_t->console->panelReports.calls;
        QCOMPARE(reports, permitted ? QStringList { report } : QStringList());
        // The cue comes first, whatever the lock says.
        QCOMPARE(m_t->console->sound.cues(), cues({ 14 }));
    }

    void startingAShiftMarksTheLogs()
    {
        FunctionMenu &menu = opened(withDeleted());
        // Button 12 with no shift open starts one straight away, with no question. It writes the
        // IniciarTurno mark, sets EstadoTurno to -1, turns indicator 1 on and plays cue 11. The
        // next opening shows the end caption.
        QCOMPARE(menu.CmdMenu_Click(12), Next::Close);
        QCOMPARE(m_t->log, QStringList { "IniciarTurno" });
        QCOMPARE(m_t->state().EstadoTurno, -1);
        QVERIFY(m_t->state().ImgIndicador[1]);
        QCOMPARE(m_t->console->sound.cues(), cues({ 11 }));
        menu.Form_Unload();

        menu.abrir();
        QCOMPARE(menu.controls.CmdMenu12Caption, QStringLiteral("TERMINAR TURNO"));
    }

    void endingAShiftAsksFirst_data()
    {
        QTest::addColumn<MessageBoxes::Answer>("answer");
        QTest::addColumn<int>("EstadoTurno");
        QTest::newRow("yes") << MessageBoxes::Answer::Yes << 0;
        QTest::newRow("no: the window closes all the same") << MessageBoxes::Answer::No << -1;
    }
    // With a shift open, button 12 asks first, with "No" as the default. "Yes" ends the shift,
    // turns indicator 1 off and plays cue 12. "No" leaves the shift and the indicator as they were
    // and plays nothing. The menu closes in both cases.
    void endingAShiftAsksFirst()
    {
        QFETCH(MessageBoxes::Answer, answer);
        QFETCH(int, EstadoTurno);
        m_t->nuevo(withDeleted());
        m_t->state().EstadoTurno = -1;
        m_t->state().ImgIndicador[1] = true;
        FunctionMenu &menu = *m_t->menu;
        menu.abrir();
        m_t->console->messageBoxes.setNextAnswer(answer);

        QCOMPARE(menu.CmdMenu_Click(12), Next::Close);
        QCOMPARE(QList<int>({ m_t->state().EstadoTurno, int(m_t->state().ImgIndicador[1]) }),
                 QList<int>({ EstadoTurno, int(EstadoTurno != 0) }));
        QCOMPARE(m_t->log, QStringList()); // the end writes no mark
        QCOMPARE(m_t->console->sound.cues(), EstadoTurno == 0 ? cues({ 12 }) : cues({}));
        const platform::FakeMessageBoxes::Call &call = m_t->console->messageBoxes.calls().value(0);
        QCOMPARE(call.text, QStringLiteral("¿Desea realmente terminar su turno de trabajo?"));
        QCOMPARE(call.title, QStringLiteral("Kronel - Terminar Turno"));
        QCOMPARE(call.defaultButton, MessageBoxes::Answer::No);
    }

    void functionList_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<Next>("next");

        QTest::newRow("help") << 0 << QStringList { "112,2" } << Next::Stay;
        QTest::newRow("invoice format") << 4 << QStringList { "70,3" } << Next::Stay;
        QTest::newRow("e-mail export") << 5 << QStringList { "88,3" } << Next::Stay;
        QTest::newRow("function locks: the menu closes first")
            << 6 << QStringList {} << Next::CloseThenLock;
        QTest::newRow("empty item") << 7 << QStringList {} << Next::Stay;
        QTest::newRow("reset histories") << 8 << QStringList { "ContadorACM" } << Next::Stay;
        QTest::newRow("reset extras") << 9 << QStringList { "ContadorITM" } << Next::Stay;
    }
    // Item 6 logs nothing and tells the caller to close the menu before the lock window opens.
    // Item 7 does nothing. After any item, LstMenu1Tag is left false.
    void functionList()
    {
        QFETCH(int, item);
        FunctionMenu &menu = opened(withDeleted());
        QTEST(menu.LstMenu1_Click(item), "next");
        QTEST(m_t->log, "log");
        QVERIFY(!menu.controls.LstMenu1Tag);
    }

    // Item 9, with a shift open, asks about lock 8 (stored at index 7) with no shift pass. Once
    // refused, it logs no reset.
    void resetsPassLockEight()
    {
        FunctionMenu &menu = opened(withDeleted());
        m_t->state().EstadoTurno = -1;
        m_t->state().FuncionesBloqueadas[7] = u'1';
        m_t->console->functionLocks.permitir = false;
        menu.LstMenu1_Click(9);
        QCOMPARE(m_t->console->functionLocks.asked, (QList<QPair<quint8, qint16>> { { 1, 0 } }));
        QCOMPARE(m_t->log, QStringList());
    }

    void functionLocksOpenThroughTheBus()
    {
        FunctionMenu &menu = opened(withDeleted());
        menu.openFunctionLocks();
        QCOMPARE(m_t->log, QStringList { "67,2" });
    }

    // A click before abrir does nothing. Once the menu is open, row 1 of the history list is
    // station 3. With a shift open the click asks lock 0 with -1, plays cue 14 and opens that
    // station's history. A refused click adds neither a report nor a cue.
    void stationListOpensTheHistory()
    {
        FunctionMenu &menu = m_t->nuevo(withDeleted());
        menu.LstMenu0_Click(1); // not shown yet
        menu.abrir();
        m_t->state().EstadoTurno = -1;
        menu.LstMenu0_Click(1);
        QCOMPARE(m_t->console->panelReports.calls, QStringList { "RegistroPC 3" });
        QCOMPARE(m_t->console->functionLocks.asked, (QList<QPair<quint8, qint16>> { { 0, -1 } }));
        QCOMPARE(m_t->console->sound.cues(), cues({ 14 }));

        m_t->console->functionLocks.permitir = false;
        menu.LstMenu0_Click(2);
        QCOMPARE(m_t->console->panelReports.calls.size(), 1);
        QCOMPARE(m_t->console->sound.cues().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFunctionMenu)
#include "tst_functionmenu.moc"
