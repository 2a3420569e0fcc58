#include "notepad/notepadwindow.h"
#include "notepad/prompts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using notepad::Document;
using notepad::NotepadWindow;
using notepad::Prompts;

namespace {

class FakePrompts : public Prompts
{
public:
    Answer askSaveChanges(QWidget *, const QString &fileName) override
    {
        questions.append(fileName);
        return answer;
    }
    void showError(QWidget *, const QString &text) override { errors.append(text); }

    Answer answer = Answer::Cancel;
    QStringList questions;
    QStringList errors;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Types at the end of the text, as the operator would.
void typeAtEnd(QPlainTextEdit *editor, const QString &text)
{
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(text);
}

} // namespace

class TestNotepadWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints).*$")));
    }

    void opensTheFileAsWindows1252()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.RGT"));
        writeAll(path, "Estaci\xf3n\r\nTotal \x80 1.000\r\n");
        FakePrompts prompts;
        NotepadWindow window(Document(path), prompts);
        QVERIFY(window.open());
        QCOMPARE(window.windowTitle(), QStringLiteral("Kronel.RGT - Bloc de notas"));
        QCOMPARE(window.editor()->toPlainText(), QStringLiteral("Estación\nTotal € 1.000\n"));
        QCOMPARE(QFontInfo(window.editor()->font()).fixedPitch(), true);
        QVERIFY(!window.editor()->document()->isModified());
        // Nothing changed: closing asks nothing.
        QVERIFY(window.close());
        QVERIFY(prompts.questions.isEmpty());
    }

    // The editor widget must hand back every character it was given, no-break spaces and
    // control characters included.
    void savingUnchangedKeepsEveryByte()
    {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b) {
            if (b != '\r' && b != '\n')
                bytes.append(char(b));
            if (b % 16 == 15)
                bytes.append("\r\n");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.HFC"));
        writeAll(path, bytes);
        FakePrompts prompts;
        NotepadWindow window(Document(path), prompts);
        QVERIFY(window.open());
        QVERIFY(window.save());
        QCOMPARE(readAll(path), bytes);
    }

    void ctrlSSavesWithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.ALR"));
        writeAll(path, "uno\ndos");
        FakePrompts prompts;
        NotepadWindow window(Document(path), prompts);
        QVERIFY(window.open());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        typeAtEnd(window.editor(), QStringLiteral("\nPC año ✓\n"));
        QVERIFY(window.editor()->document()->isModified());
        QTest::keyClick(window.editor(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readAll(path), QByteArray("uno\r\ndos\r\nPC a\xf1o ?\r\n"));
        QVERIFY(!window.editor()->document()->isModified());
        QVERIFY(window.close());
        QVERIFY(prompts.questions.isEmpty());
    }

    void closingWithEdits_data()
    {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("save") << Prompts::Answer::Save << true << QByteArray("nota\r\nm\xe1s");
        QTest::newRow("discard") << Prompts::Answer::Discard << true << QByteArray("nota\r\n");
        QTest::newRow("cancel") << Prompts::Answer::Cancel << false << QByteArray("nota\r\n");
    }
    void closingWithEdits()
    {
        QFETCH(Prompts::Answer, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.INI"));
        writeAll(path, "nota\r\n");
        FakePrompts prompts;
        prompts.answer = answer;
        NotepadWindow window(Document(path), prompts);
        QVERIFY(window.open());
        window.show();
        typeAtEnd(window.editor(), QStringLiteral("más"));
        // "Salir" goes the same way as the window's close button.
        window.quitAction()->trigger();
        QCOMPARE(prompts.questions, QStringList{QStringLiteral("Kronel.INI")});
        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(readAll(path), bytes);
        if (!closed) {
            // The edits are still there to be saved.
            QCOMPARE(window.editor()->toPlainText(), QStringLiteral("nota\nmás"));
            QVERIFY(window.editor()->document()->isModified());
        }
    }

    void failedSaveKeepsTheEdits()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Recursos"));
        const QString path = folder + QStringLiteral("/Kronel.INI");
        FakePrompts prompts;
        prompts.answer = Prompts::Answer::Save;
        NotepadWindow window(Document(path), prompts);
        // A missing file opens empty.
        QVERIFY(window.open());
        QVERIFY(window.editor()->toPlainText().isEmpty());
        typeAtEnd(window.editor(), QStringLiteral("turno"));

        // The folder is missing: the save fails, and so does the close that wants to save.
        QVERIFY(!window.save());
        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY(prompts.errors.first().contains(path));
        QVERIFY(!window.close());
        QCOMPARE(prompts.errors.size(), 2);
        QCOMPARE(window.editor()->toPlainText(), QStringLiteral("turno"));
        QVERIFY(window.editor()->document()->isModified());

        QVERIFY(QDir().mkpath(folder));
        QVERIFY(window.close());
        QCOMPARE(readAll(path), QByteArray("turno"));
    }

    void unreadableFileIsNotOpened()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.RGT"));
        QVERIFY(QDir().mkpath(path));
        FakePrompts prompts;
        NotepadWindow window(Document(path), prompts);
        QVERIFY(!window.open());
        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY(prompts.errors.first().contains(path));
    }
};

QTEST_MAIN(TestNotepadWindow)
#include "tst_notepadwindow.moc"
