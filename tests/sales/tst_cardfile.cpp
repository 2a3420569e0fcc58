/*
 * Tests CardFile, which finds cards by document in the card file and writes cards and log records.
 * lookup checks the search result over a five-card file written with cards::guardar. The other
 * tests check the size limits of the card file and logs, and a card path that is a folder. init()
 * gives each test function a new temporary program folder and fails on any undeclared warning.
 */
#include "sales/cardfile.h"

#include "tests/sales/cards.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace sales;
using namespace cards;

class TestCardFile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
    }

    void lookup_data()
    {
        QTest::addColumn<int>("cards"); // -1: no card file
        QTest::addColumn<QString>("documento");
        QTest::addColumn<qint64>("numero"); // 0: not found
        QTest::addColumn<qint64>("primerEliminado");
        QTest::addColumn<qint64>("total");
        // Over A, ELIMINADO, B, ELIMINADO, A.
        QTest::newRow("first of two") << 5 << "A" << 1LL << 0LL << 5LL;
        // B is card 3, and the first ELIMINADO before it is card 2.
        QTest::newRow("after a deleted one") << 5 << "B" << 3LL << 2LL << 5LL;
        // C is in no record; the first deleted card is still reported as 2.
        QTest::newRow("not found") << 5 << "C" << 0LL << 2LL << 5LL;
        QTest::newRow("empty file") << 0 << "A" << 0LL << 0LL << 0LL;
        QTest::newRow("no file") << -1 << "A" << 0LL << 0LL << 0LL;
    }
    void lookup()
    {
        QFETCH(int, cards);
        QFETCH(QString, documento);
        QFETCH(qint64, numero);
        QFETCH(qint64, primerEliminado);
        QFETCH(qint64, total);
        CardFile file(m_dir->path());
        const QList<timekeeping::RegistroTarjeta> all = { tarjeta(1, "A", 10),
                                                          tarjeta(2, "ELIMINADO"),
                                                          tarjeta(3, "B", 30),
                                                          tarjeta(4, "ELIMINADO"),
                                                          tarjeta(5, "A", 50) };
        if (cards >= 0)
            QVERIFY(guardar(file.cardPath(), all.first(cards)));

        const CardFile::SearchResult search = file.find(documento);
        QCOMPARE(search.numero, numero);
        // numero is 1-based, so the expected card is all[numero - 1], or none when numero is 0.
        QCOMPARE(search.tarjeta, numero ? std::optional(all.at(numero - 1)) : std::nullopt);
        QCOMPARE(search.PrimerEliminado, primerEliminado);
        QCOMPARE(search.TotalTarjetas, total);
    }

    // Records past the last card number are damage: the lookup neither goes there nor counts
    // them, however far an oversize file runs.
    void lookupStopsAtTheLastCardNumber()
    {
        constexpr qint64 kLast = timekeeping::kMaxCards;
        CardFile file(m_dir->path());
        QByteArray tail;
        for (const timekeeping::RegistroTarjeta &t :
             { tarjeta(kLast, "A"), tarjeta(kLast + 1, "B") })
            tail += shared::encodeWholeRecord(t).value();
        // kLast - 1 records' worth of bytes come first, so the tail's first record sits at
        // position kLast and the record numbered kLast + 1 follows it.
        testfiles::writeStretched(file.cardPath(),
                                  QByteArray(),
                                  (kLast - 1) * timekeeping::RegistroTarjeta::kLength,
                                  tail);

        const CardFile::SearchResult search = file.find(QStringLiteral("B"));
        // B lies only past kLast, so it is not found, and the count stops at kLast.
        QCOMPARE(search.numero, 0);
        QCOMPARE(search.TotalTarjetas, kLast);
    }

    // A card file or card log one record past what a save reads whole is damage, and is left as
    // it is: the save fails, and says why.
    void oversizeFilesAreLeftAlone_data()
    {
        QTest::addColumn<int>("file"); // 0 the card file, 1 the sales log, 2 the use log
        QTest::addColumn<qint64>("limit");
        QTest::newRow("card file") << 0 << timekeeping::kCardFileLimit;
        QTest::newRow("card sales log") << 1 << timekeeping::kCardLogLimit;
        QTest::newRow("card use log") << 2 << timekeeping::kCardLogLimit;
    }
    void oversizeFilesAreLeftAlone()
    {
        QFETCH(int, file);
        QFETCH(qint64, limit);
        CardFile cards(m_dir->path());
        const QString path
            = QStringList { cards.cardPath(), cards.salesLogPath(), cards.useLogPath() }[file];
        const QByteArray last = shared::encodeWholeRecord(tarjeta(1, "A")).value();
        // The file is exactly `limit` bytes plus one whole record.
        testfiles::writeStretched(path, QByteArray(), limit, last);
        const timekeeping::RegistroTarjeta nueva = tarjeta(1, "B");
        warnings::expectFileFailure("save", QFileInfo(path).fileName());
        // Each path has its own write call, and each must fail.
        const bool written = file == 0 ? cards.escribir(1, nueva)
            : file == 1                ? cards.recordSale(nueva).done()
                                       : cards.recordUse(nueva);
        QVERIFY(!written);
        // The size is unchanged, so nothing was appended or truncated.
        QCOMPARE(QFileInfo(path).size(), limit + last.size());
    }

    // A card file that cannot be read finds nothing, and nothing can be written to it.
    void unreadableFile()
    {
        CardFile file(m_dir->path());
        // A folder at the card path makes the file unreadable and unwritable, and the open and
        // save failures are declared as expected.
        QVERIFY(QDir().mkpath(file.cardPath()));
        warnings::expectFileFailure("open", QStringLiteral("Kronel.USR"));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.USR"));
        QCOMPARE(file.find(QStringLiteral("A")).tarjeta, std::nullopt);
        QVERIFY(!file.escribir(1, tarjeta(1, "A")));
    }
};

QTEST_GUILESS_MAIN(TestCardFile)
#include "tst_cardfile.moc"
