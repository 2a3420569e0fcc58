/*
 * Opens each window of the console, the sales windows, the command windows, the editor and the
 * station client in set states, and hands each shown window, with the overlaps its design allows,
 * to one shared check. Each scene-building function appends named Scene lambdas to a list.
 * windows_data turns that list into test rows, and windows runs each row with a Check that waits
 * for the window, saves its picture and gathers windowcheck::faults. A scene must call the check
 * while its window and fixtures are still alive, because they are locals of its lambda. A row
 * fails if the check never runs or reports any fault.
 */
#include "Caducor/form1.h"
#include "Caducor/form2.h"
#include "Caducor/form4.h"
#include "commands/form4.h"
#include "commands/form6.h"
#include "commands/form7.h"
#include "notepad/notepadwindow.h"
#include "notepad/prompts.h"
#include "reports/form3.h"
#include "reports/receiptprinter.h"
#include "sales/cardreceipt.h"
#include "sales/form2.h"
#include "sales/form5.h"
#include "timekeeping/form1.h"

#include "tests/caducor/clientfakes.h"
#include "tests/commands/lockfixture.h"
#include "tests/commands/menufixture.h"
#include "tests/commands/ratefixture.h"
#include "tests/sales/cards.h"
#include "tests/sales/extras.h"
#include "tests/timekeeping/consolefixture.h"
#include "tests/windowcheck.h"

#include "platform/fake/fakecamera.h"
#include "platform/fake/fakechoicedialogs.h"
#include "platform/fake/fakeprinters.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>

using windowcheck::Overlap;

namespace {

// Shows a window in one of its states and hands it to the check while it is shown.
using Check = std::function<void(QWidget *window, const QList<Overlap> &design)>;
using Scene = std::function<void(const Check &check)>;

// The main window's controls that its design lays over each other.
const QList<Overlap> kMainWindow {
    { QStringLiteral("CmdPC(*)"), QStringLiteral("ImgSala") },
    // With fourteen or fifteen stations in their first places, the last buttons hide the links.
    { QStringLiteral("CmdPC(*)"), QStringLiteral("LblAyuda"), true },
    { QStringLiteral("CmdPC(*)"), QStringLiteral("LblDonacion"), true },
    { QStringLiteral("Cmd*"), QStringLiteral("PctInfo") },
    { QStringLiteral("CmdDel"), QStringLiteral("CmdNull") },
    { QStringLiteral("PctInfo"), QStringLiteral("LblFuncion(*)") },
    { QStringLiteral("LblFuncion(2)"), QStringLiteral("LblFuncion(1)") },
    { QStringLiteral("LblAutor"), QStringLiteral("LblFuncion(3)") },
    // The amount slides out from behind the credit.
    { QStringLiteral("LblAutor"), QStringLiteral("LblInfoDer") },
};

// The fixture t is declared before form, so form is destroyed first, while the console it was
// built on still exists inside the fixture.
struct MainWindow
{
    std::unique_ptr<fixture::ConsoleFixture> t = fixture::newFixture();
    std::unique_ptr<timekeeping::Form1> form;

    // Places the stations, writes them to the program folder, builds the console and form, runs
    // Form_Load, and shows the form already started.
    explicit MainWindow(QList<shared::RegistroCronometro> stations)
    {
        // The longest date of the hint line: a Wednesday in September.
        t->clock.setNow(QDateTime(QDate(2026, 9, 30), QTime(9, 30, 0)));
        // Gives each station its own horizontal place, 615 apart: k=0 gets 75, k=1 gets 690, and
        // k=14 gets 75 + 14 * 615 = 8685.
        for (qsizetype k = 0; k < stations.size(); ++k)
            stations[k].PosX = qint16(75 + k * 615);
        // The station file is written before the console is created, so Form_Load reads these
        // stations.
        fixture::writeStations(t->program(), stations);
        timekeeping::Console &c = t->nueva();
        form = std::make_unique<timekeeping::Form1>(c, t->launcher);
        // A failed start aborts the whole test run through qFatal rather than failing this one
        // row.
        if (!c.Form_Load())
            qFatal("start-up failed");
        // Both icon switches always answer true, so the icons they govern are drawn in every
        // main-window scene.
        form->setIconSwitches([] { return true; }, [] { return true; });
        form->showStarted();
        form->show();
    }

    timekeeping::Console &console() const { return *t->console; }

    // The next second, and the ticks that bring the sliding labels to their places.
    void settle() const
    {
        t->clock.advanceSeconds(1);
        for (int tick = 0; tick < 10; ++tick)
            console().TmrContador_Timer();
    }

    // Every main-window scene is checked against the same kMainWindow design.
    void check(const Check &check) const { check(form.get(), kMainWindow); }
};

// Builds a station record from fixture::estacion(3600, std::nullopt, -1) and overwrites its Valor
// with a whole-unit amount. For example, stopped(999999) carries the six-digit amount that the
// scenes use as their widest value.
shared::RegistroCronometro stopped(qint32 valor)
{
    shared::RegistroCronometro r = fixture::estacion(3600, std::nullopt, -1);
    r.Valor = shared::Currency::fromUnits(valor);
    return r;
}

// Appends the six main-window scenes. Each scene builds a fresh MainWindow, optionally clicks a
// station button, settles, then checks.
void mainWindow(QList<QPair<QString, Scene>> &scenes)
{
    using fixture::estacion;
    scenes.append({ QStringLiteral("main window, nothing selected"), [](const Check &check) {
                       MainWindow w({ estacion(10), stopped(4000) });
                       w.settle();
                       w.check(check);
                   } });
    scenes.append({ QStringLiteral("main window, running station"), [](const Check &check) {
                       MainWindow w({ estacion(10), estacion(0, 86400) });
                       // Clicks station button 2 before settle, so the ticks that follow redraw
                       // the panel for that selection.
                       w.console().commands().CmdPC_Click(2);
                       w.settle();
                       w.check(check);
                   } });
    scenes.append({ QStringLiteral("main window, stopped station"), [](const Check &check) {
                       MainWindow w({ estacion(10), stopped(999999) });
                       w.console().commands().CmdPC_Click(2);
                       w.settle();
                       w.check(check);
                   } });
    scenes.append({ QStringLiteral("main window, locks armed"), [](const Check &check) {
                       MainWindow w({ estacion(10), stopped(999999) });
                       // Writes the lock indicators straight into the console state before the
                       // click, so the panel is drawn with them set.
                       w.console().state().ImgIndicador = { true, true, true };
                       w.console().state().ImgAlarma = { false, true };
                       w.console().commands().CmdPC_Click(2);
                       w.settle();
                       w.check(check);
                   } });
    // Every mark of the panel at once.
    scenes.append({ QStringLiteral("main window, move pending"), [](const Check &check) {
                       MainWindow w({ estacion(10), estacion(0, 86400) });
                       timekeeping::StationDetails &details = w.t->tables->details;
                       // Gives detail 2 a card session, a Bonus of -1 and extras of 999999, so the
                       // panel shows every mark together.
                       details.cardSession(2) = fixture::tarjeta("77", 600, 99999);
                       details.detalle(2).Bonus = -1;
                       details.detalle(2).ValorExtras = shared::Currency::fromUnits(999999);
                       w.console().commands().CmdPC_Click(2);
                       // Set after the click and before settle, so the ten ticks run with this
                       // origin already in place.
                       w.console().state().CronometroOrigen = 2;
                       w.settle();
                       w.check(check);
                   } });
    scenes.append({ QStringLiteral("main window, fifteen stations"), [](const Check &check) {
                       QList<shared::RegistroCronometro> stations;
                       // Fourteen stations that alternate by k. Odd k is stopped with k * 1000
                       // (k=1 gives 1000, k=13 gives 13000). Even k runs with k * 60 (k=2 gives
                       // 120, k=14 gives 840). The running station appended next is the fifteenth,
                       // and the scene clicks button 15.
                       for (int k = 1; k < 15; ++k)
                           stations.append(k % 2 == 0 ? estacion(qint64(k) * 60)
                                                      : stopped(k * 1000));
                       stations.append(estacion(0, 86400));
                       MainWindow w(stations);
                       w.console().commands().CmdPC_Click(15);
                       w.settle();
                       w.check(check);
                   } });
}

QStringList articles()
{
    QStringList lines;
    for (int k = 0; k < 25; ++k)
        lines.append(QStringLiteral("ARTICULO NUMERO %1 = %2").arg(k).arg(k < 3 ? 999999 : 50000));
    return lines;
}

void extrasWindow(QList<QPair<QString, Scene>> &scenes)
{
    scenes.append({ QStringLiteral("extras window, six-digit amounts"), [](const Check &check) {
                       // Sets the Spanish locale again inside the scene, so this row formats its
                       // amounts with that locale.
                       QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
                       fixture::ExtrasSaleFixture f(articles());
                       sales::Form2 w(f.sale, f.c.details);
                       // Shows the sale with three captions and the value 2, then checks the first
                       // four articles: the three 999999 lines and one 50000 line.
                       w.showSale({ QStringLiteral("Otro"),
                                    QStringLiteral("Otro/Factura"),
                                    QStringLiteral("EQ #15") },
                                  2);
                       w.show();
                       for (int k : { 0, 1, 2, 3 })
                           w.LstArticulo()->item(k)->setCheckState(Qt::Checked);
                       // An empty design allows no overlap at all.
                       check(&w, {});
                   } });
    scenes.append({ QStringLiteral("extras window, notes"), [](const Check &check) {
                       fixture::ExtrasSaleFixture f(articles());
                       sales::Form2 w(f.sale, f.c.details);
                       w.showNotes(15,
                                   { QStringLiteral("Kronel  -  Notas Cronómetro"),
                                     QStringLiteral("NOTAS\r\nDE LA ESTACION"),
                                     QStringLiteral("GUARDAR NOTAS EQ #15") });
                       w.show();
                       // The detail text box may lie over any control, and no other overlap is
                       // allowed.
                       check(&w, { { QStringLiteral("TxtDetalle"), QStringLiteral("*") } });
                   } });
}

// The card window over seven stopped stations, station 3 selected.
struct CardWindow
{
    fixture::Console t;
    platform::FakeBeep beep;
    platform::FakePrinters printers;
    // Default member initializers run in declaration order, so beep, printers, facturas and
    // impresion are built before receipt, which uses them.
    reports::InvoiceSettings facturas { t.dir->path(), beep };
    reports::ReceiptPrinter impresion { t.dir->path(), printers };
    sales::CardReceipt receipt { { facturas, t.tarifas, t.clock, impresion } };
    platform::FakePendingEvents pending;
    platform::FakeMessageBoxes boxes;
    platform::FakeSound sound;
    // The fake camera is given a 160 by 120 RGB image.
    platform::FakeCamera camera { QImage(160, 120, QImage::Format_RGB888) };
    platform::FakeChoiceDialogs dialogs;
    fixture::FakeFunctionLocks locks;
    platform::FakeLauncher launcher;
    std::unique_ptr<sales::Form5> form;

    CardWindow()
    {
        // The folder is created before the form is built, and station 3 is selected before the
        // form is given the state.
        QDir(t.dir->path()).mkpath(QStringLiteral("Recursos/Prepago"));
        t.estado.CronometroSeleccionado = 3;
        form = std::make_unique<sales::Form5>(
            t.dir->path(),
            t.estado,
            t.details,
            t.charges,
            t.tarifas,
            sales::Form5Services {
                t.clock, pending, boxes, sound, beep, camera, dialogs, locks, launcher },
            &receipt);
        form->show();
        for (const int k : { sales::Form5::Camara,
                             sales::Form5::PictureFile,
                             sales::Form5::CameraSettings,
                             sales::Form5::Eliminar }) {
            // Names each of the four buttons and its resting image after its index k, so the
            // patterns "PctBoton(*)" and "resting image *" in the design below match them.
            form->PctBoton(k)->setObjectName(QStringLiteral("PctBoton(%1)").arg(k));
            form->restingImage(k)->setObjectName(QStringLiteral("resting image %1").arg(k));
        }
    }

    // Each button's resting image lies over it until the mouse reaches it.
    void check(const Check &check) const
    {
        check(form.get(), { { QStringLiteral("resting image *"), QStringLiteral("PctBoton(*)") } });
    }
};

void cardWindow(QList<QPair<QString, Scene>> &scenes)
{
    scenes.append({ QStringLiteral("card window, new card"), [](const Check &check) {
                       CardWindow w;
                       w.check(check);
                   } });
    scenes.append({ QStringLiteral("card window, card found"), [](const Check &check) {
                       CardWindow w;
                       timekeeping::RegistroTarjeta card
                           = cards::tarjeta(999999, QStringLiteral("1234567890"), 99999);
                       card.Puntos = 99999;
                       if (!cards::guardar(w.t.dir->filePath(QStringLiteral("Recursos/Kronel.USR")),
                                           { card }))
                           qFatal("cannot write the card file");
                       QLineEdit *documento = w.form->TxtTarjeta(0);
                       // Types the card number into the first card box and presses Return, so the
                       // form looks the card up before the check.
                       documento->setText(QStringLiteral("1234567890"));
                       QTest::keyClick(documento, Qt::Key_Return);
                       w.check(check);
                   } });
}

void otherConsoleWindows(QList<QPair<QString, Scene>> &scenes)
{
    scenes.append({ QStringLiteral("invoice settings"), [](const Check &check) {
                       auto dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
                       platform::FakeBeep beep;
                       platform::FakePrinters printers;
                       // One installed printer is set before fillForm3 reads the printer list. The
                       // form is built only after the settings are filled.
                       printers.setInstalled({ QStringLiteral("EPSON_TM-T20II") });
                       reports::InvoiceSettings settings(dir->path(), beep);
                       settings.fillForm3(printers);
                       reports::Form3 w(settings);
                       w.show();
                       // Laid over the sample, each where its blank is.
                       check(
                           &w,
                           { { QStringLiteral("TxtPrefijo"), QStringLiteral("TxtEtiqueta(1)") },
                             { QStringLiteral("CboNumEtiqueta"), QStringLiteral("TxtEtiqueta(1)") },
                             { QStringLiteral("TxtImpuesto"), QStringLiteral("TxtEtiqueta(1)") } });
                   } });
    scenes.append({ QStringLiteral("function menu"), [](const Check &check) {
                       fixture::MenuFixture t;
                       commands::FunctionMenu &menu
                           = t.nuevo({ fixture::estacion(10), fixture::estacion(30) });
                       commands::Form4 w(menu);
                       // The menu is opened before the form fills itself from it.
                       menu.abrir();
                       w.fill();
                       w.show();
                       check(&w, {});
                   } });
    scenes.append(
        { QStringLiteral("lock window"), [](const Check &check) {
             fixture::LockFixture t;
             commands::Form7 w(t.keypad);
             // The check is queued on a zero-delay timer before Mostrar is called, so it runs from
             // the event loop once the window is showing. The reject call then closes the window
             // and lets Mostrar return.
             QTimer::singleShot(0, &w, [&] {
                 check(&w,
                       { { QStringLiteral("ImgBoton(*)"), QStringLiteral("LblSeleccion(*)") } });
                 w.reject();
             });
             w.Mostrar();
         } });
    scenes.append({ QStringLiteral("rate editor"), [](const Check &check) {
                       fixture::RateFixture t;
                       commands::Form6 w(t.tarifas);
                       w.show();
                       check(&w, {});
                   } });
    scenes.append(
        { QStringLiteral("editor"), [](const Check &check) {
             QTemporaryDir dir;
             // The editor's prompts discard changes, drop errors and refuse to print, so no dialog
             // stops the scene.
             class Answers : public notepad::Prompts
             {
             public:
                 Answer askSaveChanges(QWidget * /*parent*/, const QString & /*fileName*/) override
                 {
                     return Answer::Discard;
                 }
                 void showError(QWidget * /*parent*/, const QString & /*text*/) override { }
                 bool choosePrinter(QWidget * /*parent*/, QPrinter & /*printer*/) override
                 {
                     return false;
                 }
             } prompts;
             // Opens Kronel.RGT inside a temporary folder before showing the editor.
             notepad::NotepadWindow w(notepad::Document(dir.filePath("Kronel.RGT")), prompts);
             w.open();
             w.show();
             check(&w, {});
         } });
}

void stationClient(QList<QPair<QString, Scene>> &scenes)
{
    // The client of station 15, its shared folder holding its record.
    struct Client
    {
        // The temporary folder serves as the all-users data folder. It holds fifteen records built
        // with fixture::estacion(86399, 86400 * 2, detenido), and the Multimedia/Equipos folder is
        // created before the StationClient model is given that path.
        QTemporaryDir dir;
        ClientFakes fakes;
        std::unique_ptr<caducor::StationClient> model;
        explicit Client(qint16 detenido)
        {
            fakes.folders.setAllUsersData(dir.path());
            QList<shared::RegistroCronometro> records;
            for (int k = 0; k < 15; ++k)
                records.append(fixture::estacion(86399, 86400 * 2, detenido));
            fixture::writeStations(dir.path(), records);
            QDir(dir.path()).mkpath(QStringLiteral("Multimedia/Equipos"));
            model = std::make_unique<caducor::StationClient>(
                caducor::ClientSetup { QStringLiteral("EQ #15"),
                                       dir.filePath(QStringLiteral("Multimedia/Equipos")),
                                       QStringLiteral("/opt/EQ #15"),
                                       QStringLiteral("/opt/Notepad") },
                fakes.services());
        }
    };
    // The lock window of a stopped station, and then its work-hours list, which a click on
    // "Horario" lays over the big text and the info line; it hides them while it shows.
    const auto lockWindow = [](bool workHours) {
        // workHours is captured by value, so each of the two scenes keeps its own flag.
        return [workHours](const Check &check) {
            Client c(-1);
            caducor::Form1 w(*c.model);
            w.start();
            // Eight clock ticks run before the window is shown, so the check sees the labels after
            // those ticks.
            for (int tick = 0; tick < 8; ++tick)
                w.TmrReloj_Timer();
            w.show();
            // The big text spans the window, the rest lies over it.
            QList<Overlap> design {
                { QStringLiteral("LblInfo(0)"), QString() },
                // Its last line's foot touches the info line's text.
                { QStringLiteral("LblInfo(1)"), QStringLiteral("LblInfo(0)"), true },
                { QStringLiteral("LblInfo(*)"), QStringLiteral("LblInfo(0)") },
            };
            if (workHours) {
                // Clicks LblInfo(2) and allows the list to overlap every info label, partly.
                QTest::mouseClick(w.LblInfo(2), Qt::LeftButton);
                design.append(
                    { QStringLiteral("LstRegistro"), QStringLiteral("LblInfo(*)"), true });
            }
            check(&w, design);
        };
    };
    scenes.append({ QStringLiteral("station client, lock window"), lockWindow(false) });
    scenes.append({ QStringLiteral("station client, work hours"), lockWindow(true) });
    scenes.append({ QStringLiteral("station client, clock window"), [](const Check &check) {
                       Client c(0);
                       caducor::Form2 w(*c.model);
                       // The time text is set before refresh, so the window draws 23:59.
                       c.model->clockWindow().tiempo = QStringLiteral("23:59");
                       w.refresh();
                       w.show();
                       check(&w, {});
                   } });
    scenes.append(
        { QStringLiteral("station client, message window"), [](const Check &check) {
             Client c(0);
             caducor::Form4 w(*c.model);
             // The message state is set before refresh, so the window shows the two-line message.
             c.model->messageWindow()
                 = { true, QStringLiteral("Cierre a las 22:00.\r\nGracias por su visita."), true };
             w.refresh();
             w.show();
             check(&w, {});
         } });
}

} // namespace

// Lets QTest::addColumn<Scene> and QFETCH carry the std::function as row data.
Q_DECLARE_METATYPE(Scene)

// Every window of the programs in its typical states, as the operator sees it: each text whole
// in its control, each control inside its window, no control over another but where the design
// lays it so.
class TestWindowCheck : public QObject
{
    Q_OBJECT

private:
    // Receives one picture per row. The folder is auto-removed at the end unless the environment
    // variable below is set.
    QTemporaryDir m_pictures;

private slots:
    void initTestCase()
    {
        // Sets the Spanish locale once, before any row runs.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // Kept for the developer who asked for the pictures.
        if (!qEnvironmentVariableIsEmpty("KRONEL_WINDOW_PICTURES")) {
            // Keeps the folder after the run and prints its path.
            m_pictures.setAutoRemove(false);
            qInfo("window pictures in %s", qPrintable(m_pictures.path()));
        }
    }

    // Collects the scenes in a fixed order and makes one row for each. The row name is the scene
    // name, so currentDataTag names each picture after its scene.
    void windows_data()
    {
        QTest::addColumn<Scene>("scene");
        QList<QPair<QString, Scene>> scenes;
        mainWindow(scenes);
        extrasWindow(scenes);
        cardWindow(scenes);
        otherConsoleWindows(scenes);
        stationClient(scenes);
        for (const auto &[name, scene] : scenes)
            QTest::newRow(qPrintable(name)) << scene;
    }

    void windows()
    {
        QFETCH(Scene, scene);
        QStringList faults;
        bool checked = false;
        // The Check waits until the window is exposed and aborts if it never is. It then saves the
        // picture and records the faults against the design. If a scene calls the check twice,
        // only the last call's faults remain.
        scene([&](QWidget *window, const QList<Overlap> &design) {
            if (!QTest::qWaitForWindowExposed(window))
                qFatal("the window did not show");
            windowcheck::savePicture(window, QDir(m_pictures.path()), QTest::currentDataTag());
            faults = windowcheck::faults(window, design);
            checked = true;
        });
        // Fails a scene that returned without ever calling the check, because it would otherwise
        // pass with no faults.
        QVERIFY(checked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestWindowCheck)
#include "tst_windowcheck.moc"
