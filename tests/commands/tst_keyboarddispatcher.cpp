/*
 * Tests the keyboard dispatcher by pressing keys on a console started through CommandsFixture and
 * checking what followed. Each test starts a console on a list of stations, sets console, detail
 * or invoice state, and sends one or more keys with f.key(code, modifiers). It then compares what
 * the fixture recorded: the done and log lists, beeps, message boxes, function-lock gate queries
 * and pointer moves. Some tests also read the program folder back to see which files were written
 * or removed. The helpers in the anonymous namespace turn message boxes into comparable strings
 * and build the station lists.
 */
#include "commandsfixture.h"

#include "timekeeping/stationdetails.h"

#include "shared/exchange.h"

#include <QFile>
#include <QTest>

using namespace fixture;
using commands::KeyboardDispatcher;
using platform::MessageBoxes;
using timekeeping::colores::Alarma;
using timekeeping::colores::Detenido;
using timekeeping::colores::Ended;
using timekeeping::colores::Ilimitado;

namespace {

// Modifiers are bit sums: the rows below use 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Shift
// is 3, Ctrl+Alt is 6 and all three together are 7.
constexpr int kCtrl = 2;
constexpr int kCtrlShift = 3;
constexpr int kCtrlAlt = 6;

// A box as a line to compare: its title, icon, default button and text.
QString box(const QString &title,
            MessageBoxes::Icon icon,
            MessageBoxes::Answer defaultButton,
            const QString &text)
{
    // Icon and default button go in as their enum integers, so one box becomes a line such as
    // title|icon|button|text, and a QCOMPARE failure shows exactly which field differs.
    return title + u'|' + QString::number(int(icon)) + u'|' + QString::number(int(defaultButton))
        + u'|' + text;
}

// Keeps the fake's calls in the order they were made, so comparing lists checks both which boxes
// appeared and their order.
QStringList boxes(const platform::FakeMessageBoxes &fake)
{
    QStringList lines;
    for (const platform::FakeMessageBoxes::Call &call : fake.calls())
        lines.append(box(call.title, call.icon, call.defaultButton, call.text));
    return lines;
}

// The message of a file that the keys cannot find in the program folder.
QString notFound(const QString &start, const QString &programFolder)
{
    // The folder goes through QDir::toNativeSeparators, so the expected text carries the
    // platform's own separators, the same as a path shown to the user.
    return box(
        QStringLiteral("Kronel - Imposible Abrir Archivo"),
        MessageBoxes::Icon::Exclamation,
        MessageBoxes::Answer::Ok,
        start + QStringLiteral(". La carpeta '") + QDir::toNativeSeparators(programFolder)
            + QStringLiteral("' está protegida contra escritura o el archivo ya no existe."));
}

// Default button No; invoiceGeneratorOffAsksFirst expects exactly this box once, whatever the
// answer.
const QString kInvoiceQuestion = box(QStringLiteral("Kronel - Generador de Facturas"),
                                     MessageBoxes::Icon::Exclamation,
                                     MessageBoxes::Answer::No,
                                     QStringLiteral("¿Desea realmente desactivar el generador de "
                                                    "facturas?"));

// Index i of the list holds station i + 1, which is why functionKeysSelectLiveStations replaces
// list[deleted - 1] to delete station number deleted.
QList<RegistroCronometro> stationList(int count)
{
    QList<RegistroCronometro> list;
    for (int i = 0; i < count; ++i)
        list.append(estacion(60, std::nullopt, -1));
    return list;
}

} // namespace

// Every slot builds its own CommandsFixture, so no state, beep count or file carries over from one
// test or data row to the next.
class TestKeyboardDispatcher : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a key code, a modifier sum, the expected done list and the beeps; rows that
    // differ only by one modifier bit expect nothing, so a match must be exact: Ctrl+Shift+A (3)
    // does nothing while Ctrl+A (2) logs ActivarAlarma.
    void eachKeyReachesItsRowWithExactlyItsModifiers_data()
    {
        QTest::addColumn<int>("KeyCode");
        QTest::addColumn<int>("Shift");
        QTest::addColumn<QStringList>("done");
        QTest::addColumn<int>("beeps");

        // Beeps default to 0, so most rows also check that the key makes no sound.
        auto row
            = [](const char *tag, int code, int shift, const QStringList &done, int beeps = 0) {
                  QTest::newRow(tag) << code << shift << done << beeps;
              };
        row("Ctrl+A", 'A', kCtrl, { "ActivarAlarma" });
        row("Ctrl+Shift+A", 'A', kCtrlShift, {});
        row("Alt+A", 'A', 4, {});
        row("Ctrl+Alt+A", 'A', kCtrlAlt, {});
        row("A", 'A', 0, {});
        row("Shift+Ctrl+Alt+D", 'D', 7, {});
        row("Ctrl+D", 'D', kCtrl, { "DetenerCronometros" });
        row("Ctrl+H", 'H', kCtrl, { "HabilitarCronometros" });
        row("Ctrl+Alt+H", 'H', kCtrlAlt, {});
        row("Ctrl+Alt+R", 'R', kCtrlAlt, { "ReiniciarRegistros" });
        row("Ctrl+7", '7', kCtrl, { "ImprimirContadorExtra" });
        row("Ctrl+Shift+7", '7', kCtrlShift, {});
        row("Ctrl+8", '8', kCtrl, { "ImprimirValorTarjeta" });
        row("Ctrl+9", '9', kCtrl, { "ValorTotal" });
        // The 2 in the logged entry is the selected station set in the test body; Ctrl+N below
        // carries it the same way.
        row("Ctrl+0", '0', kCtrl, { "RegistroPC 2" });
        row("Ctrl+Shift+X", 'X', kCtrlShift, { "ExportarCorreos" });
        row("Ctrl+X", 'X', kCtrl, {});
        row("Ctrl+C", 'C', kCtrl, { "Form4 cerrado", "Form7" });
        row("Ctrl+M", 'M', kCtrl, { "Form4" }, 1);
        row("Ctrl+Shift+M", 'M', kCtrlShift, {});
        // The expected log holds two CargarValorExtra entries with two beeps, so the retry is
        // visible as a second call.
        row("Ctrl+E retries once", 'E', kCtrl, { "CargarValorExtra", "CargarValorExtra" }, 2);
        row("Ctrl+N", 'N', kCtrl, { "Notas 2" }, 1);
        row("Ctrl+I", 'I', kCtrl, { "CambiarAvatar" });
        row("Ctrl+T", 'T', kCtrl, { "Form6" });
        row("Ctrl+L", 'L', kCtrl, { "Notepad Recursos/Kronel.HFC" });
        row("Ctrl+Alt+N", 'N', kCtrlAlt, { "Notepad Recursos/Kronel.INI" });
        // 112 is the F1 code, also used in functionKeysSelectLiveStations; with Ctrl it opens the
        // readme, with Ctrl+Shift it does nothing.
        row("Ctrl+F1", 112, kCtrl, { "Notepad Kronel Léame.txt" });
        row("Ctrl+Shift+F1", 112, kCtrlShift, {});
        row("Ctrl+Shift+1", '1', kCtrlShift, { "abre Multimedia/Fondos" });
        row("Ctrl+Shift+2", '2', kCtrlShift, { "abre Iconos" });
        row("Ctrl+Shift+3", '3', kCtrlShift, { "abre https://kronel.example.org/" });
        row("Ctrl+Shift+5", '5', kCtrlShift, { "abre Multimedia/Sonidos" });
        // Z has no binding: no log entry and no beep.
        row("unknown key", 'Z', kCtrl, {});
    }
    // Three stations with station 2 selected; besides each row's own log and beeps, every key must
    // show no box and leave the selection at 2.
    void eachKeyReachesItsRowWithExactlyItsModifiers()
    {
        QFETCH(int, KeyCode);
        QFETCH(int, Shift);
        QFETCH(QStringList, done);
        QFETCH(int, beeps);
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(stationList(3));
        c.state().CronometroSeleccionado = 2;

        f.key(KeyCode, Shift);

        QCOMPARE(f.done(), done);
        QCOMPARE(f.t->beep.count(), beeps);
        QCOMPARE(f.t->messageBoxes.calls().size(), 0);
        QCOMPARE(c.state().CronometroSeleccionado, 2);
    }

    // F1 to F12 are codes 112 to 123 and select stations 1 to 12; Shift adds 12, so Shift+F1
    // selects 13 and Shift+F4 would be 16, past a 15-station table, so it selects nothing. Ctrl
    // and Alt rows select nothing, and 0 in selected means unchanged.
    void functionKeysSelectLiveStations_data()
    {
        QTest::addColumn<int>("stations");
        QTest::addColumn<int>("deleted"); // 0: none
        QTest::addColumn<int>("KeyCode");
        QTest::addColumn<int>("Shift");
        QTest::addColumn<int>("selected"); // 0: the selection stays station 3's

        QTest::newRow("F1") << 5 << 0 << 112 << 0 << 1;
        // F5 (116) points at station 5, which this row replaces with a deleted station, so the
        // selection stays.
        QTest::newRow("F5 of a deleted station") << 5 << 5 << 116 << 0 << 0;
        QTest::newRow("F6 past the table") << 5 << 0 << 117 << 0 << 0;
        // F10 is 121, and station 10 exists only because this row builds 10 stations.
        QTest::newRow("F10 from station 3") << 10 << 0 << 121 << 0 << 10;
        QTest::newRow("F12") << 12 << 0 << 123 << 0 << 12;
        QTest::newRow("Shift+F1") << 15 << 0 << 112 << 1 << 13;
        QTest::newRow("Shift+F3") << 15 << 0 << 114 << 1 << 15;
        QTest::newRow("Shift+F4") << 15 << 0 << 115 << 1 << 0;
        QTest::newRow("Ctrl+F2") << 15 << 0 << 113 << kCtrl << 0;
        QTest::newRow("Alt+F1") << 15 << 0 << 112 << 4 << 0;
    }
    // The selection starts at 3 with LblSelPCVisible shown; a successful selection beeps once and
    // hides the label, and a refused key leaves both as they were.
    void functionKeysSelectLiveStations()
    {
        QFETCH(int, stations);
        QFETCH(int, deleted);
        QFETCH(int, KeyCode);
        QFETCH(int, Shift);
        QFETCH(int, selected);
        CommandsFixture f;
        QList<RegistroCronometro> list = stationList(stations);
        if (deleted != 0)
            list[deleted - 1] = deletedStation();
        timekeeping::Console &c = f.startConsole(list);
        c.state().CronometroSeleccionado = 3;
        c.state().ventana.LblSelPCVisible = true;

        f.key(KeyCode, Shift);

        // Zero in the table stands for "still 3".
        QCOMPARE(int(c.state().CronometroSeleccionado), selected ? selected : 3);
        QCOMPARE(f.t->beep.count(), selected ? 1 : 0);
        QCOMPARE(c.state().ventana.LblSelPCVisible, selected == 0);
    }

    void escAndSpaceTakeAnyModifiers_data()
    {
        QTest::addColumn<int>("Shift");
        QTest::newRow("none") << 0;
        QTest::newRow("Shift") << 1;
        QTest::newRow("Ctrl") << kCtrl;
        QTest::newRow("Ctrl+Alt") << kCtrlAlt;
    }
    // The same modifier sum goes to every key in the sequence, so each key has to ignore Shift,
    // Ctrl and Alt alike.
    void escAndSpaceTakeAnyModifiers()
    {
        QFETCH(int, Shift);
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(stationList(2));
        timekeeping::ConsoleState &estado = c.state();
        estado.CronometroSeleccionado = 2;

        // Space on selected station 2 sets its Detenido to 0 and beeps once.
        f.key(KeyboardDispatcher::kSpace, Shift);
        QCOMPARE(estado.cronometro(2).Detenido, qint16(0)); // continued
        QCOMPARE(f.t->beep.count(), 1);

        // Esc closes the programmed-time list first, and only then leaves the station.
        estado.ventana.LstMinSleepVisible = true;
        f.key(KeyboardDispatcher::kEsc, Shift);
        QVERIFY(!estado.ventana.LstMinSleepVisible);
        QCOMPARE(estado.CronometroSeleccionado, 2);
        // With the list already closed, this second Esc clears the selection to 0.
        f.key(KeyboardDispatcher::kEsc, Shift);
        QCOMPARE(estado.CronometroSeleccionado, 0);

        // Without a station, Space does nothing at all.
        f.key(KeyboardDispatcher::kSpace, Shift);
        // Still the one beep from the first Space, so no beep was added.
        QCOMPARE(f.t->beep.count(), 1);
        QCOMPARE(estado.cronometro(2).Detenido, qint16(0));
    }

    void keysThatNeedAStationDoNothingWithout_data()
    {
        QTest::addColumn<int>("KeyCode");
        QTest::newRow("Ctrl+1") << int('1');
        QTest::newRow("Ctrl+3") << int('3');
        QTest::newRow("Ctrl+B") << int('B');
        QTest::newRow("Ctrl+I") << int('I');
        QTest::newRow("Ctrl+N") << int('N');
        QTest::newRow("Ctrl+S") << int('S');
        QTest::newRow("Ctrl+V") << int('V');
    }
    // No selection is set here; the checks cover each side effect these keys have elsewhere: the
    // done list, the station buttons, CronometroOrigen, the programmed-time list, gate queries and
    // pointer moves.
    void keysThatNeedAStationDoNothingWithout()
    {
        QFETCH(int, KeyCode);
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(stationList(2));
        // A copy of the station buttons before the key, compared after it to prove none changed.
        const QList<timekeeping::StationButton> before = c.state().CmdPC();

        f.key(KeyCode, kCtrl);

        QCOMPARE(f.done(), QStringList());
        QCOMPARE(c.state().CmdPC(), before);
        QCOMPARE(c.state().CronometroOrigen, 0);
        QVERIFY(!c.state().ventana.LstMinSleepVisible);
        QVERIFY(f.t->functionLocks.asked.isEmpty());
        QVERIFY(f.pointer.moves().isEmpty());
    }

    // position is the 1-based place of the key's function in FuncionesBloqueadas, and bypass is
    // what the gate query expects as its second value (-1 or 0); Ctrl+A and Ctrl+R share position
    // 12, Ctrl+H and Ctrl+B share 9.
    void lockedFunctionsAskTheirGate_data()
    {
        QTest::addColumn<int>("KeyCode");
        QTest::addColumn<int>("Shift");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("bypass");

        QTest::newRow("Ctrl+7") << int('7') << kCtrl << 5 << true;
        QTest::newRow("Ctrl+8") << int('8') << kCtrl << 6 << true;
        QTest::newRow("Ctrl+A") << int('A') << kCtrl << 12 << false;
        QTest::newRow("Ctrl+R") << int('R') << kCtrl << 12 << false;
        QTest::newRow("Ctrl+F") << int('F') << kCtrl << 11 << false;
        QTest::newRow("Ctrl+Shift+F") << int('F') << kCtrlShift << 11 << false;
        QTest::newRow("Ctrl+H") << int('H') << kCtrl << 9 << false;
        QTest::newRow("Ctrl+B") << int('B') << kCtrl << 9 << false;
        QTest::newRow("Ctrl+Alt+R") << int('R') << kCtrlAlt << 8 << false;
        QTest::newRow("Ctrl+T") << int('T') << kCtrl << 1 << false;
        QTest::newRow("Ctrl+Shift+X") << int('X') << kCtrlShift << 13 << false;
    }
    // Sets up everything that would let each key act: the alarm list file for Ctrl+R, shift -1,
    // the alarm and invoice images on. It then locks the function and makes the gate refuse, so
    // the only allowed effect is one gate query.
    void lockedFunctionsAskTheirGate()
    {
        QFETCH(int, KeyCode);
        QFETCH(int, Shift);
        QFETCH(int, position);
        QFETCH(bool, bypass);
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(stationList(2));
        QVERIFY(shared::saveWholeFile(
            QDir(f.t->program()).filePath(QStringLiteral("Recursos/Kronel.ALR")), "01=x\r\n"));
        timekeeping::ConsoleState &estado = c.state();
        estado.CronometroSeleccionado = 1;
        estado.EstadoTurno = -1;
        estado.ImgAlarma[1] = true;
        f.invoices->ImgFacturaVisible = true;
        // FuncionesBloqueadas is indexed from 0, so position 5 sets character 4.
        estado.FuncionesBloqueadas[position - 1] = u'1';
        f.t->functionLocks.permitir = false;
        QFile details(f.t->tables->details.detailPath());
        QVERIFY(details.open(QIODevice::ReadOnly));
        // The details file bytes before the key, to prove later that nothing was written.
        const QByteArray before = details.readAll();

        f.key(KeyCode, Shift);

        // The pair is the selected station (1, set above) and the bypass value, asked exactly
        // once.
        QCOMPARE(f.t->functionLocks.asked,
                 (QList<QPair<quint8, qint16>> { qMakePair(quint8(1), qint16(bypass ? -1 : 0)) }));
        QCOMPARE(f.done() + boxes(f.t->messageBoxes), QStringList());
        details.seek(0);
        // One flag covers every effect the locked keys could have had: alarm image, invoice image,
        // bonus in memory and the details file on disk.
        const bool unchanged = estado.ImgAlarma[1] && f.invoices->ImgFacturaVisible
            && f.t->tables->details.detalle(1).Bonus == 0 && details.readAll() == before;
        QVERIFY(unchanged);
    }

    // Bonus -1 means free time on, 0 off. Without a card, turning it on asks the gate and saves
    // only if allowed, while turning it off needs no gate. With a card the result is always 0 and
    // the gate is not asked.
    void freeTimeGoesOnOnlyWithoutACard_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<int>("bonus");
        QTest::addColumn<bool>("permitir");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("gateAsked");
        QTest::addColumn<bool>("saved");

        QTest::newRow("on") << false << 0 << true << -1 << true << true;
        QTest::newRow("on refused") << false << 0 << false << 0 << true << false;
        QTest::newRow("off needs no gate") << false << -1 << false << 0 << false << true;
        QTest::newRow("a card keeps it off") << true << 0 << true << 0 << false << true;
        QTest::newRow("a card switches it off") << true << -1 << true << 0 << false << true;
    }
    void freeTimeGoesOnOnlyWithoutACard()
    {
        QFETCH(bool, card);
        QFETCH(int, bonus);
        QFETCH(bool, permitir);
        QFETCH(int, expected);
        QFETCH(bool, gateAsked);
        QFETCH(bool, saved);
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(stationList(2));
        c.state().CronometroSeleccionado = 2;
        c.state().EstadoTurno = -1; // an open work shift does not open this gate
        timekeeping::StationDetails &details = f.t->tables->details;
        details.detalle(2).Bonus = qint16(bonus);
        // When the key saves nothing, the check below expects the file to still hold this Bonus,
        // so it must be on disk before the key is pressed.
        details.CopiarDetalle(2);
        if (card)
            details.cardSession(2) = tarjeta("123", 30);
        // Only in memory: the file shows it once the key saves the station's detail.
        details.detalle(2).Detalle = shared::FixedText(QStringLiteral("marca").leftJustified(1000));
        f.t->functionLocks.permitir = permitir;

        f.key('B', kCtrl);

        QCOMPARE(details.detalle(2).Bonus, qint16(expected));
        QCOMPARE(f.t->functionLocks.asked.size(), gateAsked ? 1 : 0);
        if (gateAsked)
            QCOMPARE(f.t->functionLocks.asked.constFirst(), (QPair<quint8, qint16>(0, 0)));
        // A fresh StationDetails loaded from the program folder shows what reached the file, not
        // what is in memory.
        timekeeping::StationDetails stored(f.t->program());
        stored.CargarDetalle();
        QCOMPARE(stored.detalle(2).Bonus, qint16(saved ? expected : bonus));
        QCOMPARE(stored.detalle(2).Detalle.value().startsWith(QStringLiteral("marca")), saved);
    }

    // With no settings saved, Ctrl+Shift+F opens nothing, while Ctrl+F opens Form3.
    void invoiceSettingsNeverSetUp()
    {
        CommandsFixture f;
        f.startConsole(stationList(1));
        f.printers.setInstalled({ QStringLiteral("Caja "), QStringLiteral("Oficina") });
        f.printers.setDefault(QStringLiteral("Oficina"));

        f.key('F', kCtrlShift);
        QCOMPARE(f.log, QStringList());
        f.key('F', kCtrl);

        // The default printer and the first number.
        const reports::Form3Controls &form3 = f.invoices->form3;
        QCOMPARE(f.log, QStringList { "Form3" });
        QCOMPARE(form3.CboImpresoraItems, (QStringList { "Caja", "Oficina" }));
        // The printer names come back trimmed ("Caja " becomes "Caja"), the system default printer
        // is chosen, and numbering starts at 00001.
        QCOMPARE(form3.CboImpresora + u' ' + form3.CboNumEtiqueta, QStringLiteral("Oficina 00001"));
    }

    // The stored number is one below the label shown: label 00042 is saved as 41, and -1 means the
    // generator is off.
    void invoiceGeneratorOffAsksFirst_data()
    {
        QTest::addColumn<MessageBoxes::Answer>("answer");
        QTest::addColumn<int>("stored");
        QTest::newRow("No") << MessageBoxes::Answer::No << 41;
        QTest::newRow("Yes") << MessageBoxes::Answer::Yes << -1;
    }
    void invoiceGeneratorOffAsksFirst()
    {
        QFETCH(MessageBoxes::Answer, answer);
        QFETCH(int, stored);
        CommandsFixture f;
        f.startConsole(stationList(1));
        reports::InvoiceSettings &invoices = *f.invoices;
        invoices.form3.CboNumEtiqueta = QStringLiteral("00042");
        // Saving the settings switches the generator on, so the following Ctrl+F asks to switch it
        // off.
        invoices.CmdGuardar_Click();
        f.t->messageBoxes.setNextAnswer(answer);

        f.key('F', kCtrl);

        QCOMPARE(boxes(f.t->messageBoxes), QStringList { kInvoiceQuestion });
        QCOMPARE(f.log, QStringList());
        // Reloaded from disk, so the check covers the saved state, not just the object in memory.
        reports::InvoiceSettings saved(f.t->program(), f.t->beep);
        saved.CargarFactura();
        QCOMPARE(saved.FormatoFactura.NumeroFactura, stored);
        QCOMPARE(invoices.ImgFacturaVisible, stored != -1);
        QCOMPARE(saved.ImgFacturaVisible, stored != -1);
    }

    void invoiceSettingsAfterTheGeneratorWentOff()
    {
        CommandsFixture f;
        f.startConsole(stationList(1));
        reports::InvoiceSettings &invoices = *f.invoices;
        invoices.form3.CboNumEtiqueta = QStringLiteral("00042");
        invoices.CmdGuardar_Click();
        // While the generator is on, Ctrl+Shift+F opens Form3, the first of the two logged below,
        // and keeps the saved number.
        f.key('F', kCtrlShift);
        QCOMPARE(invoices.form3.CboNumEtiqueta, QStringLiteral("00042"));
        f.t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
        f.key('F', kCtrl);

        // Off, the settings stay: Ctrl+F shows them again, numbered from 0; Ctrl+Shift+F nothing.
        f.key('F', kCtrlShift);
        f.key('F', kCtrl);
        QCOMPARE(f.log, (QStringList { "Form3", "Form3" }));
        // Off is stored as -1, so the label shows 00000, one above it.
        QCOMPARE(invoices.form3.CboNumEtiqueta, QStringLiteral("00000"));
    }

    // questions counts the boxes shown; the alarm goes off only after two Yes answers.
    void alarmOffTakesTwoYes_data()
    {
        QTest::addColumn<QList<MessageBoxes::Answer>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("off");
        using A = MessageBoxes::Answer;
        QTest::newRow("Yes, Yes") << QList<A> { A::Yes, A::Yes } << 2 << true;
        QTest::newRow("No") << QList<A> { A::No } << 1 << false;
        QTest::newRow("Yes, No") << QList<A> { A::Yes, A::No } << 2 << false;
    }
    void alarmOffTakesTwoYes()
    {
        QFETCH(QList<MessageBoxes::Answer>, answers);
        QFETCH(int, questions);
        QFETCH(bool, off);
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(
            { estacion(60), estacion(60, std::nullopt, -1), estacion(60, 600, -1) });
        timekeeping::ConsoleState &estado = c.state();
        estado.ImgAlarma[0] = true;
        estado.boton(1).BackColor = Alarma;
        estado.boton(2).BackColor = Alarma;
        estado.boton(3).BackColor = Ended;
        const QString status = QDir(f.t->program()).filePath(QStringLiteral("Recursos/Kronel.GPS"));
        QVERIFY(shared::saveWholeFile(status, "0"));
        // One queued answer per box, used in order.
        for (MessageBoxes::Answer answer : answers)
            f.t->messageBoxes.setNextAnswer(answer);

        f.key('A', kCtrl);

        const QStringList asked {
            box(QStringLiteral("Kronel - Alarma de Seguridad"),
                MessageBoxes::Icon::Exclamation,
                MessageBoxes::Answer::No,
                QStringLiteral("¿Desea realmente desactivar la alarma de seguridad?")),
            box(QStringLiteral("Kronel - ADVERTENCIA"),
                MessageBoxes::Icon::Critical,
                MessageBoxes::Answer::No,
                QStringLiteral("Está a punto de desactivar la alarma de seguridad. ¿Desea "
                               "continuar?")),
        };
        // After a No the warning box never appears, so only the first questions boxes are
        // expected.
        QCOMPARE(boxes(f.t->messageBoxes), asked.mid(0, questions));
        // Either alarm image still on means the alarm is still on.
        QCOMPARE(estado.ImgAlarma[0] || estado.ImgAlarma[1], !off);
        // Switching the alarm off removes the Kronel.GPS status file written above.
        QCOMPARE(QFile::exists(status), !off);
        const QList<quint32> colores { estado.boton(1).BackColor,
                                       estado.boton(2).BackColor,
                                       estado.boton(3).BackColor };
        // Off recolors the two alarmed buttons by their own station, Ilimitado for station 1 and
        // Detenido for station 2, and leaves the Ended button alone.
        const QList<quint32> expectedColors = off ? QList<quint32> { Ilimitado, Detenido, Ended }
                                                  : QList<quint32> { Alarma, Alarma, Ended };
        QCOMPARE(colores, expectedColors);
        QCOMPARE(f.log, QStringList());
    }

    void alarmListEditSwitchesTheAlarmOffWithoutAsking()
    {
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(stationList(1));
        timekeeping::ConsoleState &estado = c.state();
        estado.ImgAlarma[1] = true;
        estado.boton(1).BackColor = Alarma;

        // Without the list: its message, and the alarm stays on.
        f.key('R', kCtrl);
        QCOMPARE(boxes(f.t->messageBoxes),
                 QStringList { notFound(QStringLiteral("No se puede encontrar el archivo "
                                                       "\"Kronel.ALR\""),
                                        f.t->program()) });
        QVERIFY(estado.ImgAlarma[1]);
        QCOMPARE(f.done(), QStringList());

        // Cleared so the second press is judged only by its own boxes.
        f.t->messageBoxes.clear();
        QVERIFY(shared::saveWholeFile(
            QDir(f.t->program()).filePath(QStringLiteral("Recursos/Kronel.ALR")), "01=x\r\n"));
        f.key('R', kCtrl);
        // With the list present, Ctrl+R opens it in the editor and switches the alarm off with no
        // question and no box.
        QCOMPARE(f.done() + boxes(f.t->messageBoxes),
                 QStringList { "Notepad Recursos/Kronel.ALR" });
        QVERIFY(!estado.ImgAlarma[1]);
        QCOMPARE(estado.boton(1).BackColor, Detenido);
    }

    void iconLockRefusesTheAvatarKey()
    {
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(stationList(1));
        c.state().CronometroSeleccionado = 1;

        f.key('Q', kCtrl);
        QVERIFY(c.state().ImgIndicador[2]);
        f.key('I', kCtrl);
        QCOMPARE(f.t->avatars.changes, 0);
        f.key('Q', kCtrl);
        QVERIFY(!c.state().ImgIndicador[2]);
        f.key('I', kCtrl);
        QCOMPARE(f.t->avatars.changes, 1);
    }

    // Each row removes one file and presses its key. Two keys report it with a notFound box
    // starting with start, and two stay silent; all of them log nothing.
    void missingFilesGiveTheirMessages_data()
    {
        QTest::addColumn<int>("KeyCode");
        QTest::addColumn<int>("Shift");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("message");

        QTest::newRow("notes") << int('N') << kCtrlAlt << "Recursos/Kronel.INI"
                               << "No se puede encontrar el archivo \"Kronel.INI\"" << true;
        QTest::newRow("rates") << int('T') << kCtrl << "Recursos/Kronel.RJE"
                               << "No se puede encontrar el archivo generador de tarifas" << true;
        QTest::newRow("invoice history") << int('L') << kCtrl << "Recursos/Kronel.HFC"
                                         << "" << false;
        QTest::newRow("station file") << int('D') << kCtrlAlt << "Multimedia/Kronel.DAT"
                                      << "" << false;
    }
    void missingFilesGiveTheirMessages()
    {
        QFETCH(int, KeyCode);
        QFETCH(int, Shift);
        QFETCH(QString, file);
        QFETCH(QString, start);
        QFETCH(bool, message);
        CommandsFixture f;
        f.startConsole(stationList(1));
        // The remove must succeed, so each file must exist after startConsole.
        QVERIFY(QFile::remove(QDir(f.t->program()).filePath(file)));

        f.key(KeyCode, Shift);

        QCOMPARE(f.done(), QStringList());
        QCOMPARE(boxes(f.t->messageBoxes),
                 message ? QStringList { notFound(start, f.t->program()) } : QStringList());
    }

    // Ctrl+Alt+D removes the station file at once: one beep and no question box.
    void stationFileKeyDeletesItAtOnce()
    {
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(stationList(1));
        QVERIFY(QFile::exists(c.stationFile().path()));

        f.key('D', kCtrlAlt);

        QVERIFY(!QFile::exists(c.stationFile().path()));
        QCOMPARE(f.t->beep.count(), 1);
        QCOMPARE(f.t->messageBoxes.calls().size(), 0);
    }

    void programmedTimeKeyMovesThePointerAway()
    {
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(stationList(1));
        c.state().CronometroSeleccionado = 1;

        f.key('3', kCtrl);

        QVERIFY(c.state().ventana.LstMinSleepVisible);
        // Opening the list moves the pointer exactly once, to (1, 1).
        QCOMPARE(f.pointer.moves(), QList<QPoint> { QPoint(1, 1) });
    }

    void cardKeyShowsTheCardWindowOnce_data()
    {
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<int>("selected");
        QTest::newRow("another item selected") << 3 << 1;
        QTest::newRow("the card item already selected") << 14 << 1;
        QTest::newRow("no station: a new card") << -1 << 0;
    }
    // Ctrl+5 shows the card window exactly once with one beep, whatever item the list held; with a
    // station selected, the list ends on kTarjeta.
    void cardKeyShowsTheCardWindowOnce()
    {
        QFETCH(int, listIndex);
        QFETCH(int, selected);
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole(stationList(1));
        timekeeping::ProgrammedTime &tiempo = c.programmedTime();
        // Selected with no station, the item applies to none.
        tiempo.setListIndex(listIndex);
        c.state().CronometroSeleccionado = quint8(selected);

        f.key('5', kCtrl);

        QCOMPARE(f.t->cardWindow.shown, 1);
        QCOMPARE(f.t->beep.count(), 1);
        // Without a station the list index is left unchecked.
        if (selected != 0)
            QCOMPARE(tiempo.ListIndex(), timekeeping::ProgrammedTime::kTarjeta);
    }
};

// Runs as a test without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestKeyboardDispatcher)
#include "tst_keyboarddispatcher.moc"
