/*
 * Draws the elapsed-time clock window and, at each refresh, carries out what the client's clock
 * window state asks. That covers the caption and time, a red or black background, showing or
 * hiding, moving to the corner, and restoring or raising. Clicks on either label go to the
 * client's AbrirPublicidad, and closing is refused.
 */
#include "Caducor/form2.h"

#include "Caducor/windowlook.h"

#include <QCloseEvent>
#include <QLabel>

namespace caducor {

namespace {

// The text colour of both labels, whatever their background.
const QColor kYellow = shared::colorFromRef(0x0000FFFF);

// Setup shared by the two labels: a filled background, a pointing hand and the same tool tip.
QLabel *clockLabel(QWidget *parent, const QRect &geometry, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setAutoFillBackground(true);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(QStringLiteral(" Tiempo Transcurrido "));
    return label;
}

// Keeps the text yellow each time the background is changed.
void paint(QLabel *label, const QColor &background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, kYellow);
    label->setPalette(palette);
}

} // namespace

Form2::Form2(StationClient &client, QWidget *parent)
    // No close or maximise button: the minimise button only.
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint)
    , m_client(client)
{
    setWindowOpacity(kTranslucentOpacity);
    setFixedSize(shared::pixelsFromTwips(3150), shared::pixelsFromTwips(1275));
    move(shared::pixelsFromTwips(90), shared::pixelsFromTwips(420));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
    setPalette(palette);
    setAutoFillBackground(true);

    m_lblTiempo = clockLabel(this,
                             QRect(shared::pixelsFromTwips(345),
                                   shared::pixelsFromTwips(195),
                                   shared::pixelsFromTwips(2460),
                                   shared::pixelsFromTwips(975)),
                             Qt::AlignCenter);
    m_lblTiempo->setFrameShape(QFrame::Box);
    m_lblTiempo->setFont(shared::windowFont(QStringLiteral("Lucida Sans Unicode"), 33.75, true));

    m_lblEtiqueta = clockLabel(this,
                               QRect(shared::pixelsFromTwips(1320),
                                     shared::pixelsFromTwips(930),
                                     shared::pixelsFromTwips(1245),
                                     shared::pixelsFromTwips(180)),
                               Qt::AlignRight | Qt::AlignVCenter);
    m_lblEtiqueta->setText(QStringLiteral("H                      M"));
    QFont unitsFont(QStringLiteral("Lucida Sans Unicode"));
    // Sized in pixels to the units label's height less 3, so the letters fit in it.
    unitsFont.setPixelSize(shared::pixelsFromTwips(180) - 3);
    m_lblEtiqueta->setFont(unitsFont);

    // Both labels start black, matching m_red's initial false; the filter makes them clickable.
    for (QLabel *label : { m_lblTiempo, m_lblEtiqueta }) {
        paint(label, Qt::black);
        label->installEventFilter(this);
    }
}

void Form2::refresh()
{
    const ClockWindowState &state = m_client.clockWindow();
    // Nothing is drawn until clockStep has loaded the clock state once.
    if (!state.loaded)
        return;
    setWindowTitle(state.caption);
    m_lblTiempo->setText(state.tiempo);
    // Repainted only when the colour changes.
    if (state.red != m_red) {
        m_red = state.red;
        const QColor background = m_red ? shared::colorFromRef(0x000000FF) : QColor(Qt::black);
        paint(m_lblTiempo, background);
        paint(m_lblEtiqueta, background);
    }
    if (!state.visible) {
        hide();
    } else if (isHidden()) {
        // Its first showing is minimised, as it was drawn up.
        if (!m_loaded)
            setWindowState(Qt::WindowMinimized);
        m_loaded = true;
        show();
    }
    // Moved to the corner before any restore, so the restored window appears there.
    if (state.moveToCorner)
        move(shared::pixelsFromTwips(50), shared::pixelsFromTwips(50));
    // Restore un-minimises and raises; focus only raises and leaves the minimised state as it is.
    if (state.restore) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        bringForward();
    } else if (state.focus) {
        bringForward();
    }
    // Tells the client this refresh has acted on its requests, whether or not any was set.
    m_client.clockRequestsDone();
}

void Form2::bringForward()
{
    // A hidden window is neither raised nor activated.
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void Form2::closeEvent(QCloseEvent *event)
{
    // The clock cannot be closed; it is hidden only through its state.
    event->ignore();
}

void Form2::changeEvent(QEvent *event)
{
    // Restored by the user: above the others again.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        bringForward();
    QWidget::changeEvent(event);
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    // A click on either label calls the client's AbrirPublicidad.
    if ((watched == m_lblTiempo || watched == m_lblEtiqueta)
        && event->type() == QEvent::MouseButtonRelease)
        m_client.AbrirPublicidad();
    return QWidget::eventFilter(watched, event);
}

} // namespace caducor
