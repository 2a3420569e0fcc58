#include "platform/linux/qtprinters.h"
#include "reports/receipttext.h"
#include "shared/values.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// A receipt through Qt's print system, into a PDF file whose text is read back with pdftotext
// (poppler-utils, installed by the project's scripts).
class TestQtPrinters : public QObject
{
    Q_OBJECT

private:
    struct Word
    {
        double x = 0;
        double y = 0;
        double width = 0;
        QString text;
    };

    // The words of the PDF with their places, from pdftotext's bounding boxes.
    static QList<Word> pdfWords(const QString &pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
        QList<Word> words;
        const QString html = QString::fromUtf8(process.readAllStandardOutput());
        for (const QRegularExpressionMatch &m : word.globalMatch(html)) {
            const double x = m.captured(1).toDouble();
            words.append(
                { x, m.captured(2).toDouble(), m.captured(3).toDouble() - x, m.captured(4) });
        }
        return words;
    }

    // The printed lines rebuilt on the grid of the fixed-pitch font: the column of each word
    // from its place, empty lines from the gaps between the lines.
    static QStringList printedLines(const QList<Word> &words)
    {
        if (words.isEmpty())
            return {};
        double left = words.first().x;
        double top = words.first().y;
        double charWidth = 0;
        QList<double> rows;
        for (const Word &w : words) {
            left = std::min(left, w.x);
            top = std::min(top, w.y);
            if (w.text.size() > 1)
                charWidth = std::max(charWidth, w.width / double(w.text.size()));
            if (!rows.contains(w.y))
                rows.append(w.y);
        }
        std::sort(rows.begin(), rows.end());
        double lineHeight = 0;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const double gap = rows.at(i) - rows.at(i - 1);
            lineHeight = lineHeight == 0 ? gap : std::min(lineHeight, gap);
        }
        QStringList lines;
        for (const Word &w : words) {
            const int row = lineHeight > 0 ? qRound((w.y - top) / lineHeight) : 0;
            while (lines.size() <= row)
                lines.append(QString());
            const int column = qRound((w.x - left) / charWidth);
            QString &line = lines[row];
            line = line.leftJustified(column, u' ') + w.text;
        }
        return lines;
    }

    static QString receipt()
    {
        reports::RegistroFactura f;
        f.Encabezado = shared::FixedText(QStringLiteral("          K r o n e l\r\n"));
        f.Prefijo = shared::FixedText(QStringLiteral("FACTURA\x1B"));
        f.NumeroFactura = 7;
        f.Impuesto = 12;
        f.PiePagina = shared::FixedText(QStringLiteral("    GRACIAS POR PREFERIRNOS"));
        const reports::ReceiptContent content {
            QStringLiteral(
                "TIEMPO EQ #05   01:30    980,02\r\nCAFE            2         20,00\r\n"),
            shared::Currency::fromRaw(10000200),
            QStringLiteral("1000,02"),
        };
        return reports::receiptText(f,
                                    u'$',
                                    QDateTime(QDate(2026, 9, 14), QTime(17, 5)),
                                    content,
                                    QLocale(QStringLiteral("es_ES")));
    }

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // Every line of the receipt, its blanks in front included, in the fixed-pitch font.
    void receiptToPdf()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext is missing: install poppler-utils");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const QString text = receipt();
        QVERIFY(platform::QtPrinters::printTextOn(
            printer,
            text,
            { QStringLiteral("Courier New"), QStringLiteral("Liberation Mono") },
            10));

        const QStringList printed = printedLines(pdfWords(pdf));
        QStringList expected = text.split(QStringLiteral("\r\n"));
        while (!expected.isEmpty() && expected.last().isEmpty())
            expected.removeLast();
        // Blanks at a line's end leave no mark on the page.
        for (QString &line : expected)
            line = shared::trimRightSpaces(line);
        QCOMPARE(printed, expected);
    }

    // A printer that is not installed takes no job, and nothing is written anywhere.
    void missingPrinter()
    {
        platform::QtPrinters printers;
        printers.setCurrentPrinter(QStringLiteral("Kronel-test-no-such-printer"));
        QVERIFY(!printers.printText(QStringLiteral("R"), { QStringLiteral("Courier New") }, 10));
    }
};

QTEST_MAIN(TestQtPrinters)
#include "tst_qtprinters.moc"
