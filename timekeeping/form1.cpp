#include "timekeeping/form1.h"

#include "shared/exchange.h"
#include "shared/windowinput.h"
#include "shared/windowlook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>

namespace timekeeping {

namespace {

const QString kProductPage = shared::kProductPage;
const QString kHelpPage = shared::kProductPage + QStringLiteral("ayuda");
const QString kDonationPage = shared::kProductPage + QStringLiteral("donaciones");

// The key preview: sees every key event of the application and hands the main window the ones
// pressed in it, once each, before their control gets them.
class KeyPreview : public QObject
{
public:
    KeyPreview(QWidget *form, std::function<void(QObject *, QKeyEvent *)> preview)
        : QObject(form)
        , m_form(form)
        , m_preview(std::move(preview))
    {
        QApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // A key event climbs from the focused control to its window: only its first receiver
        // counts, and only in the main window itself (not in a window it opened).
        QWidget *first = QApplication::focusWidget();
        if (watched != (first != nullptr ? first : m_form)
            || static_cast<QWidget *>(watched)->window() != m_form)
            return false;
        // A key whose command opened a modal window climbs on to the main window once that
        // window has closed, when nothing may have the focus: the window system's timestamp
        // tells that it is the same key.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->timestamp() != 0 && key == m_last && key->timestamp() == m_lastTimestamp)
            return false;
        m_last = key;
        m_lastTimestamp = key->timestamp();
        m_preview(watched, static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    // Compared, never followed: the event is gone once it has been delivered.
    const QKeyEvent *m_last = nullptr;
    quint64 m_lastTimestamp = 0;
    QWidget *m_form;
    std::function<void(QObject *, QKeyEvent *)> m_preview;
};

// Tells the console of every key, click, wheel turn and drag in any of its windows: its clock
// sleeps between the seconds while nothing moves, and wakes to follow what the operator does.
class OperatorInput : public QObject
{
public:
    OperatorInput(QObject *parent, std::function<void()> acted)
        : QObject(parent)
        , m_acted(std::move(acted))
    {
        QApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            m_acted();
            break;
        case QEvent::MouseMove:
            if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
                m_acted();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> m_acted;
};

// When one of the console's windows closes, however it closes, the window under it gets the keys
// back: the modal window still open, else the main window. The window manager does not always
// see to it: when a box and the window that showed it close together, it may fall back to no
// window at all, and the operator's keys go nowhere until a click.
class FocusReturn : public QObject
{
public:
    explicit FocusReturn(QWidget *form)
        : QObject(form)
        , m_form(form)
    {
        QApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || watched == m_form || !watched->isWidgetType()
            || m_pending)
            return false;
        const auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || passing(window->windowType()))
            return false;
        // Once the close has run its course: a window hidden to be shown again, or a box that
        // follows another, is then up, and keeps the keys.
        m_pending = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return false;
    }

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            giveBack();
    }

private:
    // Menus, lists that drop down, tips: they never had the keys.
    static bool passing(Qt::WindowType type)
    {
        return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
    }

    void giveBack()
    {
        m_pending = false;
        if (!m_form->isVisible() || m_form->isMinimized())
            return;
        QWidget *modal = QApplication::activeModalWidget();
        QWidget *next = modal != nullptr ? modal : m_form;
        if (QApplication::activeWindow() != next)
            next->activateWindow();
    }

    QWidget *m_form;
    bool m_pending = false;
};

} // namespace

Form1::Form1(Console &console, platform::Launcher &launcher, QWidget *parent)
    : QWidget(parent)
    , m_console(console)
    , m_launcher(launcher)
{
    setWindowTitle(QStringLiteral("Kronel"));
    setFixedSize(shared::rectFromTwips(0, 0, 9375, 7365).size());

    // Built in the order in which they lie over each other: the labels that slide out of the
    // panel rest behind it, the command buttons stand in front of it, and the credit covers the
    // amount.
    m_functionBar = new FunctionBarView(*this);
    m_informationPanel = new InformationPanelView(*this, m_console.panel());
    m_stationButtons = new StationButtonsView(*this,
                                              m_console.state(),
                                              m_console.commands(),
                                              m_console.programmedTime(),
                                              m_console.roomBackground(),
                                              m_console.programFolder());
    m_statusIcons = new StatusIconsView(*this, m_console.state(), m_console.panel());
    m_lblAyuda = linkLabel(QStringLiteral("Ayuda"), shared::rectFromTwips(7920, 585, 510, 225));
    m_lblAyuda->setObjectName(QStringLiteral("LblAyuda"));
    m_lblDonacion
        = linkLabel(QStringLiteral("Donación"), shared::rectFromTwips(8490, 585, 690, 225));
    m_lblDonacion->setObjectName(QStringLiteral("LblDonacion"));

    connect(m_functionBar, &FunctionBarView::clicked, this, &Form1::functionClicked);
    connect(m_functionBar, &FunctionBarView::clicked, this, &Form1::refresh);
    connect(m_functionBar, &FunctionBarView::hovered, this, &Form1::functionHovered);
    connect(m_functionBar, &FunctionBarView::hovered, this, &Form1::refresh);
    connect(m_statusIcons, &StatusIconsView::clicked, this, &Form1::statusIconClicked);
    connect(m_statusIcons, &StatusIconsView::clicked, this, &Form1::refresh);
    connect(m_statusIcons, &StatusIconsView::hovered, this, &Form1::statusIconHovered);
    connect(m_statusIcons, &StatusIconsView::hovered, this, &Form1::refresh);
    connect(m_informationPanel, &InformationPanelView::modelChanged, this, &Form1::refresh);
    connect(m_informationPanel, &InformationPanelView::hintChanged, this, &Form1::refreshPanel);
    connect(m_informationPanel, &InformationPanelView::creditClicked, this, &Form1::LblAutor_Click);
    connect(m_stationButtons, &StationButtonsView::modelChanged, this, &Form1::refresh);
    connect(m_stationButtons, &StationButtonsView::hintChanged, this, &Form1::refreshPanel);

    setMouseTracking(true);
    connect(&m_console,
            &Console::buttonsChanged,
            m_stationButtons,
            &StationButtonsView::refreshButtons);
    connect(&m_console, &Console::tickDone, this, &Form1::refreshPanel);
    connect(&m_console.roomBackground(),
            &RoomBackground::changed,
            m_stationButtons,
            &StationButtonsView::refreshRoomPicture);
    new KeyPreview(this,
                   [this](QObject *watched, QKeyEvent *event) { previewKey(watched, event); });
    new OperatorInput(this, [this] { m_console.wake(); });
    new FocusReturn(this);
    shared::pressFocusedButtonsOnEnter(this);
}

QLabel *Form1::linkLabel(const QString &caption, const QRect &place)
{
    auto *label = new QLabel(caption, this);
    label->setGeometry(place);
    QFont font = shared::windowFont(QStringLiteral("Lucida Sans Unicode"), 6.75);
    font.setUnderline(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: %1").arg(shared::colorFromRef(0xFF0000).name()));
    label->setAttribute(Qt::WA_NoMousePropagation);
    label->installEventFilter(this);
    return label;
}

void Form1::setIconSwitches(std::function<bool()> invoiceOn, std::function<bool()> printerOn)
{
    m_statusIcons->setSwitches(std::move(invoiceOn), std::move(printerOn));
}

void Form1::showStarted()
{
    m_stationButtons->fillProgrammedTimes();
    m_informationPanel->showCredit();
    m_console.showDateHint();
    refresh();
}

void Form1::LblAutor_Click()
{
    m_launcher.open(kProductPage);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_lblAyuda)
            m_launcher.open(kHelpPage);
        else if (watched == m_lblDonacion)
            m_launcher.open(kDonationPage);
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::previewKey(QObject *watched, QKeyEvent *event)
{
    const bool listShown = m_console.state().ventana.LstMinSleepVisible;
    emit keyPressed(event->key(), event->modifiers(), event->nativeScanCode());
    refresh();
    // A key that opened the programmed-time list leaves the focus where the button does.
    if (!listShown && m_console.state().ventana.LstMinSleepVisible
        && watched != m_stationButtons->TxtFraccion())
        m_stationButtons->focusFraction();
}

void Form1::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_console.panel().Form_Click();
    refresh();
    QWidget::mouseReleaseEvent(event);
}

void Form1::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    m_console.panel().Form_DblClick();
    refresh();
    QWidget::mouseDoubleClickEvent(event);
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    m_console.panel().Form_MouseMove();
    refresh();
    QWidget::mouseMoveEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (!m_console.Form_QueryUnload()) {
        event->ignore();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_console.Form_Unload();
    QApplication::restoreOverrideCursor();
    event->accept();
}

void Form1::takeFocus()
{
    // Not while one of the console's own modal windows is open.
    if (QApplication::activeModalWidget())
        return;
    activateWindow();
    setFocus();
}

void Form1::holdWindow(QWidget *window)
{
    window->setParent(this, window->windowFlags());
}

void Form1::refresh()
{
    m_stationButtons->refresh();
    refreshPanel();
}

void Form1::refreshPanel()
{
    m_stationButtons->refreshProgrammedTime();
    m_statusIcons->refresh();
    const PanelControls &panel = m_console.panel().controls();
    const WindowControls &ventana = m_console.state().ventana;
    if (m_panelShown == panel && m_windowShown == ventana)
        return;
    m_informationPanel->refresh(panel);
    m_functionBar->refresh(panel, ventana);
    m_stationButtons->refreshSelection(ventana);
    m_panelShown = panel;
    m_windowShown = ventana;
}

} // namespace timekeeping
