#include "shared/qttranslations.h"
#include "tests/warnings.h"

#include <QCoreApplication>
#include <QTest>

// Qt's own texts in the programs' language, whatever the language of the PC (the tests run
// under C.UTF-8): the translations are a package that the install script must bring.
class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(shared::loadQtTranslations(*QCoreApplication::instance())); }
    void init() { warnings::failOnStray(); }

    void qtSpeaksSpanish_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("spanish");
        QTest::newRow("standard button")
            << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QStringLiteral("Cancelar");
        QTest::newRow("file dialog")
            << QByteArray("QFileDialog") << QByteArray("&Open") << QStringLiteral("&Abrir");
        QTest::newRow("print dialog")
            << QByteArray("QPrintDialog") << QByteArray("Print") << QStringLiteral("Imprimir");
    }
    void qtSpeaksSpanish()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, text);
        QFETCH(QString, spanish);
        QCOMPARE(QCoreApplication::translate(context.constData(), text.constData()), spanish);
    }
};

QTEST_GUILESS_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
