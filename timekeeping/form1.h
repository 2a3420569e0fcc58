#pragma once

#include "timekeeping/console.h"

#include "platform/launcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>

namespace timekeeping {

// The console's main window: the room with the station buttons, the information panel's area,
// the function bar with its hint line and the web-link labels. It shows the model and forwards
// the close. Its key preview is on: every key pressed while it is the active window is announced
// before the control with the focus gets it.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // The status icons, in the order of the click and hover signals.
    enum StatusIcon { AlarmSoundOff, AlarmSoundOn, Invoice, Printer, StatusIconCount };
    Q_ENUM(StatusIcon)

    Form1(Console &consola, platform::Launcher &launcher, QWidget *parent = nullptr);

    // The switches, held outside the console's state, that show the invoice and printer icons.
    void setIconSwitches(std::function<bool()> invoiceOn, std::function<bool()> printerOn);

    // What the window shows once the console has started.
    void mostrarInicio();

    // Opens the product's page.
    void LblAutor_Click();
    // The window takes the focus, unless one of the console's modal windows is open.
    void darFoco();

    QToolButton *CmdPC(int station) const { return m_cmdPC.value(station - 1); }
    QPushButton *CmdNew() const { return m_cmdNew; }
    QPushButton *CmdDel() const { return m_cmdDel; }
    QPushButton *CmdPause() const { return m_cmdPause; }
    QPushButton *CmdReset() const { return m_cmdReset; }
    QPushButton *CmdSleep() const { return m_cmdSleep; }
    QPushButton *CmdNull() const { return m_cmdNull; }
    QListWidget *LstMinSleep() const { return m_lstMinSleep; }
    QLineEdit *TxtFraccion() const { return m_txtFraccion; }
    QLabel *ImgSala() const { return m_imgSala; }
    QLabel *LblSala() const { return m_lblSala; }
    QLabel *PctInfo() const { return m_pctInfo; }
    QLabel *LblInfoIzq() const { return m_lblInfoIzq; }
    QLabel *LblInfoCR() const { return m_lblInfoCR; }
    QLabel *LblInfoDer() const { return m_lblInfoDer; }
    QLabel *LblSelPC() const { return m_lblSelPC; }
    QLabel *LblFuncion(int index) const { return m_lblFuncion.at(index); }
    QLabel *LblAutor() const { return m_lblAutor; }
    QLabel *LblAyuda() const { return m_lblAyuda; }
    QLabel *LblDonacion() const { return m_lblDonacion; }
    QLabel *ImgAlarma(int index) const
    {
        return m_iconos.at(index == 1 ? AlarmSoundOn : AlarmSoundOff);
    }
    QLabel *ImgFactura() const { return m_iconos.at(Invoice); }
    QLabel *ImgImpresora() const { return m_iconos.at(Printer); }
    QLabel *ImgIndicador(int index) const { return m_imgIndicador.at(index); }

signals:
    // A key pressed in the window, as the key event gives it; the key goes on to its control.
    void teclaPulsada(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode);
    // A click on the function bar's element `index`, and the pointer moving over it.
    void funcionPulsada(int index);
    void funcionSenalada(int index);
    // A click on a status icon, and the pointer moving over it.
    void statusIconClicked(timekeeping::Form1::StatusIcon icon);
    void statusIconHovered(timekeeping::Form1::StatusIcon icon);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void crearComandos();
    void crearPanel();
    QPushButton *botonComando(const QString &name, quint32 backColor, const QRect &place);
    QLabel *etiquetaFuncion(int index, const QString &caption, int left, int top);
    void crearBarra();
    void crearIconos();
    bool eventoIcono(StatusIcon icon, QEvent *event);
    void mostrarIconos();
    bool eventoBarra(int index, QEvent *event);
    void vistaPrevia(QObject *watched, QKeyEvent *event);
    bool eventoEstacion(int station, QToolButton *button, QEvent *event);
    bool eventoComando(QObject *watched, QEvent *event);
    bool teclaFraccion(QKeyEvent *event);
    void comando(void (StationCommands::*click)());
    void CmdSleep_Click();
    // Shows what the models changed.
    void actualizar();
    void mostrarPanel();
    void mostrarBotones();
    void mostrarFondo();
    void mostrarAvatar(QToolButton *button, int number);
    QLabel *panel(const QRect &place, quint32 backColor, QFrame::Shape frame);
    QLabel *etiquetaEnlace(const QString &caption, const QRect &place);

    Console &m_consola;
    platform::Launcher &m_launcher;
    QWidget *m_sala = nullptr;
    QLabel *m_lblSala = nullptr;
    QLabel *m_imgSala = nullptr;
    QLabel *m_pctInfo = nullptr;
    QLabel *m_lblInfoIzq = nullptr;
    QLabel *m_lblInfoCR = nullptr;
    QLabel *m_lblInfoDer = nullptr;
    QLabel *m_lblSelPC = nullptr;
    QPushButton *m_cmdNew = nullptr;
    QPushButton *m_cmdDel = nullptr;
    QPushButton *m_cmdPause = nullptr;
    QPushButton *m_cmdReset = nullptr;
    QPushButton *m_cmdSleep = nullptr;
    QPushButton *m_cmdNull = nullptr;
    QListWidget *m_lstMinSleep = nullptr;
    QLineEdit *m_txtFraccion = nullptr;
    QLabel *m_lblAutor = nullptr;
    QLabel *m_lblAyuda = nullptr;
    QLabel *m_lblDonacion = nullptr;
    std::array<QLabel *, 6> m_lblFuncion {};
    std::array<QLabel *, StatusIconCount> m_iconos {};
    std::array<QLabel *, 3> m_imgIndicador {};
    std::function<bool()> m_facturaVisible;
    std::function<bool()> m_impresoraVisible;
    QList<QToolButton *> m_cmdPC;
    QList<BotonEstacion> m_mostrados; // what each button shows, to set only what changed
    // What the panel shows, to set only what changed.
    std::optional<ControlesPanel> m_panelMostrado;
    std::optional<ControlesVentana> m_ventanaMostrada;
    // What the status icons last showed, one bit each: the tick redraws them only on a change.
    std::optional<unsigned> m_iconosMostrados;
};

} // namespace timekeeping
