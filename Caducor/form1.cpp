#include "Caducor/form1.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

namespace caducor {

Form1::Form1(StationClient &client, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_client(client)
{
    setWindowTitle(QString());
    setWindowOpacity(212.0 / 255.0);
    setFixedSize(900, 379);

    for (size_t i = 0; i < m_lblInfo.size(); ++i)
        m_lblInfo[i] = new QLabel(this);
    m_lblInfo[0]->setGeometry(0, 35, 900, 309);
    m_lblInfo[0]->setAlignment(Qt::AlignCenter);
    m_lblInfo[1]->setGeometry(205, 286, 491, 27);
    m_lblInfo[1]->setAlignment(Qt::AlignCenter);
    m_lblInfo[2]->setGeometry(205, 342, 80, 18);
    m_lblInfo[2]->setAlignment(Qt::AlignCenter);
    m_lblInfo[2]->setText(QStringLiteral("Horario"));
    m_lblInfo[3]->setGeometry(294, 342, 80, 18);
    m_lblInfo[3]->setAlignment(Qt::AlignCenter);
    m_lblInfo[3]->setText(QStringLiteral("Servidor"));
    m_lblInfo[3]->installEventFilter(this);

    m_lstRegistro = new QListWidget(this);
    m_lstRegistro->setGeometry(205, 37, 491, 306);
    m_lstRegistro->hide();

    connect(&m_tmrReloj, &QTimer::timeout, this, &Form1::TmrReloj_Timer);
    refresh();
}

void Form1::start()
{
    m_client.load();
    m_tmrReloj.start(m_client.interval());
}

void Form1::TmrReloj_Timer()
{
    m_client.tick();
    if (m_client.hasEnded()) {
        m_tmrReloj.stop();
        hide();
        emit ended();
        return;
    }
    if (m_tmrReloj.interval() != m_client.interval())
        m_tmrReloj.setInterval(m_client.interval());
    refresh();
}

void Form1::refresh()
{
    const LockWindowState &state = m_client.lockWindow();
    m_lblInfo[0]->setText(state.bigText);
    m_lblInfo[1]->setText(state.infoText);
    m_lblInfo[3]->setVisible(state.servidorVisible);
    setEnabled(state.enabled);
    setVisible(state.visible);
    if (state.visible && state.focused) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        activateWindow();
    }
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1)
        m_client.openSettingsFile();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // The client has no way to be closed: it ends only with the PC's session.
    event->ignore();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lblInfo[3] && event->type() == QEvent::MouseButtonRelease)
        m_client.openSettingsFile();
    return QWidget::eventFilter(watched, event);
}

} // namespace caducor
