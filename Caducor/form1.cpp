/*
 * Builds the lock window and keeps it in step with the station client. Each timer tick calls the
 * client, and refresh then copies the lock state's texts, list, visibility and focus onto the
 * widgets. It also has the clock, picture and message windows follow their own states. Clicks and
 * moves on the labels reach eventFilter, become client calls and are followed by a refresh.
 */
#include "Caducor/form1.h"

#include "Caducor/form2.h"
#include "Caducor/form3.h"
#include "Caducor/form4.h"
#include "Caducor/lockpicture.h"
#include "Caducor/windowlook.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

namespace caducor {

namespace {

// Indices into m_lblInfo, used both where the labels are built and where eventFilter tells them
// apart.
constexpr int kBigText = 0;
constexpr int kInfoLine = 1;
constexpr int kHorario = 2;
constexpr int kServidor = 3;

// A background turns on fill and a box frame; without one only the text colour changes.
void colour(QLabel *label, quint32 text, std::optional<quint32> background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, shared::colorFromRef(text));
    if (background) {
        palette.setColor(QPalette::Window, shared::colorFromRef(*background));
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::Box);
    }
    label->setPalette(palette);
}

} // namespace

Form1::Form1(StationClient &client, QWidget *parent)
    // A tool window: it is kept out of the task bar.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_client(client)
    , m_form2(std::make_unique<Form2>(client))
    , m_form3(std::make_unique<Form3>())
    , m_form4(std::make_unique<Form4>(client))
{
    setWindowTitle(QString());
    setWindowOpacity(kTranslucentOpacity);
    setFixedSize(shared::pixelsFromTwips(13500), shared::pixelsFromTwips(5685));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
    setPalette(palette);
    setAutoFillBackground(true);
    setMouseTracking(true);
    if (const QScreen *screen = this->screen())
        move(screen->geometry().center() - rect().center());

    for (size_t i = 0; i < m_lblInfo.size(); ++i) {
        m_lblInfo[i] = new QLabel(this);
        m_lblInfo[i]->setObjectName(QStringLiteral("LblInfo(%1)").arg(i));
    }
    QLabel *big = m_lblInfo[kBigText];
    big->setGeometry(shared::rectFromTwips(-30, 525, 13560, 4635));
    // Here 0 is a colour, not an absent background, so the big text is filled and framed too.
    colour(big, 0x0000C000, 0);
    big->setFont(shared::windowFont(QStringLiteral("Arial"), 81.75, false));
    big->setMouseTracking(true);
    QLabel *info = m_lblInfo[kInfoLine];
    info->setGeometry(shared::rectFromTwips(3075, 4290, 7365, 405));
    colour(info, 0x00404040, std::nullopt);
    info->setFont(shared::windowFont(QStringLiteral("Lucida Sans Unicode"), 14.25, true));
    QLabel *horario = m_lblInfo[kHorario];
    horario->setGeometry(shared::rectFromTwips(3075, 5130, 1200, 270));
    colour(horario, 0x00404040, 0x0000FFFF);
    horario->setText(QStringLiteral("Horario"));
    QLabel *servidor = m_lblInfo[kServidor];
    servidor->setGeometry(shared::rectFromTwips(4410, 5130, 1200, 270));
    colour(servidor, 0x00404040, 0x008080FF);
    servidor->setText(QStringLiteral("Servidor"));
    // Form1 filters its labels' events, so their clicks and moves reach its eventFilter.
    for (QLabel *label : m_lblInfo) {
        label->setAlignment(Qt::AlignCenter);
        label->installEventFilter(this);
    }
    for (QLabel *label : { horario, servidor })
        label->setFont(shared::windowFont(QStringLiteral("Lucida Sans Unicode"), 8.25, true));

    // The clock window is not spared: it goes down with the other windows.
    connect(&m_client,
            &StationClient::sparedWindowsRequired,
            this,
            [this](QList<platform::WindowId> *spared) { *spared << winId() << m_form3->winId(); });
    // The client's signals carry an out pointer, which these lambdas fill in while the signal is
    // being emitted.
    connect(&m_client, &StationClient::pictureLoadRequired, this, [this](bool *loaded) {
        *loaded = loadPictureWindow();
    });
    connect(&m_client, &StationClient::pictureReloadRequired, this, [this](bool *loaded) {
        *loaded = CargarImgFondo();
    });
    // A click on the picture goes to the client, then the windows are redrawn from its new state.
    connect(m_form3.get(), &Form3::ImgFondo_Click, this, [this] {
        m_client.pictureClicked();
        refresh();
    });

    connect(&m_tmrReloj, &QTimer::timeout, this, &Form1::TmrReloj_Timer);
    refresh();
}

Form1::~Form1() = default;

void Form1::start()
{
    // Loads first, so the timer starts with the interval the loaded client gives.
    m_client.load();
    m_tmrReloj.start(m_client.interval());
}

void Form1::TmrReloj_Timer()
{
    m_client.tick();
    // Once the client has ended, no tick follows: the timer stops, the window hides and main exits
    // through ended.
    if (m_client.hasEnded()) {
        m_tmrReloj.stop();
        hide();
        emit ended();
        return;
    }
    // The client may change its interval at any tick; it is set only when it differs, so an
    // unchanged interval leaves the running timer alone.
    if (m_tmrReloj.interval() != m_client.interval())
        m_tmrReloj.setInterval(m_client.interval());
    refresh();
}

QListWidget *Form1::LstRegistro()
{
    if (m_lstRegistro == nullptr) {
        m_lstRegistro = new QListWidget(this);
        m_lstRegistro->setObjectName(QStringLiteral("LstRegistro"));
        m_lstRegistro->setGeometry(shared::rectFromTwips(3068, 555, 7365, 4590));
        m_lstRegistro->setFont(shared::windowFont(QStringLiteral("Courier New"), 9.75, false));
        QPalette palette = m_lstRegistro->palette();
        palette.setColor(QPalette::Base, shared::colorFromRef(0x0000DFFF));
        m_lstRegistro->setPalette(palette);
        m_lstRegistro->hide();
    }
    return m_lstRegistro;
}

bool Form1::CargarImgFondo()
{
    const std::optional<QString> path = lockPicturePath(m_client.RutaServidor(), m_client.number());
    return path && m_form3->showPicture(*path);
}

bool Form1::loadPictureWindow()
{
    // Cleared first, so a picture from an earlier load does not stay when this one fails.
    m_form3->clear();
    if (CargarImgFondo())
        return true;
    // With no picture there is a cover: full-screen and almost transparent when the windowing
    // system composites, otherwise of no size.
    m_form3->makeCover(m_client.services().windows.compositing());
    return false;
}

void Form1::refresh()
{
    const LockWindowState &state = m_client.lockWindow();
    m_lblInfo[kBigText]->setText(state.bigText);
    m_lblInfo[kInfoLine]->setText(state.infoText);
    m_lblInfo[kServidor]->setVisible(state.serverLabelVisible);
    // The list is filled only as it goes from hidden to shown and emptied as it hides, so the
    // registro lines never pile up over repeated refreshes.
    if (state.LstRegistroVisible && (m_lstRegistro == nullptr || m_lstRegistro->isHidden())) {
        QListWidget *list = LstRegistro();
        list->addItems(state.registro);
        // The newest day, under the heading.
        if (list->count() > 7)
            list->setCurrentRow(7);
        list->show();
    } else if (!state.LstRegistroVisible && m_lstRegistro != nullptr
               && !m_lstRegistro->isHidden()) {
        m_lstRegistro->hide();
        m_lstRegistro->clear();
    }
    setEnabled(state.enabled);
    setVisible(state.visible);
    // Only a shown, focused lock window is un-minimised and raised over the others.
    if (state.visible && state.focused) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    }
    m_form2->refresh();
    // The picture window is raised only while the lock window is not the focused one.
    m_form3->refresh(m_client.pictureWindow(), !state.focused);
    m_form4->refresh();
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1)
        m_client.openSettingsFile();
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    // Any mouse move over the window hides a shown work-hours list.
    if (m_client.lockWindow().LstRegistroVisible) {
        m_client.hideWorkHours();
        refresh();
    }
    QWidget::mouseMoveEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // The client has no way to be closed: it ends only with the PC's session.
    event->ignore();
}

void Form1::showEvent(QShowEvent *event)
{
    // Without a title Qt names the window after the program ("EQ #03"), and a second client of
    // the same station would minimise it at every locked tick: the title is emptied once the
    // window is there.
    m_client.services().windows.clearTitle(winId());
    QWidget::showEvent(event);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_lblInfo[kServidor]) {
            m_client.openSettingsFile();
        } else if (watched == m_lblInfo[kHorario]) {
            m_client.showWorkHours();
            refresh();
        }
    } else if (event->type() == QEvent::MouseMove && watched == m_lblInfo[kBigText]
               && m_client.lockWindow().LstRegistroVisible) {
        // A move over the big text also hides the list, watched here on the label itself.
        m_client.hideWorkHours();
        refresh();
    }
    // Events are watched, not eaten: the base filter's answer is returned, so the labels still get
    // them.
    return QWidget::eventFilter(watched, event);
}

} // namespace caducor
