#include "timekeeping/form1.h"

#include "consolafixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

using namespace timekeeping;
using namespace fixture;

class TestForm1 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConsolaDePrueba> m_t;
    std::unique_ptr<Form1> m_form;

    Consola &started(const QList<RegistroCronometro> &stations)
    {
        writeStations(m_t->program(), stations);
        Consola &c = m_t->nueva();
        m_form = std::make_unique<Form1>(c, m_t->launcher);
        if (!c.Form_Load())
            qFatal("start-up failed");
        m_form->mostrarInicio();
        m_form->show();
        return c;
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints)")));
        m_t = std::make_unique<ConsolaDePrueba>();
        QVERIFY(QDir().mkpath(m_t->desktop()));
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }
    void cleanup()
    {
        m_form.reset();
        m_t.reset();
    }

    void showsTheStationsWhereTheFilePutsThem()
    {
        started(
            { estacion(10, std::nullopt, 0, 75, 0), eliminada(), estacion(5, 600, 0, 1290, 4020) });

        QCOMPARE(m_form->size(), QSize(625, 491));
        QCOMPARE(m_form->CmdPC(1)->geometry(), QRect(5, 0, 41, 55));
        QCOMPARE(m_form->CmdPC(1)->text(), QStringLiteral("EQ #01"));
        QVERIFY(m_form->CmdPC(1)->isVisible());
        QVERIFY(!m_form->CmdPC(2)->isVisible());
        QCOMPARE(m_form->CmdPC(3)->pos(), QPoint(86, 268));
        QVERIFY(m_form->CmdPC(3)->styleSheet().contains(QStringLiteral("#ffdf00")));
        QVERIFY(m_form->CmdPC(1)->styleSheet().contains(QStringLiteral("#00f000")));
        QCOMPARE(m_form->LblFuncion(3)->text(), QStringLiteral("lunes, 14 de diciembre de 2026"));
        QCOMPARE(m_form->LblAutor()->text().count(QStringLiteral("\r\n")), 2);
    }

    void endedCountdownShowsOnItsButton()
    {
        Consola &c = started({ estacion(10), estacion(599, 600) });
        c.TmrContador_Timer();
        QCOMPARE(m_form->CmdPC(2)->text(), QStringLiteral("> 2 <"));
        QVERIFY(m_form->CmdPC(2)->styleSheet().contains(QStringLiteral("#c0ffff")));
    }

    void linksOpenTheProjectPages()
    {
        started({});
        QTest::mouseClick(m_form->LblAyuda(), Qt::LeftButton);
        QTest::mouseClick(m_form->LblDonacion(), Qt::LeftButton);
        m_form->LblAutor_Click();
        QCOMPARE(m_t->launcher.opened().size(), 3);
        for (const QString &page : m_t->launcher.opened())
            QVERIFY(page.startsWith(QStringLiteral("https://kronel.example.org/")));
        QTest::mouseMove(m_form->LblAutor());
        QTest::mouseMove(m_form->LblAutor(), QPoint(10, 10));
        QCOMPARE(m_form->LblFuncion(3)->text(), QStringLiteral("Actualizar Kronel"));
    }

    void closeAsksOnceTheClockHasRun()
    {
        Consola &c = started({ estacion(10) });
        c.TmrContador_Timer();
        m_t->messageBoxes.clear();
        m_t->messageBoxes.setNextAnswer(platform::MessageBoxes::Answer::No);
        QVERIFY(!m_form->close());
        QVERIFY(m_form->isVisible());
        m_t->messageBoxes.setNextAnswer(platform::MessageBoxes::Answer::Yes);
        QVERIFY(m_form->close());
        QCOMPARE(m_t->messageBoxes.calls().size(), 2);
        QCOMPARE(m_t->registroSesiones.registradas, QList<int> { 1 });
        QVERIFY(m_form->CmdPC(1)->styleSheet().contains(QStringLiteral("#00ffff")));
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
