/*
 * Tests shared::alarmEntry, which reads one line of the alarm list into a station number and a
 * path, and shared::CargarAlarma, which finds Recursos/Kronel.ALR in a program folder whatever its
 * case and returns its entries in file order. CargarAlarma keeps at most kMaxAlarms entries and
 * reads no further than kAlarmListLimit bytes. Each test writes its own list into one shared
 * temporary folder, and init clears that folder first, so the order of the tests does not matter.
 */
#include "shared/ansitext.h"
#include "shared/recursoalarma.h"

#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTest>

using shared::RecursoAlarma;

namespace {

// The list as the console writes it before the operator fills it in.
QStringList templateLines()
{
    // Eight heading lines come first, so index 8 holds EQ #01, index 9 holds EQ #02 and index 11
    // holds EQ #04; entriesInFileOrder relies on these positions.
    QStringList lines = {
        QString(),
        QStringLiteral(" Kronel 9.24"),
        QStringLiteral(" ALARMA DE SEGURIDAD PARA DISPOSITIVOS CONECTADOS EN RED"),
        QString(),
        QString(),
        QStringLiteral(" Escriba el nombre del equipo y del recurso compartido en el formato "
                       "\"\\\\NombreEquipo\\NombreRecursoCompartido\""),
        QStringLiteral(" (La alarma de seguridad es activada cuando no es posible conectarse al "
                       "recurso compartido del equipo)"),
        QString(),
    };
    // Numbers are padded to two digits: n = 7 gives " EQ #07 = \\NombreEquipo\Documentos c", a
    // line alarmEntry rejects because it holds the placeholder.
    for (int n = 1; n <= 15; ++n)
        lines << QStringLiteral(" EQ #%1 = \\\\NombreEquipo\\Documentos c")
                     .arg(n, 2, 10, QLatin1Char('0'));
    return lines;
}

} // namespace

class TestRecursoAlarma : public QObject
{
    Q_OBJECT

private:
    // The one folder serves every test; only its Recursos folder is removed between tests.
    QTemporaryDir m_dir;

    void writeList(const QByteArray &bytes)
    {
        // init deleted Recursos, so it is made again before each write.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Recursos")));
        testfiles::writeBytes(m_dir.filePath(QStringLiteral("Recursos/Kronel.ALR")), bytes);
    }

private slots:
    void init()
    {
        // Any warning fails the test, so tests that expect one declare it through
        // warnings::expectFileFailure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(m_dir.isValid());
        QDir(m_dir.filePath(QStringLiteral("Recursos"))).removeRecursively();
    }

    void alarmEntry_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isEntry");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("ruta");

        const QString share = QStringLiteral("\\\\PC07\\Documentos c");
        QTest::newRow("empty") << QString() << false << 0 << QString();
        QTest::newRow("heading") << QStringLiteral(" Kronel 9.24") << false << 0 << QString();
        QTest::newRow("template line") << QStringLiteral(" EQ #07 = \\\\NombreEquipo\\Documentos c")
                                       << false << 0 << QString();
        QTest::newRow("placeholder anywhere")
            << QStringLiteral("EQ #07 = \\\\PC07\\x \\\\NombreEquipo") << false << 0 << QString();
        QTest::newRow("placeholder in another case is a name")
            << QStringLiteral("EQ #07 = \\\\NOMBREEQUIPO\\x") << true << 7
            << QStringLiteral("\\\\NOMBREEQUIPO\\x");
        QTest::newRow("nothing after =") << QStringLiteral("EQ #07 =") << false << 0 << QString();
        QTest::newRow("blanks after =") << QStringLiteral("EQ #07 =   ") << false << 0 << QString();
        QTest::newRow("no =") << QStringLiteral("EQ #07 ") + share << false << 0 << QString();

        QTest::newRow("local folder")
            << QStringLiteral(" EQ #03 = d") << true << 3 << QStringLiteral("d");
        QTest::newRow("no blanks") << QStringLiteral("EQ #07=") + share << true << 7 << share;
        QTest::newRow("surrounding blanks")
            << QStringLiteral("   EQ #07   =   ") + share + QStringLiteral("   ") << true << 7
            << share;
        QTest::newRow("tabs in the label")
            << QStringLiteral("\tEQ\t#09\t= x") << true << 9 << QStringLiteral("x");
        QTest::newRow("first = splits")
            << QStringLiteral("EQ #04 = \\\\PC\\a=b") << true << 4 << QStringLiteral("\\\\PC\\a=b");
        QTest::newRow("one digit")
            << QStringLiteral("EQ #7 = x") << true << 7 << QStringLiteral("x");
        // The three characters skipped are "EQ7" itself.
        QTest::newRow("EQ7") << QStringLiteral("EQ7 = x") << true << 0 << QStringLiteral("x");
        // The number is read after the first four characters of the label, leading blanks aside,
        // whatever those characters are: "PC 12" leaves "2", and "EQ #12b" leaves "12b", read as
        // 12.
        QTest::newRow("PC 12") << QStringLiteral("PC 12 = x") << true << 2 << QStringLiteral("x");
        QTest::newRow("#7") << QStringLiteral("#7 = x") << true << 0 << QStringLiteral("x");
        QTest::newRow("short label")
            << QStringLiteral("EQ = x") << true << 0 << QStringLiteral("x");
        QTest::newRow("no label") << QStringLiteral("= x") << true << 0 << QStringLiteral("x");
        QTest::newRow("EQ #255") << QStringLiteral("EQ #255 = x") << true << 255
                                 << QStringLiteral("x");
        // A number above 255 gives 0, as does one with too many digits for a double.
        QTest::newRow("EQ #256") << QStringLiteral("EQ #256 = x") << true << 0
                                 << QStringLiteral("x");
        QTest::newRow("EQ #300") << QStringLiteral("EQ #300 = x") << true << 0
                                 << QStringLiteral("x");
        QTest::newRow("beyond a double")
            << QStringLiteral("EQ #") + QString(400, u'9') + QStringLiteral(" = x") << true << 0
            << QStringLiteral("x");
        QTest::newRow("EQ #2.5 halves to even")
            << QStringLiteral("EQ #2.5 = x") << true << 2 << QStringLiteral("x");
        QTest::newRow("EQ #3.5 halves to even")
            << QStringLiteral("EQ #3.5 = x") << true << 4 << QStringLiteral("x");
        // The minus sign is not kept: "-5" gives 5.
        QTest::newRow("sign dropped")
            << QStringLiteral("EQ #-5 = x") << true << 5 << QStringLiteral("x");
        QTest::newRow("text after the number")
            << QStringLiteral("EQ #12b = x") << true << 12 << QStringLiteral("x");

        // "\\PC\" is 5 characters, so with 135 'a' the path is exactly 140 long; in the next row
        // the added 'b' is cut off.
        const QString long140 = QStringLiteral("\\\\PC\\") + QString(135, u'a');
        QTest::newRow("140 characters")
            << QStringLiteral("EQ #01 = ") + long140 << true << 1 << long140;
        QTest::newRow("141 characters cut")
            << QStringLiteral("EQ #01 = ") + long140 + u'b' << true << 1 << long140;
    }

    void alarmEntry()
    {
        QFETCH(QString, line);
        QFETCH(bool, isEntry);
        QFETCH(int, number);
        QFETCH(QString, ruta);

        // Only a line that is an entry yields a value, and only then are its number and path
        // compared.
        const std::optional<RecursoAlarma> entry = shared::alarmEntry(line);
        QCOMPARE(entry.has_value(), isEntry);
        if (entry) {
            QCOMPARE(int(entry->NumeroEquipo), number);
            QCOMPARE(entry->Ruta, ruta);
        }
    }

    void missingListIsNoList()
    {
        // No list file gives no list and no warning, since any warning would fail the test; the
        // folder below does give one.
        QVERIFY(!shared::CargarAlarma(m_dir.path()));
        // A folder in its place is no list either, and is told.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Recursos/Kronel.ALR")));
        warnings::expectFileFailure("read", QStringLiteral("Kronel.ALR"));
        QVERIFY(!shared::CargarAlarma(m_dir.path()));
    }

    void untouchedTemplateHoldsNoEntry()
    {
        // encodeLines writes Windows-1252 with CR LF line ends, which entriesInFileOrder replaces
        // for its LF row.
        writeList(shared::ansi::encodeLines(templateLines()));
        const auto list = shared::CargarAlarma(m_dir.path());
        QVERIFY(list);
        QVERIFY(list->isEmpty());
    }

    void entriesInFileOrder_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
    }

    // The template filled in by hand: the heading stays, numbers repeat, and the file is
    // Windows-1252.
    void entriesInFileOrder()
    {
        QFETCH(QByteArray, lineEnd);
        QStringList lines = templateLines();
        lines[9] = QStringLiteral(" EQ #02 = \\\\PC02\\Compartida");
        lines[11] = QStringLiteral(" EQ #04 = \\\\Año\\Documentos c");
        lines << QStringLiteral(" EQ #02 = d") << QStringLiteral("EQ #300 = \\\\PC\\x")
              << QStringLiteral("EQ #05 = e");
        writeList(shared::ansi::encodeLines(lines).replace("\r\n", lineEnd));

        const auto list = shared::CargarAlarma(m_dir.path());
        QVERIFY(list);
        const QList<RecursoAlarma> expected = {
            { 2, QStringLiteral("\\\\PC02\\Compartida") },
            { 4, QStringLiteral("\\\\Año\\Documentos c") },
            { 2, QStringLiteral("d") },
            { 0, QStringLiteral("\\\\PC\\x") },
            { 5, QStringLiteral("e") },
        };
        QCOMPARE(*list, expected);
    }

    void listNameIgnoresCase()
    {
        // init removes only "Recursos", so "RECURSOS" is removed right after loading, before any
        // check can end the test early and leave it for a later test to find.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("RECURSOS")));
        testfiles::writeBytes(m_dir.filePath(QStringLiteral("RECURSOS/kronel.alr")),
                              "EQ #01 = x\r\n");
        const auto list = shared::CargarAlarma(m_dir.path());
        QDir(m_dir.filePath(QStringLiteral("RECURSOS"))).removeRecursively();
        QVERIFY(list);
        QCOMPARE(list->size(), 1);
    }

    void atMost255Entries()
    {
        QByteArray bytes;
        // Numbers run through i % 20, 0 included, so they repeat. Of the 300 lines only the first
        // 255 are kept, so the last path kept is PC255.
        for (int i = 1; i <= 300; ++i)
            bytes += "EQ #" + QByteArray::number(i % 20) + " = \\\\PC" + QByteArray::number(i)
                + "\\x\r\n";
        writeList(bytes);

        const auto list = shared::CargarAlarma(m_dir.path());
        QVERIFY(list);
        QCOMPARE(list->size(), shared::kMaxAlarms);
        QCOMPARE(list->first().Ruta, QStringLiteral("\\\\PC1\\x"));
        QCOMPARE(list->last().Ruta, QStringLiteral("\\\\PC255\\x"));
    }

    // A list grown far beyond its entries is read no further than a list can reach: a gigabyte
    // costs no more memory than a full list.
    void readsNoFurtherThanAListReaches_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size"); // the head stretched with zero bytes
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QStringList>("paths");

        const QByteArray entry("EQ #02 = \\\\PC2\\x");
        const qint64 limit = shared::kAlarmListLimit;
        // The tail begins at byte size. This row puts the entry's last byte at the limit and it is
        // read; the next row puts its first byte at the limit and it is not.
        QTest::newRow("entry ends at the limit")
            << QByteArray(limit - entry.size(), '\n') << limit - entry.size() << entry
            << QStringList { "\\\\PC2\\x" };
        QTest::newRow("entry starts at the limit")
            << QByteArray(limit, '\n') << limit << entry << QStringList {};
        // The head is followed by zero bytes up to 1 GiB, then the second entry, which lies past
        // the limit, so only PC1 is read.
        QTest::newRow("a gigabyte between two entries")
            << QByteArray("EQ #01 = \\\\PC1\\x\r\n") << (qint64(1) << 30) << "\r\n" + entry
            << QStringList { "\\\\PC1\\x" };
    }
    void readsNoFurtherThanAListReaches()
    {
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(QByteArray, tail);
        QFETCH(QStringList, paths);
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Recursos")));
        testfiles::writeStretched(
            m_dir.filePath(QStringLiteral("Recursos/Kronel.ALR")), head, size, tail);

        // Even a stretched file yields a list, holding just the entries found before the limit.
        const auto entries = shared::CargarAlarma(m_dir.path());
        QVERIFY(entries);
        QStringList read;
        for (const RecursoAlarma &e : *entries)
            read << e.Ruta;
        QCOMPARE(read, paths);
    }
};

QTEST_GUILESS_MAIN(TestRecursoAlarma)
#include "tst_recursoalarma.moc"
