/*
 * Checks how RateTables loads and stores the currency file Kronel.MND and the three rate tables
 * Kronel.EMP (Tiempos), Kronel.XTR (Extras) and Kronel.RJE (Tarjetas) under a Recursos folder.
 * Each test starts from a fresh temporary program folder in which any logged warning fails the
 * test, so every file failure the code reports must first be announced with
 * warnings::expectFileFailure. The tables follow a fixed order of calls: CrearTarifas writes the
 * defaults that are missing, CargarTarifas reads the 100-byte records, ImprimirTarifas turns them
 * into editor text, ActualizarTarifas takes the edited text back into memory, and CopiarTarifas
 * writes the edited tables out. Currency follows the same pattern with CargarMoneda and
 * CopiarMoneda.
 */
#include "timekeeping/ratetables.h"

#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace testfiles;
using namespace timekeeping;

namespace {

// Reads the expected bytes of a default file from the test data folder, for byte-for-byte
// comparison with what RateTables writes.
QByteArray golden(const char *name)
{
    return fileBytes(QStringLiteral(KRONEL_TEST_DATA "/timekeeping/defaults/")
                     + QLatin1String(name));
}

// Pads text with spaces to one whole 100-byte rate record; for example " 10 = 5*" is 8 bytes and
// gets 92 spaces. Callers pass at most 100 bytes.
QByteArray record(const QByteArray &text)
{
    return text + QByteArray(100 - text.size(), ' ');
}

} // namespace

// Registers EditorBox so that copiarMoneda_data can use it as a column type.
Q_DECLARE_METATYPE(EditorBox)

class TestRateTables : public QObject
{
    Q_OBJECT

private:
    QString recursos(const QString &name) const { return m_dir->filePath("Recursos/" + name); }
    // Listed in the same order as the editor boxes and as the Tiempos, Extras and Tarjetas counts.
    QStringList tableFiles() const
    {
        return { recursos("Kronel.EMP"), recursos("Kronel.XTR"), recursos("Kronel.RJE") };
    }

    // Recreated by init before every test, so no test sees another test's files.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        // The pattern matches every message, so any warning that was not expected fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
    }

    void firstStartWritesTheDefaults()
    {
        RateTables tables(m_dir->path());
        // With no Kronel.MND present, this writes the default file and keeps the dollar sign.
        tables.CargarMoneda();
        tables.CrearTarifas();
        tables.CargarTarifas();

        QCOMPARE(fileBytes(recursos("Kronel.EMP")), golden("Kronel.EMP"));
        QCOMPARE(fileBytes(recursos("Kronel.XTR")), golden("Kronel.XTR"));
        QCOMPARE(fileBytes(recursos("Kronel.RJE")), golden("Kronel.RJE"));
        QCOMPARE(fileBytes(recursos("Kronel.MND")), golden("Kronel.MND"));
        QCOMPARE(tables.NumLineasTiempos(), 33);
        QCOMPARE(tables.NumLineasExtras(), 11);
        QCOMPARE(tables.NumLineasTarjetas(), 27);
        QCOMPARE(tables.SimboloMoneda, u'$');
        QCOMPARE(tables.LineasTiempos, RateTables::defaultLines(RateTables::Tiempos));
    }

    // Existing files are never refilled; each loads as the whole records it holds.
    void loadingTableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");

        // No bytes means no records, and no warning, because no record is cut off.
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("two lines") << record(" 10 = 5*") + record("") << 2;
        // The first 100 bytes decode and the 8 bytes after them do not, so one line loads and
        // decoding record 2 fails.
        QTest::newRow("truncated last line") << record(" 10 = 5*") + QByteArray(" 20 = 9*") << 1;
        // A record of zero bytes still counts as a line.
        QTest::newRow("never-assigned line") << QByteArray(100, '\0') << 1;
        // The load stops at kMaxLines, and the two extra records are ignored.
        QTest::newRow("beyond the last line")
            << record(" 10 = 5*").repeated(RateTables::kMaxLines + 2) << RateTables::kMaxLines;
    }

    void loadingTableFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        for (const QString &path : tableFiles())
            writeBytes(path, bytes);

        RateTables tables(m_dir->path());
        // The files already exist, so this must leave them as they are, as the byte check below
        // confirms.
        tables.CrearTarifas();
        // A line cut off ends the load, as a read that failed.
        if (bytes.size() % 100 != 0) {
            for (const QString &path : tableFiles())
                warnings::expectFileFailure(
                    qPrintable(QStringLiteral("decode record %1 of").arg(lines + 1)),
                    QFileInfo(path).fileName());
        }
        tables.CargarTarifas();
        QCOMPARE(tables.NumLineasTiempos(), lines);
        QCOMPARE(tables.NumLineasExtras(), lines);
        QCOMPARE(tables.NumLineasTarjetas(), lines);
        // Loading never rewrites a file, not even one with a cut-off tail.
        for (const QString &path : tableFiles())
            QCOMPARE(fileBytes(path), bytes);

        // What loads saves back as it was, whole records only.
        tables.CopiarTarifas(
            { EditorBox { {}, true }, EditorBox { {}, true }, EditorBox { {}, true } });
        // The truncated row writes back its first 100 bytes and the long row writes back kMaxLines
        // records.
        for (const QString &path : tableFiles())
            QCOMPARE(fileBytes(path), bytes.left(lines * 100));
    }

    // A table that cannot be created stops the ones after it; one that cannot be opened stops
    // the loading of the ones after it.
    void folderInPlaceOfATable()
    {
        // A folder with the table's name makes writing that table fail.
        QVERIFY(QDir().mkdir(recursos("Kronel.XTR")));
        RateTables tables(m_dir->path());
        // Only the XTR failure is expected, because RJE, which comes after it, is not attempted.
        warnings::expectFileFailure("save", QStringLiteral("Kronel.XTR"));
        tables.CrearTarifas();
        QCOMPARE(fileBytes(recursos("Kronel.EMP")), golden("Kronel.EMP"));
        QVERIFY(!QFile::exists(recursos("Kronel.RJE")));

        // Loading then expects no warning: Tiempos keeps its 33 default lines, Extras loads 0 from
        // the folder, and Tarjetas loads this one record.
        writeBytes(recursos("Kronel.RJE"), record(" 180 = 10000"));
        tables.CargarTarifas();
        QCOMPARE(tables.NumLineasTiempos(), 33);
        QCOMPARE(tables.NumLineasExtras(), 0);
        QCOMPARE(tables.NumLineasTarjetas(), 1);
    }

    void missingRecursosFolder()
    {
        // An empty name makes recursos return the Recursos folder itself, which is then removed.
        QVERIFY(QDir(recursos({})).removeRecursively());
        RateTables tables(m_dir->path());
        warnings::expectFileFailure("save", QStringLiteral("Kronel.MND"));
        tables.CargarMoneda();
        // Only EMP fails here, because the first failed creation stops XTR and RJE.
        warnings::expectFileFailure("save", QStringLiteral("Kronel.EMP"));
        tables.CrearTarifas();
        // With no files at all, loading gives empty tables and raises no warning.
        tables.CargarTarifas();
        QCOMPARE(tables.SimboloMoneda, u'$');
        QCOMPARE(tables.NumLineasTiempos(), 0);
        QVERIFY(!QFile::exists(recursos("Kronel.EMP")));
    }

    void cargarMoneda_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QChar>("symbol");

        // The symbol is the first non-blank character of the file, and surrounding double quotes
        // are dropped.
        QTest::newRow("dollar") << QByteArray("$\r\n") << QChar(u'$');
        QTest::newRow("first character") << QByteArray("USD\r\n") << QChar(u'U');
        QTest::newRow("leading blanks") << QByteArray("  E\r\n") << QChar(u'E');
        QTest::newRow("quoted") << QByteArray("\"S\"\r\n") << QChar(u'S');
        // A comma, or a lone double quote, leaves a blank symbol instead of the dollar sign.
        QTest::newRow("comma") << QByteArray(",\r\n") << QChar(u' ');
        QTest::newRow("quoted comma") << QByteArray("\",\"\r\n") << QChar(u' ');
        QTest::newRow("double quote") << QByteArray("\"\r\n") << QChar(u' ');
        // The single byte 0x80 reads as the euro sign.
        QTest::newRow("euro") << QByteArray("\x80\r\n") << QChar(u'€');
        QTest::newRow("empty file keeps the dollar") << QByteArray() << QChar(u'$');
        // Only kCurrencyFileLimit bytes are read, so an E placed after that many spaces is never
        // seen.
        QTest::newRow("symbol past the part read")
            << QByteArray(RateTables::kCurrencyFileLimit, ' ') + "E\r\n"
            << QChar(u' ');
    }

    void cargarMoneda()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QChar, symbol);
        writeBytes(recursos("Kronel.MND"), bytes);
        RateTables tables(m_dir->path());
        tables.CargarMoneda();
        QCOMPARE(tables.SimboloMoneda, symbol);
        // Loading leaves an existing currency file untouched.
        QCOMPARE(fileBytes(recursos("Kronel.MND")), bytes);
    }

    void editorRoundTrip()
    {
        RateTables tables(m_dir->path());
        tables.CrearTarifas();
        tables.CargarTarifas();
        const std::array<QString, 3> boxes = tables.ImprimirTarifas();
        // The Tiempos text starts with a line break before a header line and ends on its last
        // record with no trailing break.
        QVERIFY(boxes[RateTables::Tiempos].startsWith(QStringLiteral("\r\n MINUTOS = VALOR  (")));
        QVERIFY(boxes[RateTables::Tiempos].endsWith(QStringLiteral("\r\n 360 = 0*")));
        // The 11 default Extras records give 11 lines when the text is split on CRLF.
        QCOMPARE(boxes[RateTables::Extras].split(QStringLiteral("\r\n")).size(), 11);

        // Saved unchanged, every file keeps its bytes.
        const std::array<EditorBox, 3> unchanged = { EditorBox { boxes[0], true },
                                                     EditorBox { boxes[1], true },
                                                     EditorBox { boxes[2], true } };
        // Text that goes through ActualizarTarifas and CopiarTarifas unchanged must reproduce the
        // default files exactly.
        tables.ActualizarTarifas(unchanged);
        tables.CopiarTarifas(unchanged);
        QCOMPARE(fileBytes(recursos("Kronel.EMP")), golden("Kronel.EMP"));
        QCOMPARE(fileBytes(recursos("Kronel.XTR")), golden("Kronel.XTR"));
        QCOMPARE(fileBytes(recursos("Kronel.RJE")), golden("Kronel.RJE"));
    }

    void actualizarTarifas_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QStringList>("lines");

        // The table is preset to these two lines, and rows that must not change it expect them
        // back.
        const QStringList defaults = { QString(), QStringLiteral(" ARTICULO = VALOR") };
        QTest::newRow("not edited") << QStringLiteral("X = 1") << false << defaults;
        // Text made only of blanks and line breaks is ignored, even when marked as edited.
        QTest::newRow("blank text keeps the table")
            << QStringLiteral(" \r\n  \r\n") << true << defaults;
        // The text is trimmed at both ends and split on CRLF, and an empty line in the middle is
        // kept as an empty record.
        QTest::newRow("lines") << QStringLiteral("  CAFE = 5\r\n\r\nTE = 3  ") << true
                               << QStringList { "CAFE = 5", "", "TE = 3" };
        // A trailing CRLF adds one empty last line.
        QTest::newRow("trailing line break")
            << QStringLiteral("CAFE = 5\r\n") << true << QStringList { "CAFE = 5", "" };
        // A line longer than a record is cut to 100 characters.
        QTest::newRow("long line cut")
            << QString(150, u'x') << true << QStringList { QString(100, u'x') };
    }

    void actualizarTarifas()
    {
        QFETCH(QString, text);
        QFETCH(bool, edited);
        QFETCH(QStringList, lines);

        RateTables tables(m_dir->path());
        tables.LineasExtras = { RegistroTarifa::fromText({}),
                                RegistroTarifa::fromText(QStringLiteral(" ARTICULO = VALOR")) };
        // Only the Extras box carries text, so the other tables must stay as they were (Tiempos
        // stays empty).
        const std::array<EditorBox, 3> boxes
            = { EditorBox {}, EditorBox { text, edited }, EditorBox {} };
        tables.ActualizarTarifas(boxes);
        QList<RegistroTarifa> expected;
        for (const QString &line : lines)
            expected.append(RegistroTarifa::fromText(line));
        QCOMPARE(tables.LineasExtras, expected);
        QCOMPARE(tables.NumLineasTiempos(), 0);
    }

    // Only the edited tables are written; one that cannot be written stops the rest.
    void copiarTarifas()
    {
        RateTables tables(m_dir->path());
        tables.CrearTarifas();
        tables.CargarTarifas();
        const std::array<EditorBox, 3> extrasOnly
            = { EditorBox { QStringLiteral("X = 1"), false },
                EditorBox { QStringLiteral("CAFE = 5"), true },
                EditorBox { QStringLiteral("X = 1"), false } };
        tables.ActualizarTarifas(extrasOnly);
        tables.CopiarTarifas(extrasOnly);
        // The edited Extras table becomes one padded record, while the unedited EMP and RJE files
        // keep their default bytes.
        QCOMPARE(fileBytes(recursos("Kronel.XTR")), record("CAFE = 5"));
        QCOMPARE(fileBytes(recursos("Kronel.EMP")), golden("Kronel.EMP"));
        QCOMPARE(fileBytes(recursos("Kronel.RJE")), golden("Kronel.RJE"));

        QVERIFY(QFile::remove(recursos("Kronel.EMP")));
        // A folder in place of EMP makes the first write fail.
        QVERIFY(QDir().mkdir(recursos("Kronel.EMP")));
        const std::array<EditorBox, 3> all = { EditorBox { QStringLiteral("1 = 1"), true },
                                               EditorBox { QStringLiteral("TE = 3"), true },
                                               EditorBox { QStringLiteral("1 = 1"), true } };
        tables.ActualizarTarifas(all);
        warnings::expectFileFailure("save", QStringLiteral("Kronel.EMP"));
        // The EMP failure stops XTR from being written, so the file keeps CAFE = 5 while memory
        // already holds TE = 3 from ActualizarTarifas.
        tables.CopiarTarifas(all);
        QCOMPARE(fileBytes(recursos("Kronel.XTR")), record("CAFE = 5"));
        QCOMPARE(tables.LineasExtras, QList { RegistroTarifa::fromText(QStringLiteral("TE = 3")) });
    }

    void copiarMoneda_data()
    {
        QTest::addColumn<EditorBox>("box");
        QTest::addColumn<QChar>("symbol");
        QTest::addColumn<QByteArray>("bytes");

        // A box that was not edited leaves the symbol at the # set by the test and leaves the file
        // as CargarMoneda wrote it.
        QTest::newRow("not edited")
            << EditorBox { QStringLiteral("E"), false } << QChar(u'#') << QByteArray("$\r\n");
        // The first non-blank character becomes the symbol, and the file stores that one character
        // followed by CRLF.
        QTest::newRow("first character")
            << EditorBox { QStringLiteral("  USD "), true } << QChar(u'U') << QByteArray("U\r\n");
        // The euro sign is stored as the single byte 0x80, the same byte that CargarMoneda reads
        // as the euro.
        QTest::newRow("euro") << EditorBox { QStringLiteral("€"), true } << QChar(u'€')
                              << QByteArray("\x80\r\n");
        // A blank box falls back to the dollar sign.
        QTest::newRow("blank gives the dollar")
            << EditorBox { QStringLiteral("   "), true } << QChar(u'$') << QByteArray("$\r\n");
    }

    void copiarMoneda()
    {
        QFETCH(EditorBox, box);
        QFETCH(QChar, symbol);
        QFETCH(QByteArray, bytes);
        RateTables tables(m_dir->path());
        // Creates Kronel.MND with the default "$\r\n", which the not-edited row expects to
        // survive.
        tables.CargarMoneda();
        tables.SimboloMoneda = u'#';
        tables.CopiarMoneda(box);
        QCOMPARE(tables.SimboloMoneda, symbol);
        QCOMPARE(fileBytes(recursos("Kronel.MND")), bytes);
    }

    void copiarMonedaThatCannotBeWritten()
    {
        // A folder with the name of the currency file makes every save of it fail.
        QVERIFY(QDir().mkdir(recursos("Kronel.MND")));
        RateTables tables(m_dir->path());
        warnings::expectFileFailure("save", QStringLiteral("Kronel.MND"));
        tables.CargarMoneda();
        // The same failure again, noted once.
        tables.CopiarMoneda(EditorBox { QStringLiteral("E"), true });
        // The failed write leaves the symbol unchanged, even though the box was edited.
        QCOMPARE(tables.SimboloMoneda, u'$');
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestRateTables)
#include "tst_ratetables.moc"
