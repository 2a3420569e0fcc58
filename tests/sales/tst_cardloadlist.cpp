/*
 * Tests CardLoadList, which turns the card lines of the rate tables into the load combo's item
 * texts (CboTarjeta) and a parallel table of minutes and price (TablaValorTarjeta), one entry per
 * item. A heading line gives an item with an empty ValorTarjeta. A `minutes = price` line gives
 * the price text and its figures. carga(k) returns item k's figures only when item k is a load
 * that sells. The item text depends on the locale passed in.
 */
#include "sales/cardloadlist.h"

#include "timekeeping/ratetables.h"

#include <QRegularExpression>
#include <QTest>

using namespace sales;
using timekeeping::RegistroTarifa;

Q_DECLARE_METATYPE(ValorTarjeta)

namespace {

// Parses each text as a rate line, in order.
QList<RegistroTarifa> lines(const QStringList &texts)
{
    QList<RegistroTarifa> result;
    for (const QString &text : texts)
        result.append(RegistroTarifa::fromText(text));
    return result;
}

ValorTarjeta valor(qint32 minutos, qint32 precio)
{
    return { minutos, shared::Currency::fromUnits(precio) };
}

} // namespace

class TestCardLoadList : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // The table written for a first start lists each group's loads under its heading, with an
    // empty item between groups and none before the first.
    void defaultList()
    {
        CardLoadList list;
        list.CargarValorTarjeta(
            timekeeping::RateTables::defaultLines(timekeeping::RateTables::Tarjetas),
            QLocale(QLocale::Spanish, QLocale::Spain));
        QStringList items;
        QList<ValorTarjeta> table;
        for (const char *heading :
             { "XBOX", "PLAYSTATION", "N.SWITCH", "CLIENTE VIP", "INTERNET" }) {
            if (!items.isEmpty()) {
                items << QString();
                table << ValorTarjeta();
            }
            // Each default group lists its heading and then three loads: 180 minutes for 10000,
            // 300 for 15000 and 600 for 35000.
            items << QString::fromLatin1(heading) << "10000"
                  << "15000"
                  << "35000";
            table << ValorTarjeta() << valor(180, 10000) << valor(300, 15000) << valor(600, 35000);
        }
        QCOMPARE(list.CboTarjeta, items);
        QCOMPARE(list.TablaValorTarjeta, table);
    }

    // Only a load item sells; the list starts afresh each time it is loaded.
    void itemsThatSell()
    {
        CardLoadList list;
        list.CargarValorTarjeta(
            timekeeping::RateTables::defaultLines(timekeeping::RateTables::Tarjetas));
        // Item 0 is the XBOX heading and item 4 is the empty item before PLAYSTATION, so item 1 is
        // the first load.
        QCOMPARE(list.carga(1), std::optional(valor(180, 10000)));
        QCOMPARE(list.carga(0), std::nullopt); // a heading
        QCOMPARE(list.carga(4), std::nullopt); // a separator
        QCOMPARE(list.carga(-1), std::nullopt);
        // Indexes below zero or past the last item return nothing.
        QCOMPARE(list.carga(int(list.CboTarjeta.size())), std::nullopt);
        // Loading an empty list clears both the items and the table.
        list.CargarValorTarjeta(lines({}));
        QVERIFY(list.CboTarjeta.isEmpty());
        QVERIFY(list.TablaValorTarjeta.isEmpty());
    }

    void loadLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("item"); // in es_ES
        QTest::addColumn<QString>("itemInEnglish"); // in en_US
        QTest::addColumn<qint32>("minutos");
        // Price in raw currency units: the rows use 10000 raw per unit, so 5000 is 50000000 raw.
        QTest::addColumn<qint64>("precioRaw");
        QTest::addColumn<bool>("sells");

        QTest::newRow("plain") << " 90 = 5000 "
                               << "5000"
                               << "5000" << 90 << 50000000LL << true;
        // Minutes are capped at 1439, so both 1500 and 1440 give 1439.
        QTest::newRow("more than a day") << "1500 = 1"
                                         << "1"
                                         << "1" << 1439 << 10000LL << true;
        QTest::newRow("a day") << "1440 = 1"
                               << "1"
                               << "1" << 1439 << 10000LL << true;
        // Negative or missing minutes keep the item and the price but give 0 minutes and a load
        // that does not sell.
        QTest::newRow("negative minutes") << "-30 = 1"
                                          << "1"
                                          << "1" << 0 << 10000LL << false;
        QTest::newRow("no minutes") << "= 1"
                                    << "1"
                                    << "1" << 0 << 10000LL << false;
        QTest::newRow("tabs") << "\t45\t= 100"
                              << "100"
                              << "100" << 45 << 1000000LL << true;
        // Fractional minutes are truncated: 90.5 gives 90.
        QTest::newRow("part minute") << "90.5 = 1"
                                     << "1"
                                     << "1" << 90 << 10000LL << true;
        // A comma reads as the decimal point; the item of a decimal-comma locale drops the cents
        // from its text only.
        QTest::newRow("comma") << "60 = 12,500"
                               << "12"
                               << "12.5" << 60 << 125000LL << true;
        // 1250.50 is 12505000 raw; the es_ES item shows 1250 and the en_US item shows 1250.5.
        QTest::newRow("cents") << "60 = 1250.50"
                               << "1250"
                               << "1250.5" << 60 << 12505000LL << true;
        // The price's sign is dropped, so -300 sells for 300.
        QTest::newRow("negative price") << "60 = -300"
                                        << "300"
                                        << "300" << 60 << 3000000LL << true;
        // Only nine price characters are read, so 1234567890 becomes 123456789, which is
        // 1234567890000 raw.
        QTest::newRow("only nine characters") << "60 = 1234567890"
                                              << "123456789"
                                              << "123456789" << 60 << 1234567890000LL << true;
        // A price that does not read gives 0, and the load still sells.
        QTest::newRow("no price") << "60 = gratis"
                                  << "0"
                                  << "0" << 60 << 0LL << true;
    }
    void loadLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, item);
        QFETCH(QString, itemInEnglish);
        QFETCH(qint32, minutos);
        QFETCH(qint64, precioRaw);
        QFETCH(bool, sells);
        const ValorTarjeta expected { minutos, shared::Currency::fromRaw(precioRaw) };

        CardLoadList list;
        list.CargarValorTarjeta(lines({ line }), QLocale(QLocale::Spanish, QLocale::Spain));
        QCOMPARE(list.CboTarjeta, QStringList { item });
        QCOMPARE(list.TablaValorTarjeta, QList<ValorTarjeta> { expected });
        // carga(0) returns the figures only for a row that sells.
        QCOMPARE(list.carga(0), sells ? std::optional(expected) : std::nullopt);

        // The same line loaded again under en_US replaces the items, so only the text of the
        // single item changes.
        list.CargarValorTarjeta(lines({ line }), QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(list.CboTarjeta, QStringList { itemInEnglish });
    }

    // Headings, separators and the lines that are skipped.
    void headings()
    {
        CardLoadList list;
        // Blank lines and the MINUTOS CARGA line give no item. Headings are trimmed, and every
        // heading after the first gets an empty separator item before it.
        list.CargarValorTarjeta(lines({ "",
                                        " MINUTOS CARGA (Max. 1439) = VALOR",
                                        "  ",
                                        " TARIFA VALOR",
                                        "30 = 10",
                                        "OTRA",
                                        "OTRA MAS" }));
        QCOMPARE(list.CboTarjeta,
                 QStringList({ "TARIFA VALOR", "10", "", "OTRA", "", "OTRA MAS" }));
        QCOMPARE(list.TablaValorTarjeta,
                 QList<ValorTarjeta>({ {}, valor(30, 10), {}, {}, {}, {} }));
    }
};

QTEST_GUILESS_MAIN(TestCardLoadList)
#include "tst_cardloadlist.moc"
