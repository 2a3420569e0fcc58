/*
 * Tests ReceiptPrinter, which sends a receipt's text to a printer chosen from the saved settings
 * and puts the receipt at the front of the history file (.HFC) in Recursos. Each test gets a fresh
 * folder and fake printers with Cocina as default, plus two installed names that differ only by
 * blanks. Printing and history are separate steps: a receipt reaches the history even when no job
 * is printed. A history that cannot be read, or is too long to read whole, is left untouched.
 */
#include "reports/receiptprinter.h"

#include "platform/fake/fakeprinters.h"
#include "shared/wholefile.h"

#include "../testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using reports::ReceiptPrinter;
using reports::RegistroFactura;
using shared::FixedText;

class TestReceiptPrinter : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::FakePrinters m_printers;
    std::unique_ptr<ReceiptPrinter> m_receipts;

    QString hfcPath() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.HFC")); }

    // Builds a settings record with only the printer name, padded to 100, and the font size set.
    static RegistroFactura formato(const QString &impresora, quint8 size = 10)
    {
        RegistroFactura f;
        f.Impresora = FixedText(impresora.leftJustified(100));
        f.DimFuente = size;
        return f;
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        m_printers = platform::FakePrinters();
        // " Caja " comes before "Caja", so a trimmed match picks the first of the two.
        m_printers.setInstalled(
            { QStringLiteral("Cocina"), QStringLiteral(" Caja "), QStringLiteral("Caja") });
        m_printers.setDefault(QStringLiteral("Cocina"));
        m_receipts = std::make_unique<ReceiptPrinter>(m_dir->path(), m_printers);
    }

    void choosePrinter_data()
    {
        QTest::addColumn<QStringList>("saved"); // one receipt each
        QTest::addColumn<QStringList>("used");

        QTest::newRow("saved printer, first match, blanks trimmed")
            << QStringList { "  Caja" } << QStringList { " Caja " };
        QTest::newRow("none saved: the default") << QStringList { "" } << QStringList { "Cocina" };
        QTest::newRow("not installed: the default")
            << QStringList { "Oficina" } << QStringList { "Cocina" };
        // The printer chosen by the first print stays current. Later receipts that name an
        // uninstalled printer, or none, keep using it instead of the default.
        QTest::newRow("an earlier choice stays current")
            << QStringList { "Caja", "Oficina", "" }
            << QStringList { " Caja ", " Caja ", " Caja " };
    }

    void choosePrinter()
    {
        QFETCH(QStringList, saved);
        QFETCH(QStringList, used);
        for (const QString &name : saved)
            QVERIFY(m_receipts->print(formato(name), QStringLiteral("R")));
        // Each print call adds exactly one job.
        QCOMPARE(m_printers.jobs().size(), used.size());
        for (qsizetype i = 0; i < used.size(); ++i)
            QCOMPARE(m_printers.jobs().at(i).printer, used.at(i));
    }

    // "Courier New" with its stand-in, at the set size, the text as built.
    void job()
    {
        QVERIFY(m_receipts->print(formato(QStringLiteral("Caja"), 14), QStringLiteral("A\r\nB")));
        const platform::FakePrinters::Job &job = m_printers.jobs().constFirst();
        QCOMPARE(job.text, QStringLiteral("A\r\nB"));
        // The point size comes from DimFuente.
        QCOMPARE(job.points, 14);
        QCOMPARE(job.fontFamilies.value(0), QStringLiteral("Courier New"));
        QVERIFY(job.fontFamilies.contains(QStringLiteral("Liberation Mono")));
    }

    // The newest receipt in front, six empty lines between two receipts; text in Windows-1252.
    void historyAfterTwoReceipts()
    {
        m_receipts->imprimir(formato(QString()), QStringLiteral("AÑO 1\r\n."));
        // Each entry is three line ends, the text, then four line ends. The old history follows,
        // and one more line end closes the file, so with no old history the text is followed by
        // five line ends.
        const QByteArray first("\r\n\r\n\r\nA\xD1O 1\r\n.\r\n\r\n\r\n\r\n\r\n");
        QCOMPARE(testfiles::fileBytes(hfcPath()), first);
        m_receipts->imprimir(formato(QString()), QStringLiteral("R2\r\n."));
        // The new entry is followed by the whole first history and one more line end.
        QCOMPARE(testfiles::fileBytes(hfcPath()),
                 "\r\n\r\n\r\nR2\r\n.\r\n\r\n\r\n\r\n" + first + "\r\n");
        QCOMPARE(m_printers.jobs().size(), 2);
    }

    // No printer at all, or one that refuses the job: the history still gets the receipt.
    void historyWithoutPrinting_data()
    {
        QTest::addColumn<bool>("installed");

        QTest::newRow("no printer") << false;
        QTest::newRow("job refused") << true;
    }

    void historyWithoutPrinting()
    {
        QFETCH(bool, installed);
        if (installed) {
            // The printer is installed but refuses the job, so no job is recorded.
            m_printers.setFailing(true);
        } else {
            m_printers.setInstalled({});
            m_printers.setDefault(QString());
        }
        m_receipts->imprimir(formato(QStringLiteral("Caja")), QStringLiteral("R"));
        QVERIFY(m_printers.jobs().isEmpty());
        QCOMPARE(testfiles::fileBytes(hfcPath()), QByteArray("\r\n\r\n\r\nR\r\n\r\n\r\n\r\n\r\n"));
    }

    // A history that exists but cannot be read is never replaced by the new receipt alone.
    void unreadableHistoryStays()
    {
        // A directory in place of the file makes reading fail.
        QVERIFY(QDir().mkpath(hfcPath()));
        warnings::expectFileFailure("read", QStringLiteral("Kronel.HFC"));
        QVERIFY(!m_receipts->addToHistory(QStringLiteral("R")));
        QVERIFY(QFileInfo(hfcPath()).isDir());
    }

    // A history longer than a whole-file read takes keeps its receipts; the new one is not added.
    void historyPastTheLimitStays()
    {
        // The file is one byte past the whole-file limit. No warning is expected here, and init
        // fails on any warning, so this refusal logs none.
        testfiles::writeStretched(hfcPath(), "OLD", shared::kTextFileLimit + 1);
        QVERIFY(!m_receipts->addToHistory(QStringLiteral("R")));
        // The size is still kTextFileLimit + 1, so nothing was written.
        QCOMPARE(QFileInfo(hfcPath()).size(), shared::kTextFileLimit + 1);
    }

    void readOnlyHistoryIsRewritten()
    {
        testfiles::writeBytes(hfcPath(), "OLD");
        // Owner-only read permission does not stop the rewrite; the new receipt goes in front of
        // OLD.
        QVERIFY(QFile::setPermissions(hfcPath(), QFile::ReadOwner));
        QVERIFY(m_receipts->addToHistory(QStringLiteral("R")));
        QCOMPARE(testfiles::fileBytes(hfcPath()),
                 QByteArray("\r\n\r\n\r\nR\r\n\r\n\r\n\r\nOLD\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestReceiptPrinter)
#include "tst_receiptprinter.moc"
