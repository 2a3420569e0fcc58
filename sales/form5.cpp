/*
 * Runs the modal prepaid-card dialog over `m_editor` and `m_photos`. The operator types a document
 * number and presses Enter. After the lookup the dialog shows either open boxes and the camera
 * preview for a new card, or the found card's data, photo, load, minutes and points. `eventFilter`
 * routes keys in the boxes, and mouse moves near the picture buttons, where a red mark frames the
 * button under the mouse. `CmdRegistrar_Click` copies the boxes into the editor, confirms a new
 * card, saves, may print a receipt and closes. Once `m_saving` is set, it holds back every other
 * action and every close.
 */
#include "sales/form5.h"

#include "sales/cardfile.h"
#include "sales/cardreceipt.h"

#include "timekeeping/chargewrites.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/functionlocks.h"

#include "platform/beep.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/messageboxes.h"
#include "platform/pendingevents.h"
#include "platform/sound.h"
#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/values.h"
#include "shared/windowinput.h"
#include "shared/windowlook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace sales {

namespace {

// Shown in place of minutes when no load is chosen. `CmdRegistrar_Click` compares label text
// against it to read 0 minutes.
const QString kNoLoad = QStringLiteral("------------");

// The preview and card areas: 320 x 240 pixels.
const QRect kArea = shared::rectFromTwips(4560, 120, 4800, 3600);

// One picture button: the action it runs, its tooltip and its left edge in twips. All four share
// top 3900 and a size of 540 twips.
struct ButtonPicture
{
    // One of Form5's button indexes, as passed to `PctBoton_Click`.
    int index;
    const char16_t *tooltip;
    int left;
    const char *picture; // drawn at build time, built into the window
};

// The order here is the order of `m_pctBoton` and `m_resting`. `PctBoton` and `restingImage` map
// an action index back to its slot by searching this table.
const std::array<ButtonPicture, 4> kButtons { {
    { Form5::Camara, u" Conectar Cámara Web ", 120, ":/tarjeta/camera.png" },
    { Form5::CameraSettings, u" Configurar Cámara Web ", 720, ":/tarjeta/camera-settings.png" },
    { Form5::Eliminar, u" Reiniciar Puntos / Eliminar Tarjeta ", 1320, ":/tarjeta/card-reset.png" },
    { Form5::PictureFile, u" Seleccionar Imagen ", 1920, ":/tarjeta/picture-file.png" },
} };

// Accepts both the main Return key and the keypad Enter.
bool esEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The camera callback draws each frame into `m_picture1`, which `createControls` creates in the
// body below. `m_editor` is given `m_photos` by reference.
Form5::Form5(const QString &programFolder,
             timekeeping::ConsoleState &estado,
             timekeeping::StationDetails &details,
             const timekeeping::ChargeWrites &charges,
             const timekeeping::RateTables &tarifas,
             Form5Services services,
             CardReceipt *factura,
             QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_services(services)
    , m_factura(factura)
    , m_programFolder(programFolder)
    , m_estado(estado)
    , m_photos(programFolder,
               services.camera,
               services.pendingEvents,
               services.dialogs,
               [this](const QImage &frame) { m_picture1->setPixmap(QPixmap::fromImage(frame)); })
    , m_editor(programFolder, estado, details, charges, tarifas, services.clock, m_photos)
{
    setWindowTitle(QStringLiteral("Kronel - Tarjeta Prepago"));
    setModal(true);
    setFixedSize(shared::pixelsFromTwips(9375), shared::pixelsFromTwips(4620));
    setFont(shared::windowFont(QStringLiteral("Tahoma"), 8));
    createControls();
    shared::pressFocusedButtonsOnEnter(this);
    // The receipt box shows only when a card receipt was given.
    m_chkFactura->setVisible(m_factura != nullptr);

    // The loads are read before the box is filled. Index -1 leaves no load chosen, and the load
    // label keeps kNoLoad.
    m_editor.CargarValorTarjeta();
    m_cboTarjeta->addItems(m_editor.loads().CboTarjeta);
    m_cboTarjeta->setCurrentIndex(-1);
}

// Returns null for an index not found in kButtons.
QPushButton *Form5::PctBoton(int index) const
{
    for (std::size_t k = 0; k < kButtons.size(); ++k) {
        if (kButtons[k].index == index)
            return m_pctBoton[k];
    }
    return nullptr;
}

void Form5::createControls()
{
    static const std::array<const char16_t *, 5> kCaptions { u"DOCUMENTO ID",
                                                             u"NOMBRE Y APELLIDO",
                                                             u"CORREO ELECTRONICO",
                                                             u"NUMERO CELULAR",
                                                             u"OBSERVACION" };
    const QFont box = shared::windowFont(QStringLiteral("Courier New"), 12, true);
    // Five labelled boxes, 600 twips apart. Only the document box starts editable; `showSearch`
    // opens the others after the lookup.
    for (int i = 0; i < 5; ++i) {
        m_lblTarjeta[i] = new QLabel(QString::fromUtf16(kCaptions[i]), this);
        m_lblTarjeta[i]->setGeometry(shared::rectFromTwips(120, 120 + i * 600, 4320, 240));
        m_txtTarjeta[i] = new QLineEdit(this);
        m_txtTarjeta[i]->setMaxLength(30);
        m_txtTarjeta[i]->setFont(box);
        m_txtTarjeta[i]->setReadOnly(i != CardEditor::Documento);
        m_txtTarjeta[i]->setGeometry(shared::rectFromTwips(120, 360 + i * 600, 4320, 330));
        m_txtTarjeta[i]->installEventFilter(this);
    }
    m_lblTarjeta[5] = new QLabel(QStringLiteral("     MINUTOS                     VALOR"), this);
    m_lblTarjeta[5]->setGeometry(shared::rectFromTwips(120, 3120, 4320, 240));
    // Shows the chosen load's minutes, or kNoLoad.
    m_lblTarjeta[6] = new QLabel(kNoLoad, this);
    m_lblTarjeta[6]->setGeometry(shared::rectFromTwips(120, 3360, 2040, 330));
    m_lblTarjeta[6]->setAlignment(Qt::AlignCenter);
    m_cboTarjeta = new QComboBox(this);
    m_cboTarjeta->setGeometry(shared::rectFromTwips(2280, 3360, 2160, 330));
    m_cboTarjeta->setEnabled(false);
    m_cboTarjeta->installEventFilter(this);
    connect(m_cboTarjeta, &QComboBox::activated, this, [this] { CboTarjeta_Click(); });
    // Takes the load box's place to show a found card's fixed value when no load is offered.
    m_lblTarjeta[7] = new QLabel(this);
    m_lblTarjeta[7]->setGeometry(m_cboTarjeta->geometry());
    m_lblTarjeta[7]->setAlignment(Qt::AlignCenter);
    m_lblTarjeta[7]->hide();

    // The chosen picture lies under the preview and the card area and shows when both are hidden.
    m_image1 = new QLabel(this);
    m_image1->setGeometry(kArea);
    m_image1->setScaledContents(true);
    m_picture1 = new QLabel(this);
    m_picture1->setGeometry(kArea);
    m_picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture1->setStyleSheet(QStringLiteral("background-color: black"));
    m_picture2 = new QLabel(this);
    m_picture2->setGeometry(kArea);
    m_picture2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture2->hide();
    // Labels 8 to 12 on the card area. Even k holds captions in the left column and odd k holds
    // values in the right column. For example, k 3 is label 11, the points, at y 3030 twips.
    static const std::array<std::pair<int, const char16_t *>, 5> kCifras { {
        { 8, u"MINUTOS DISPONIBLES" },
        { 9, u"" },
        { 10, u"TOTAL PUNTOS" },
        { 11, u"" },
        { 12, u"CREADO " },
    } };
    for (int k = 0; k < int(kCifras.size()); ++k) {
        QLabel *l = new QLabel(QString::fromUtf16(kCifras[k].second), m_picture2);
        l->setGeometry(
            // Two columns, the right one ending with the card area.
            k % 2 == 0 ? shared::rectFromTwips(120, 2760 + (k / 2) * 270, 2700, 270)
                       : shared::rectFromTwips(2880, 2760 + (k / 2) * 270, 1920, 270));
        l->hide();
        m_lblTarjeta[kCifras[k].first] = l;
    }
    // Covers the upper half of the card area, shown when there is no photo.
    m_lblWebCamMsg = new QLabel(QStringLiteral("SIN IMAGEN"), m_picture2);
    m_lblWebCamMsg->setGeometry(0, 0, kArea.width(), kArea.height() / 2);
    m_lblWebCamMsg->setAlignment(Qt::AlignCenter);
    m_lblWebCamMsg->hide();

    // Under the buttons: the strip they stand on and the red mark that frames the one under the
    // mouse, parked out of sight until then.
    m_lblFondo = new QLabel(this);
    m_lblFondo->setGeometry(shared::rectFromTwips(0, 3840, 2580, 660));
    m_lblFondo->setAutoFillBackground(true);
    m_lblFondo->setStyleSheet(QStringLiteral("background-color: #c0c0c0"));
    m_pctSeleccion = new QLabel(this);
    m_pctSeleccion->setGeometry(shared::rectFromTwips(105, 165, 540, 540));
    m_pctSeleccion->setStyleSheet(QStringLiteral("background-color: #ff0000"));
    m_pctSeleccion->hide();
    // Mouse tracking delivers moves with no button held, so leaving a button over any of these
    // areas reaches `RestaurarBotones`. The window gets its moves through `mouseMoveEvent` instead
    // of the filter.
    for (QWidget *w : { static_cast<QWidget *>(this),
                        static_cast<QWidget *>(m_image1),
                        static_cast<QWidget *>(m_lblFondo),
                        static_cast<QWidget *>(m_picture1),
                        static_cast<QWidget *>(m_picture2) }) {
        w->setMouseTracking(true);
        if (w != this)
            w->installEventFilter(this);
    }

    for (std::size_t k = 0; k < kButtons.size(); ++k) {
        const ButtonPicture &b = kButtons[k];
        // The pictures come from the built-in resources named in kButtons.
        const QPixmap dibujo(QString::fromLatin1(b.picture));
        // Flat: the button under the mouse shows its picture on the red mark behind it.
        m_pctBoton[k] = new QPushButton(this);
        m_pctBoton[k]->setFlat(true);
        m_pctBoton[k]->setIcon(dibujo);
        m_pctBoton[k]->setIconSize(dibujo.size());
        m_pctBoton[k]->setToolTip(QString::fromUtf16(b.tooltip));
        m_pctBoton[k]->setAutoDefault(false);
        // No focus: these buttons act by click or by Ctrl+1 to Ctrl+4, and never take an Enter
        // meant for a box.
        m_pctBoton[k]->setFocusPolicy(Qt::NoFocus);
        m_pctBoton[k]->setGeometry(shared::rectFromTwips(b.left, 3900, 540, 540));
        // b is captured by value, so each button keeps its own action index.
        connect(m_pctBoton[k], &QPushButton::clicked, this, [this, b] { PctBoton_Click(b.index); });
        // The resting image lies over its button until the mouse reaches it.
        m_resting[k] = new QLabel(this);
        m_resting[k]->setPixmap(dibujo);
        m_resting[k]->setGeometry(m_pctBoton[k]->geometry());
        m_resting[k]->setAlignment(Qt::AlignCenter);
        m_resting[k]->setFrameShape(QFrame::Panel);
        m_resting[k]->setAutoFillBackground(true);
        m_resting[k]->setToolTip(m_pctBoton[k]->toolTip());
        m_resting[k]->setMouseTracking(true);
        m_resting[k]->installEventFilter(this);
    }
    m_lblAyudaCam = new QLabel(QStringLiteral("Ayuda"), this);
    // Below the load box, clear of the buttons' strip.
    m_lblAyudaCam->setGeometry(shared::rectFromTwips(2640, 3735, 480, 225));
    m_lblAyudaCam->setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline"));
    m_lblAyudaCam->setCursor(Qt::PointingHandCursor);
    m_lblAyudaCam->installEventFilter(this);
    m_chkFactura = new QCheckBox(QStringLiteral("Imprimir Factura"), this);
    m_chkFactura->setGeometry(shared::rectFromTwips(2640, 4020, 1800, 300));
    m_cmdRegistrar = new QPushButton(QStringLiteral("REGISTRAR"), this);
    m_cmdRegistrar->setAutoDefault(false);
    m_cmdRegistrar->setGeometry(shared::rectFromTwips(4560, 3840, 4800, 600));
    connect(m_cmdRegistrar, &QPushButton::clicked, this, [this] { CmdRegistrar_Click(); });
    m_txtTarjeta[CardEditor::Documento]->setFocus();
}

// The document box stays editable only until a lookup succeeds. Other methods use this to tell the
// window's state before the lookup from after it.
bool Form5::boxEditable(int index) const
{
    return !m_txtTarjeta[index]->isReadOnly();
}

QLabel *Form5::restingImage(int index) const
{
    for (std::size_t k = 0; k < kButtons.size(); ++k) {
        if (kButtons[k].index == index)
            return m_resting[k];
    }
    return nullptr;
}

// When the mark already frames this button, nothing is redone. Otherwise every resting image is
// laid back and this one is hidden to bare the flat button. The mark then grows one pixel on each
// side, so a 36 by 36 button gets a 38 by 38 frame.
void Form5::hover(std::size_t button)
{
    if (m_pctSeleccion->isVisible() && m_resting[button]->isHidden())
        return;
    RestaurarBotones();
    m_resting[button]->hide();
    const QRect r = m_pctBoton[button]->geometry();
    // 15 twips above and left of the button: one pixel, so that the mark frames it.
    m_pctSeleccion->move(r.topLeft() - QPoint(1, 1));
    m_pctSeleccion->resize(r.size() + QSize(2, 2));
    m_pctSeleccion->show();
}

// A move over the window's bare surface lays every button back.
void Form5::mouseMoveEvent(QMouseEvent *event)
{
    RestaurarBotones();
    QDialog::mouseMoveEvent(event);
}

// Hides the mark, parks it at its starting spot and shows every resting image again.
void Form5::RestaurarBotones()
{
    m_pctSeleccion->hide();
    m_pctSeleccion->move(shared::rectFromTwips(105, 165, 540, 540).topLeft());
    for (QLabel *resting : m_resting)
        resting->show();
}

bool Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        for (std::size_t k = 0; k < m_resting.size(); ++k) {
            // Taken here: passed on, the window's own move would lay the image back at once.
            if (watched == m_resting[k]) {
                hover(k);
                return true;
            }
        }
        if (watched == m_image1 || watched == m_lblFondo || watched == m_picture1
            || watched == m_picture2)
            RestaurarBotones();
        return QDialog::eventFilter(watched, event);
    }
    // The help link opens on release, and the release is consumed.
    if (event->type() == QEvent::MouseButtonRelease && watched == m_lblAyudaCam) {
        m_services.launcher.open(shared::kWebcamHelpPage);
        return true;
    }
    // A click on the name box before the lookup acts as Enter in the document box.
    if (event->type() == QEvent::MouseButtonRelease && watched == m_txtTarjeta[CardEditor::Nombre]
        && boxEditable(CardEditor::Documento))
        enterInBox(CardEditor::Documento);
    // The click on the name box is not swallowed: like every non-key event it goes on to the
    // default handling.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Esc and the Ctrl shortcuts act first, whichever watched control has the focus.
    if (windowKey(key))
        return true;
    for (int i = 0; i < 5; ++i) {
        if (watched == m_txtTarjeta[i])
            return TxtTarjeta_KeyPress(i, key);
    }
    // Enter in the load box moves to REGISTRAR without registering.
    if (watched == m_cboTarjeta && esEnter(key->key())) {
        m_cmdRegistrar->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// An Enter that reaches the window itself is dropped, so the dialog never presses a default button
// on it.
void Form5::keyPressEvent(QKeyEvent *event)
{
    if (!windowKey(event) && !esEnter(event->key()))
        QDialog::keyPressEvent(event);
}

// Esc closes the dialog unless a save is running, and is consumed either way. Ctrl+1 to Ctrl+6 are
// shortcuts; during a save they are consumed and do nothing.
bool Form5::windowKey(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (!m_saving)
            reject();
        return true;
    }
    if (event->modifiers() != Qt::ControlModifier || event->key() < Qt::Key_1
        || event->key() > Qt::Key_6)
        return false;
    if (m_saving)
        return true;
    switch (event->key()) {
    case Qt::Key_1:
        PctBoton_Click(Eliminar);
        break;
    case Qt::Key_2:
        PctBoton_Click(CameraSettings);
        break;
    case Qt::Key_3:
        PctBoton_Click(Camara);
        break;
    case Qt::Key_4:
        PctBoton_Click(PictureFile);
        break;
    case Qt::Key_5:
        // Ctrl+5 toggles the receipt box only while it is shown and enabled. `showSearch` disables
        // it for a found card that is offered no load.
        if (m_chkFactura->isVisible() && m_chkFactura->isEnabled())
            m_chkFactura->setChecked(!m_chkFactura->isChecked());
        break;
    // Ctrl+6 runs REGISTRAR.
    default:
        CmdRegistrar_Click();
        break;
    }
    return true;
}

// Enter always goes to `enterInBox`, and other boxes take every other key. In the document box
// only ASCII digits, Backspace and keys with no printable text pass. Any other printable character
// beeps and is dropped, including a digit from another script, which isDigit accepts but the
// under-128 test rejects.
bool Form5::TxtTarjeta_KeyPress(int index, const QKeyEvent *event)
{
    if (esEnter(event->key())) {
        enterInBox(index);
        return true;
    }
    const QString text = event->text();
    const bool digito = text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128;
    if (event->key() == Qt::Key_Backspace || digito || index != CardEditor::Documento)
        return false;
    // Moving the cursor or selecting is not typing.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    m_services.beep.beep();
    return true;
}

// Ignored during a save.
void Form5::enterInBox(int index)
{
    if (m_saving)
        return;
    QLineEdit *box = m_txtTarjeta[index];
    if (index == CardEditor::Documento) {
        // An empty document box, or one already locked by a lookup, does nothing; a number of zero
        // or less is cleared.
        if (!boxEditable(index) || box->text().isEmpty())
            return;
        if (shared::readNumber(box->text()) <= 0) {
            box->clear();
            return;
        }
        // The editor is given every box, not only the document.
        for (int i = 0; i < 5; ++i)
            m_editor.TxtTarjeta[std::size_t(i)] = m_txtTarjeta[i]->text();
        if (!m_editor.BuscarTarjeta()) {
            cardWritesWaitMessage();
            return;
        }
        // Focus goes next to the name box for a new card, to the load box when a load is offered,
        // and otherwise to REGISTRAR.
        showSearch();
        if (!m_editor.TarjetaEncontrada)
            m_txtTarjeta[1]->setFocus();
        else if (m_editor.loadOffered())
            m_cboTarjeta->setFocus();
        else
            m_cmdRegistrar->setFocus();
        return;
    }
    // In boxes 1 to 3, Enter moves to the next box only for a new card after its lookup; for a
    // found card it does nothing.
    if (index < CardEditor::Observacion) {
        if (!m_editor.TarjetaEncontrada && !boxEditable(CardEditor::Documento))
            m_txtTarjeta[index + 1]->setFocus();
        return;
    }
    // From the last box Enter goes to the load box when it is usable, otherwise to REGISTRAR.
    if (m_cboTarjeta->isVisible() && m_cboTarjeta->isEnabled())
        m_cboTarjeta->setFocus();
    else
        m_cmdRegistrar->setFocus();
}

// Covers labels 8 to 12, the captions and values on the card area.
void Form5::showFigures(bool visibles)
{
    for (int k = 8; k <= 12; ++k)
        m_lblTarjeta[k]->setVisible(visibles);
}

// Runs after each successful lookup: the document box locks and the load box opens. A new card
// opens boxes 1 to 4 and starts the camera. A found card keeps its name read-only, opens boxes 2
// to 4 and shows its photo, fields, minutes, points and creation date.
void Form5::showSearch()
{
    m_cboTarjeta->setEnabled(true);
    m_txtTarjeta[CardEditor::Documento]->setReadOnly(true);
    if (!m_editor.TarjetaEncontrada) {
        for (int i = 1; i < 5; ++i)
            m_txtTarjeta[i]->setReadOnly(false);
        PctBoton_Click(Camara);
        return;
    }
    const timekeeping::RegistroTarjeta &t = m_editor.TarjetaActual;
    const QImage cardPhoto = m_photos.photo(t.NumeroTarjeta);
    // A card with no photo gets an empty picture and the no-image message.
    m_picture2->setPixmap(cardPhoto.isNull() ? QPixmap() : QPixmap::fromImage(cardPhoto));
    m_lblWebCamMsg->setVisible(cardPhoto.isNull());
    m_picture2->show();
    m_picture1->hide();
    showFigures(true);
    for (int i = 2; i < 5; ++i)
        m_txtTarjeta[i]->setReadOnly(false);
    m_txtTarjeta[1]->setText(shared::trimSpaces(t.Nombre.value()));
    m_txtTarjeta[2]->setText(shared::trimSpaces(t.Correo.value()));
    m_txtTarjeta[3]->setText(shared::trimSpaces(t.Celular.value()));
    m_txtTarjeta[4]->setText(shared::trimSpaces(t.Observacion.value()));
    // Without an offered load, labels 6 and 7 replace the load box with the card's minutes and
    // value, and the receipt box is unticked and disabled.
    if (m_editor.loadOffered()) {
        m_lblTarjeta[6]->setText(kNoLoad);
    } else {
        m_cboTarjeta->hide();
        m_lblTarjeta[6]->setText(QString::number(t.MinutosCarga));
        m_lblTarjeta[7]->setText(shared::numberText(t.Valor.toDouble()));
        m_lblTarjeta[7]->show();
        m_chkFactura->setChecked(false);
        m_chkFactura->setEnabled(false);
    }
    m_lblTarjeta[9]->setText(QString::number(t.MinutosDisponibles));
    m_lblTarjeta[11]->setText(QString::number(t.Puntos));
    m_lblTarjeta[12]->setText(QStringLiteral("CREADO ") + t.Fecha.value());
    shared::playConsoleCue(9, m_programFolder, m_services.sound);
}

// An index outside the table, or a row of 0 minutes, shows kNoLoad. With a table of three rows,
// index 2 shows the third row's minutes.
void Form5::CboTarjeta_Click()
{
    const int k = m_cboTarjeta->currentIndex();
    const QList<ValorTarjeta> &table = m_editor.loads().TablaValorTarjeta;
    const qint32 minutos = k >= 0 && k < table.size() ? table.at(k).Minutos : 0;
    m_lblTarjeta[6]->setText(minutos == 0 ? kNoLoad : QString::number(minutos));
}

// Does nothing during a save.
void Form5::PctBoton_Click(int index)
{
    if (m_saving)
        return;
    switch (index) {
    case Camara:
        DesconectarWebCam();
        m_photos.connectCamera();
        DesconectarWebCam();
        m_photos.connectCamera();
        break;
    case PictureFile:
        // A picture file is offered only for a new card, after its lookup has enabled the load
        // box.
        if (m_cboTarjeta->isEnabled() && !m_editor.TarjetaEncontrada)
            SeleccionarImagen();
        break;
    case CameraSettings:
        m_photos.configureCamera();
        break;
    case Eliminar:
        deleteButton();
        break;
    default:
        break;
    }
}

void Form5::deleteButton()
{
    // Only for a found card, and past its lock.
    if (!m_editor.TarjetaEncontrada
        || !m_services.functionLocks.ExisteFuncion(m_estado.bloqueo(10), 0))
        return;
    // The editor decides the step: reset the points, refuse while minutes remain, or ask before
    // deleting.
    switch (m_editor.deleteStep()) {
    case CardEditor::DeleteStep::ResetPoints:
        m_editor.resetPoints();
        m_lblTarjeta[11]->setText(QStringLiteral("0"));
        shared::playConsoleCue(13, m_programFolder, m_services.sound);
        break;
    case CardEditor::DeleteStep::RefuseLoaded:
        m_services.messageBoxes.show(
            QStringLiteral("La tarjeta prepago se encuentra todavía cargada con ")
                + QString::number(m_editor.TarjetaActual.MinutosDisponibles)
                + QStringLiteral(" minuto(s)."),
            QStringLiteral("Kronel - Imposible Eliminar"),
            platform::MessageBoxes::Icon::Exclamation);
        break;
    case CardEditor::DeleteStep::ConfirmDelete:
        // No is the default answer. On Yes the document box takes the deleted mark and the card is
        // saved through the REGISTRAR path, which then closes the window.
        if (m_services.messageBoxes.ask(
                QStringLiteral("¿Desea realmente eliminar la tarjeta prepago actual?"),
                QStringLiteral("Kronel - Eliminar Tarjeta"),
                platform::MessageBoxes::Icon::Exclamation,
                platform::MessageBoxes::Answer::No)
            == platform::MessageBoxes::Answer::Yes) {
            m_txtTarjeta[CardEditor::Documento]->setText(CardFile::kEliminado);
            m_editor.markDeleted();
            CmdRegistrar_Click();
        }
        break;
    }
}

void Form5::cardWritesWaitMessage()
{
    // A file that cannot be written stays so until someone mends it: waiting would not help.
    m_services.messageBoxes.show(
        QStringLiteral("Los minutos de las tarjetas prepago todavía no se han guardado, porque "
                       "el archivo '")
            + shared::underMultimedia(shared::kStationFile)
            + QStringLiteral("' no se puede escribir. Haga que se pueda escribir de nuevo: ")
            + timekeeping::stationFileRemedy() + QStringLiteral(" Después inténtelo de nuevo."),
        QStringLiteral("Kronel - Tarjeta Prepago"),
        platform::MessageBoxes::Icon::Exclamation);
}

void Form5::DesconectarWebCam()
{
    // The preview's picture goes first, before the camera stops.
    m_picture1->clear();
    m_photos.disconnectCamera();
}

// An empty result changes nothing. A null image leaves `m_image1`'s previous picture, yet the
// preview and card area are still hidden, so `m_image1` shows whatever it last held.
void Form5::SeleccionarImagen()
{
    const std::optional<QImage> picture = m_photos.choosePicture();
    if (!picture)
        return;
    if (!picture->isNull())
        m_image1->setPixmap(QPixmap::fromImage(*picture));
    m_picture1->hide();
    m_picture2->hide();
    m_lblWebCamMsg->hide();
}

void Form5::Esperar(int seconds)
{
    // The monotonic clock: a wait that spans midnight, or a PC clock set back, still ends.
    const qint64 deadline = m_services.clock.tickCount() + qint64(seconds) * 1000;
    // Waits on pending events for at most the time still left and recomputes it after each return.
    // For 2 seconds from tick 10000 the deadline is 12000, so a return at 11400 waits up to 600
    // more.
    for (qint64 resta = deadline - m_services.clock.tickCount(); resta > 0;
         resta = deadline - m_services.clock.tickCount())
        m_services.pendingEvents.waitFor(int(resta));
}

void Form5::CmdRegistrar_Click()
{
    if (m_saving)
        return;
    // Before a lookup there is nothing to save, and REGISTRAR just closes accepted.
    if (boxEditable(CardEditor::Documento)) {
        accept();
        return;
    }
    // Set first so that every button, key and close is held back while the save runs, including
    // through the confirmation box and the two-second wait.
    m_saving = true;
    for (int i = 0; i < 5; ++i)
        m_editor.TxtTarjeta[std::size_t(i)] = m_txtTarjeta[i]->text();
    m_editor.CboTarjetaIndex = m_cboTarjeta->currentIndex();

    if (!m_editor.TarjetaEncontrada) {
        // For a new card the card area is filled as it will be saved: a photo taken from the
        // preview if it was showing, minutes from the chosen load or 0, 0 points and today's date.
        const bool vistaPicture1 = m_picture1->isVisible();
        const QImage &photo = m_photos.takePhoto(vistaPicture1, kArea.size());
        m_picture1->hide();
        m_picture2->setPixmap(QPixmap::fromImage(photo));
        m_picture2->show();
        showFigures(true);
        const QString minutos = m_lblTarjeta[6]->text();
        m_lblTarjeta[9]->setText(minutos == kNoLoad ? QStringLiteral("0") : minutos);
        m_lblTarjeta[11]->setText(QStringLiteral("0"));
        m_lblTarjeta[12]->setText(QStringLiteral("CREADO ")
                                  + shared::dateText(m_services.clock.now().date()));
        if (m_photos.hasPicture()) {
            m_lblWebCamMsg->hide();
            shared::playConsoleCue(8, m_programFolder, m_services.sound);
            Esperar(2);
        } else {
            m_lblWebCamMsg->show();
        }
        const auto answer = m_services.messageBoxes.ask(
            QStringLiteral("¿Desea realmente registrar la tarjeta prepago actual?"),
            QStringLiteral("Kronel - Confirmar Datos"),
            platform::MessageBoxes::Icon::Exclamation,
            platform::MessageBoxes::Answer::Yes);
        if (answer != platform::MessageBoxes::Answer::Yes) {
            // Back to the view before the question: the preview, or the chosen picture.
            m_picture2->clear();
            m_picture2->hide();
            showFigures(false);
            m_lblWebCamMsg->hide();
            m_picture1->setVisible(vistaPicture1);
            m_saving = false;
            return;
        }
    }
    // A card that could not be written is not reported as saved: the window stays open with what
    // the operator typed, and nothing was applied or logged.
    if (!m_editor.CopiarTarjeta()) {
        // Cleared before the messages so that the operator can correct the card and press
        // REGISTRAR again.
        m_saving = false;
        if (m_editor.cardWritesWait())
            cardWritesWaitMessage();
        else
            m_services.beep.beep();
        return;
    }
    const timekeeping::RegistroTarjeta &tarjeta = m_editor.TarjetaActual;
    // The receipt prints only when a receipt exists, its box is ticked and the card is not being
    // deleted.
    if (m_factura != nullptr && m_chkFactura->isChecked() && !m_editor.isDeleted())
        m_factura->ImprimirFacturaTarjeta(
            tarjeta.Nombre.value(), tarjeta.MinutosDisponibles, tarjeta.Valor, tarjeta.Puntos);
    // `cerrar` rather than accept, because `done` ignores any close while `m_saving` is set.
    cerrar(Accepted);
}

// Every close that goes through `done`, such as accept or reject, is ignored while saving.
// `cerrar` reaches `QDialog::done` directly.
void Form5::done(int result)
{
    if (!m_saving)
        cerrar(result);
}

void Form5::cerrar(int result)
{
    // Input stays held back for good: the webcam's disconnect hands control to pending events,
    // where a second REGISTRAR would otherwise save the card again.
    m_saving = true;
    DesconectarWebCam();
    QDialog::done(result);
}

// The title-bar close is refused while saving.
void Form5::closeEvent(QCloseEvent *event)
{
    if (m_saving) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace sales
