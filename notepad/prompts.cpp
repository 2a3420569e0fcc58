/*
 * The message-box and print-dialog side of Prompts. Each call runs a modal Qt dialog titled Bloc
 * de notas over the given parent, and turns its outcome into the value the window acts on.
 */
#include "prompts.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace notepad {

namespace {
const QString kTitle = QStringLiteral("Bloc de notas");
}

Prompts::Answer MessageBoxPrompts::askSaveChanges(QWidget *parent, const QString &fileName)
{
    QMessageBox box(QMessageBox::Warning,
                    kTitle,
                    QStringLiteral("¿Desea guardar los cambios en %1?").arg(fileName),
                    QMessageBox::NoButton,
                    parent);
    QPushButton *save = box.addButton(QStringLiteral("&Guardar"), QMessageBox::AcceptRole);
    QPushButton *discard
        = box.addButton(QStringLiteral("&No guardar"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape presses Cancel, the button that keeps the window open.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == discard)
        return Answer::Discard;
    // Any outcome other than the two buttons above, such as Escape, counts as Cancel.
    return Answer::Cancel;
}

void MessageBoxPrompts::showError(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, kTitle, text);
}

bool MessageBoxPrompts::choosePrinter(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    // A dismissed dialog gives false, and print then does nothing.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace notepad
