#pragma once

#include "commands/functionmenu.h"
#include "commands/functionmenuwindow.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace commands {

// The function menu window: the station list, the function list, the targets of the remote
// commands, the three stored messages with their edit box and the buttons. It shows
// `FunctionMenu` and forwards the operator's events to it; whichever way it closes, the menu's
// closing steps run.
class Form4 : public QDialog, public FunctionMenuWindow
{
    Q_OBJECT

public:
    explicit Form4(FunctionMenu &menu, QWidget *parent = nullptr);

    // Fills the menu and shows it modal; returns when it has closed.
    void Mostrar() override;
    void Cerrar() override;
    // Shows what a freshly filled menu holds; Mostrar does it before the window shows.
    void fill();

    QListWidget *LstMenu(int index) const { return m_lstMenu.at(index); }
    QListWidget *LstMode() const { return m_lstMode; }
    QPlainTextEdit *TxtMensaje() const { return m_txtMensaje; }
    QLabel *LblMensaje(int index) const { return m_lblMensaje.at(index); }
    QPushButton *CmdMenu(int index) const { return m_cmdMenu.at(index); }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void conectar();
    void showButtons();
    void showMessages();
    void proceed(FunctionMenu::Next next);
    void TxtMensaje_Change();
    void LblMensaje_Click(int index);
    void LstMenu0_Click(int row);
    void LstMenu1_Click(int row);

    FunctionMenu &m_menu;
    std::array<QListWidget *, 2> m_lstMenu {};
    QListWidget *m_lstMode = nullptr;
    QPlainTextEdit *m_txtMensaje = nullptr;
    std::array<QLabel *, MessageSlots::kSlots> m_lblMensaje {};
    std::array<QPushButton *, MenuControls::kButtons> m_cmdMenu {};
};

} // namespace commands
