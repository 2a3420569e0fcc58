/*
 * Drives notepad::NotepadWindow on a file in its own temporary folder, with FakePrompts standing
 * in for every dialog. FakePrompts records each save question and each error, and returns whatever
 * answer the test has set. The tests open Windows-1252 files and save them with CR LF line ends.
 * They also cover closing with unsaved edits, save failures that keep the edits, printing to a PDF
 * whose text is read back with pdftotext, copying to the clipboard, and refusing to open files
 * that cannot be loaded whole.
 */
#include "fixture.h"
#include "notepad/notepadwindow.h"
#include "notepad/prompts.h"

#include "shared/wholefile.h"
#include "tests/keyboard.h"
#include "tests/warnings.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using notepad::Document;
using namespace notepad::test;
using notepad::NotepadWindow;
using notepad::Prompts;

namespace {

// Answers each save question with answer, Cancel unless a test sets another, and records the file
// name asked about and each error text.
class FakePrompts : public Prompts
{
public:
    Answer askSaveChanges(QWidget *, const QString &fileName) override
    {
        questions.append(fileName);
        return answer;
    }
    void showError(QWidget *, const QString &text) override { errors.append(text); }
    // The chosen printer writes a PDF file.
    bool choosePrinter(QWidget *, QPrinter &printer) override
    {
        // Counts the dialogs shown; with no PDF path set it reports a cancelled dialog, and
        // otherwise it sends the output to that PDF, so no real printer is needed.
        ++printDialogs;
        if (pdf.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }

    Answer answer = Answer::Cancel;
    QString pdf; // empty: the print dialog is cancelled
    int printDialogs = 0;
    QStringList questions;
    QStringList errors;
};

// A file in a folder of its own, and the window on it.
struct Fixture
{
    // Members are built in declaration order, so dir exists before path is taken from it, and
    // prompts exists before the window is built with it.
    explicit Fixture(const QString &name)
        : path(dir.filePath(name))
        , window(Document(path), prompts)
    {
    }

    QTemporaryDir dir;
    QString path;
    FakePrompts prompts;
    NotepadWindow window;
};

// A folder in the file's place, or a file one byte longer than the editor takes.
bool makeUnreadable(const QString &path, bool folder)
{
    if (folder)
        return QDir().mkpath(path);
    QFile file(path);
    // One byte past kTextFileLimit is enough for the window to refuse the file as too large.
    return file.open(QIODevice::WriteOnly) && file.resize(shared::kTextFileLimit + 1);
}

// Types at the end of the text, as the operator would.
void typeAtEnd(QPlainTextEdit *editor, const QString &text)
{
    // Inserting through the editor is what makes the tests see the document as modified
    // afterwards.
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
        // The negative lookahead matches any warning that does not contain "propagateSizeHints",
        // so every other warning fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints).*$")));
    }

    void opensTheFileAsWindows1252()
    {
        Fixture f(QStringLiteral("Kronel.RGT"));
        // 0xF3 must show as "ó" and 0x80 as "€".
        QVERIFY(writeAll(f.path, "Estaci\xf3n\r\nTotal \x80 1.000\r\n"));
        QVERIFY(f.window.open());
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Kronel.RGT - Bloc de notas"));
        QCOMPARE(f.window.editor()->toPlainText(), QStringLiteral("Estación\nTotal € 1.000\n"));
        QCOMPARE(QFontInfo(f.window.editor()->font()).fixedPitch(), true);
        QVERIFY(!f.window.editor()->document()->isModified());
        // Nothing changed: closing asks nothing.
        QVERIFY(f.window.close());
        QVERIFY(f.prompts.questions.isEmpty());
    }

    // The editor widget must hand back every character it was given, no-break spaces and
    // control characters included.
    void savingUnchangedKeepsEveryByte()
    {
        const QByteArray bytes = everyByteInLines();
        Fixture f(QStringLiteral("Kronel.HFC"));
        QVERIFY(writeAll(f.path, bytes));
        QVERIFY(f.window.open());
        // A save with no edits at all must still write back the original bytes unchanged.
        QVERIFY(f.window.save());
        QCOMPARE(readAll(f.path), bytes);
    }

    void ctrlSSavesWithCrLf()
    {
        Fixture f(QStringLiteral("Kronel.ALR"));
        QVERIFY(writeAll(f.path, "uno\ndos"));
        QVERIFY(f.window.open());
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // With lone LF lines in the file, the save must give "uno\r\ndos\r\nPC a\xf1o ?\r\n":
        // every end becomes CR LF, "ñ" becomes 0xF1, and "✓", which has no Windows-1252 byte,
        // becomes '?'.
        typeAtEnd(f.window.editor(), QStringLiteral("\nPC año ✓\n"));
        QVERIFY(f.window.editor()->document()->isModified());
        // The shortcut travels through the shown window, as a real key press would.
        keyboard::press(&f.window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readAll(f.path), QByteArray("uno\r\ndos\r\nPC a\xf1o ?\r\n"));
        QVERIFY(!f.window.editor()->document()->isModified());
        QVERIFY(f.window.close());
        QVERIFY(f.prompts.questions.isEmpty());
    }

    void closingWithEdits_data()
    {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("bytes");
        // Save writes "más" with no line end after it, Discard leaves the file as it was, and
        // Cancel keeps the window open.
        QTest::newRow("save") << Prompts::Answer::Save << true << QByteArray("nota\r\nm\xe1s");
        QTest::newRow("discard") << Prompts::Answer::Discard << true << QByteArray("nota\r\n");
        QTest::newRow("cancel") << Prompts::Answer::Cancel << false << QByteArray("nota\r\n");
    }
    void closingWithEdits()
    {
        QFETCH(Prompts::Answer, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, bytes);
        Fixture f(QStringLiteral("Kronel.INI"));
        QVERIFY(writeAll(f.path, "nota\r\n"));
        f.prompts.answer = answer;
        QVERIFY(f.window.open());
        f.window.show();
        typeAtEnd(f.window.editor(), QStringLiteral("más"));
        // "Salir" goes the same way as the window's close button.
        f.window.quitAction()->trigger();
        QCOMPARE(f.prompts.questions, QStringList { QStringLiteral("Kronel.INI") });
        QCOMPARE(f.window.isVisible(), !closed);
        QCOMPARE(readAll(f.path), bytes);
        if (!closed) {
            // The edits are still there to be saved.
            QCOMPARE(f.window.editor()->toPlainText(), QStringLiteral("nota\nmás"));
            QVERIFY(f.window.editor()->document()->isModified());
        }
    }

    void failedSaveKeepsTheEdits()
    {
        // The Recursos folder is never created, so every save fails until the test makes it.
        Fixture f(QStringLiteral("Recursos/Kronel.INI"));
        f.prompts.answer = Prompts::Answer::Save;
        // A missing file opens empty.
        QVERIFY(f.window.open());
        QVERIFY(f.window.editor()->toPlainText().isEmpty());
        typeAtEnd(f.window.editor(), QStringLiteral("turno"));

        // The folder is missing: the save fails, and so does the close that wants to save.
        // The close's save fails as the first did, and is not noted twice.
        warnings::expectFileFailure("save", QStringLiteral("Kronel.INI"));
        QVERIFY(!f.window.save());
        QCOMPARE(f.prompts.errors.size(), 1);
        QVERIFY(f.prompts.errors.first().contains(f.path));
        // The close asks, is answered Save, tries to save, and fails again, which shows a second
        // error and keeps the window open.
        QVERIFY(!f.window.close());
        QCOMPARE(f.prompts.errors.size(), 2);
        QCOMPARE(f.window.editor()->toPlainText(), QStringLiteral("turno"));
        QVERIFY(f.window.editor()->document()->isModified());

        // Once the folder exists, the same close saves successfully, and the text is written with
        // no line end added.
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("Recursos")));
        QVERIFY(f.window.close());
        QCOMPARE(readAll(f.path), QByteArray("turno"));
    }

    void printsOnTheChosenPrinter_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("printer chosen") << true;
        QTest::newRow("dialog cancelled") << false;
    }
    void printsOnTheChosenPrinter()
    {
        QFETCH(bool, chosen);
        Fixture f(QStringLiteral("Kronel.RGT"));
        QVERIFY(writeAll(f.path, " REGISTRO EXTRAS\r\n CAFE      2     $ 3000\r\n"));
        QVERIFY(f.window.open());
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        const QString pdf = f.dir.filePath(QStringLiteral("impreso.pdf"));
        if (chosen)
            f.prompts.pdf = pdf;
        // Ctrl+P must open the print dialog exactly once, whether it is then cancelled or not.
        keyboard::press(&f.window, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(f.prompts.printDialogs, 1);
        QCOMPARE(QFile::exists(pdf), chosen);
        QVERIFY(f.prompts.errors.isEmpty());
        if (!chosen)
            return;
        QProcess pdftotext;
        // Needs pdftotext on the path; with "-" it writes the extracted text to standard output.
        pdftotext.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
        QVERIFY(pdftotext.waitForFinished(30000));
        const QStringList words
            = QString::fromUtf8(pdftotext.readAllStandardOutput())
                  .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The lines, then the page's number.
        QCOMPARE(words.mid(0, 6),
                 QStringList({ QStringLiteral("REGISTRO"),
                               QStringLiteral("EXTRAS"),
                               QStringLiteral("CAFE"),
                               QStringLiteral("2"),
                               QStringLiteral("$"),
                               QStringLiteral("3000") }));
    }

    void copiesTheText()
    {
        Fixture f(QStringLiteral("Kronel.RGT"));
        QVERIFY(writeAll(f.path, "Estaci\xf3n 3\r\nTotal"));
        QVERIFY(f.window.open());
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        keyboard::press(&f.window, Qt::Key_A, Qt::ControlModifier);
        keyboard::press(&f.window, Qt::Key_C, Qt::ControlModifier);
        // The clipboard gets the editor's "\n" line ends, not the file's CR LF.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Estación 3\nTotal"));
    }

    // Neither a file that cannot be read nor one longer than the editor takes is shown: a part of
    // it, saved, would lose the rest.
    void unreadableFileIsNotOpened_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("a folder") << true << QStringLiteral("No se puede abrir");
        QTest::newRow("past the limit") << false << QStringLiteral("demasiado grande");
    }
    void unreadableFileIsNotOpened()
    {
        QFETCH(bool, folder);
        QFETCH(QString, message);
        Fixture f(QStringLiteral("Kronel.HFC"));
        QVERIFY(makeUnreadable(f.path, folder));
        // Only the folder case is expected to report a failed read; the oversized file is refused
        // without one.
        if (folder)
            warnings::expectFileFailure("read", QStringLiteral("Kronel.HFC"));
        QVERIFY(!f.window.open());
        QCOMPARE(f.prompts.errors.size(), 1);
        const QString error = f.prompts.errors.first();
        // The single error must name the path and give the reason for this row.
        QVERIFY2(error.contains(f.path) && error.contains(message), qPrintable(error));
    }
};

// A full application is needed because the windows are shown and use the clipboard.
QTEST_MAIN(TestNotepadWindow)
#include "tst_notepadwindow.moc"
