/*
 * Tests RateEditorSession, which fills three text boxes from the printed rate tables and one from
 * the currency symbol. Any change marks a box as edited, and saving rewrites only the files behind
 * edited boxes. RateFixture supplies the tables over temporary files. Its rewritten() reports
 * which files the save wrote as four 0/1 flags, in the order rates, extras, card loads and
 * currency.
 */
#include "commands/rateeditorsession.h"

#include "ratefixture.h"

#include <QRegularExpression>
#include <QTest>

using commands::RateEditorSession;
using fixture::RateFixture;
using timekeeping::RegistroTarifa;

namespace {

QStringList texts(const QList<RegistroTarifa> &lines)
{
    QStringList result;
    for (const RegistroTarifa &line : lines)
        result.append(line.Text.value().trimmed());
    return result;
}

} // namespace

// The rate editor's boxes and marks, and what its save writes.
class TestRateEditorSession : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void opensWithTheTablesAndNoMarks()
    {
        RateFixture t;
        const RateEditorSession session(t.tarifas);
        const std::array<QString, 3> printed = t.tarifas.ImprimirTarifas();
        for (int i = 0; i < 3; ++i) {
            // The boxes use LF line ends where the printed tables use CR LF.
            QCOMPARE(session.TxtTarifas()[i].text, QString(printed[i]).replace("\r\n", "\n"));
            QVERIFY(!session.TxtTarifas()[i].edited);
        }
        QCOMPARE(session.TxtMoneda().text, QStringLiteral("$"));
        QVERIFY(!session.TxtMoneda().edited);
        // The session opens on the first tab.
        QCOMPARE(session.tab(), 0);
    }

    void savesOnlyTheEditedBoxes_data()
    {
        // Tables whose box was not typed in keep their files byte for byte, as the check on the
        // extras file shows.
        QTest::addColumn<int>("box"); // 0..2 a table's box, 3 the currency box, -1 none
        QTest::addColumn<QString>("rewritten");
        QTest::newRow("nothing typed") << -1 << "0000";
        QTest::newRow("rates") << 0 << "1000";
        QTest::newRow("extras") << 1 << "0100";
        QTest::newRow("card loads") << 2 << "0010";
        QTest::newRow("currency") << 3 << "0001";
    }
    void savesOnlyTheEditedBoxes()
    {
        QFETCH(int, box);
        QFETCH(QString, rewritten);
        RateFixture t;
        const QByteArray xtr = testfiles::fileBytes(t.ruta("Recursos/Kronel.XTR"));
        RateEditorSession session(t.tarifas);
        if (box == 3)
            session.TxtMoneda_Change(QStringLiteral("€"));
        else if (box >= 0)
            session.TxtTarifas_Change(box, QStringLiteral(" CAFE = 10\n TE = 20"));

        session.CmdGuardar_Click();

        // For example, typing in box 1 gives "0100": only the extras file is written.
        QCOMPARE(t.rewritten(), rewritten);
        if (box != 1)
            QCOMPARE(testfiles::fileBytes(t.ruta("Recursos/Kronel.XTR")), xtr);
        // The symbol changes in memory only when the currency box was typed in.
        QCOMPARE(t.tarifas.SimboloMoneda, box == 3 ? QChar(u'€') : QChar(u'$'));
    }

    // The box's LF line ends become the tables' CR LF before the lines are split.
    void splitsTheBoxIntoLines()
    {
        RateFixture t;
        RateEditorSession session(t.tarifas);
        session.TxtTarifas_Change(1, QStringLiteral(" CAFE = 10\n\n TE = 20"));
        session.CmdGuardar_Click();

        // The blank line between two entries is kept as an empty entry.
        QCOMPARE(texts(t.tarifas.LineasExtras), QStringList({ "CAFE = 10", "", "TE = 20" }));
        // Three lines make 300 bytes.
        QCOMPARE(testfiles::fileBytes(t.ruta("Recursos/Kronel.XTR")).size(), 300);
        timekeeping::RateTables reloaded(t.dir->path());
        reloaded.CargarTarifas();
        // A fresh RateTables read from disk sees the same lines, so what was saved loads back.
        QCOMPARE(texts(reloaded.LineasExtras), texts(t.tarifas.LineasExtras));
    }

    // A box changed and changed back, or emptied, still counts as edited: its file is rewritten
    // with the lines it held.
    void anEditedBoxWithTheSameOrNoTextKeepsItsTable_data()
    {
        QTest::addColumn<bool>("emptied");
        QTest::newRow("changed back") << false;
        QTest::newRow("emptied") << true;
    }
    void anEditedBoxWithTheSameOrNoTextKeepsItsTable()
    {
        QFETCH(bool, emptied);
        RateFixture t;
        const QByteArray emp = testfiles::fileBytes(t.ruta("Recursos/Kronel.EMP"));
        const QStringList before = texts(t.tarifas.LineasTiempos);
        RateEditorSession session(t.tarifas);
        const QString original = session.TxtTarifas()[0].text;
        session.TxtTarifas_Change(0, QStringLiteral("x"));
        session.TxtTarifas_Change(0, emptied ? QStringLiteral("  \n ") : original);
        session.CmdGuardar_Click();

        // The edited mark stays when the text returns to its first value.
        QCOMPARE(t.rewritten(), QStringLiteral("1000"));
        // A box of blanks keeps the table's lines as they were instead of clearing them.
        QCOMPARE(texts(t.tarifas.LineasTiempos), before);
        // Rewritten with the same lines, the file comes out byte for byte the same.
        QCOMPARE(testfiles::fileBytes(t.ruta("Recursos/Kronel.EMP")), emp);
    }

    void anEmptiedCurrencyBoxSavesTheDollar()
    {
        RateFixture t;
        t.tarifas.SimboloMoneda = u'€';
        RateEditorSession session(t.tarifas);
        session.TxtMoneda_Change(QString());
        session.CmdGuardar_Click();
        // An empty box falls back to '$', and the file holds it followed by CR LF.
        QCOMPARE(t.tarifas.SimboloMoneda, QChar(u'$'));
        QCOMPARE(testfiles::fileBytes(t.ruta("Recursos/Kronel.MND")), QByteArray("$\r\n"));
    }

    void tabsSwitchButTheCaptionDoesNot()
    {
        RateFixture t;
        RateEditorSession session(t.tarifas);
        session.LblFuncion_Click(2);
        QCOMPARE(session.tab(), 2);
        session.LblFuncion_Click(3);
        // There are three tabs, 0 to 2; a click on 3 is ignored.
        QCOMPARE(session.tab(), 2);
        session.LblFuncion_Click(1);
        QCOMPARE(session.tab(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRateEditorSession)
#include "tst_rateeditorsession.moc"
