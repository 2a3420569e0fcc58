/*
 * Checks two readers that take the first field from the first line of a file's bytes.
 * `firstFieldQuotesIgnored` drops every double quote and cuts at the first comma.
 * `firstFieldQuotedWhole` lets a span opened by a leading quote hold commas. Each row gives the
 * bytes and both expected strings. An empty byte array gives no value from either reader, which
 * differs from an empty line giving an empty string.
 */
#include "shared/firstfield.h"

#include <QRegularExpression>
#include <QTest>

using shared::firstFieldQuotedWhole;
using shared::firstFieldQuotesIgnored;

class TestFirstField : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every case; the pattern "." matches any message, so any warning logged while a
    // case runs fails that case.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // The two rules side by side: they part only where a double quote stands.
    void firstField_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("quotesIgnored");
        QTest::addColumn<QString>("quotedWhole");

        QTest::newRow("path") << QByteArray("Z:\\Multimedia\r\n") << "Z:\\Multimedia"
                              << "Z:\\Multimedia";
        QTest::newRow("cut at a comma") << QByteArray("Z:\\Multi,media\r\n") << "Z:\\Multi"
                                        << "Z:\\Multi";
        QTest::newRow("leading blanks")
            << QByteArray("   /srv/sala/Multimedia") << "/srv/sala/Multimedia"
            << "/srv/sala/Multimedia";
        // Only spaces are stripped ahead of the field; a tab stays part of it.
        QTest::newRow("tab is no blank") << QByteArray("\tX\r\n") << "\tX"
                                         << "\tX";
        QTest::newRow("quoted") << QByteArray("\"S\"\r\n") << "S"
                                << "S";
        // The leading space goes first. The first rule then cuts at the comma inside the quotes,
        // while the second keeps the quoted span whole and stops at the comma after it.
        QTest::newRow("quoted with a comma") << QByteArray(" \"/srv/a,b\",x\r\n") << "/srv/a"
                                             << "/srv/a,b";
        QTest::newRow("quoted comma") << QByteArray("\",\"\r\n") << ""
                                      << ",";
        // Under the second rule a quote that is never closed runs to the end of the line, so the
        // comma inside it is kept.
        QTest::newRow("unclosed quote") << QByteArray("\"a,b\r\n") << "a"
                                        << "a,b";
        // A quote that does not open the field is an ordinary character for the second rule, which
        // keeps it and cuts at the comma.
        QTest::newRow("quote inside") << QByteArray("a\"b,c\r\n") << "ab"
                                      << "a\"b";
        QTest::newRow("lone double quote") << QByteArray("\"\r\n") << ""
                                           << "";
        QTest::newRow("only the first line") << QByteArray("/a\r\n/b\r\n") << "/a"
                                             << "/a";
        // A bare LF ends the first line just as CR LF does.
        QTest::newRow("lone LF") << QByteArray("/a\n/b") << "/a"
                                 << "/a";
        // A byte above 0x7F is decoded by the code page the row names, not as UTF-8.
        QTest::newRow("Windows-1252") << QByteArray("/srv/a\xf1o\r\n") << "/srv/año"
                                      << "/srv/año";
        QTest::newRow("empty line") << QByteArray("\r\n") << ""
                                    << "";
        // Bytes that are no text still give a field, matching QString::fromLatin1 for these three
        // bytes. The explicit length keeps the leading NUL from ending the array.
        QTest::newRow("garbage") << QByteArray("\x00\x01\xff", 3)
                                 << QString::fromLatin1("\x00\x01\xff", 3)
                                 << QString::fromLatin1("\x00\x01\xff", 3);
    }

    void firstField()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, quotesIgnored);
        QFETCH(QString, quotedWhole);
        // Each side is wrapped in std::optional, so a missing value and a different string both
        // fail the comparison.
        QCOMPARE(firstFieldQuotesIgnored(bytes), std::optional<QString>(quotesIgnored));
        QCOMPARE(firstFieldQuotedWhole(bytes), std::optional<QString>(quotedWhole));
    }

    void emptyFileHasNoField()
    {
        // An empty array must give nullopt, not an empty string as the "empty line" row does.
        QCOMPARE(firstFieldQuotesIgnored(QByteArray()), std::nullopt);
        QCOMPARE(firstFieldQuotedWhole(QByteArray()), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestFirstField)
#include "tst_firstfield.moc"
