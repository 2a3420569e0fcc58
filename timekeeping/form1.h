#pragma once

#include "timekeeping/console.h"
#include "timekeeping/functionbarview.h"
#include "timekeeping/informationpanelview.h"
#include "timekeeping/stationbuttonsview.h"
#include "timekeeping/statusiconsview.h"

#include "platform/launcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace timekeeping {

// The console's main window: the room with the station buttons, the information panel, the
// function bar, the status icons and the web-link labels, each area a view of its own that this
// window lays out. It shows the models and forwards the close. Its key preview is on: every key
// pressed while it is the active window is announced before the control with the focus gets it.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    using StatusIcon = StatusIconsView::StatusIcon;
    using enum StatusIconsView::StatusIcon;

    Form1(Console &console, platform::Launcher &launcher, QWidget *parent = nullptr);

    // The switches, held outside the console's state, that show the invoice and printer icons.
    void setIconSwitches(std::function<bool()> invoiceOn, std::function<bool()> printerOn);

    // What the window shows once the console has started.
    void showStarted();

    // Opens the product's page.
    void LblAutor_Click();
    // The window takes the focus, unless one of the console's modal windows is open.
    void takeFocus();
    // A window that the console opens after this one was built opens over it.
    void holdWindow(QWidget *window);

    QToolButton *CmdPC(int station) const { return m_stationButtons->CmdPC(station); }
    QPushButton *CmdNew() const { return m_stationButtons->CmdNew(); }
    QPushButton *CmdDel() const { return m_stationButtons->CmdDel(); }
    QPushButton *CmdPause() const { return m_stationButtons->CmdPause(); }
    QPushButton *CmdReset() const { return m_stationButtons->CmdReset(); }
    QPushButton *CmdSleep() const { return m_stationButtons->CmdSleep(); }
    QPushButton *CmdNull() const { return m_stationButtons->CmdNull(); }
    QListWidget *LstMinSleep() const { return m_stationButtons->LstMinSleep(); }
    QLineEdit *TxtFraccion() const { return m_stationButtons->TxtFraccion(); }
    QLabel *ImgSala() const { return m_stationButtons->ImgSala(); }
    QLabel *LblSala() const { return m_stationButtons->LblSala(); }
    QLabel *LblSelPC() const { return m_stationButtons->LblSelPC(); }
    QLabel *PctInfo() const { return m_informationPanel->PctInfo(); }
    QLabel *LblInfoIzq() const { return m_informationPanel->LblInfoIzq(); }
    QLabel *LblInfoCR() const { return m_informationPanel->LblInfoCR(); }
    QLabel *LblInfoDer() const { return m_informationPanel->LblInfoDer(); }
    QLabel *LblAutor() const { return m_informationPanel->LblAutor(); }
    QLabel *LblFuncion(int index) const { return m_functionBar->LblFuncion(index); }
    QLabel *LblAyuda() const { return m_lblAyuda; }
    QLabel *LblDonacion() const { return m_lblDonacion; }
    QLabel *ImgAlarma(int index) const
    {
        return m_statusIcons->icon(index == 1 ? AlarmSoundOn : AlarmSoundOff);
    }
    QLabel *ImgFactura() const { return m_statusIcons->icon(Invoice); }
    QLabel *ImgImpresora() const { return m_statusIcons->icon(Printer); }
    QLabel *ImgIndicador(int index) const { return m_statusIcons->ImgIndicador(index); }

signals:
    // A key pressed in the window, as the key event gives it; the key goes on to its control.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode);
    // A click on the function bar's element `index`, and the pointer moving over it.
    void functionClicked(int index);
    void functionHovered(int index);
    // A click on a status icon, and the pointer moving over it.
    void statusIconClicked(timekeeping::StatusIconsView::StatusIcon icon);
    void statusIconHovered(timekeeping::StatusIconsView::StatusIcon icon);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QLabel *linkLabel(const QString &caption, const QRect &place);
    void previewKey(QObject *watched, QKeyEvent *event);
    // Shows what the models changed.
    void refresh();
    void refreshPanel();

    Console &m_console;
    platform::Launcher &m_launcher;
    FunctionBarView *m_functionBar = nullptr;
    InformationPanelView *m_informationPanel = nullptr;
    StationButtonsView *m_stationButtons = nullptr;
    StatusIconsView *m_statusIcons = nullptr;
    QLabel *m_lblAyuda = nullptr;
    QLabel *m_lblDonacion = nullptr;
    // What the panel shows, to set only what changed.
    std::optional<PanelControls> m_panelShown;
    std::optional<WindowControls> m_windowShown;
};

} // namespace timekeeping
