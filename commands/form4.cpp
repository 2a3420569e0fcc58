/*
 * The modal function-menu dialog, placed in twips. It holds no state of its own: FunctionMenu owns
 * the lists, button states and message slots. fill copies them into the widgets; the widgets'
 * clicks, checks and edits go back to the menu; and proceed turns the menu's answer into a focus
 * change, a refresh or closing. Each close passes through done, which unloads the menu.
 */
#include "commands/form4.h"

#include "shared/ansitext.h"
#include "shared/windowinput.h"
#include "shared/windowlook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>

namespace commands {

namespace {

struct ButtonPlace
{
    const char16_t *caption;
    int left, top, width; // twips
};

// The buttons by index: the reports on the left, the remote commands and the message on the right.
constexpr int kButtonHeight = 420;
// Index k is the number passed to CmdMenu_Click(k). The caption of button 12 is replaced by
// CmdMenu12Caption in showButtons.
const std::array<ButtonPlace, MenuControls::kButtons> kMenuButtons { {
    { u"REGISTRO CRONÓMETROS", 120, 2940, 4440 },
    { u"REGISTRO EXTRAS", 120, 3420, 3000 },
    { u"DETALLE", 3180, 3420, 1380 },
    { u"REGISTRO IMPRESIONES", 120, 4380, 3000 },
    { u"APAGAR", 4680, 2940, 1020 },
    { u"REINICIAR", 5740, 2940, 1020 },
    { u"SUSPENDER", 6800, 2940, 1020 },
    { u"CERRAR", 7860, 2940, 1020 },
    { u"ENVIAR MENSAJE", 4680, 4860, 4200 },
    { u"DETALLE", 3180, 4380, 1380 },
    { u"REGISTRO TARJETAS", 120, 3900, 3000 },
    { u"DETALLE", 3180, 3900, 1380 },
    { u"COMENZAR TURNO", 120, 4860, 4440 },
} };

} // namespace

Form4::Form4(FunctionMenu &menu, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_menu(menu)
{
    setWindowTitle(QStringLiteral("Kronel  -  Menú de Funciones"));
    setModal(true);
    setFont(shared::windowFont(QStringLiteral("Tahoma"), 8));
    createControls();
    conectar();
    shared::pressFocusedButtonsOnEnter(this);
}

void Form4::createControls()
{
    for (int i = 0; i < 2; ++i)
        m_lstMenu[i] = new QListWidget(this);
    m_lstMenu[0]->setGeometry(shared::rectFromTwips(120, 120, 3000, 2700));
    m_lstMenu[1]->setGeometry(shared::rectFromTwips(3240, 120, 3720, 2700));
    m_lstMode = new QListWidget(this);
    m_lstMode->setGeometry(shared::rectFromTwips(7080, 120, 1800, 2700));

    for (int k = 0; k < MenuControls::kButtons; ++k) {
        const ButtonPlace &b = kMenuButtons[k];
        m_cmdMenu[k] = new QPushButton(QString::fromUtf16(b.caption), this);
        // No button becomes the default, so Enter presses only the focused button, through
        // pressFocusedButtonsOnEnter.
        m_cmdMenu[k]->setAutoDefault(false);
        m_cmdMenu[k]->setGeometry(shared::rectFromTwips(b.left, b.top, b.width, kButtonHeight));
    }
    for (int k = 0; k < MessageSlots::kSlots; ++k) {
        m_lblMensaje[k] = new QLabel(QStringLiteral("M%1").arg(k + 1), this);
        m_lblMensaje[k]->setAlignment(Qt::AlignCenter);
        m_lblMensaje[k]->setFrameShape(QFrame::Box);
        m_lblMensaje[k]->setAutoFillBackground(true);
        m_lblMensaje[k]->setCursor(Qt::PointingHandCursor);
        // Each label is 600 twips wide and starts 640 twips after the one before; for example,
        // slot 2 starts at 4680 + 2·640 = 5960.
        m_lblMensaje[k]->setGeometry(shared::rectFromTwips(4680 + k * 640, 3420, 600, 300));
    }
    m_txtMensaje = new QPlainTextEdit(this);
    m_txtMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtMensaje->setGeometry(shared::rectFromTwips(4680, 3780, 4200, 1020));
    setFixedSize(shared::rectFromTwips(0, 0, 9000, 5400).size());
}

void Form4::conectar()
{
    for (int k = 0; k < MenuControls::kButtons; ++k)
        connect(m_cmdMenu[k], &QPushButton::clicked, this, [this, k] {
            proceed(m_menu.CmdMenu_Click(k));
        });
    connect(m_lstMenu[0], &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        LstMenu0_Click(m_lstMenu[0]->row(item));
    });
    connect(m_lstMenu[1], &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        LstMenu1_Click(m_lstMenu[1]->row(item));
    });
    for (QListWidget *list : m_lstMenu)
        list->installEventFilter(this);
    connect(m_lstMode, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const int row = m_lstMode->row(item);
        // Rows outside LstModeChecked are ignored, so a check never grows the menu's list.
        if (row >= 0 && row < m_menu.controls.LstModeChecked.size())
            m_menu.controls.LstModeChecked[row] = item->checkState() == Qt::Checked;
    });
    connect(m_txtMensaje, &QPlainTextEdit::textChanged, this, &Form4::TxtMensaje_Change);
    // QLabel has no click signal, so clicks on the message slots are caught in eventFilter.
    for (QLabel *label : m_lblMensaje)
        label->installEventFilter(this);
    connect(&m_menu, &FunctionMenu::changed, this, &Form4::showButtons);
}

void Form4::Mostrar()
{
    // The menu is opened before fill so that the widgets copy its fresh state. exec blocks until
    // done closes the dialog.
    m_menu.abrir();
    fill();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
}

void Form4::Cerrar()
{
    // The visibility guard keeps reject, and through it Form_Unload, from running on a dialog that
    // is not shown.
    if (isVisible())
        reject();
}

void Form4::fill()
{
    const MenuControls &c = m_menu.controls;
    for (QWidget *w : { static_cast<QWidget *>(m_lstMenu[0]),
                        static_cast<QWidget *>(m_lstMenu[1]),
                        static_cast<QWidget *>(m_lstMode) }) {
        // Signals are blocked while the lists are refilled, so setting the check states does not
        // fire itemChanged, which would write them back into LstModeChecked.
        w->blockSignals(true);
    }
    m_lstMenu[0]->clear();
    m_lstMenu[0]->addItems(c.LstMenu0);
    m_lstMenu[0]->setCurrentRow(c.LstMenu0Index);
    m_lstMenu[1]->clear();
    m_lstMenu[1]->addItems(c.LstMenu1);
    m_lstMenu[1]->setCurrentRow(c.LstMenu1Index);
    m_lstMode->clear();
    for (int row = 0; row < c.LstMode.size(); ++row) {
        auto *item = new QListWidgetItem(c.LstMode.at(row), m_lstMode);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.LstModeChecked.value(row) ? Qt::Checked : Qt::Unchecked);
    }
    // A negative index means no row is selected.
    if (c.LstModeIndex >= 0) {
        m_lstMode->setCurrentRow(c.LstModeIndex);
        m_lstMode->scrollToItem(m_lstMode->item(c.LstModeIndex));
    }
    for (QWidget *w : { static_cast<QWidget *>(m_lstMenu[0]),
                        static_cast<QWidget *>(m_lstMenu[1]),
                        static_cast<QWidget *>(m_lstMode) }) {
        w->blockSignals(false);
    }
    showButtons();
    showMessages();
}

void Form4::showButtons()
{
    const MenuControls &c = m_menu.controls;
    for (int k = 0; k < MenuControls::kButtons; ++k)
        m_cmdMenu[k]->setEnabled(c.CmdMenuEnabled[k]);
    m_cmdMenu[12]->setText(c.CmdMenu12Caption);
}

void Form4::showMessages()
{
    const MessageSlots &m = m_menu.messages;
    const QString text = shared::ansi::withLf(m.TxtMensaje);
    // The text is replaced only when it differs. The blocker keeps TxtMensaje_Change from sending
    // it straight back to the menu.
    if (m_txtMensaje->toPlainText() != text) {
        const QSignalBlocker blocker(m_txtMensaje);
        m_txtMensaje->setPlainText(text);
    }
    for (int k = 0; k < MessageSlots::kSlots; ++k) {
        QPalette palette = m_lblMensaje[k]->palette();
        palette.setColor(QPalette::Window, shared::colorFromRef(m.backColor(k)));
        m_lblMensaje[k]->setPalette(palette);
    }
}

void Form4::TxtMensaje_Change()
{
    // The text is turned to CRLF before the fits check, so its length is counted the way it is
    // stored. Text that does not fit is put back to the last accepted message.
    const QString nuevo = shared::ansi::withCrLf(m_txtMensaje->toPlainText());
    if (MessageSlots::fits(nuevo)) {
        m_menu.TxtMensaje_Change(nuevo);
        return;
    }
    // The box holds at most a message, line breaks counted as the file stores them.
    shared::refuseEdit(m_txtMensaje, shared::ansi::withLf(m_menu.messages.TxtMensaje));
}

void Form4::LblMensaje_Click(int index)
{
    m_menu.messages.LblMensaje_Click(index);
    showMessages();
}

void Form4::LstMenu0_Click(int row)
{
    m_menu.LstMenu0_Click(row);
}

void Form4::LstMenu1_Click(int row)
{
    proceed(m_menu.LstMenu1_Click(row));
}

void Form4::proceed(FunctionMenu::Next next)
{
    switch (next) {
    case FunctionMenu::Next::Stay:
        break;
    case FunctionMenu::Next::FocusMessage:
        m_txtMensaje->setFocus();
        break;
    case FunctionMenu::Next::FocusFunctions:
        m_lstMenu[1]->setFocus();
        break;
    case FunctionMenu::Next::Close:
        done(QDialog::Accepted);
        return;
    // The dialog is closed before the locks are opened, so Form_Unload has run before them.
    case FunctionMenu::Next::CloseThenLock:
        done(QDialog::Accepted);
        m_menu.openFunctionLocks();
        return;
    }
    // A button or list choice can change which buttons are enabled, so they are refreshed in every
    // case that does not close.
    showButtons();
}

bool Form4::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int k = 0; k < MessageSlots::kSlots; ++k) {
            if (watched == m_lblMensaje[k]) {
                LblMensaje_Click(k);
                // The click is consumed so that the label does not handle it as well.
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // Enter on a list item does what a click on it does.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == m_lstMenu[0] && m_lstMenu[0]->currentRow() >= 0) {
            LstMenu0_Click(m_lstMenu[0]->currentRow());
            return true;
        }
        if (enter && watched == m_lstMenu[1] && m_lstMenu[1]->currentRow() >= 0) {
            LstMenu1_Click(m_lstMenu[1]->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form4::done(int result)
{
    // Accept, reject and the close button all end here, so Form_Unload runs on every close.
    m_menu.Form_Unload();
    QDialog::done(result);
}

} // namespace commands
