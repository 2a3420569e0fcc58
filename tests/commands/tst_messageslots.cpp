/*
 * Checks MessageSlots on its own. A click on a slot first stores the edit box into the slot being
 * edited. It then loads the clicked slot into the box and makes that slot both the edited and the
 * highlighted one. backColor shows which slot is highlighted, and fits limits a message to one
 * 240-byte record.
 */
#include "commands/messageslots.h"

#include <QTest>

using commands::MessageSlots;

// The three stored messages and the edit box: which slot is edited and what each holds.
class TestMessageSlots : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void click_data()
    {
        QTest::addColumn<int>("editing"); // the edit box's slot before the click
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("tags"); // the slots afterwards
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("editingAfter");
        QTest::addColumn<int>("highlighted");

        const QString uno = QStringLiteral("uno   ");
        QTest::newRow("edited text stays in its slot")
            << 0 << 1 << QStringList { "escrito", "dos", "tres" } << "dos" << 1 << 1;
        QTest::newRow("no slot edited: nothing stored")
            << -1 << 2 << QStringList { uno, "dos", "tres" } << "tres" << 2 << 2;
        QTest::newRow("same slot again keeps the text")
            << 1 << 1 << QStringList { uno, "escrito", "tres" } << "escrito" << 1 << 1;
        QTest::newRow("trailing blanks left in the slot, not in the box")
            << 2 << 0 << QStringList { uno, "dos", "escrito" } << "uno" << 0 << 0;
        QTest::newRow("no such slot: only the store")
            << 2 << 3 << QStringList { uno, "dos", "escrito" } << "escrito" << 2 << 0;
    }
    void click()
    {
        QFETCH(int, editing);
        QFETCH(int, index);
        MessageSlots m;
        m.LblMensajeTag
            = { QStringLiteral("uno   "), QStringLiteral("dos"), QStringLiteral("tres") };
        m.TxtMensaje = QStringLiteral("escrito");
        m.TxtMensajeTag = editing;
        m.highlighted = 0;
        m.LblMensaje_Click(index);
        QTEST(QStringList(m.LblMensajeTag.begin(), m.LblMensajeTag.end()), "tags");
        QTEST(m.TxtMensaje, "box");
        QTEST(m.TxtMensajeTag, "editingAfter");
        QTEST(m.highlighted, "highlighted");
    }

    void colours()
    {
        MessageSlots m;
        m.LblMensaje_Click(1);
        QCOMPARE(m.backColor(0), 0x80FFFFU);
        // The clicked slot gets 0x80C0FF, the other two 0x80FFFF.
        QCOMPARE(m.backColor(1), 0x80C0FFU);
        QCOMPARE(m.backColor(2), 0x80FFFFU);
    }

    void fits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("240 characters") << QString(240, u'a') << true;
        QTest::newRow("241 characters") << QString(241, u'a') << false;
        QTest::newRow("a break counts twice")
            << QString(119, u'a') + QStringLiteral("\r\n") + QString(120, u'b') << false;
        QTest::newRow("accents take one byte") << QString(240, u'ñ') << true;
        // Characters with no single-byte form still count one byte each, so 240 of them fit.
        QTest::newRow("unmappable: one byte each") << QString(240, u'\u4e2d') << true;
    }
    void fits()
    {
        QFETCH(QString, text);
        QTEST(MessageSlots::fits(text), "fits");
    }
};

QTEST_GUILESS_MAIN(TestMessageSlots)
#include "tst_messageslots.moc"
