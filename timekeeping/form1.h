#pragma once

#include "timekeeping/consola.h"

#include "platform/launcher.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace timekeeping {

// The console's main window: the room with the station buttons, the information panel's area,
// the hint line and the web-link labels. It shows the model and forwards the close.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTwipsPerPixel = 15;

    Form1(Consola &consola, platform::Launcher &launcher, QWidget *parent = nullptr);

    // What the window shows once the console has started.
    void mostrarInicio();

    // Opens the product's page.
    void LblAutor_Click();

    QPushButton *CmdPC(int station) const { return m_cmdPC.value(station - 1); }
    QLabel *LblFuncion(int index) const { return m_lblFuncion.at(index); }
    QLabel *LblAutor() const { return m_lblAutor; }
    QLabel *LblAyuda() const { return m_lblAyuda; }
    QLabel *LblDonacion() const { return m_lblDonacion; }

    static QRect twips(int left, int top, int width, int height);
    static QColor color(quint32 bgr);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrarBotones();
    QLabel *panel(const QRect &place, quint32 backColor, QFrame::Shape frame);
    QLabel *etiquetaEnlace(const QString &caption, const QRect &place);
    void darFoco();

    Consola &m_consola;
    platform::Launcher &m_launcher;
    QWidget *m_sala = nullptr;
    QLabel *m_lblSala = nullptr;
    QLabel *m_pctInfo = nullptr;
    QLabel *m_lblAutor = nullptr;
    QLabel *m_lblAyuda = nullptr;
    QLabel *m_lblDonacion = nullptr;
    std::array<QLabel *, 6> m_lblFuncion {};
    QList<QPushButton *> m_cmdPC;
    QList<BotonEstacion> m_mostrados; // what each button shows, to set only what changed
};

} // namespace timekeeping
