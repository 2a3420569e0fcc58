#pragma once

#include "sales/cardeditor.h"
#include "sales/cardphotocapture.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Beep;
class Camera;
class ChoiceDialogs;
class Launcher;
class MessageBoxes;
class PendingEvents;
class Sound;
} // namespace platform

namespace timekeeping {
class ChargeWrites;
class FunctionLocks;
} // namespace timekeeping

namespace sales {

class CardReceipt;

// What the card window uses of the system and of the console.
struct Form5Services
{
    const platform::Clock &clock;
    platform::PendingEvents &pendingEvents;
    platform::MessageBoxes &messageBoxes;
    platform::Sound &sound;
    platform::Beep &beep;
    platform::Camera &camera;
    platform::ChoiceDialogs &dialogs;
    timekeeping::FunctionLocks &functionLocks;
    platform::Launcher &launcher;
};

// The prepaid-card window: the holder's boxes, the load list, the webcam preview, the card area
// and its buttons over `CardEditor`, which holds the card and its rules and saves it, and
// `CardPhotoCapture`, which takes the new card's photo (webcam frame or chosen picture) and
// writes it when the editor asks.
class Form5 : public QDialog
{
    Q_OBJECT

public:
    enum Boton { Camara = 7, PictureFile = 8, CameraSettings = 10, Eliminar = 13 };

    Form5(const QString &programFolder,
          timekeeping::ConsoleState &estado,
          timekeeping::StationDetails &details,
          const timekeeping::ChargeWrites &charges,
          const timekeeping::RateTables &tarifas,
          Form5Services services,
          CardReceipt *factura, // the receipt offered; none while the invoice generator is off
          QWidget *parent = nullptr);

    // The answer for the selected station, once closed: the minutes applied to it, -1 for none.
    qint32 answer() const { return m_editor.answer(); }
    const CardEditor &editor() const { return m_editor; }
    bool saving() const { return m_saving; }

    void PctBoton_Click(int index);
    void CmdRegistrar_Click();

    QLineEdit *TxtTarjeta(int index) const { return m_txtTarjeta.at(index); }
    QLabel *LblTarjeta(int index) const { return m_lblTarjeta.at(index); }
    QComboBox *CboTarjeta() const { return m_cboTarjeta; }
    QLabel *Picture1() const { return m_picture1; }
    QLabel *Picture2() const { return m_picture2; }
    QLabel *Image1() const { return m_image1; }
    QLabel *LblWebCamMsg() const { return m_lblWebCamMsg; }
    QPushButton *PctBoton(int index) const;
    // The resting image lying over button `index` (7, 8, 10 or 13), the red hover mark, the help
    // label.
    QLabel *restingImage(int index) const;
    QLabel *PctSeleccion() const { return m_pctSeleccion; }
    QLabel *LblAyudaCam() const { return m_lblAyudaCam; }
    QCheckBox *ChkFactura() const { return m_chkFactura; }
    QPushButton *CmdRegistrar() const { return m_cmdRegistrar; }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void createControls();
    bool windowKey(const QKeyEvent *event);
    bool TxtTarjeta_KeyPress(int index, const QKeyEvent *event);
    void enterInBox(int index);
    void showSearch();
    void CboTarjeta_Click();
    void DesconectarWebCam();
    void SeleccionarImagen();
    void deleteButton();
    void cardWritesWaitMessage();
    void Esperar(int seconds);
    void showFigures(bool visibles);
    bool boxEditable(int index) const;
    void cerrar(int result);
    void hover(std::size_t button);
    void RestaurarBotones();

    Form5Services m_services;
    CardReceipt *m_factura;
    QString m_programFolder;
    timekeeping::ConsoleState &m_estado;
    CardPhotoCapture m_photos;
    CardEditor m_editor;
    bool m_saving = false;

    std::array<QLineEdit *, 5> m_txtTarjeta {};
    std::array<QLabel *, 13> m_lblTarjeta {};
    QComboBox *m_cboTarjeta = nullptr;
    QLabel *m_picture1 = nullptr;
    QLabel *m_picture2 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_lblWebCamMsg = nullptr;
    std::array<QPushButton *, 4> m_pctBoton {};
    std::array<QLabel *, 4> m_resting {};
    QLabel *m_pctSeleccion = nullptr;
    QLabel *m_lblFondo = nullptr;
    QLabel *m_lblAyudaCam = nullptr;
    QCheckBox *m_chkFactura = nullptr;
    QPushButton *m_cmdRegistrar = nullptr;
};

} // namespace sales
