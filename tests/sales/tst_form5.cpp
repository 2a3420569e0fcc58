/*
 * Qt Test suite that drives the prepaid-card window (Form5) with typed keys, clicks and queued
 * answers, all through fake platform services, and checks its widgets, the card file, photos,
 * receipts and the station's card session. Each test gets a fresh fixture console, a receipt stack
 * over that console's folder and reset fakes from init(). Tests then build and expose the window
 * with shown() or lookedUp(), which pass the same services() bundle every time. The fake
 * pending-events callback advances the fake clock, so the window's timed waits end without real
 * sleeping.
 */
#include "sales/cardreceipt.h"
#include "sales/cardsessioncloser.h"
#include "sales/cardwindowopener.h"
#include "sales/form5.h"

#include "cards.h"
#include "fixture.h"

#include "reports/invoicesettings.h"
#include "reports/receiptprinter.h"
#include "timekeeping/functionlocks.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakecamera.h"
#include "platform/fake/fakechoicedialogs.h"
#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakeprinters.h"
#include "platform/fake/fakesound.h"
#include "shared/exchange.h"

#include "tests/keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

using platform::MessageBoxes;
using sales::Form5;

namespace {

class Locks : public timekeeping::FunctionLocks
{
public:
    bool ExisteFuncion(quint8 Estado, qint16 Turno) override
    {
        // Kept in call order so button13 can require exactly one query, with state 1 and shift 0.
        asked.append({ Estado, Turno });
        return permitir;
    }
    void CargarContraseña() override { ++loads; }
    // Starts true, so locked functions are allowed unless a test sets it false.
    bool permitir = true;
    int loads = 0;
    QList<QPair<quint8, qint16>> asked;
};

// Camera frame of 160x120 filled with a distinct green; newCardFromWebcam finds that green at the
// top left of a 320x240 photo and the blank area beyond it.
QImage frame()
{
    QImage image(160, 120, QImage::Format_RGB888);
    image.fill(QColor(10, 200, 30));
    return image;
}

} // namespace

// The card window under the operator's keys, clicks and answers.
class TestForm5 : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init() for every test, so no test sees another's files or state.
    std::unique_ptr<fixture::Console> m_t;
    // The card receipt the window offers, over the console's folder.
    struct Receipts
    {
        // Members are built in declaration order: beep and printers come first because facturas
        // and impresion are built over them, and card last because it is built from facturas, the
        // console's rates and clock, and impresion.
        explicit Receipts(fixture::Console &t)
            : facturas(t.dir->path(), beep)
            , impresion(t.dir->path(), printers)
            , card({ facturas, t.tarifas, t.clock, impresion })
        {
        }
        platform::FakeBeep beep;
        platform::FakePrinters printers;
        reports::InvoiceSettings facturas;
        reports::ReceiptPrinter impresion;
        sales::CardReceipt card;
    };
    // Held by pointer so init() can rebuild it over each new console folder, and cleanup() can
    // drop it after the window that was given a pointer to its card.
    std::unique_ptr<Receipts> m_receipts;
    // Its callback runs whenever the window hands control to pending events; tests use it to move
    // the clock and to record waits.
    platform::FakePendingEvents m_pending;
    platform::FakeMessageBoxes m_boxes;
    platform::FakeSound m_sound;
    platform::FakeBeep m_beep;
    // Held by pointer so a test can swap in a camera built without a frame before the window is
    // shown.
    std::unique_ptr<platform::FakeCamera> m_camera;
    platform::FakeChoiceDialogs m_dialogs;
    Locks m_locks;
    platform::FakeLauncher m_launcher;
    std::unique_ptr<Form5> m_form;

    // The card file the window reads and writes, inside the console's temporary folder.
    QString cardFile() const { return m_t->dir->filePath(QStringLiteral("Recursos/Kronel.USR")); }
    // Photo file for card n, named by n zero-padded to six digits; for example photo(1) is
    // Recursos/Prepago/000001.bdp.
    QString photo(int n) const
    {
        return m_t->dir->filePath(
            QStringLiteral("Recursos/Prepago/%1.bdp").arg(n, 6, 10, QChar(u'0')));
    }

    // Dereferences m_camera, so it is only valid after init() has created the camera.
    sales::Form5Services services()
    {
        return { m_t->clock, m_pending, m_boxes, m_sound,   m_beep,
                 *m_camera,  m_dialogs, m_locks, m_launcher };
    }

    // Selects the station before building the window, because the window is constructed from the
    // console state that holds the selected station. Passing factura as false gives it no receipt
    // at all.
    Form5 &shown(int station = 3, bool factura = true)
    {
        // The selected station decides where a registered card's minutes are applied; station 3 is
        // the one most tests later read with cardSession(3).
        m_t->estado.CronometroSeleccionado = quint8(station);
        m_form = std::make_unique<Form5>(m_t->dir->path(),
                                         m_t->estado,
                                         m_t->details,
                                         m_t->charges,
                                         m_t->tarifas,
                                         services(),
                                         factura ? &m_receipts->card : nullptr);
        // Key presses and focus checks need a window that is exposed and active, so a window that
        // never shows ends the run with qFatal.
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qFatal("the window did not show");
        m_form->activateWindow();
        return *m_form;
    }

    static void type(QWidget *w, const QString &text) { keyboard::typeInto(w, text); }
    // A carriage return is what the boxes treat as Enter.
    static void enter(QWidget *w) { keyboard::typeInto(w, QStringLiteral("\r")); }

    // REGISTRAR for a card looked up, else Enter in the document box.
    void lookUpOrRegister(Form5 &f, bool lookedUp)
    {
        if (lookedUp)
            keyboard::press(&f, Qt::Key_6, Qt::ControlModifier);
        else
            enter(f.TxtTarjeta(0));
    }

    // The card stops on the station after `seconds`; its close waits with the charges, as it
    // does while the station file cannot be saved.
    void closeWaiting(int station, const timekeeping::RegistroTarjeta &card, qint64 seconds)
    {
        // Puts the card running on the station and sets the elapsed time to `seconds`; for example
        // 600 seconds is 10 minutes, which takes a 45-minute card down to 35.
        m_t->running(station, card);
        m_t->estado.cronometro(station).Tiempo
            = shared::RecordVariant::fromDate(shared::spanFromSeconds(seconds));
        // Closing the card's session charges those minutes; the waiting close then holds the
        // card's write until the charges can be committed.
        sales::CardSessionCloser(
            m_t->dir->path(), m_t->clock, m_boxes, m_t->estado, m_t->details, m_t->charges)
            .RegistrarConsumoTarjeta(station);
        m_t->estado.cronometro(station).Detenido = -1;
    }

    // The message boxes shown, each as its title and text.
    QStringList messagesShown() const
    {
        QStringList messages;
        // Joined as "title|text" so a whole refusal can be compared as one string.
        for (const auto &call : m_boxes.calls())
            messages.append(call.title + u'|' + call.text);
        return messages;
    }

    // What a refused lookup or save may have changed.
    QString refusedState(const Form5 &f, const timekeeping::RegistroTarjeta &card)
    {
        // Folds four facts into one string, so a single comparison shows every way a refused
        // lookup or save could have leaked: window closed, box 0 mode changed, card file
        // rewritten, or a session on station 3.
        return QStringList({ f.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"),
                             f.TxtTarjeta(0)->isReadOnly() ? QStringLiteral("box 0 read-only")
                                                           : QStringLiteral("box 0 editable"),
                             cards::load(cardFile()) == QList { card }
                                 ? QStringLiteral("the card as it was")
                                 : QStringLiteral("the card changed"),
                             m_t->details.hasCardSession(3) ? QStringLiteral("applied")
                                                            : QStringLiteral("applied nowhere") })
            .join(QStringLiteral(", "));
    }

    // Box 0 typed and entered.
    Form5 &lookedUp(const QString &documento, int station = 3)
    {
        // Box 0 is the document box; Enter there looks the document up.
        Form5 &f = shown(station);
        type(f.TxtTarjeta(0), documento);
        enter(f.TxtTarjeta(0));
        return f;
    }

private slots:
    // The test object lives across all test functions, so every fake that keeps queued answers,
    // callbacks or recorded calls is reset here.
    void init()
    {
        m_t = std::make_unique<fixture::Console>();
        m_receipts = std::make_unique<Receipts>(*m_t);
        // The photo folder must exist before a registration saves a card's picture into it.
        QVERIFY(QDir(m_t->dir->path()).mkpath(QStringLiteral("Recursos/Prepago")));
        m_pending = {};
        m_boxes.clear();
        m_camera = std::make_unique<platform::FakeCamera>(frame());
        m_dialogs = {};
        m_locks = {};
        // Any warning fails the test, except one that mentions propagateSizeHints, which the
        // negative lookahead lets through.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints).*")));
    }
    // The window goes first, since it was given a pointer to the receipt card.
    void cleanup()
    {
        m_form.reset();
        m_receipts.reset();
    }

    // Walks a new card through the keyboard: a letter is refused with a beep, Enter on the
    // document locks it and connects the webcam twice, and each later Enter moves focus down the
    // boxes, to the load list and then to REGISTRAR.
    void enterOrderOfANewCard()
    {
        Form5 &f = shown();
        type(f.TxtTarjeta(0), QStringLiteral("12a"));
        QCOMPARE(f.TxtTarjeta(0)->text(), QStringLiteral("12"));
        QCOMPARE(m_beep.count(), 1);
        enter(f.TxtTarjeta(0));
        QVERIFY(f.TxtTarjeta(0)->isReadOnly());
        QVERIFY(m_camera->connected());
        QCOMPARE(m_camera->connects, 2);
        QVERIFY(f.Picture1()->isVisible());
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(f.TxtTarjeta(i)->hasFocus());
            QVERIFY(!f.TxtTarjeta(i)->isReadOnly());
            enter(f.TxtTarjeta(i));
        }
        QVERIFY(f.TxtTarjeta(4)->hasFocus());
        enter(f.TxtTarjeta(4));
        QVERIFY(f.CboTarjeta()->hasFocus());
        enter(f.CboTarjeta());
        QVERIFY(f.CmdRegistrar()->hasFocus());
        // Enter there registers.
        m_pending.setCallback([&] { m_t->clock.advanceSeconds(1); });
        // The one question asked is the data confirmation; Yes lets the save go on and writes the
        // single card.
        m_boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        enter(f.CmdRegistrar());
        QCOMPARE(m_boxes.calls().size(), 1);
        QVERIFY(!f.isVisible());
        QCOMPARE(cards::load(cardFile()).size(), 1);
    }

    // A click on the name box while the document box is still editable acts as Enter there.
    void clickOnTheNameBox_data()
    {
        // Each row types a document into box 0 and then clicks the name box.
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("searched");
        QTest::addColumn<int>("connections"); // the webcam's connects: a new card's lookup
        QTest::newRow("new card") << QStringLiteral("55") << true << 2;
        // A card on file is found without touching the webcam, so there are no connects.
        QTest::newRow("found card") << QStringLiteral("77") << true << 0;
        QTest::newRow("nothing typed") << QString() << false << 0;
    }
    void clickOnTheNameBox()
    {
        QFETCH(QString, documento);
        QFETCH(bool, searched);
        QFETCH(int, connections);
        // Card 1 with document "77" and 45 minutes, so that only "77" is found.
        QVERIFY(cards::guardar(cardFile(), { cards::tarjeta(1, QStringLiteral("77"), 45) }));
        Form5 &f = shown();
        type(f.TxtTarjeta(0), documento);
        QTest::mouseClick(f.TxtTarjeta(1), Qt::LeftButton);
        QCOMPARE(f.TxtTarjeta(0)->isReadOnly(), searched);
        QCOMPARE(f.editor().TarjetaEncontrada, documento == QStringLiteral("77"));
        QCOMPARE(m_camera->connects, connections);
        // Once looked up, a click is only a click.
        QTest::mouseClick(f.TxtTarjeta(1), Qt::LeftButton);
        QCOMPARE(m_camera->connects, connections);
    }

    // "000" is not above zero: the box is emptied and stays editable, and the webcam is never
    // connected.
    void documentNotAboveZeroIsCleared()
    {
        Form5 &f = shown();
        type(f.TxtTarjeta(0), QStringLiteral("000"));
        enter(f.TxtTarjeta(0));
        QCOMPARE(f.TxtTarjeta(0)->text(), QString());
        QVERIFY(!f.TxtTarjeta(0)->isReadOnly());
        QCOMPARE(m_camera->connects, 0);
        // Nothing looked up: REGISTRAR just closes.
        f.CmdRegistrar_Click();
        QVERIFY(!f.isVisible());
        QCOMPARE(f.answer(), -1);
        QVERIFY(!QFile::exists(cardFile()));
    }

    // A card found with 45 minutes: the load list is hidden, focus goes to REGISTRAR, and the
    // labels show 180 and 10000 (the same pair that picking the 10000 load gives in
    // savedCardAppliedWithALoad), 45 minutes left and the creation date.
    void foundCardWithMinutesLeft()
    {
        QVERIFY(cards::guardar(cardFile(), { cards::tarjeta(1, QStringLiteral("77"), 45) }));
        Form5 &f = lookedUp(QStringLiteral("77"));
        QVERIFY(f.editor().TarjetaEncontrada);
        QVERIFY(f.CmdRegistrar()->hasFocus());
        QVERIFY(!f.CboTarjeta()->isVisible());
        QCOMPARE(f.LblTarjeta(6)->text(), QStringLiteral("180"));
        QCOMPARE(f.LblTarjeta(7)->text(), QStringLiteral("10000"));
        QCOMPARE(f.LblTarjeta(9)->text(), QStringLiteral("45"));
        QCOMPARE(f.LblTarjeta(12)->text(), QStringLiteral("CREADO 01-DIC-25"));
        QVERIFY(f.LblWebCamMsg()->isVisible());
        QVERIFY(f.TxtTarjeta(1)->isReadOnly());
        QVERIFY(!f.TxtTarjeta(2)->isReadOnly());
        QCOMPARE(f.TxtTarjeta(1)->text(), QStringLiteral("TITULAR 77"));
        // The receipt box is disabled for this card, so Ctrl+5 must not tick it.
        QVERIFY(!f.ChkFactura()->isEnabled());
        keyboard::press(&f, Qt::Key_5, Qt::ControlModifier);
        QVERIFY(!f.ChkFactura()->isChecked());
        QCOMPARE(m_camera->connects, 0);

        // Enter in box 4 sends focus back to REGISTRAR.
        f.TxtTarjeta(4)->setFocus();
        enter(f.TxtTarjeta(4));
        QVERIFY(f.CmdRegistrar()->hasFocus());
        // Ctrl+6 registers without any question and applies the card's 45 minutes to station 3.
        keyboard::press(&f, Qt::Key_6, Qt::ControlModifier);
        QVERIFY(m_boxes.calls().isEmpty());
        QVERIFY(!f.isVisible());
        QCOMPARE(f.answer(), 45);
        QCOMPARE(m_t->details.cardSession(3).MinutosDisponibles, 45);
    }

    // A card found with 0 minutes gets the load list instead: label 6 shows dashes until a load is
    // picked, and goes back to dashes on entry 0.
    void foundCardWithoutMinutesOffersLoads()
    {
        QVERIFY(cards::guardar(cardFile(), { cards::tarjeta(1, QStringLiteral("77"), 0) }));
        Form5 &f = lookedUp(QStringLiteral("77"));
        QVERIFY(f.CboTarjeta()->hasFocus());
        QCOMPARE(f.LblTarjeta(6)->text(), QStringLiteral("------------"));
        const int k = int(f.CboTarjeta()->findText(QStringLiteral("10000")));
        // k above 0 also shows that entry 0 is not this load; choosing entry 0 clears the minutes.
        QVERIFY(k > 0);
        f.CboTarjeta()->setCurrentIndex(k);
        // setCurrentIndex alone does not emit activated, which Qt only sends on user choice, so
        // the signal is emitted by hand.
        emit f.CboTarjeta()->activated(k);
        QCOMPARE(f.LblTarjeta(6)->text(), QStringLiteral("180"));
        f.CboTarjeta()->setCurrentIndex(0);
        emit f.CboTarjeta()->activated(0);
        QCOMPARE(f.LblTarjeta(6)->text(), QStringLiteral("------------"));
    }

    // Ctrl+1 on a looked-up card "77" under a locked function. pointsInFile 0 with an allowing
    // lock expects the file's points at 0; otherwise the file keeps the card's own points.
    void button13_data()
    {
        QTest::addColumn<int>("minutos");
        QTest::addColumn<int>("puntos");
        QTest::addColumn<bool>("permitir");
        QTest::addColumn<int>("answer"); // to the deletion question, 0 none asked
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("documento"); // on file afterwards
        QTest::addColumn<int>("pointsInFile");

        // Points on the card are reset to 0 without any message; the file gets the reset once
        // REGISTRAR saves.
        QTest::newRow("points reset, kept at the next save")
            << 30 << 3 << true << 0 << QString() << false << "77" << 0;
        // A refused lock changes nothing and asks nothing.
        QTest::newRow("lock refused") << 0 << 0 << false << 0 << QString() << false << "77" << 3;
        // Minutes still on the card block deletion, with one message quoting them.
        QTest::newRow("minutes left")
            << 30 << 0 << true << 0
            << "La tarjeta prepago se encuentra todavía cargada con 30 minuto(s)." << false << "77"
            << 0;
        // A No to the deletion question leaves the card on file as it was.
        QTest::newRow("deletion declined")
            << 0 << 0 << true << int(MessageBoxes::Answer::No) << QString() << false << "77" << 0;
        // A Yes closes the window and rewrites the document as "ELIMINADO".
        QTest::newRow("deleted") << 0 << 0 << true << int(MessageBoxes::Answer::Yes) << QString()
                                 << true << "ELIMINADO" << 0;
    }

    void button13()
    {
        QFETCH(int, minutos);
        QFETCH(int, puntos);
        QFETCH(bool, permitir);
        QFETCH(int, answer);
        QFETCH(QString, mensaje);
        QFETCH(bool, closed);
        QFETCH(QString, documento);
        QFETCH(int, pointsInFile);

        // Minutes and points come from the row.
        timekeeping::RegistroTarjeta t = cards::tarjeta(1, QStringLiteral("77"), minutos);
        t.Puntos = puntos;
        QVERIFY(cards::guardar(cardFile(), { t }));
        // Sets flag 9 of the locked functions; the test then expects exactly one lock query, with
        // state 1 and shift 0.
        m_t->estado.FuncionesBloqueadas[9] = u'1';
        m_locks.permitir = permitir;
        // 0 marks a row with no question, so no answer is queued for it.
        if (answer != 0)
            m_boxes.setNextAnswer(MessageBoxes::Answer(answer));
        Form5 &f = lookedUp(QStringLiteral("77"));
        keyboard::press(&f, Qt::Key_1, Qt::ControlModifier);

        QCOMPARE(m_locks.asked, (QList<QPair<quint8, qint16>> { { 1, 0 } }));
        QCOMPARE(f.isVisible(), !closed);
        if (!mensaje.isEmpty()) {
            QCOMPARE(m_boxes.calls().size(), 1);
            QCOMPARE(m_boxes.calls().at(0).text, mensaje);
            QCOMPARE(m_boxes.calls().at(0).title, QStringLiteral("Kronel - Imposible Eliminar"));
        }
        // Any question asked must default to No.
        if (answer != 0) {
            QCOMPARE(m_boxes.calls().size(), 1);
            QCOMPARE(m_boxes.calls().at(0).defaultButton, MessageBoxes::Answer::No);
        }
        // A window still open is saved with REGISTRAR, so that a points reset reaches the file.
        if (f.isVisible())
            f.CmdRegistrar_Click();
        const QList<timekeeping::RegistroTarjeta> onFile = cards::load(cardFile());
        QCOMPARE(onFile.size(), 1);
        QCOMPARE(shared::trimSpaces(onFile.at(0).Documento.value()), documento);
        // In the "lock refused" row the card has 0 points, so 0 is expected either way.
        QCOMPARE(onFile.at(0).Puntos, pointsInFile == 0 && permitir ? 0 : puntos);
        // A deleted card is applied nowhere.
        if (closed)
            QCOMPARE(f.answer(), -1);
    }

    // While a card session's close waits to reach the card file (the station file cannot be
    // saved), no card is looked up or saved: the operator is told why and what to mend, as the
    // fault does not pass by itself, and the window stays; once the close lands, the card reads
    // what it left.
    void cardWritesWaiting_data()
    {
        // Either box 0 is still being typed (a lookup next) or the card was already looked up (a
        // save next).
        QTest::addColumn<bool>("lookedUpBefore");
        QTest::newRow("lookup") << false;
        QTest::newRow("save of a card looked up before") << true;
    }
    void cardWritesWaiting()
    {
        QFETCH(bool, lookedUpBefore);
        const timekeeping::RegistroTarjeta card = cards::tarjeta(1, QStringLiteral("77"), 45);
        QVERIFY(cards::guardar(cardFile(), { card }));
        Form5 &f = shown();
        type(f.TxtTarjeta(0), QStringLiteral("77"));
        if (lookedUpBefore)
            enter(f.TxtTarjeta(0));
        // Station 1 runs the same card for 600 seconds, i.e. 10 minutes, and its close then waits
        // with the charges.
        closeWaiting(1, card, 600);

        // The first attempt, while the close still waits, must be refused with the single message
        // below.
        lookUpOrRegister(f, lookedUpBefore);
        const QStringList refusal { QStringLiteral(
            "Kronel - Tarjeta Prepago|Los minutos de las tarjetas prepago "
            "todavía no se han guardado, porque el archivo "
            "'Multimedia\\Kronel.DAT' no se puede escribir. Haga que se pueda "
            "escribir de nuevo: si en su lugar hay una carpeta, quítela; si el archivo es de "
            "solo lectura, quítele ese atributo. Después inténtelo de nuevo.") };
        QCOMPARE(messagesShown(), refusal);
        QCOMPARE(refusedState(f, card),
                 QStringLiteral("open, box 0 %1, the card as it was, applied nowhere")
                     .arg(lookedUpBefore ? "read-only" : "editable"));

        // Committing a 47-byte Kronel.DAT lets the waiting close land, so the second attempt goes
        // through with no new message.
        QVERIFY(m_t->charges.commit(
            { m_t->dir->filePath(QStringLiteral("Kronel.DAT")), QByteArray(47, 'x'), {}, {} }));
        lookUpOrRegister(f, lookedUpBefore);
        QCOMPARE(messagesShown(), refusal);
        // The minutes that the 10 minutes left: shown, or applied to the station.
        QCOMPARE(lookedUpBefore ? QString::number(f.answer()) : f.LblTarjeta(9)->text(),
                 QStringLiteral("35"));
    }

    // A document not on file ("55") is a new card: Eliminar asks no lock and shows nothing.
    void button13ForANewCardDoesNothing()
    {
        Form5 &f = lookedUp(QStringLiteral("55"));
        f.PctBoton_Click(Form5::Eliminar);
        QVERIFY(m_locks.asked.isEmpty());
        QVERIFY(m_boxes.calls().isEmpty());
    }

    // A new card from the webcam: the frame at the area's top left, the wait, the question, the
    // photo file.
    void newCardFromWebcam()
    {
        // Name "ANA" is typed into box 1, which the file check reads back after the save.
        Form5 &f = lookedUp(QStringLiteral("55"));
        type(f.TxtTarjeta(1), QStringLiteral("ANA"));
        int pendingCalls = 0;
        // Every pending-events call during the save tries REGISTRAR, the camera button, Esc,
        // Ctrl+6 and closing, and must leave no trace. Each call also moves the clock 500 ms, so
        // the 2-second wait takes four calls.
        m_pending.setCallback([&] {
            ++pendingCalls;
            // Everything that reaches the window while it saves is held back.
            f.CmdRegistrar_Click();
            f.PctBoton_Click(Form5::Camara);
            keyboard::press(&f, Qt::Key_Escape);
            keyboard::press(&f, Qt::Key_6, Qt::ControlModifier);
            f.close();
            m_t->clock.advanceMs(500);
        });
        // Taken before the save, so a camera click that got through would show up as an extra
        // connect.
        const int connections = m_camera->connects;
        m_boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        f.CmdRegistrar_Click();

        // Four in the 2-second wait, one as the webcam disconnects on closing.
        QCOMPARE(pendingCalls, 5);
        QCOMPARE(m_camera->connects, connections);
        QCOMPARE(m_boxes.calls().size(), 1);
        QCOMPARE(m_boxes.calls().at(0).title, QStringLiteral("Kronel - Confirmar Datos"));
        QCOMPARE(m_boxes.calls().at(0).defaultButton, MessageBoxes::Answer::Yes);
        QVERIFY(!f.isVisible());
        QVERIFY(!m_camera->connected());
        const QList<timekeeping::RegistroTarjeta> onFile = cards::load(cardFile());
        QCOMPARE(onFile.size(), 1);
        QCOMPARE(shared::trimSpaces(onFile.at(0).Nombre.value()), QStringLiteral("ANA"));
        // No load: nothing applied to the station.
        QCOMPARE(f.answer(), -1);
        // The 160x120 green frame sits at the top left of a 320x240 photo; (300, 220) lies outside
        // it, in the lighter blank area.
        const QImage cardPhoto(photo(1));
        QCOMPARE(cardPhoto.size(), QSize(320, 240));
        QVERIFY(qAbs(cardPhoto.pixelColor(5, 5).green() - 200) < 12);
        QVERIFY(cardPhoto.pixelColor(300, 220).green() > 240); // outside the frame: the blank area
    }

    // One second before midnight, with 250 ms per pending call.
    void waitGoesOnAfterMidnight()
    {
        m_t->clock.setNow(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59)));
        Form5 &f = lookedUp(QStringLiteral("55"));
        m_pending.setCallback([&] { m_t->clock.advanceMs(250); });
        m_boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        f.CmdRegistrar_Click();
        // Asleep on the event loop until the clock says the 2 seconds are over.
        QCOMPARE(m_pending.waits(), QList<int>({ 2000, 1750, 1500, 1250, 1000, 750, 500, 250 }));
        QCOMPARE(m_t->clock.now().date(), QDate(2026, 3, 15));
        QCOMPARE(cards::load(cardFile()).size(), 1);
        QVERIFY(!f.isVisible());
    }

    // No returns to the view before the question; a chosen picture stays chosen and is the photo.
    void declinedRegistration_data()
    {
        QTest::addColumn<bool>("imagen");
        QTest::newRow("webcam") << false;
        QTest::newRow("chosen picture") << true;
    }

    // A 40x20 red picture is saved first, so it can be chosen as the photo in place of the webcam
    // frame.
    void declinedRegistration()
    {
        QFETCH(bool, imagen);
        const QString archivo = m_t->dir->filePath(QStringLiteral("foto.bmp"));
        QImage rojo(40, 20, QImage::Format_RGB888);
        rojo.fill(Qt::red);
        QVERIFY(rojo.save(archivo));
        m_pending.setCallback([&] { m_t->clock.advanceSeconds(1); });

        Form5 &f = lookedUp(QStringLiteral("55"));
        if (imagen) {
            // Ctrl+4 opens the file dialog, which returns the queued file; once a picture is
            // chosen, the webcam area is hidden.
            m_dialogs.files.enqueue(archivo);
            keyboard::press(&f, Qt::Key_4, Qt::ControlModifier);
        }
        QCOMPARE(f.Picture1()->isVisible(), !imagen);
        // No at the confirmation: the window stays open and not saving, keeps the same view, and
        // writes no card.
        m_boxes.setNextAnswer(MessageBoxes::Answer::No);
        f.CmdRegistrar_Click();
        QVERIFY(f.isVisible());
        QVERIFY(!f.saving());
        QCOMPARE(f.Picture1()->isVisible(), !imagen);
        QVERIFY(!f.Picture2()->isVisible());
        QVERIFY(!f.LblTarjeta(9)->isVisible());
        QVERIFY(cards::load(cardFile()).isEmpty());

        // Yes on the second try saves; the photo's corner pixel is then red for the chosen picture
        // or the frame's green for the webcam.
        m_boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        f.CmdRegistrar_Click();
        QVERIFY(!f.isVisible());
        const QImage cardPhoto(photo(1));
        QCOMPARE(cardPhoto.size(), QSize(320, 240));
        const QColor expected = imagen ? QColor(Qt::red) : QColor(10, 200, 30);
        QVERIFY(qAbs(cardPhoto.pixelColor(2, 2).red() - expected.red()) < 12);
        QVERIFY(qAbs(cardPhoto.pixelColor(2, 2).green() - expected.green()) < 12);
        // The chosen picture is stretched, so even the far corner (318, 238) is red.
        if (imagen) // stretched over the whole area
            QVERIFY(qAbs(cardPhoto.pixelColor(318, 238).red() - 255) < 12);
    }

    // The picture button opens no dialog before a lookup. After a new card's lookup it opens
    // "Abrir"; a path that is no picture chooses nothing but still hides the webcam area.
    void pictureOnlyForANewCardAfterItsLookup()
    {
        m_dialogs.files.enqueue(QStringLiteral("/nowhere.bmp"));
        Form5 &f = shown();
        f.PctBoton_Click(Form5::PictureFile);
        QVERIFY(m_dialogs.titles.isEmpty());
        type(f.TxtTarjeta(0), QStringLiteral("55"));
        enter(f.TxtTarjeta(0));
        // A file that is no picture leaves none chosen; the areas are hidden all the same.
        f.PctBoton_Click(Form5::PictureFile);
        QCOMPARE(m_dialogs.titles, QStringList { QStringLiteral("Abrir") });
        QVERIFY(!f.Picture1()->isVisible());
        m_boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        f.CmdRegistrar_Click();
        // The card is saved without a photo file, and the webcam message is not hidden.
        QVERIFY(!f.LblWebCamMsg()->isHidden());
        QVERIFY(!QFile::exists(photo(1)));
        QCOMPARE(cards::load(cardFile()).size(), 1);
    }

    void noCameraGivesNoPhoto()
    {
        // A camera built without a frame gives no picture, so no photo file is written.
        m_camera = std::make_unique<platform::FakeCamera>();
        Form5 &f = lookedUp(QStringLiteral("55"));
        m_boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        f.CmdRegistrar_Click();
        // The webcam's connects and disconnects, and the one on closing: no wait.
        QCOMPARE(m_pending.calls(), 5);
        QVERIFY(!QFile::exists(photo(1)));
        QCOMPARE(cards::load(cardFile()).size(), 1);
    }

    // Ctrl+2 offers the camera's formats and then its devices: format 1 is chosen, and -1 cancels
    // the device list, so the device stays 0.
    void cameraSettings()
    {
        Form5 &f = shown();
        m_dialogs.choices.enqueue(1);
        m_dialogs.choices.enqueue(-1);
        keyboard::press(&f, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(m_dialogs.lists,
                 (QList<QStringList> { m_camera->formatNames, m_camera->deviceNames }));
        QCOMPARE(m_camera->format(), 1);
        QCOMPARE(m_camera->device(), 0);
    }

    // The mouse over a button lifts its resting image and frames it in red; elsewhere on the
    // window every resting image comes back.
    static void moveOver(QWidget *w)
    {
        // A move event sent straight to the widget at its center, with the matching global
        // position, so no real pointer is needed.
        const QPointF at = w->rect().center();
        QMouseEvent move(
            QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }

    void hoverMarksTheButtonUnderTheMouse()
    {
        Form5 &w = shown();
        // Four pictures, one a button, at rest and on the button beneath; no digits.
        QSet<QByteArray> drawings;
        // Each picture's raw bytes go into a set; a set of 4 means all four drawings differ.
        for (int index :
             { Form5::Camara, Form5::CameraSettings, Form5::Eliminar, Form5::PictureFile }) {
            QLabel *imagen = w.restingImage(index);
            QVERIFY(imagen->text().isEmpty() && w.PctBoton(index)->text().isEmpty());
            QCOMPARE(imagen->pixmap().size(), QSize(32, 32));
            QVERIFY(!w.PctBoton(index)->icon().isNull());
            const QImage picture = imagen->pixmap().toImage();
            drawings.insert(QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                                       picture.sizeInBytes()));
        }
        QCOMPARE(drawings.size(), 4);

        // Hovering Eliminar hides its resting image and shows the selection frame around that
        // button, while the other resting images stay visible.
        QLabel *resting = w.restingImage(Form5::Eliminar);
        QVERIFY(resting->isVisible() && !w.PctSeleccion()->isVisible());
        moveOver(resting);
        QVERIFY(resting->isHidden());
        QVERIFY(w.PctSeleccion()->isVisible());
        QVERIFY(w.PctSeleccion()->geometry().contains(w.PctBoton(Form5::Eliminar)->geometry()));
        QVERIFY(w.restingImage(Form5::Camara)->isVisible());
        // The red mark shows around the picture of the button under the mouse.
        const QImage ventana = w.grab().toImage();
        // One pixel inside the button's top-left corner, on the grabbed window, is where the red
        // frame shows.
        const QPoint corner = w.PctBoton(Form5::Eliminar)->geometry().topLeft() + QPoint(1, 1);
        QCOMPARE(ventana.pixelColor(corner), QColor(Qt::red));
    }

    // Moving from one button to another swaps which resting image is hidden; moving onto Image1
    // hides the frame and brings all images back.
    void movingElsewhereLaysTheImagesBack()
    {
        Form5 &w = shown();
        QLabel *resting = w.restingImage(Form5::Eliminar);
        QLabel *otro = w.restingImage(Form5::Camara);
        moveOver(resting);
        moveOver(otro);
        QVERIFY(otro->isHidden() && resting->isVisible());

        moveOver(w.Image1());
        QVERIFY(!w.PctSeleccion()->isVisible());
        QVERIFY(otro->isVisible() && resting->isVisible());
    }

    void helpLabelOpensTheWebcamHelp()
    {
        Form5 &w = shown();
        // The click opens the webcam help page through the launcher, once.
        QTest::mouseClick(w.LblAyudaCam(), Qt::LeftButton);
        QCOMPARE(m_launcher.opened(), QStringList { shared::kWebcamHelpPage });
    }

    // A new card "55" with the 10000 load is saved and applies 180 minutes to station 3.
    void savedCardAppliedWithALoad()
    {
        Form5 &f = lookedUp(QStringLiteral("55"), 3);
        const int k = int(f.CboTarjeta()->findText(QStringLiteral("10000")));
        f.CboTarjeta()->setCurrentIndex(k);
        emit f.CboTarjeta()->activated(k);
        m_pending.setCallback([&] { m_t->clock.advanceSeconds(1); });
        m_boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        f.CmdRegistrar_Click();
        QCOMPARE(f.answer(), 180);
        QCOMPARE(m_t->details.cardSession(3).MinutosDisponibles, 180);
    }

    // The invoice number starts at 41: a ticked load prints receipt 42, and the other rows leave
    // 41.
    void cardReceipt_data()
    {
        QTest::addColumn<bool>("eliminar");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("numero"); // after the save

        QTest::newRow("load, ticked") << false << true << 42;
        QTest::newRow("load, unticked") << false << false << 41;
        QTest::newRow("deleted, ticked") << true << true << 41;
    }

    // The ticked box prints the saved card's receipt under a number of its own; an unticked box
    // or a deletion prints nothing and leaves the number alone.
    void cardReceipt()
    {
        QFETCH(bool, eliminar);
        QFETCH(bool, checked);
        QFETCH(int, numero);
        // 0 minutes and 0 points; for this card the receipt box is enabled, unlike the 45-minute
        // card in foundCardWithMinutesLeft.
        timekeeping::RegistroTarjeta t = cards::tarjeta(1, QStringLiteral("77"), 0);
        t.Puntos = 0;
        QVERIFY(cards::guardar(cardFile(), { t }));
        m_receipts->facturas.FormatoFactura.NumeroFactura = 41;
        // A default printer named "Caja" is set.
        m_receipts->printers.setDefault(QStringLiteral("Caja"));
        Form5 &f = lookedUp(QStringLiteral("77"));
        QVERIFY(f.ChkFactura()->isEnabled());
        f.ChkFactura()->setChecked(checked);
        if (eliminar) {
            m_boxes.setNextAnswer(MessageBoxes::Answer::Yes);
            f.PctBoton_Click(Form5::Eliminar);
        } else {
            const int k = int(f.CboTarjeta()->findText(QStringLiteral("10000")));
            f.CboTarjeta()->setCurrentIndex(k);
            emit f.CboTarjeta()->activated(k);
            f.CmdRegistrar_Click();
        }
        QVERIFY(!f.isVisible());
        QCOMPARE(int(m_receipts->facturas.FormatoFactura.NumeroFactura), numero);
        const QList<platform::FakePrinters::Job> &jobs = m_receipts->printers.jobs();
        // With the number starting at 41, the count of print jobs is numero - 41: one job or none.
        QCOMPARE(jobs.size(), numero - 41);
        if (!jobs.isEmpty()) {
            // The new number is printed zero-padded to five digits.
            QVERIFY(jobs.at(0).text.contains(QStringLiteral("[00042]")));
            // The saved card: its holder, its points and the minutes and price of its load.
            QVERIFY(jobs.at(0).text.contains(QStringLiteral("TAR/PREPAGO     TITULAR 77     \r\n"
                                                            "PUNTOS ACUM     0\r\n")));
            QVERIFY(jobs.at(0).text.contains(QStringLiteral("MIN/DISPONI     180    10000")));
        }
    }

    // The console opens the window modal and reads its answer: the minutes of the card applied
    // to the selected station, -1 when none was; the programmed-time list gets the card with it.
    void openerAnswersForTheSelectedStation_data()
    {
        // Station 0 means none is selected, so nothing is applied and the earlier card is kept.
        QTest::addColumn<int>("station");
        QTest::addColumn<bool>("registrar"); // else closed with Esc
        QTest::addColumn<qint32>("answer");
        QTest::addColumn<qint32>("numero"); // the card the console holds afterwards
        QTest::addColumn<qint32>("minutos"); // and its minutes
        QTest::newRow("applied") << 3 << true << 45 << 1 << 45;
        QTest::newRow("closed with Esc") << 3 << false << -1 << 1 << -1;
        QTest::newRow("no station selected: the earlier card stays") << 0 << true << -1 << 99 << 7;
    }
    void openerAnswersForTheSelectedStation()
    {
        QFETCH(int, station);
        QFETCH(bool, registrar);
        QFETCH(qint32, answer);
        QFETCH(qint32, numero);
        QFETCH(qint32, minutos);
        QVERIFY(cards::guardar(cardFile(), { cards::tarjeta(1, QStringLiteral("77"), 45) }));
        m_t->estado.CronometroSeleccionado = quint8(station);
        // Preset values show whether Mostrar overwrote the console's current card.
        m_t->estado.TarjetaActual.NumeroTarjeta = 99; // what an earlier opening left
        m_t->estado.TarjetaActual.MinutosDisponibles = 7;
        sales::CardWindowOpener opener(
            m_t->dir->path(),
            services(),
            { m_t->estado, m_t->details, m_t->charges, m_t->tarifas },
            [] { return false; },
            m_receipts->card);
        QWidget *announced = nullptr;
        // windowOpening must fire exactly once, and carry the window that later turns out to be
        // the active modal one.
        connect(&opener, &sales::CardWindowOpener::windowOpening, this, [&](QWidget *window) {
            QVERIFY(announced == nullptr);
            announced = window;
        });
        // Mostrar blocks in the modal window's loop, so the window is driven from a zero-delay
        // timer that fires inside that loop.
        QTimer::singleShot(0, [&] {
            auto *f = qobject_cast<Form5 *>(QApplication::activeModalWidget());
            if (f == nullptr || f != announced)
                qFatal("the card window is not open, or not the one announced");
            type(f->TxtTarjeta(0), QStringLiteral("77"));
            enter(f->TxtTarjeta(0));
            if (registrar)
                f->CmdRegistrar_Click();
            else
                QTest::keyClick(f, Qt::Key_Escape);
        });

        // Returns only after the window closes, with the minutes applied or -1.
        QCOMPARE(opener.Mostrar(), answer);
        QCOMPARE(m_t->estado.TarjetaActual.NumeroTarjeta, numero);
        QCOMPARE(m_t->estado.TarjetaActual.MinutosDisponibles, minutos);
        // Station 3 holds a session only when minutes were applied; with no station selected,
        // nothing lands on 3.
        QCOMPARE(m_t->details.hasCardSession(3), answer != -1);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot as a test,
// with init() before and cleanup() after each one.
QTEST_MAIN(TestForm5)
#include "tst_form5.moc"
