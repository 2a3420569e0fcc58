#pragma once

#include "platform/messageboxes.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// QMessageBox with the interface's Spanish button texts. Boxes are modal to the given window, or
// to the active window when none is given.
class QtMessageBoxes : public MessageBoxes
{
public:
    explicit QtMessageBoxes(QWidget *parent = nullptr);

    void show(const QString &text, const QString &title, Icon icon) override;
    Answer ask(const QString &text, const QString &title, Icon icon, Answer defaultButton) override;

private:
    QWidget *owner() const;

    QPointer<QWidget> m_parent;
};

} // namespace platform
