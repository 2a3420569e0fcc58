/*
 * Declares the rate editor's dialog, which owns its RateEditorSession by value and exposes its
 * controls through index-checked accessors.
 */
#pragma once

#include "commands/rateeditorsession.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace commands {

// The rate editor's window: shows one `RateEditorSession` and forwards the operator's edits.
class Form6 : public QDialog
{
    Q_OBJECT

public:
    explicit Form6(timekeeping::RateTables &tarifas, QWidget *parent = nullptr);

    const RateEditorSession &session() const { return m_session; }
    // These accessors use at(), so an index outside an array throws std::out_of_range.
    QLabel *LblFuncion(int index) const { return m_lblFuncion.at(index); }
    QPlainTextEdit *TxtTarifas(int index) const { return m_txtTarifas.at(index); }
    QLineEdit *TxtMoneda() const { return m_txtMoneda; }
    QPushButton *CmdFuncion(int index) const { return m_cmdFuncion.at(index); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void showTab();

    RateEditorSession m_session;
    // Indexes 0 to 2 are the tab labels, and index 3 is the caption beside the currency box.
    std::array<QLabel *, 4> m_lblFuncion {};
    std::array<QPlainTextEdit *, 3> m_txtTarifas {};
    QLineEdit *m_txtMoneda = nullptr;
    std::array<QPushButton *, 2> m_cmdFuncion {};
};

} // namespace commands
