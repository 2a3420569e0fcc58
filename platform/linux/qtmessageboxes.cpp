/*
 * Shows modal Qt message boxes with Spanish button texts, mapping the interface's icon kinds onto
 * QMessageBox's. show offers one accept button that is both default and escape, while ask offers
 * Sí and No and reports which one was clicked. Both boxes are owned by the given window while it
 * lives, otherwise by the active window.
 */
#include "platform/linux/qtmessageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

QMessageBox::Icon qtIcon(MessageBoxes::Icon icon)
{
    switch (icon) {
    case MessageBoxes::Icon::Information:
        return QMessageBox::Information;
    case MessageBoxes::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessageBoxes::Icon::Critical:
        return QMessageBox::Critical;
    case MessageBoxes::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the four named kinds, which then shows no icon.
    return QMessageBox::NoIcon;
}

} // namespace

QtMessageBoxes::QtMessageBoxes(QWidget *parent)
    : m_parent(parent)
{
}

QWidget *QtMessageBoxes::owner() const
{
    // QPointer turns null when the given window is destroyed, so the box falls back to the active
    // window instead of a dead parent.
    return !m_parent.isNull() ? m_parent.data() : QApplication::activeWindow();
}

void QtMessageBoxes::show(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, owner());
    QPushButton *ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Escape or closing the box counts as acknowledging it.
    box.setEscapeButton(ok);
    box.exec();
}

MessageBoxes::Answer
QtMessageBoxes::ask(const QString &text, const QString &title, Icon icon, Answer defaultButton)
{
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, owner());
    QPushButton *yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(defaultButton == Answer::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    // Escape or closing the box is treated as No, so only an actual click on Sí answers Yes.
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

} // namespace platform
