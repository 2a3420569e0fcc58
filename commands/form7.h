#pragma once

#include "commands/functionlockkeypad.h"
#include "commands/functionlockwindow.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace commands {

// The function-lock window: the keypad, the two tabs and the lock list. It shows
// `FunctionLockKeypad` and forwards the operator's clicks and keys to it. After a successful
// access with locks set it stays loaded but hidden, so that the next showing opens in full mode.
class Form7 : public QDialog, public FunctionLockWindow
{
    Q_OBJECT

public:
    static constexpr int kButtons = 12; // the digits 0 to 9, cancel, confirm
    static constexpr int kMarks = 6; // five red marks, then the green completion mark

    explicit Form7(FunctionLockKeypad &keypad, QWidget *parent = nullptr);

    void Mostrar() override;

    QPushButton *ImgBoton(int index) const { return m_imgBoton.at(index); }
    QLabel *LblSeleccion(int index) const { return m_lblSeleccion.at(index); }
    QLabel *LblFuncion(int index) const { return m_lblFuncion.at(index); }
    QListWidget *LstBloqueo() const { return m_lstBloqueo; }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void conectar();
    void mostrar();
    void confirmar();
    void proceed(FunctionLockKeypad::Result result);

    FunctionLockKeypad &m_keypad;
    std::array<QPushButton *, kButtons> m_imgBoton {};
    std::array<QLabel *, kMarks> m_lblSeleccion {};
    std::array<QLabel *, 2> m_lblFuncion {};
    QListWidget *m_lstBloqueo = nullptr;
    bool m_showAgain = false;
};

} // namespace commands
