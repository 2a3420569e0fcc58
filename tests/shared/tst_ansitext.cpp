/*
 * Checks the conversion between Qt strings and Windows-1252 bytes. encode turns each character
 * into one byte or one "?", and decode gives one character per byte. decodeLines splits bytes on
 * CR LF, lone CR or lone LF, and encodeLines ends every line with CR LF. withCrLf and withLf
 * rewrite the breaks inside a string. Most checks are data-driven: a _data slot adds named rows
 * that the slot of the same name fetches and compares. The high range 0x80 to 0x9F is checked
 * against kHighBytes in both directions.
 */
#include "shared/ansitext.h"
#include "tests/warnings.h"

#include <QTest>

using namespace shared;

namespace {

// The Windows-1252 characters of the bytes 0x80 to 0x9F, as the code page defines them; 0 marks
// the five bytes it leaves undefined.
constexpr char16_t kHighBytes[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0, // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 0x98
};

} // namespace

class TestAnsiText : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QStringLiteral("EQ #01") << QByteArray("EQ #01");
        QTest::newRow("spanish letters") << QStringLiteral("Léame ñ ¡¿")
                                         << QByteArray("L\xe9"
                                                       "ame \xf1 \xa1\xbf");
        QTest::newRow("euro and quotes")
            << QString::fromUtf8("€ “x” …") << QByteArray("\x80 \x93x\x94 \x85");
        // Each character with no byte becomes one "?" and its neighbours are kept: "a", U+4E2D,
        // "b" gives "a?b".
        QTest::newRow("unmappable") << QString::fromUtf8("a\u4e2db") << QByteArray("a?b");
        // U+1F600 takes two UTF-16 units in a QString, yet the pair must give a single "?", not
        // one per unit.
        QTest::newRow("outside the basic plane is one ?")
            << QString::fromUtf8("x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("empty") << QString() << QByteArray();
        // The byte 0x80 is the euro sign; its C1 control is no Windows-1252 character.
        QTest::newRow("C1 control of a defined byte")
            << QStringLiteral("\u0080") << QByteArray("?");
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ansi::encode(text), bytes);
    }

    // Decoding all 256 bytes must give 256 characters, and encoding them must give the same bytes
    // back; the five undefined bytes pass too, since they decode to the C1 control of their own
    // value.
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = ansi::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(ansi::encode(text), all);
        QCOMPARE(text.at(0x80), QChar(0x20AC));
        QCOMPARE(text.at(0x9F), QChar(0x0178));
        QCOMPARE(text.at(0x81), QChar(0x81)); // undefined byte kept as itself
    }

    void highBytes_data()
    {
        QTest::addColumn<char>("byte");
        QTest::addColumn<QChar>("character");
        int undefined = 0;
        for (int b = 0x80; b <= 0x9F; ++b) {
            const char16_t defined = kHighBytes[b - 0x80];
            undefined += defined == 0;
            // An undefined byte reads as the C1 control of its own value and writes back as itself.
            QTest::addRow("0x%X", b) << char(b) << QChar(defined ? defined : char16_t(b));
        }
        // Exactly five entries of the table must be 0; an entry mistyped as 0 changes the count
        // and fails the data slot.
        QCOMPARE(undefined, 5);
    }
    void highBytes()
    {
        QFETCH(char, byte);
        QFETCH(QChar, character);
        // Each row checks both directions, so a byte and its character must map onto each other.
        QCOMPARE(ansi::decode(QByteArray(1, byte)), QString(character));
        QCOMPARE(ansi::encode(QString(character)), QByteArray(1, byte));
    }

    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // Any of CR LF, lone CR or lone LF ends a line; a break at the very end adds no empty
        // line, while breaks in a row do: "\r\n\r\nx\r\n" gives "", "", "x".
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList { "a", "b" };
        QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList { "a", "b" };
        QTest::newRow("lone cr and lf") << QByteArray("a\rb\nc") << QStringList { "a", "b", "c" };
        QTest::newRow("empty lines kept")
            << QByteArray("\r\n\r\nx\r\n") << QStringList { "", "", "x" };
        QTest::newRow("tabs stay") << QByteArray("\ta \t\r\n") << QStringList { "\ta \t" };
        // Empty input gives no lines, not one empty line.
        QTest::newRow("nothing") << QByteArray() << QStringList {};
    }
    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(ansi::decodeLines(bytes), lines);
    }

    void linesAreWrittenWithCrLf()
    {
        // Every line, the last and an empty one too, gets CR LF after it, and "ñ" becomes the byte
        // 0xF1.
        QCOMPARE(ansi::encodeLines({ QStringLiteral("Año"), QString() }),
                 QByteArray("A\xf1o\r\n\r\n"));
    }

    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("crLf");
        QTest::addColumn<QString>("lf");
        QTest::newRow("text box") << QStringLiteral("uno\ndos\n")
                                  << QStringLiteral("uno\r\ndos\r\n")
                                  << QStringLiteral("uno\ndos\n");
        QTest::newRow("stored") << QStringLiteral("uno\r\ndos") << QStringLiteral("uno\r\ndos")
                                << QStringLiteral("uno\ndos");
        // CR LF, a lone CR and a lone LF each count as one break: "a\r\rb\n\n" holds four breaks,
        // so withCrLf gives four CR LF and withLf four LF.
        QTest::newRow("lone cr and blank lines")
            << QStringLiteral("a\r\rb\n\n") << QStringLiteral("a\r\n\r\nb\r\n\r\n")
            << QStringLiteral("a\n\nb\n\n");
        QTest::newRow("no break") << QStringLiteral("café") << QStringLiteral("café")
                                  << QStringLiteral("café");
    }
    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, crLf);
        QFETCH(QString, lf);
        QCOMPARE(ansi::withCrLf(text), crLf);
        QCOMPARE(ansi::withLf(text), lf);
    }
};

QTEST_GUILESS_MAIN(TestAnsiText)
#include "tst_ansitext.moc"
