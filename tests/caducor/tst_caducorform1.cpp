/*
 * Drives the lock window Form1 of station client EQ #01 by calling its timer slot TmrReloj_Timer
 * directly instead of waiting on the timer. Every service is faked, and each test gets a new
 * temporary folder that serves as both the console's shared folder and the settings folder. Each
 * test writes the station record Kronel.DAT that the client reads, then checks several things:
 * what the window shows, which windows the fake window list minimises, and when the picture or
 * cover window comes up. It also checks the work-hours list, the keys and clicks that launch
 * programs, and how the program ends when its settings cannot be written.
 */
#include "Caducor/form1.h"
#include "platform/fake/faketopwindows.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"
#include "tests/caducor/clientfakes.h"

#include "Caducor/form2.h"
#include "Caducor/form3.h"
#include "tests/warnings.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using caducor::Form1;
using caducor::StationClient;
using platform::WindowId;
using shared::RecordVariant;

// One test object runs every test in turn, so the fakes in m_fakes carry over between tests except
// where init resets them.
class TestForm1 : public QObject
{
    Q_OBJECT

private:
    // Remade in init, so each test starts with an empty folder and the previous one is deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
    ClientFakes m_fakes;

    // Writes the station record to Multimedia/Kronel.DAT, one level above the Equipos folder the
    // client starts from. Detenido -1 keeps the station locked and 0 lets it run, as the tests
    // below use them.
    void writeStation(qint16 detenido)
    {
        shared::RegistroCronometro record;
        // 35/1440 of a day, that is 35 minutes.
        record.Tiempo = RecordVariant::fromDate(35.0 / 1440.0);
        record.Limite = RecordVariant::fromText(QStringLiteral("OFF"));
        record.Detenido = detenido;
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Multimedia/Equipos"))));
        QVERIFY(shared::saveWholeFile(m_dir->filePath(QStringLiteral("Multimedia/Kronel.DAT")),
                                      *shared::encodeWholeRecord(record)));
    }

    // Station EQ #01, started from Multimedia/Equipos. The two /opt paths are never created on
    // disk; the fake launcher records what it is asked to start.
    StationClient client()
    {
        return StationClient({ QStringLiteral("EQ #01"),
                               m_dir->filePath(QStringLiteral("Multimedia/Equipos")),
                               QStringLiteral("/opt/EQ #01"),
                               QStringLiteral("/opt/Notepad") },
                             m_fakes.services());
    }

private slots:
    // The listing's dates are checked in Spanish, as in 01-ENE-26, under this default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // The offscreen platform has no window opacity, raising or size hints.
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!This plugin does not support).*$")));
        // Checked after failOnWarning is set, so a warning from creating the folder also fails the
        // test.
        QVERIFY(m_dir->isValid());
        // Settings such as EQ #01.INI are written to the test's folder.
        m_fakes.folders.setAllUsersData(m_dir->path());
        // Drops the starts and minimised windows recorded by an earlier test.
        m_fakes.launcher = {};
        m_fakes.windows = platform::FakeTopWindows();
    }

    void look()
    {
        StationClient model = client();
        Form1 form(model);
        QCOMPARE(form.windowType(), Qt::Tool);
        QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(form.windowTitle(), QString());
        QCOMPARE(form.windowOpacity(), 212.0 / 255.0);
        QCOMPARE(form.size(), QSize(900, 379));
        // Centred on the primary screen before it is ever shown.
        QCOMPARE(form.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        // Made when first asked for: a locked station does not carry it.
        QVERIFY(!form.findChild<QListWidget *>());
        QVERIFY(form.LstRegistro()->isHidden());
        // Nothing shows until start and the first tick.
        QVERIFY(form.isHidden());
    }

    // Every other titled window by its id, the clock window too; the two lock windows are
    // spared by their ids whatever their titles.
    void lockedTicksMinimiseTheOtherWindows()
    {
        StationClient model = client();
        Form1 form(model);
        // The real ids of the client's own windows, so the fake list can name them.
        const WindowId lock = form.winId();
        const WindowId picture = form.pictureWindow().winId();
        const WindowId clock = form.clockWindow().winId();
        // Two windows share a title, to show that each is taken down on its own; Start Menu is not
        // in the expected list.
        m_fakes.windows.setWindows({ { QStringLiteral("EQ #01"), lock },
                                     { QStringLiteral("Caducor"), picture },
                                     { QStringLiteral("00:00 Kronel"), clock },
                                     { QStringLiteral("Documento - Editor"), 0x500001 },
                                     { QStringLiteral("Documento - Editor"), 0x500002 },
                                     { QStringLiteral("Start Menu"), 0x500003 } });
        form.start();
        // No station record yet, so this first tick finds the station not connected and locked.
        form.TmrReloj_Timer();
        QCOMPARE(m_fakes.windows.minimised(), (QList<WindowId> { clock, 0x500001, 0x500002 }));

        // Running: nothing goes down.
        writeStation(0);
        // Up to six ticks for a read of the running record to hide the lock window. The bound
        // makes a window that never hides fail the test instead of looping.
        for (int i = 0; i < 6 && form.isVisible(); ++i)
            form.TmrReloj_Timer();
        QVERIFY(!form.isVisible());
        // From here on, only new minimising counts.
        m_fakes.windows.clearMinimised();
        form.TmrReloj_Timer();
        // Two ticks span one read of the record, which still says running.
        form.TmrReloj_Timer();
        QVERIFY(m_fakes.windows.minimised().isEmpty());
    }

    void lockPictureAfterAboutAMinute_data()
    {
        QTest::addColumn<QByteArray>("file"); // Equipos.jpg; none when null
        QTest::addColumn<bool>("compositing");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<QString>("warning"); // the picture loader's own

        // A small valid JPEG built in memory; the undecodable row is cut from it.
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(image.save(&buffer, "JPG"));

        QTest::newRow("picture") << jpeg << true << true << QString();
        // No Fondos/Equipos.jpg is written: the cover is translucent with a compositor and of size
        // 0x0 without one.
        QTest::newRow("cover") << QByteArray() << true << false << QString();
        QTest::newRow("cover without a compositor") << QByteArray() << false << false << QString();
        // A JPEG's header, then its end: no picture in it, so the cover.
        QTest::newRow("undecodable picture")
            << jpeg.left(20) + "\xFF\xD9" << true << false << "JPEG datastream contains no image";
    }

    void lockPictureAfterAboutAMinute()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, compositing);
        QFETCH(bool, withPicture);
        QFETCH(QString, warning);
        // Tells the client whether a compositor runs, which decides how the cover is made.
        m_fakes.windows.setCompositing(compositing);
        // Only a null array skips the file; an empty but non-null one would still write it.
        if (!file.isNull()) {
            QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Multimedia/Fondos"))));
            QVERIFY(shared::saveWholeFile(
                m_dir->filePath(QStringLiteral("Multimedia/Fondos/Equipos.jpg")), file));
        }
        // Registered before the form loads the picture, since init makes any other warning fail
        // the test.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // The station stays locked for the whole test.
        writeStation(-1);
        StationClient model = client();
        Form1 form(model);
        caducor::Form3 &picture = form.pictureWindow();
        form.start();
        int ticks = 0;
        // Counts ticks until the picture window shows. The bound of 40 makes a window that never
        // shows fail instead of hanging.
        for (; ticks < 40 && !picture.isVisible(); ++ticks)
            form.TmrReloj_Timer();
        QVERIFY(picture.isVisible());
        // Connected at the second tick, locked at the fourth; the fifth cycle of four 3-second
        // ticks ends at the 23rd.
        QCOMPARE(ticks, 24);
        // Enabled and showing its image only when the picture decoded; the cover stays disabled.
        QCOMPARE(picture.isEnabled(), withPicture);
        QCOMPARE(picture.ImgFondo()->isVisible(), withPicture);
        const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
        // With a compositor, the picture or the translucent cover fills the screen; without one,
        // the cover is shrunk to nothing.
        if (compositing)
            QCOMPARE(picture.geometry(), screenArea);
        else
            QCOMPARE(picture.size(), QSize(0, 0));
        if (!withPicture && compositing)
            QCOMPARE(picture.windowOpacity(), 3.0 / 255.0);

        // The lock window stays; with a picture it is disabled at the end of the cycle.
        for (int i = 0; i < 4; ++i)
            form.TmrReloj_Timer();
        QVERIFY(form.isVisible());
        // The lock window is disabled only behind a real picture.
        QCOMPARE(form.isEnabled(), !withPicture);

        // A click in the middle of the screen leaves the lock window usable.
        QVERIFY(picture.windowHandle());
        // Sent to the native window rather than to the image label, so the click also reaches the
        // cover, where the label is hidden.
        QTest::mouseClick(picture.windowHandle(), Qt::LeftButton, {}, picture.rect().center());
        QVERIFY(form.isEnabled());
        QCOMPARE(model.pictureWindow().tag, withPicture ? 3 : 5);
    }

    // Shown once per click on "Horario", hidden and emptied when the mouse reaches the big text.
    void workHoursListing()
    {
        StationClient model = client();
        Form1 form(model);
        form.start();
        // The first tick shows the lock window, without which the list could never be visible.
        form.TmrReloj_Timer();
        QListWidget *list = form.LstRegistro();

        QTest::mouseClick(form.LblInfo(2), Qt::LeftButton);
        QVERIFY(list->isVisible());
        // The first listing's length, against which later clicks are checked.
        const int lines = list->count();
        QCOMPARE(list->item(2)->text(), QStringLiteral("  REGISTRO HORARIO DE TRABAJO EQ #01"));
        // Row 7 is made current; its text starts with the date and time, as dd-MMM-yy -- hh:mm.
        QCOMPARE(list->currentRow(), 7);
        QVERIFY(list->currentItem()->text().startsWith(QStringLiteral("  01-ENE-26 -- 12:00 -- ")));
        QTest::mouseClick(form.LblInfo(2), Qt::LeftButton);
        // A second click while the list is shown adds no lines.
        QCOMPARE(list->count(), lines);

        // A plain move with no button, sent straight to the big text label as the mouse reaching
        // it would be.
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(5, 5),
                         form.LblInfo(0)->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton,
                         Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(form.LblInfo(0), &move);
        QVERIFY(list->isHidden());
        QCOMPARE(list->count(), 0);

        QTest::mouseClick(form.LblInfo(2), Qt::LeftButton);
        // The next click fills the list again in full.
        QCOMPARE(list->count(), lines);
    }

    void showsTheStateAndForwardsF1()
    {
        StationClient model = client();
        Form1 form(model);
        form.start();
        // start sets a first interval of 10 ms, so the first tick comes almost at once.
        QCOMPARE(form.TmrReloj().interval(), 10);
        QVERIFY(form.TmrReloj().isActive());

        form.TmrReloj_Timer();
        QVERIFY(form.isVisible());
        // The label breaks lines with \r\n; OUT! shows while the station is not yet connected.
        QCOMPARE(form.LblInfo(0)->text(), QStringLiteral("EQ #01\r\nOUT!"));
        QCOMPARE(form.LblInfo(1)->text(), QStringLiteral("Conectando equipo..."));
        QCOMPARE(form.LblInfo(2)->text(), QStringLiteral("Horario"));
        QVERIFY(form.LblInfo(3)->isVisible());
        // After the first tick, the timer runs every 5 seconds.
        QCOMPARE(form.TmrReloj().interval(), 5000);

        // F2 starts nothing; only F1 does, and so does a click on the fourth label.
        QTest::keyClick(&form, Qt::Key_F2);
        QVERIFY(m_fakes.launcher.starts().isEmpty());
        QTest::keyClick(&form, Qt::Key_F1);
        QCOMPARE(m_fakes.launcher.starts().size(), 1);
        QTest::mouseClick(form.LblInfo(3), Qt::LeftButton);
        QCOMPARE(m_fakes.launcher.starts().size(), 2);
        // The last start is given the station's settings file in the all-users data folder.
        QCOMPARE(m_fakes.launcher.starts().last().arguments,
                 QStringList(m_dir->filePath(QStringLiteral("EQ #01.INI"))));
    }

    void closeIsRefused()
    {
        StationClient model = client();
        Form1 form(model);
        form.start();
        form.TmrReloj_Timer();
        // close() returns false, and the window shown by the first tick stays.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
    }

    void unwritableSettingsEndTheProgram()
    {
        QTemporaryDir settings;
        // A folder that does not exist, so the settings and the .RGT file can be neither saved nor
        // opened.
        m_fakes.folders.setAllUsersData(settings.filePath(QStringLiteral("missing")));
        // Registered before the client is made; any warning other than these three fails the test.
        warnings::expectFileFailure("save", QStringLiteral("EQ #01.INI"));
        warnings::expectFileFailure("open", QStringLiteral("EQ #01.RGT"));
        warnings::expectFileFailure("save", QStringLiteral("EQ #01.RGT"));
        StationClient model = client();
        Form1 form(model);
        QSignalSpy ended(&form, &Form1::ended);
        form.start();
        form.TmrReloj_Timer();
        // Two ticks are enough for the failure to end the program.
        form.TmrReloj_Timer();
        QCOMPARE(ended.size(), 1);
        QVERIFY(!form.isVisible());
        // The timer is stopped as well, so no later tick runs.
        QVERIFY(!form.TmrReloj().isActive());
    }
};

// QTEST_MAIN makes the QApplication that the widgets need.
QTEST_MAIN(TestForm1)
#include "tst_caducorform1.moc"
