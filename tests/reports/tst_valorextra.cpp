/*
 * Feeds text lines through RegistroTarifa::fromText and CargarValorExtra, then checks the article
 * names and prices kept, in order. Rows trace which lines are skipped, how each line splits into
 * name and price, how prices are read, and that every kept article has a quantity of 1.
 */
#include "reports/valorextra.h"

#include "tests/warnings.h"
#include "timekeeping/registrotarifa.h"

#include <QTest>

namespace {

// One tariff record per line, blanks included, so skipping lines is left to CargarValorExtra.
QList<timekeeping::RegistroTarifa> lineasExtras(const QStringList &lines)
{
    QList<timekeeping::RegistroTarifa> table;
    for (const QString &line : lines)
        table.append(timekeeping::RegistroTarifa::fromText(line));
    return table;
}

} // namespace

class TestValorExtra : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    void CargarValorExtra_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QList<qint64>>("prices"); // in ten-thousandths

        // The header and the blank line are skipped, the name is trimmed, and 5000 becomes
        // 50000000 ten-thousandths.
        QTest::newRow("default table")
            << QStringList { QStringLiteral(" ARTICULO = VALOR"),
                             QString(),
                             QStringLiteral(" CAFE COLOMBIANO = 5000") }
            << QStringList { QStringLiteral("CAFE COLOMBIANO") } << QList<qint64> { 50000000 };
        // Tabs read as spaces, and the name TARJETA REGALO  GRANDE comes out as TARJETA REGALO.
        QTest::newRow("tabs and long names")
            << QStringList { QStringLiteral("\tCAFE\tNEGRO\t= 1500"),
                             QStringLiteral("TARJETA REGALO  GRANDE = 20000") }
            << QStringList { QStringLiteral("CAFE NEGRO"), QStringLiteral("TARJETA REGALO") }
            << QList<qint64> { 15000000, 200000000 };
        // The comma is the decimal mark, not a thousands separator. 1,000 is 1, 0,125 keeps two
        // decimals as 1200, and the space in 2 5,5 is ignored, giving 25,5.
        QTest::newRow("decimal commas") << QStringList { QStringLiteral("A = 1,5"),
                                                         QStringLiteral("B = 1,000"),
                                                         QStringLiteral("C=0,125"),
                                                         QStringLiteral("D = 2 5,5") }
                                        << QStringList { QStringLiteral("A"),
                                                         QStringLiteral("B"),
                                                         QStringLiteral("C"),
                                                         QStringLiteral("D") }
                                        << QList<qint64> { 15000, 10000, 1200, 255000 };
        // Any line holding VALOR in capitals is skipped, whether it sits in a name or after the
        // price; lowercase valor is kept.
        QTest::newRow("VALOR anywhere, case kept")
            << QStringList { QStringLiteral("BOLSA VALORADA = 10"),
                             QStringLiteral("X = 5 VALOR"),
                             QStringLiteral("valor = 3") }
            << QStringList { QStringLiteral("valor") } << QList<qint64> { 30000 };
        // -200 reads as 200 and 1234567890123 comes out as 1234567890000. Unreadable or empty
        // prices give 0, and their lines are still kept.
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
        // The split is at the first equals sign, so A = 1 = 2 is A priced 1. An empty name is
        // kept, and both identical lines are kept.
        QTest::newRow("first equals sign, same names twice")
            << QStringList { QStringLiteral("= 7"),
                             QStringLiteral("= 7"),
                             QStringLiteral("A = 1 = 2") }
            << QStringList { QString(), QString(), QStringLiteral("A") }
            << QList<qint64> { 70000, 70000, 10000 };
        // A line starting with an apostrophe, the blank line and the header are all skipped,
        // leaving empty lists.
        QTest::newRow("no usable line") << QStringList {
            QStringLiteral("' comentario"), QString(), QStringLiteral(" ARTICULO = VALOR")
        } << QStringList() << QList<qint64>();
    }
    void CargarValorExtra()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, nombres);
        QFETCH(QList<qint64>, prices);

        const reports::ExtraArticles articles = reports::CargarValorExtra(lineasExtras(lines));
        QCOMPARE(articles.LstArticulo, nombres);
        // One price per name, in the same order as LstArticulo.
        QCOMPARE(articles.TablaValorExtra.size(), prices.size());
        for (qsizetype k = 0; k < prices.size(); ++k) {
            QCOMPARE(articles.TablaValorExtra[k].Precio.raw(), prices[k]);
            QCOMPARE(articles.TablaValorExtra[k].Cantidad, qint16(1));
        }
    }
};

QTEST_GUILESS_MAIN(TestValorExtra)
#include "tst_valorextra.moc"
