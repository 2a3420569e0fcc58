#pragma once

#include "timekeeping/consolestate.h"
#include "timekeeping/informationpanel.h"

#include <QObject>

#include <array>
#include <optional>

class QLabel;
class QWidget;

namespace timekeeping {

// The function bar `LblFuncion` on the main window: "Menú", "Sumar", "Mover", the hint line,
// "Extras" and "Notas". It shows where the panel's steps put the sliding labels and what the hint
// line reads, and hands on the clicks and pointer moves.
class FunctionBarView : public QObject
{
    Q_OBJECT

public:
    // Built before the information panel: the labels that slide out of it rest behind it.
    explicit FunctionBarView(QWidget &form);

    QLabel *LblFuncion(int index) const { return m_lblFuncion.at(std::size_t(index)); }

    void refresh(const PanelControls &panel, const WindowControls &ventana);

signals:
    // A click on element `index`, and the pointer moving over it.
    void clicked(int index);
    void hovered(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *functionLabel(QWidget &form, int index, const QString &caption, int left, int top);

    std::array<QLabel *, 6> m_lblFuncion {};
    // Whether the hint line last showed opaque: its background is set only on a change.
    std::optional<bool> m_opaqueShown;
};

} // namespace timekeeping
