/*
 * Exercises MessageFile, which keeps Multimedia/Kronel.MSG as four 240-byte records: record 1 is
 * the message the stations show, and records 2 to 4 hold the three slots of MessageSlots.
 * CargarMensaje reads the file into the slots, and first writes the defaults when the file is
 * absent or shorter than a record. It then marks as edited the first slot whose text equals record
 * 1. CopiarMensaje writes the edit box back to record 1 and to the edited slot. Each test gets a
 * fresh program folder, fresh slots and a MessageFile bound to both.
 */
#include "commands/messagefile.h"

#include "../testfiles.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTest>

using commands::MessageFile;
using commands::MessageSlots;

namespace {

// A record as the file holds it: the text's bytes padded with blanks to 240.
QByteArray record(const QByteArray &bytes)
{
    // Expects bytes to hold at most 240 bytes.
    return bytes + QByteArray(240 - bytes.size(), ' ');
}

QByteArray defaultRecord(int k)
{
    return record("\r\n  Mensaje Directo (M" + QByteArray::number(k) + ")");
}

} // namespace

// The message file: its default contents, loading it into the slots and saving them back.
class TestMessageFile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    MessageSlots m_slots;
    std::unique_ptr<MessageFile> m_file;

    QString path() const { return m_dir->filePath(QStringLiteral("Multimedia/Kronel.MSG")); }

private slots:
    void init()
    {
        // Any warning fails the test unless the test first declares it as expected.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = testfiles::newProgramFolder(QStringLiteral("Multimedia"));
        QVERIFY(m_dir);
        m_slots = MessageSlots();
        m_file = std::make_unique<MessageFile>(m_dir->path(), m_slots);
    }

    void createsTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("before"); // nothing: no file
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("empty file") << QByteArray("");
        QTest::newRow("less than a record") << QByteArray(239, 'x');
    }
    void createsTheDefaults()
    {
        QFETCH(QByteArray, before);
        if (!before.isNull())
            testfiles::writeBytes(path(), before);
        m_file->CargarMensaje();

        const QByteArray bytes = testfiles::fileBytes(path());
        // Four records of 240 bytes each.
        QCOMPARE(bytes.size(), 960);
        // Record 1 gets M1's text, so on load slot 0 matches it.
        QCOMPARE(bytes, defaultRecord(1) + defaultRecord(1) + defaultRecord(2) + defaultRecord(3));
        // The stations' message is M1's: M1 is edited.
        QCOMPARE(m_slots.TxtMensajeTag, 0);
        QCOMPARE(m_slots.highlighted, 0);
        QCOMPARE(m_slots.TxtMensaje, QStringLiteral("\r\n  Mensaje Directo (M1)"));
        // The slots keep the blanks that pad their records, while the edit box shows the text
        // without them.
        QCOMPARE(m_slots.LblMensajeTag[2].size(), 240);
    }

    void editsTheSlotThatHoldsTheStationsMessage_data()
    {
        QTest::addColumn<QByteArray>("first"); // record 1
        QTest::addColumn<QByteArray>("third"); // record 3, M2
        QTest::addColumn<int>("editing");
        QTest::addColumn<QString>("box");

        QTest::newRow("M2") << record("dos") << record("dos") << 1 << "dos";
        QTest::newRow("first of two equal slots") << record("uno") << record("uno") << 0 << "uno";
        QTest::newRow("other text: none, the box keeps its text")
            << record("otro") << record("dos") << -1 << "antes";
    }
    void editsTheSlotThatHoldsTheStationsMessage()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, third);
        testfiles::writeBytes(path(), first + record("uno") + third + record("tres"));
        m_slots.TxtMensaje = QStringLiteral("antes");
        m_file->CargarMensaje();
        // "editing" is the index of the first slot equal to record 1, or -1 when no slot is; with
        // -1 the box keeps its text.
        QTEST(m_slots.TxtMensajeTag, "editing");
        QTEST(m_slots.TxtMensaje, "box");
        QCOMPARE(m_slots.LblMensajeTag[0], QStringLiteral("uno").leftJustified(240));
        QCOMPARE(m_slots.LblMensajeTag[2], QStringLiteral("tres").leftJustified(240));
    }

    void aFileItCannotReadKeepsTheMessages()
    {
        // A folder where the file should be: neither read nor replaced.
        QVERIFY(QDir().mkpath(path()));
        warnings::expectFileFailure("open", QStringLiteral("Kronel.MSG"));
        m_file->CargarMensaje();
        QVERIFY(QFileInfo(path()).isDir());
        QCOMPARE(m_slots.TxtMensaje, QStringLiteral("\r\n  Mensaje Directo (M1)"));
    }

    void unwrittenRecordsReadAsBlanks()
    {
        testfiles::writeBytes(path(), record("hola") + QByteArray(240, '\0'));
        m_file->CargarMensaje();
        // Slot 0 comes from a record of NUL bytes and slot 2 from beyond the end of the 480-byte
        // file; both read as 240 blanks.
        QCOMPARE(m_slots.LblMensajeTag[0], QString(240, u' '));
        QCOMPARE(m_slots.LblMensajeTag[2], QString(240, u' '));
        // "hola" matches no slot, so no slot is edited.
        QCOMPARE(m_slots.TxtMensajeTag, -1);
    }

    void theEditedMessageReachesRecordOne()
    {
        m_file->CargarMensaje();
        m_slots.LblMensaje_Click(1);
        m_slots.TxtMensaje = QStringLiteral("Año nuevo\r\nCafé gratis €   ");
        // Clicking slot 1 made it the edited one, so the box text goes to record 1 and to record
        // 3, and the other slots stay as loaded.
        QVERIFY(m_file->CopiarMensaje());

        // Each character takes one byte, and the trailing blanks of the box end up as part of the
        // record's padding.
        const QByteArray edited = record("A\xf1o nuevo\r\nCaf\xe9 gratis \x80");
        QCOMPARE(testfiles::fileBytes(path()),
                 edited + defaultRecord(1) + edited + defaultRecord(3));
        // Loaded again, the slot that holds it is edited.
        MessageSlots again;
        MessageFile(m_dir->path(), again).CargarMensaje();
        QCOMPARE(again.TxtMensajeTag, 1);
        // On reload the box drops the trailing blanks that the padding absorbed.
        QCOMPARE(again.TxtMensaje, QStringLiteral("Año nuevo\r\nCafé gratis €"));
    }

    void aMessageWithoutSlotIsCutToARecord()
    {
        // Nothing was loaded or clicked, so only record 1 takes the box text, and the three slots
        // are written as they stand; the empty slot becomes 240 blanks.
        m_slots.LblMensajeTag = { QStringLiteral("uno"), QStringLiteral("dos"), QString() };
        m_slots.TxtMensaje = QString(250, u'x');
        QVERIFY(m_file->CopiarMensaje());
        // The 250-character text is cut to its first 240 bytes.
        QCOMPARE(testfiles::fileBytes(path()),
                 QByteArray(240, 'x') + record("uno") + record("dos") + record(""));
    }

    void aFailedSaveSaysSo()
    {
        // A folder in the file's place makes the save fail; CopiarMensaje reports this by
        // returning false after the expected warning.
        QVERIFY(QDir().mkpath(path()));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.MSG"));
        QVERIFY(!m_file->CopiarMensaje());
    }
};

QTEST_GUILESS_MAIN(TestMessageFile)
#include "tst_messagefile.moc"
