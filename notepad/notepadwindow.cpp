/*
 * A main window that wraps a QPlainTextEdit over one Document, with menu actions to save, print
 * and quit. open must succeed before the window is shown: it loads the document and clears the
 * modified flag. save clears that flag again after a successful write, and closeEvent checks it to
 * ask about unsaved changes. Every message and choice goes through Prompts.
 */
#include "notepadwindow.h"

#include "prompts.h"

#include "shared/wholefile.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextDocument>

namespace notepad {

namespace {

// Liberation Mono has the metrics of Courier New, in which the reports line up their columns.
QFont editorFont()
{
    const QString family = QStringLiteral("Liberation Mono");
    QFont font(family, 10);
    // QFont falls back silently when the family is missing, so QFontInfo tells which family was
    // actually matched; any other family gets the system's fixed font.
    if (QFontInfo(font).family() != family)
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return font;
}

} // namespace

NotepadWindow::NotepadWindow(Document document, Prompts &prompts, QWidget *parent)
    : QMainWindow(parent)
    , m_document(std::move(document))
    , m_prompts(prompts)
    , m_editor(new QPlainTextEdit(this))
{
    setWindowTitle(m_document.fileName() + QStringLiteral(" - Bloc de notas"));

    m_editor->setFont(editorFont());
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // There is a tab stop every 8 space widths; for example, 6 px per space gives 48 px.
    m_editor->setTabStopDistance(8 * m_editor->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    setCentralWidget(m_editor);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Archivo"));
    m_save = file->addAction(QStringLiteral("&Guardar"));
    m_save->setShortcut(QKeySequence::Save);
    connect(m_save, &QAction::triggered, this, &NotepadWindow::save);
    m_print = file->addAction(QStringLiteral("&Imprimir..."));
    m_print->setShortcut(QKeySequence::Print);
    connect(m_print, &QAction::triggered, this, &NotepadWindow::print);
    file->addSeparator();
    m_quit = file->addAction(QStringLiteral("&Salir"));
    connect(m_quit, &QAction::triggered, this, &QWidget::close);

    resize(800, 600);
}

bool NotepadWindow::open()
{
    // Missing falls through with an empty text, so the first save creates the file. Failed and
    // TooLarge return false before anything reaches the editor.
    switch (m_document.load()) {
    case Document::LoadResult::Failed:
        m_prompts.showError(
            this, QStringLiteral("No se puede abrir el archivo %1.").arg(m_document.path()));
        return false;
    case Document::LoadResult::TooLarge:
        m_prompts.showError(this,
                            QStringLiteral("El archivo %1 es demasiado grande para el Bloc de "
                                           "notas: pasa de %2 MB.")
                                .arg(m_document.path())
                                .arg(shared::kTextFileLimit / (qint64(1024) * 1024)));
        return false;
    case Document::LoadResult::Loaded:
    case Document::LoadResult::Missing:
        break;
    }
    m_editor->setPlainText(m_document.text());
    // The loaded text becomes the baseline that closeEvent compares against.
    m_editor->document()->setModified(false);
    return true;
}

bool NotepadWindow::save()
{
    if (!m_document.save(editorText())) {
        m_prompts.showError(this,
                            QStringLiteral("No se puede guardar el archivo %1.\n"
                                           "Los cambios siguen en esta ventana.")
                                .arg(m_document.path()));
        return false;
    }
    // Only a successful write clears the flag, so a failed save still counts as unsaved at close.
    m_editor->document()->setModified(false);
    return true;
}

void NotepadWindow::print()
{
    QPrinter printer;
    printer.setDocName(m_document.fileName());
    if (!m_prompts.choosePrinter(this, printer))
        return;
    // In the editor's font, so that the columns of a report stand as on the screen.
    m_editor->print(&printer);
    // QPrinter reports a failed job through printerState after print returns.
    if (printer.printerState() == QPrinter::Error)
        m_prompts.showError(
            this, QStringLiteral("No se puede imprimir el archivo %1.").arg(m_document.fileName()));
}

void NotepadWindow::closeEvent(QCloseEvent *event)
{
    if (m_editor->document()->isModified()) {
        switch (m_prompts.askSaveChanges(this, m_document.fileName())) {
        case Prompts::Answer::Save:
            // A failed save has already shown its error, and ignoring the event keeps the window
            // and the edits.
            if (!save()) {
                event->ignore();
                return;
            }
            break;
        case Prompts::Answer::Discard:
            break;
        case Prompts::Answer::Cancel:
            event->ignore();
            return;
        }
    }
    event->accept();
}

QString NotepadWindow::editorText() const
{
    // toPlainText() would turn no-break spaces into spaces; the raw text keeps every character.
    QString text = m_editor->document()->toRawText();
    // The raw text separates blocks with U+2029 and may hold U+2028; both become the line end that
    // Document expects.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace notepad
