#include "reports/valorextra.h"

#include "tests/warnings.h"
#include "timekeeping/registrotarifa.h"

#include <QTest>

namespace {

QList<timekeeping::RegistroTarifa> lineasExtras(const QStringList &lineas)
{
    QList<timekeeping::RegistroTarifa> tabla;
    for (const QString &linea : lineas)
        tabla.append(timekeeping::RegistroTarifa::fromText(linea));
    return tabla;
}

} // namespace

class TestValorExtra : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    void CargarValorExtra_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QList<qint64>>("precios"); // in ten-thousandths

        QTest::newRow("default table")
            << QStringList { QStringLiteral(" ARTICULO = VALOR"),
                             QString(),
                             QStringLiteral(" CAFE COLOMBIANO = 5000") }
            << QStringList { QStringLiteral("CAFE COLOMBIANO") } << QList<qint64> { 50000000 };
        QTest::newRow("tabs and long names")
            << QStringList { QStringLiteral("\tCAFE\tNEGRO\t= 1500"),
                             QStringLiteral("TARJETA REGALO  GRANDE = 20000") }
            << QStringList { QStringLiteral("CAFE NEGRO"), QStringLiteral("TARJETA REGALO") }
            << QList<qint64> { 15000000, 200000000 };
        QTest::newRow("decimal commas") << QStringList { QStringLiteral("A = 1,5"),
                                                         QStringLiteral("B = 1,000"),
                                                         QStringLiteral("C=0,125"),
                                                         QStringLiteral("D = 2 5,5") }
                                        << QStringList { QStringLiteral("A"),
                                                         QStringLiteral("B"),
                                                         QStringLiteral("C"),
                                                         QStringLiteral("D") }
                                        << QList<qint64> { 15000, 10000, 1200, 255000 };
        QTest::newRow("VALOR anywhere, case kept")
            << QStringList { QStringLiteral("BOLSA VALORADA = 10"),
                             QStringLiteral("X = 5 VALOR"),
                             QStringLiteral("valor = 3") }
            << QStringList { QStringLiteral("valor") } << QList<qint64> { 30000 };
        QTest::newRow("huge, negative, unreadable prices")
            << QStringList { QStringLiteral("GRANDE = 1234567890123"),
                             QStringLiteral("RESTA = -200"),
                             QStringLiteral("NADA = gratis"),
                             QStringLiteral("VACIO =") }
            << QStringList { QStringLiteral("GRANDE"),
                             QStringLiteral("RESTA"),
                             QStringLiteral("NADA"),
                             QStringLiteral("VACIO") }
            << QList<qint64> { 1234567890000, 2000000, 0, 0 };
        QTest::newRow("first equals sign, same names twice")
            << QStringList { QStringLiteral("= 7"),
                             QStringLiteral("= 7"),
                             QStringLiteral("A = 1 = 2") }
            << QStringList { QString(), QString(), QStringLiteral("A") }
            << QList<qint64> { 70000, 70000, 10000 };
        QTest::newRow("no usable line") << QStringList {
            QStringLiteral("' comentario"), QString(), QStringLiteral(" ARTICULO = VALOR")
        } << QStringList() << QList<qint64>();
    }
    void CargarValorExtra()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, nombres);
        QFETCH(QList<qint64>, precios);

        const reports::ArticulosExtra articulos = reports::CargarValorExtra(lineasExtras(lineas));
        QCOMPARE(articulos.LstArticulo, nombres);
        QCOMPARE(articulos.TablaValorExtra.size(), precios.size());
        for (qsizetype k = 0; k < precios.size(); ++k) {
            QCOMPARE(articulos.TablaValorExtra[k].Precio.raw(), precios[k]);
            QCOMPARE(articulos.TablaValorExtra[k].Cantidad, qint16(1));
        }
    }
};

QTEST_GUILESS_MAIN(TestValorExtra)
#include "tst_valorextra.moc"
