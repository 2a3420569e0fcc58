/*
 * Draws the function-lock keypad window as a view of FunctionLockKeypad. Every click or key is
 * handed to the keypad, and mostrar then repaints the window from the keypad's state: title, size,
 * tab colours, lock checks, enabled digits and selection marks. The window has two sizes. The
 * access size shows only the keypad, and the full size adds the two tabs and the lock list to its
 * right. A confirm result decides whether the window stays, closes, or hides with the keypad still
 * loaded. It may also hide so that the loop in Mostrar shows it again in full mode.
 */
#include "commands/form7.h"

#include "shared/windowlook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>

namespace commands {

namespace {

using Result = FunctionLockKeypad::Result;

// Sizes are in twips. Keys are 720 square on an 840 pitch, and the access width of 2760 ends where
// the tabs and list begin, so the narrow window shows only the keypad.
constexpr int kButtonSide = 720;
constexpr int kHeight = 3600;
constexpr int kAccessWidth = 2760;
constexpr int kFullWidth = 6915;
constexpr int kMarkMargin = 10;
constexpr quint32 kRed = 0x008080FF;
constexpr quint32 kGreen = 0x0080FF80;

// A telephone keypad: 7 8 9 on top, cancel 0 confirm at the bottom.
constexpr std::array<std::array<int, 3>, 4> kKeypad { {
    { 7, 8, 9 },
    { 4, 5, 6 },
    { 1, 2, 3 },
    { 10, 0, 11 },
} };

// Row i of the lock list is lock position i, and both itemChanged and mostrar rely on this order.
const std::array<const char16_t *, FunctionLockGate::kPositions> kFunciones {
    u"Abrir Generador de Tarifas",
    u"Abrir Registro Cronómetros",
    u"Abrir Detalle Cronómetro EQ",
    u"Abrir Registro Extras",
    u"Abrir Detalle Extras",
    u"Abrir Registro Tarjetas",
    u"Abrir Detalle Tarjetas",
    u"Reiniciar Registros y Contadores",
    u"Tiempo Gratuito (BONUS)",
    u"Reiniciar Puntos / Eliminar Tarjeta",
    u"Generador de Facturas",
    u"Alarma de Seguridad",
    u"Exportar Correos de Tarjetas Prepago",
    u"Generador de Tarjetas Prepago",
};

// The Window colour only shows on a label with auto-fill on, which createControls sets for every
// label passed here.
void setBackColor(QLabel *label, quint32 bgr)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, shared::colorFromRef(bgr));
    label->setPalette(palette);
}

QRect twipsOf(int row, int column)
{
    // Example: the confirm key at row 3, column 2 lands at 1860, 2700 twips, so its bottom edge at
    // 3420 fits inside kHeight.
    return shared::rectFromTwips(180 + column * 840, 180 + row * 840, kButtonSide, kButtonSide);
}

} // namespace

Form7::Form7(FunctionLockKeypad &keypad, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_keypad(keypad)
{
    setModal(true);
    setFont(shared::windowFont(QStringLiteral("Tahoma"), 8));
    createControls();
    conectar();
}

void Form7::createControls()
{
    // The marks are created before the keys, so each key is stacked above its mark and the mark
    // shows only as a rim around it.
    for (int k = 0; k < kMarks; ++k) {
        m_lblSeleccion[k] = new QLabel(this);
        m_lblSeleccion[k]->setObjectName(QStringLiteral("LblSeleccion(%1)").arg(k));
        m_lblSeleccion[k]->setAutoFillBackground(true);
        setBackColor(m_lblSeleccion[k], k < 5 ? kRed : kGreen);
        m_lblSeleccion[k]->hide();
    }
    for (int row = 0; row < int(kKeypad.size()); ++row) {
        for (int column = 0; column < 3; ++column) {
            // k is both the key's value and its index in m_imgBoton; 10 is cancel and 11 is
            // confirm, and those two get icons instead of text.
            const int k = kKeypad[row][column];
            auto *boton = new QPushButton(this);
            boton->setObjectName(QStringLiteral("ImgBoton(%1)").arg(k));
            boton->setAutoDefault(false);
            boton->setFocusPolicy(Qt::NoFocus);
            boton->setGeometry(twipsOf(row, column));
            if (k < 10)
                boton->setText(QString::number(k));
            m_imgBoton[k] = boton;
        }
    }
    m_imgBoton[10]->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_imgBoton[10]->setToolTip(QStringLiteral(" Cancelar "));
    m_imgBoton[11]->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_imgBoton[11]->setToolTip(QStringLiteral(" Confirmar "));
    // The completion mark sits behind the confirm button, a margin larger all round.
    const QRect confirmar = m_imgBoton[11]->geometry();
    // At least one pixel, in case 10 twips rounds down to none.
    const int margin = std::max(1, shared::pixelsFromTwips(kMarkMargin));
    m_lblSeleccion[5]->setGeometry(confirmar.adjusted(-margin, -margin, margin, margin));

    const std::array<const char16_t *, 2> tabCaptions { u"Bloquear Funciones",
                                                        u"Cambiar Contraseña" };
    for (int k = 0; k < 2; ++k) {
        m_lblFuncion[k] = new QLabel(QString::fromUtf16(tabCaptions[k]), this);
        m_lblFuncion[k]->setAlignment(Qt::AlignCenter);
        m_lblFuncion[k]->setFrameShape(QFrame::Box);
        m_lblFuncion[k]->setAutoFillBackground(true);
        m_lblFuncion[k]->setCursor(Qt::PointingHandCursor);
        m_lblFuncion[k]->setGeometry(shared::rectFromTwips(2760 + k * 1980, 180, 1980, 360));
    }
    m_lstBloqueo = new QListWidget(this);
    m_lstBloqueo->setObjectName(QStringLiteral("LstBloqueo"));
    m_lstBloqueo->setGeometry(shared::rectFromTwips(2760, 540, 3960, 2880));
    for (const char16_t *text : kFunciones) {
        auto *item = new QListWidgetItem(QString::fromUtf16(text), m_lstBloqueo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Tall enough for every function whole: the list has no more.
    const QRect list = m_lstBloqueo->geometry();
    m_lstBloqueo->setGeometry(list.x(),
                              list.y(),
                              list.width(),
                              m_lstBloqueo->sizeHintForRow(0) * m_lstBloqueo->count()
                                  + 2 * m_lstBloqueo->frameWidth());
}

void Form7::conectar()
{
    for (int k = 0; k < 10; ++k)
        connect(m_imgBoton[k], &QPushButton::clicked, this, [this, k] {
            // Each press changes the keypad state, and mostrar repaints the marks and buttons from
            // it.
            m_keypad.digit(k);
            mostrar();
        });
    connect(m_imgBoton[10], &QPushButton::clicked, this, [this] {
        m_keypad.LimpiarTeclado();
        mostrar();
    });
    connect(m_imgBoton[11], &QPushButton::clicked, this, &Form7::confirmar);
    connect(m_lstBloqueo, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const int row = m_lstBloqueo->row(item);
        // Rows outside the lock positions are ignored, and because mostrar blocks this signal
        // while it syncs the checks, syncing never writes back.
        if (row >= 0 && row < FunctionLockGate::kPositions)
            m_keypad.LstBloqueo[row] = item->checkState() == Qt::Checked;
    });
    connect(m_lstBloqueo, &QListWidget::itemClicked, this, [this] {
        m_keypad.clickLockTab();
        mostrar();
    });
    for (QLabel *label : m_lblFuncion)
        label->installEventFilter(this);
    // Key preview: the window sees every key before its controls do.
    installEventFilter(this);
    // Only children that exist at this point get the filter, which is why conectar must run after
    // createControls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void Form7::Mostrar()
{
    // load runs only once, so a keypad left loaded behind a hidden window keeps its state for the
    // next showing.
    if (!m_keypad.loaded)
        m_keypad.load();
    // exec returns when the window hides or is done. A ShowFull result sets m_showAgain, and the
    // loop opens the window again, now at its full size.
    do {
        m_showAgain = false;
        mostrar();
        // The window is centred after mostrar because mostrar sets the size that rect() reports.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        exec();
    } while (m_showAgain);
}

void Form7::mostrar()
{
    const bool full = m_keypad.full;
    setWindowTitle(full ? QStringLiteral("Kronel  -  Bloquear Funciones con Contraseña")
                        : QStringLiteral("Kronel  -  Acceso"));
    setFixedSize(shared::rectFromTwips(0, 0, full ? kFullWidth : kAccessWidth, kHeight).size());
    m_lstBloqueo->setVisible(full);
    for (QLabel *label : m_lblFuncion)
        label->setVisible(full);
    const bool cambiar = m_keypad.changeTabActive();
    setBackColor(m_lblFuncion[0], cambiar ? shared::kInactiveTab : shared::kActiveTab);
    setBackColor(m_lblFuncion[1], cambiar ? shared::kActiveTab : shared::kInactiveTab);

    {
        // Setting check states fires itemChanged, and blocking signals keeps this repaint from
        // writing back into the keypad's LstBloqueo.
        const QSignalBlocker blocker(m_lstBloqueo);
        for (int row = 0; row < FunctionLockGate::kPositions; ++row)
            m_lstBloqueo->item(row)->setCheckState(m_keypad.LstBloqueo[row] ? Qt::Checked
                                                                            : Qt::Unchecked);
    }
    // In full mode the digits work only while the keypad allows them; the access window always has
    // them enabled.
    for (int k = 0; k < 10; ++k)
        m_imgBoton[k]->setEnabled(!full || m_keypad.digitsEnabled);

    const int margin = std::max(1, shared::pixelsFromTwips(kMarkMargin));
    for (int k = 0; k < 5; ++k) {
        // marks[k] is a key index, or negative for no mark, and a shown mark is laid one margin
        // wider all round that key.
        const int boton = m_keypad.marks[k];
        m_lblSeleccion[k]->setVisible(boton >= 0);
        if (boton >= 0)
            m_lblSeleccion[k]->setGeometry(
                m_imgBoton[boton]->geometry().adjusted(-margin, -margin, margin, margin));
    }
    m_lblSeleccion[5]->setVisible(m_keypad.completionMark);
}

void Form7::confirmar()
{
    // Whatever the answer to an access, it shows without the keypad behind it.
    if (!m_keypad.full)
        hide();
    proceed(m_keypad.confirm());
}

void Form7::proceed(Result result)
{
    // The window is repainted before any close, so a hidden or reopened window already matches the
    // keypad.
    mostrar();
    switch (result) {
    case Result::Stay:
        break;
    // Once confirmar has hidden an access window it is no longer visible, so done is skipped and
    // its closing steps don't run.
    case Result::Close:
        if (isVisible())
            done(QDialog::Rejected);
        break;
    // Hiding a modal dialog also ends its exec without calling done, so the keypad stays loaded.
    case Result::Hide:
        hide();
        break;
    case Result::ShowFull:
        m_showAgain = true;
        hide();
        break;
    }
}

bool Form7::eventFilter(QObject *watched, QEvent *event)
{
    // Tab clicks act on release, and the label's event goes no further.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int k = 0; k < 2; ++k) {
            if (watched == m_lblFuncion[k]) {
                if (k == 0)
                    m_keypad.clickLockTab();
                else
                    m_keypad.clickChangeTab();
                mostrar();
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            confirmar();
            return true;
        }
        // Escape becomes the escape character for the keypad, and a key that types nothing becomes
        // a null character.
        const QChar c = key->key() == Qt::Key_Escape ? QChar(27)
            : key->text().isEmpty()                  ? QChar()
                                                     : key->text().at(0);
        // Keys that type nothing (arrows, Tab, shifts) still move about the list.
        if (c.isNull())
            return QDialog::eventFilter(watched, event);
        // Every typed key is consumed once the keypad has handled it and the window has followed
        // its result.
        proceed(m_keypad.key(c));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// done also runs when the close button rejects the dialog, so that path arms the locks again too.
void Form7::done(int result)
{
    // A window closed with locks suspended arms them again; after a save or a refused access
    // the keypad is no longer loaded and there is nothing to do.
    if (isVisible() && m_keypad.loaded)
        m_keypad.closing();
    QDialog::done(result);
}

} // namespace commands
