/*
 * Checks the clock window Form2 without running its client. Each test sets the client's
 * clock-window state by hand, calls refresh, and checks how the window follows that state: hidden
 * until loaded, minimised at first showing, red when asked, restored to the corner at a session's
 * start. One client and its fakes live through all the tests, so init clears what an earlier test
 * left.
 */
#include "Caducor/form2.h"
#include "tests/caducor/clientfakes.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using caducor::Form2;
using caducor::StationClient;

class TestForm2 : public QObject
{
    Q_OBJECT

private:
    ClientFakes m_fakes;
    // Only the station's name is given; the folders and programs are empty, since no test here
    // reads a file.
    StationClient m_client { { QStringLiteral("EQ #01"), {}, {}, {} }, m_fakes.services() };

    // The state Form2 reads on refresh; the tests write it directly.
    caducor::ClockWindowState &state() { return m_client.clockWindow(); }

private slots:
    void init()
    {
        // The offscreen platform has no window opacity, raising or size hints.
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!This plugin does not support).*$")));
        // Otherwise fields such as loaded or red would carry over from an earlier test.
        state() = {};
        // Clears the pages opened by earlier clicks.
        m_fakes.launcher = {};
    }

    void look()
    {
        Form2 form(m_client);
        const Qt::WindowFlags flags = form.windowFlags();
        QCOMPARE(form.windowType(), Qt::Window);
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(form.windowOpacity(), 212.0 / 255.0);
        // Equal minimum and maximum sizes: the window cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.LblEtiqueta()->text(), QStringLiteral("H                      M"));
        QCOMPARE(form.LblTiempo()->toolTip(), QStringLiteral(" Tiempo Transcurrido "));
        QVERIFY(form.isHidden());
    }

    void followsTheClock()
    {
        Form2 form(m_client);
        form.refresh();
        // Nothing shows before the state is loaded.
        QVERIFY(form.isHidden());

        // Loaded at the first read: shown as drawn up, minimised.
        state().loaded = true;
        state().visible = true;
        state().caption = QStringLiteral("00:35 Kronel");
        state().tiempo = QStringLiteral("00:35");
        form.refresh();
        QVERIFY(form.isVisible());
        QVERIFY(form.isMinimized());
        QCOMPARE(form.windowTitle(), QStringLiteral("00:35 Kronel"));
        QCOMPARE(form.LblTiempo()->text(), QStringLiteral("00:35"));
        // The window refuses close() and stays shown.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());

        state().red = true;
        form.refresh();
        // Both labels turn red with yellow text.
        for (const QLabel *label : { form.LblTiempo(), form.LblEtiqueta() }) {
            QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::red));
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::yellow));
        }

        // A session's start: restored at the top left corner.
        state().restore = true;
        state().moveToCorner = true;
        form.refresh();
        QVERIFY(!form.isMinimized());
        QCOMPARE(form.pos(), QPoint(3, 3));
        // refresh clears these one-shot requests once done, so the next refresh does not move the
        // window again.
        QVERIFY(!state().restore && !state().moveToCorner && !state().focus);

        state().red = false;
        state().visible = false;
        form.refresh();
        QVERIFY(form.isHidden());
        // Turning red off brings the black background back.
        QCOMPARE(form.LblTiempo()->palette().color(QPalette::Window), QColor(Qt::black));
        // Shown again as it was left.
        state().visible = true;
        form.refresh();
        QVERIFY(form.isVisible());
        // The minimising done at first loading is not repeated.
        QVERIFY(!form.isMinimized());
    }

    void clicksOpenTheWebPage()
    {
        Form2 form(m_client);
        QTest::mouseClick(form.LblTiempo(), Qt::LeftButton);
        QTest::mouseClick(form.LblEtiqueta(), Qt::LeftButton);
        // Each click on either label opens the page: two clicks, two openings.
        QCOMPARE(m_fakes.launcher.opened().size(), 2);
    }
};

QTEST_MAIN(TestForm2)
#include "tst_caducorform2.moc"
