#include "shared/ansitext.h"

#include <QTest>

using namespace shared;

class TestAnsiText : public QObject
{
    Q_OBJECT

private slots:
    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QStringLiteral("EQ #01") << QByteArray("EQ #01");
        QTest::newRow("spanish letters") << QStringLiteral("Léame ñ ¡¿")
                                         << QByteArray("L\xe9" "ame \xf1 \xa1\xbf");
        QTest::newRow("euro and quotes") << QString::fromUtf8("€ “x” …")
                                         << QByteArray("\x80 \x93x\x94 \x85");
        QTest::newRow("unmappable") << QString::fromUtf8("a\u4e2db") << QByteArray("a?b");
        QTest::newRow("outside the basic plane is one ?")
            << QString::fromUtf8("x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ansi::encode(text), bytes);
    }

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

    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("lone cr and lf") << QByteArray("a\rb\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n")
                                          << QStringList{"", "", "x"};
        QTest::newRow("tabs stay") << QByteArray("\ta \t\r\n") << QStringList{"\ta \t"};
        QTest::newRow("nothing") << QByteArray() << QStringList{};
    }
    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(ansi::decodeLines(bytes), lines);
    }

    void linesAreWrittenWithCrLf()
    {
        QCOMPARE(ansi::encodeLines({QStringLiteral("Año"), QString()}),
                 QByteArray("A\xf1o\r\n\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestAnsiText)
#include "tst_ansitext.moc"
