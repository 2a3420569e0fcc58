#include "Caducor/form4.h"

#include "Caducor/windowlook.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace caducor {

Form4::Form4(StationClient &client, QWidget *parent)
    // Kept out of the task bar; a close button only.
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowStaysOnTopHint)
    , m_client(client)
{
    setWindowTitle(QStringLiteral("Kronel  -  Mensaje"));
    setWindowOpacity(kTranslucentOpacity);
    setFixedSize(shared::pixelsFromTwips(8160), shared::pixelsFromTwips(3540));
    if (const QScreen *screen = this->screen())
        move(screen->geometry().center() - rect().center());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QPlainTextEdit *Form4::TxtMensaje()
{
    if (m_txtMensaje == nullptr) {
        // A text box never reads markup: the message shows exactly as the operator typed it.
        m_txtMensaje = new QPlainTextEdit(this);
        m_txtMensaje->setReadOnly(true);
        m_txtMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_txtMensaje->setFont(
            shared::windowFont(QStringLiteral("Lucida Sans Unicode"), 14.25, true));
        QPalette palette = m_txtMensaje->palette();
        palette.setColor(QPalette::Base, Qt::black);
        palette.setColor(QPalette::Text, shared::colorFromRef(0x0000C000));
        m_txtMensaje->setPalette(palette);
        layout()->addWidget(m_txtMensaje);
    }
    return m_txtMensaje;
}

void Form4::refresh()
{
    MessageWindowState &state = m_client.messageWindow();
    if (!state.visible) {
        hide();
        return;
    }
    // The text changes only with a new message, which always comes forward.
    if (state.bringForward) {
        TxtMensaje()->setPlainText(state.TxtMensaje);
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        bringForward();
        state.bringForward = false;
    }
}

void Form4::bringForward()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void Form4::closeEvent(QCloseEvent *event)
{
    m_client.messageWindow() = MessageWindowState {};
    event->accept();
}

void Form4::changeEvent(QEvent *event)
{
    // Restored by the user: above the others again.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        bringForward();
    QWidget::changeEvent(event);
}

} // namespace caducor
