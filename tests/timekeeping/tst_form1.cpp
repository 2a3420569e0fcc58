/*
 * Drives the main window, Form1, over a Console that ConsoleFixture builds with a fake clock,
 * launcher, message boxes, beep and panel reports. started() writes the station file, loads the
 * console, builds and shows the form, and clears the boxes, so each test begins right after
 * start-up. Ticks come from calling TmrContador_Timer directly; second() moves the fake clock one
 * second first, so the times shown are predictable. The tests send mouse and key events, then read
 * widget positions, style colours, texts and visibility, as well as the console state those events
 * change.
 */
#include "timekeeping/form1.h"

#include "consolefixture.h"

#include "tests/keyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace timekeeping;
using namespace fixture;

class TestForm1 : public QObject
{
    Q_OBJECT

private:
    // The form is built over the console that this fixture returns, so cleanup resets the form
    // before the fixture.
    std::unique_ptr<ConsoleFixture> m_t;
    std::unique_ptr<Form1> m_form;

    // Start-up failure aborts the whole run, because every test relies on a loaded console. Boxes
    // shown during start-up are cleared, so tests count only their own.
    Console &started(const QList<RegistroCronometro> &stations)
    {
        writeStations(m_t->program(), stations);
        Console &c = m_t->nueva();
        m_form = std::make_unique<Form1>(c, m_t->launcher);
        if (!c.Form_Load())
            qFatal("start-up failed");
        m_form->showStarted();
        m_form->show();
        m_t->messageBoxes.clear();
        return c;
    }

    // One tick of the clock after the wall clock moved on a second.
    void second(Console &c)
    {
        m_t->clock.advanceSeconds(1);
        c.TmrContador_Timer();
    }

    void mouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
    {
        // Moves report no triggering button, while other events report the left one; buttons is
        // the held state the caller passes, such as a left-button drag. The event goes straight to
        // the widget, bypassing the window system.
        QMouseEvent event(type,
                          QPointF(pos),
                          QPointF(widget->mapToGlobal(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    QString roomPicturePath() const
    {
        return QDir(m_t->program()).filePath(QStringLiteral("Multimedia/Fondos/Servidor.jpg"));
    }

    // The room picture as the operator would supply it, or bytes no reader takes.
    bool writeRoomPicture(bool decodable, QColor colour = Qt::darkGreen) const
    {
        // Creates the Multimedia/Fondos folders the picture lives in.
        if (!QDir().mkpath(QFileInfo(roomPicturePath()).path()))
            return false;
        if (decodable) {
            QImage picture(64, 36, QImage::Format_RGB32);
            picture.fill(colour);
            return picture.save(roomPicturePath(), "JPEG");
        }
        QFile file(roomPicturePath());
        // Writes bytes that no image reader accepts, so the file exists but cannot be shown.
        return file.open(QIODevice::WriteOnly) && file.write("no es una imagen") > 0;
    }

    // The room shows the picture, or else the plain panel: never both, never neither.
    void checkRoom(bool pictureShown)
    {
        QCOMPARE(m_form->ImgSala()->isVisible(), pictureShown);
        QCOMPARE(m_form->LblSala()->isVisible(), !pictureShown);
        QCOMPARE(m_form->ImgSala()->pixmap().isNull(), !pictureShown);
    }

private slots:
    void init()
    {
        // The negative lookahead fails the test on every warning except ones mentioning
        // propagateSizeHints.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints)")));
        m_t = std::make_unique<ConsoleFixture>();
        QVERIFY(QDir().mkpath(m_t->desktop()));
        // Spanish locale, so the date label reads as the test expects.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }
    void cleanup()
    {
        m_form.reset();
        m_t.reset();
    }

    void showsTheStationsWhereTheFilePutsThem()
    {
        // The last two numbers are the position in file units, divided by 15 on screen: 75/15 = 5,
        // 1290/15 = 86 and 4020/15 = 268.
        started({ estacion(10, std::nullopt, 0, 75, 0),
                  deletedStation(),
                  estacion(5, 600, 0, 1290, 4020) });

        QCOMPARE(m_form->size(), QSize(625, 491));
        QCOMPARE(m_form->CmdPC(1)->geometry(), QRect(5, 0, 41, 55));
        QCOMPARE(m_form->CmdPC(1)->text(), QStringLiteral("EQ #01"));
        QVERIFY(m_form->CmdPC(1)->isVisible());
        // The deleted station's button is hidden, and later stations keep their numbers.
        QVERIFY(!m_form->CmdPC(2)->isVisible());
        QCOMPARE(m_form->CmdPC(3)->pos(), QPoint(86, 268));
        QVERIFY(m_form->CmdPC(3)->styleSheet().contains(QStringLiteral("#ffdf00")));
        QVERIFY(m_form->CmdPC(1)->styleSheet().contains(QStringLiteral("#00f000")));
        QCOMPARE(m_form->LblFuncion(3)->text(), QStringLiteral("lunes, 14 de diciembre de 2026"));
        QCOMPARE(m_form->LblAutor()->text().count(QStringLiteral("\r\n")), 2);
    }

    // A key whose command opens a modal window climbs on to the main window once that window
    // has closed, when nothing may have the focus: it is still one key, and the next is another.
    void aKeyThatOpensAWindowActsOnce()
    {
        started({ estacion(10) });
        QApplication::setActiveWindow(m_form.get());
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_form->CmdPC(1)->setFocus();
        QCOMPARE(QApplication::focusWidget(), m_form->CmdPC(1));
        int keys = 0;
        // Clearing the focus inside the handler leaves the main window with no focus widget, as a
        // closing modal window does.
        connect(m_form.get(), &Form1::keyPressed, m_form.get(), [&keys] {
            ++keys;
            // As a modal window leaves it.
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
        });

        QKeyEvent opens(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
        // Distinct timestamps make the two presses two keys; the first must count once even though
        // handling it clears the focus.
        opens.setTimestamp(4242);
        QApplication::sendEvent(m_form->CmdPC(1), &opens);
        QCOMPARE(keys, 1);
        QKeyEvent next(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
        next.setTimestamp(4400);
        // The second key goes to the form itself, since nothing holds the focus.
        QApplication::sendEvent(m_form.get(), &next);
        QCOMPARE(keys, 2);
    }

    void endedCountdownShowsOnItsButton()
    {
        Console &c = started({ estacion(10), estacion(599, 600) });
        c.TmrContador_Timer();
        // The ended countdown shows its number between markers and in the #c0ffff colour.
        QCOMPARE(m_form->CmdPC(2)->text(), QStringLiteral("> 2 <"));
        QVERIFY(m_form->CmdPC(2)->styleSheet().contains(QStringLiteral("#c0ffff")));
    }

    // A window of the console that closes, however it closes, gives the keys back to the window
    // under it, even when the window system leaves no window active: a box over a window that
    // stays gives them to that window, the last window to the main window.
    void closedWindowsGiveTheKeysBack()
    {
        started({ estacion(10) });
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QDialog window(m_form.get());
        window.setWindowModality(Qt::ApplicationModal);
        QDialog box(&window);
        box.setWindowModality(Qt::ApplicationModal);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));

        box.hide();
        // No active window at all: the console itself must hand activation back to the window
        // under the box.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));

        // The box and its window close one right after the other, as the lock window's last
        // box and the window itself do.
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.hide();
        // Both close in the same turn, so activation must skip the closed window and fall back to
        // the main form.
        window.hide();
        QApplication::setActiveWindow(nullptr);
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_form.get(); }));
    }

    void aWindowOpenedLaterOpensOverIt()
    {
        started({ estacion(10) });
        QDialog window;
        // holdWindow makes the window a child of the form but leaves it hidden.
        m_form->holdWindow(&window);
        QCOMPARE(window.parentWidget(), m_form.get());
        QVERIFY(window.isWindow());
        QVERIFY(!window.isVisible());
    }

    void linksOpenTheProjectPages()
    {
        started({});
        QTest::mouseClick(m_form->LblAyuda(), Qt::LeftButton);
        QTest::mouseClick(m_form->LblDonacion(), Qt::LeftButton);
        // The three links go through the launcher, not straight to a browser.
        m_form->LblAutor_Click();
        QCOMPARE(m_t->launcher.opened().size(), 3);
        for (const QString &page : m_t->launcher.opened())
            QVERIFY(page.startsWith(QStringLiteral("https://kronel.example.org/")));
        // The first move enters the label; the second moves within it, and the hint must stay.
        QTest::mouseMove(m_form->LblAutor());
        QTest::mouseMove(m_form->LblAutor(), QPoint(10, 10));
        QCOMPARE(m_form->LblFuncion(3)->text(), QStringLiteral("Actualizar Kronel"));
    }

    void closeAsksOnceTheClockHasRun()
    {
        Console &c = started({ estacion(10) });
        // After one tick the clock has run, so closing now asks first.
        c.TmrContador_Timer();
        m_t->messageBoxes.clear();
        m_t->messageBoxes.setNextAnswer(platform::MessageBoxes::Answer::No);
        // Answering No refuses the close and keeps the window up.
        QVERIFY(!m_form->close());
        QVERIFY(m_form->isVisible());
        m_t->messageBoxes.setNextAnswer(platform::MessageBoxes::Answer::Yes);
        QVERIFY(m_form->close());
        QCOMPARE(m_t->messageBoxes.calls().size(), 2);
        // Closing with Yes writes station 1's history file and paints its button #00ffff, the same
        // colour the pause button gives.
        QVERIFY(QFile::exists(c.histories().historyPath(1)));
        QVERIFY(m_form->CmdPC(1)->styleSheet().contains(QStringLiteral("#00ffff")));
    }

    void commandButtonsDriveTheStations()
    {
        Console &c = started({ estacion(727, std::nullopt, 0, 75, 0) });
        QTest::mouseClick(m_form->CmdNew(), Qt::LeftButton);
        QVERIFY(m_form->CmdPC(2)->isVisible());
        // The new station goes right of the first: 5 + 41 = 46 pixels, stored as 690/15.
        QCOMPARE(m_form->CmdPC(2)->pos(), QPoint(690 / 15, 0));
        // After the click the focus moves to CmdNull.
        QCOMPARE(m_form->focusWidget(), m_form->CmdNull());

        QTest::mouseClick(m_form->CmdPC(1), Qt::LeftButton);
        QCOMPARE(c.state().CronometroSeleccionado, 1);
        second(c);
        // The first number is the elapsed seconds: 727 + 1 = 728 s, shown as 00:12:08.
        QCOMPARE(m_form->PctInfo()->text(), QStringLiteral("EQ #01   00:12:08"));
        QVERIFY(m_form->LblSelPC()->isVisible());
        // The selection mark sits one pixel up and left of the button at (5, 0).
        QCOMPARE(m_form->LblSelPC()->pos(), QPoint(4, -1));

        QTest::mouseClick(m_form->CmdPause(), Qt::LeftButton);
        QVERIFY(m_form->CmdPC(1)->styleSheet().contains(QStringLiteral("#00ffff")));
        QList<int> lefts;
        for (int i = 0; i < 5; ++i) {
            c.TmrContador_Timer();
            lefts.append(m_form->LblInfoDer()->x());
        }
        // Each tick moves the right-hand label by 471 file units: 3696, 4167, ... 5580, which
        // gives 246, 277, 309, 340, 372 on screen after integer division by 15.
        QCOMPARE(lefts, QList<int>({ 3696 / 15, 4167 / 15, 4638 / 15, 5109 / 15, 5580 / 15 }));

        // No keeps the station and Yes deletes it; each asks once, hence two boxes.
        m_t->messageBoxes.setNextAnswer(platform::MessageBoxes::Answer::No);
        QTest::mouseClick(m_form->CmdDel(), Qt::LeftButton);
        QVERIFY(m_form->CmdPC(1)->isVisible());
        m_t->messageBoxes.setNextAnswer(platform::MessageBoxes::Answer::Yes);
        QTest::mouseClick(m_form->CmdDel(), Qt::LeftButton);
        QVERIFY(!m_form->CmdPC(1)->isVisible());
        QCOMPARE(m_t->messageBoxes.calls().size(), 2);
        second(c);
        // With no station selected, the info panel shows the fake clock's time of day.
        QCOMPARE(m_form->PctInfo()->text(), QStringLiteral("9:30:02 AM"));
    }

    void programmedTimeFromTheList()
    {
        Console &c = started({ estacion(100, std::nullopt, -1, 75, 0) });
        QTest::mouseClick(m_form->CmdPC(1), Qt::LeftButton);
        QTest::mouseClick(m_form->CmdSleep(), Qt::LeftButton);
        QVERIFY(m_form->LstMinSleep()->isVisible());
        QVERIFY(m_form->TxtFraccion()->isVisible());
        QCOMPARE(m_form->LstMinSleep()->count(), 15);
        // The fraction box opens with its "5" selected, so typing replaces it.
        QCOMPARE(m_form->TxtFraccion()->selectedText(), QStringLiteral("5"));

        QListWidget *list = m_form->LstMinSleep();
        // A click at the middle of the fourth row (index 3).
        QTest::mouseClick(list->viewport(),
                          Qt::LeftButton,
                          Qt::NoModifier,
                          list->visualItemRect(list->item(3)).center());
        // That row sets a 3600-second limit, closes the list, and turns the button to the
        // countdown colour.
        QCOMPARE(c.state().cronometro(1).Limite, span(3600));
        QVERIFY(!list->isVisible());
        QVERIFY(m_form->CmdPC(1)->styleSheet().contains(QStringLiteral("#ffdf00")));
        second(c);
        QCOMPARE(m_form->PctInfo()->text(), QStringLiteral("EQ #01   01:00:00 CR"));
        QCOMPARE(m_form->LblInfoCR()->text(), QStringLiteral("01:00"));
    }

    void fractionBoxTakesDigitsOnly()
    {
        Console &c = started({ estacion(100, std::nullopt, -1, 75, 0) });
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTest::mouseClick(m_form->CmdPC(1), Qt::LeftButton);
        QTest::mouseClick(m_form->CmdSleep(), Qt::LeftButton);
        QLineEdit *box = m_form->TxtFraccion();
        QCOMPARE(m_form->focusWidget(), box);
        // The x is refused with one beep, and only the digit stays.
        keyboard::type(box, QStringLiteral("1x"));
        QCOMPARE(box->text(), QStringLiteral("1"));
        QCOMPARE(m_t->beep.count(), 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("2a"));
        // A paste holding any non-digit is refused as a whole.
        box->paste();
        QCOMPARE(box->text(), QStringLiteral("1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("29"));
        keyboard::press(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("129"));
        // The console reads the same text the box shows.
        QCOMPARE(c.programmedTime().TxtFraccion(), QStringLiteral("129"));
        keyboard::type(box, QStringLiteral("\r"));
        // Enter applies 129 minutes, 129 * 60 = 7740 seconds, and selects row 12 of the list.
        QCOMPARE(c.state().cronometro(1).Limite, span(129 * 60));
        QCOMPARE(m_form->LstMinSleep()->currentRow(), 12);
        QVERIFY(!box->isVisible());
    }

    void zerosInTheFractionBoxGiveOneMinute()
    {
        Console &c = started({ estacion(100, std::nullopt, -1, 75, 0) });
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTest::mouseClick(m_form->CmdPC(1), Qt::LeftButton);
        QTest::mouseClick(m_form->CmdSleep(), Qt::LeftButton);
        QLineEdit *box = m_form->TxtFraccion();
        keyboard::type(box, QStringLiteral("000"));
        // "000" is accepted while typing, since it is all digits.
        QCOMPARE(box->text(), QStringLiteral("000"));
        keyboard::type(box, QStringLiteral("\r"));
        // On Enter a zero value becomes one minute: the box shows 1 and the limit is 60 seconds.
        QCOMPARE(box->text(), QStringLiteral("1"));
        QCOMPARE(c.state().cronometro(1).Limite, span(60));
        QCOMPARE(c.state().cronometro(1).Detenido, 0);
        QVERIFY(!box->isVisible());
    }

    void draggingAButtonKeepsItInTheRoom()
    {
        // The button starts at 750/15 = 50 on each axis.
        Console &c = started({ estacion(10, std::nullopt, 0, 750, 750) });
        QToolButton *boton = m_form->CmdPC(1);
        mouse(boton, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton);
        // Hovering shows the elapsed 10 seconds as the tip.
        QCOMPARE(boton->toolTip(), QStringLiteral(" 00:00:10 "));
        mouse(boton, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
        mouse(boton, QEvent::MouseMove, QPoint(-70, 400), Qt::LeftButton);
        // While dragging, the button follows freely: the move is (-80, +390), so (50, 50) becomes
        // (-30, 440), outside the room.
        QCOMPARE(boton->pos(), QPoint(-30, 440));
        // Sends the release at (10, 10) relative to the button's new place, where the press was
        // made.
        mouse(boton, QEvent::MouseButtonRelease, QPoint(-70 + 80, 10), Qt::NoButton);
        // On release the position is clamped into the room: left 0, and a top of 268 pixels stored
        // as 4020 (268 * 15).
        QCOMPARE(QPoint(c.state().boton(1).Left, c.state().boton(1).Top), QPoint(0, 4020));
        QCOMPARE(boton->pos(), QPoint(0, 268));
    }

    // A drag through the window moves the button under the pointer, and the click that the
    // release makes selects its station.
    void aDraggedStationIsSelected()
    {
        Console &c = started({ estacion(10, std::nullopt, 0, 750, 750) });
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QWindow *ventana = m_form->windowHandle();
        const QPoint grip = m_form->CmdPC(1)->geometry().center();
        const QPoint drop = grip + QPoint(60, 30);
        // Events go to the window handle, so the window system routes them to the button under the
        // pointer as a real drag would.
        QTest::mouseMove(ventana, grip);
        QTest::mousePress(ventana, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseMove(ventana, grip + QPoint(30, 15));
        QTest::mouseMove(ventana, drop);
        QTest::mouseRelease(ventana, Qt::LeftButton, Qt::NoModifier, drop);
        // The center lands exactly on the drop point, so the drag kept the grip offset.
        QCOMPARE(m_form->CmdPC(1)->geometry().center(), drop);
        QCOMPARE(c.state().CronometroSeleccionado, 1);
    }

    // The window tells the console of every key, click and drag, so that its sleeping clock
    // ticks at once to follow; a pointer that only passes over the window leaves it asleep.
    void operatorInputWakesTheClock_data()
    {
        QTest::addColumn<QEvent::Type>("type");
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<bool>("wakes");
        QTest::newRow("key") << QEvent::KeyPress << Qt::MouseButtons() << true;
        QTest::newRow("press") << QEvent::MouseButtonPress << Qt::MouseButtons(Qt::LeftButton)
                               << true;
        QTest::newRow("release") << QEvent::MouseButtonRelease << Qt::MouseButtons() << true;
        QTest::newRow("double click")
            << QEvent::MouseButtonDblClick << Qt::MouseButtons(Qt::LeftButton) << true;
        QTest::newRow("drag") << QEvent::MouseMove << Qt::MouseButtons(Qt::LeftButton) << true;
        QTest::newRow("pointer passing") << QEvent::MouseMove << Qt::MouseButtons() << false;
    }
    void operatorInputWakesTheClock()
    {
        QFETCH(QEvent::Type, type);
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(bool, wakes);
        Console &c = started({ estacion(10) });
        // The first tick sets the timer to a sleeping interval longer than the normal tick.
        c.TmrContador_Timer();
        QVERIFY(c.TmrContador().interval() > ClockLoop::kTickMs);

        if (type == QEvent::KeyPress) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier);
            QApplication::sendEvent(m_form.get(), &key);
        } else {
            // (20, 380) is a free area of the form with no button under it.
            mouse(m_form.get(), type, QPoint(20, 380), buttons);
        }
        // Only operator input brings the interval back to kTickMs; in every row the timer stays
        // running.
        QCOMPARE(c.TmrContador().interval() == ClockLoop::kTickMs, wakes);
        QVERIFY(c.TmrContador().isActive());
    }

    void commandButtonHints_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("hint");
        QTest::newRow("new") << 0 << QStringLiteral("Crear Cronómetro (1/15)");
        QTest::newRow("delete") << 1 << QStringLiteral("Eliminar Cronómetro");
        QTest::newRow("stop") << 2 << QStringLiteral("Detener (Tarifar) / Continuar");
        QTest::newRow("unlimited") << 3 << QStringLiteral("Tiempo Ilimitado");
        QTest::newRow("programmed") << 4 << QStringLiteral("Tiempo Programado / Prepago");
    }

    // The command buttons have no caption: the hint is their label, and it stays while the
    // pointer moves over them.
    void commandButtonHints()
    {
        QFETCH(int, button);
        QFETCH(QString, hint);
        started({ estacion(10) });
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // Kept in the same order as the row numbers in the data.
        const std::array<QPushButton *, 5> buttons { m_form->CmdNew(),
                                                     m_form->CmdDel(),
                                                     m_form->CmdPause(),
                                                     m_form->CmdReset(),
                                                     m_form->CmdSleep() };
        const QPoint center = buttons.at(std::size_t(button))->geometry().center();
        QTest::mouseMove(m_form->windowHandle(), center);
        // A second move inside the same button, so the hint must survive pointer movement.
        QTest::mouseMove(m_form->windowHandle(), center + QPoint(1, 1));
        QCOMPARE(m_form->LblFuncion(3)->text(), hint);
    }

    void clickOnTheFreeAreaDeselects()
    {
        Console &c = started({ estacion(10, std::nullopt, 0, 75, 0) });
        QTest::mouseClick(m_form->CmdPC(1), Qt::LeftButton);
        c.TmrContador_Timer();
        QVERIFY(m_form->LblSelPC()->isVisible());
        // A click on the free area clears the selection; its mark disappears at the next tick.
        QTest::mouseClick(m_form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 380));
        QCOMPARE(c.state().CronometroSeleccionado, 0);
        c.TmrContador_Timer();
        QVERIFY(!m_form->LblSelPC()->isVisible());
        // A double click on the info panel sends no report, while one on the free area asks for
        // ValorTotal.
        QTest::mouseDClick(m_form->PctInfo(), Qt::LeftButton);
        QVERIFY(m_t->panelReports.calls.isEmpty());
        QTest::mouseDClick(m_form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 380));
        QCOMPARE(m_t->panelReports.calls, QStringList({ QStringLiteral("ValorTotal") }));
    }

    void statusIcons_data()
    {
        QTest::addColumn<bool>("invoiceOn");
        QTest::addColumn<bool>("printerOn");
        QTest::addColumn<bool>("soundOff");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<bool>("locksArmed");
        QTest::addColumn<bool>("shiftOpen");
        QTest::addColumn<bool>("iconLock");

        QTest::newRow("all off") << false << false << false << false << false << false << false;
        QTest::newRow("all on, sound on") << true << true << false << true << true << true << true;
        QTest::newRow("sound off, shift open")
            << false << true << true << false << false << true << false;
        QTest::newRow("invoices, locks armed")
            << true << false << false << false << true << false << false;
    }

    // The icons follow the switches and the console's state, each at the next tick.
    void statusIcons()
    {
        Console &c = started({ estacion(60), estacion(60, std::nullopt, -1) });
        QFETCH(bool, invoiceOn);
        QFETCH(bool, printerOn);
        QFETCH(bool, soundOff);
        QFETCH(bool, soundOn);
        QFETCH(bool, locksArmed);
        QFETCH(bool, shiftOpen);
        QFETCH(bool, iconLock);
        // The lambdas capture the locals by reference, so flipping them later changes what the
        // form reads.
        m_form->setIconSwitches([&] { return invoiceOn; }, [&] { return printerOn; });
        // Set straight into the state; the icons follow only at the next tick.
        c.state().ImgAlarma = { soundOff, soundOn };
        c.state().ImgIndicador = { locksArmed, shiftOpen, iconLock };
        second(c);
        QCOMPARE(m_form->ImgFactura()->isVisible(), invoiceOn);
        QCOMPARE(m_form->ImgImpresora()->isVisible(), printerOn);
        QCOMPARE(m_form->ImgAlarma(0)->isVisible(), soundOff);
        QCOMPARE(m_form->ImgAlarma(1)->isVisible(), soundOn);
        QCOMPARE(m_form->ImgIndicador(0)->isVisible(), locksArmed);
        QCOMPARE(m_form->ImgIndicador(1)->isVisible(), shiftOpen);
        QCOMPARE(m_form->ImgIndicador(2)->isVisible(), iconLock);

        // Switched the other way, they follow again.
        invoiceOn = !invoiceOn;
        printerOn = !printerOn;
        c.state().ImgAlarma = { soundOn, soundOff };
        second(c);
        QCOMPARE(m_form->ImgFactura()->isVisible(), invoiceOn);
        QCOMPARE(m_form->ImgImpresora()->isVisible(), printerOn);
        QCOMPARE(m_form->ImgAlarma(0)->isVisible(), soundOn);
        QCOMPARE(m_form->ImgAlarma(1)->isVisible(), soundOff);
    }

    // Borders: the hover marks on the printer and alarm icons, a stopped selected station on the
    // invoice icon, with its hand; clicks and pointer moves are announced by icon.
    void statusIconBordersAndEvents()
    {
        Console &c = started({ estacion(60), estacion(60, std::nullopt, -1) });
        m_form->setIconSwitches([] { return true; }, [] { return true; });
        c.state().ImgAlarma = { false, true };
        // The printer's tag draws its box, while the alarm icon is shown but untagged and gets no
        // frame.
        c.panel().controls().ImgImpresoraTag = true;
        // With the second station selected, the invoice icon gets a box and a hand cursor;
        // selecting the first removes both.
        c.state().CronometroSeleccionado = 2;
        second(c);
        QCOMPARE(m_form->ImgImpresora()->frameShape(), QFrame::Box);
        QCOMPARE(m_form->ImgAlarma(1)->frameShape(), QFrame::NoFrame);
        QCOMPARE(m_form->ImgFactura()->frameShape(), QFrame::Box);
        QCOMPARE(m_form->ImgFactura()->cursor().shape(), Qt::PointingHandCursor);

        c.panel().controls().ImgAlarmaTag = { true, false };
        c.state().CronometroSeleccionado = 1;
        second(c);
        QCOMPARE(m_form->ImgAlarma(0)->frameShape(), QFrame::Box);
        QCOMPARE(m_form->ImgAlarma(1)->frameShape(), QFrame::Box);
        QCOMPARE(m_form->ImgFactura()->frameShape(), QFrame::NoFrame);
        QCOMPARE(m_form->ImgFactura()->cursor().shape(), Qt::ArrowCursor);

        QSignalSpy clicks(m_form.get(), &Form1::statusIconClicked);
        QSignalSpy hovers(m_form.get(), &Form1::statusIconHovered);
        // A plain move over the sound-on alarm icon emits one hover; a press and release on the
        // invoice icon emits one click.
        mouse(m_form->ImgAlarma(1), QEvent::MouseMove, QPoint(2, 2), Qt::NoButton);
        mouse(m_form->ImgFactura(), QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
        mouse(m_form->ImgFactura(), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
        QCOMPARE(hovers.size(), 1);
        QCOMPARE(hovers.at(0).at(0).value<Form1::StatusIcon>(), Form1::AlarmSoundOn);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).value<Form1::StatusIcon>(), Form1::Invoice);
    }

    void roomPictureOrThePlainRoom_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("decodable");
        QTest::addColumn<bool>("shown");
        QTest::newRow("present") << true << true << true;
        QTest::newRow("missing") << false << false << false;
        QTest::newRow("undecodable") << true << false << false;
    }

    void roomPictureOrThePlainRoom()
    {
        QFETCH(bool, present);
        QFETCH(bool, decodable);
        QFETCH(bool, shown);
        // The missing row writes nothing, and the undecodable row writes junk bytes.
        if (present)
            QVERIFY(writeRoomPicture(decodable));
        Console &c = started({ estacion(10) });
        // picture() gives the path whenever the file exists, even when it cannot be decoded; only
        // a decodable picture is shown.
        QCOMPARE(c.roomBackground().picture(), present ? c.roomBackground().path() : QString());
        checkRoom(shown);
        // The station button stays visible over either room.
        QVERIFY(m_form->CmdPC(1)->isVisible());
    }

    // The function menu looks again: a picture added later shows, a broken replacement keeps
    // the one shown, a removed one gives the plain room back.
    void roomPictureLoadsAgain()
    {
        Console &c = started({});
        checkRoom(false);
        // A picture added after start-up shows once CargarImgFondo runs again.
        QVERIFY(writeRoomPicture(true, Qt::red));
        c.roomBackground().CargarImgFondo();
        checkRoom(true);
        QVERIFY(QFile::remove(roomPicturePath()));
        QVERIFY(writeRoomPicture(false));
        c.roomBackground().CargarImgFondo();
        checkRoom(true);
        // The broken replacement left the red picture in place: its middle pixel (30, 18) is still
        // strongly red.
        QVERIFY(m_form->ImgSala()->pixmap().toImage().pixelColor(30, 18).red() > 200);
        QVERIFY(QFile::remove(roomPicturePath()));
        // Once the file is gone, the plain room panel comes back.
        c.roomBackground().CargarImgFondo();
        checkRoom(false);
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
