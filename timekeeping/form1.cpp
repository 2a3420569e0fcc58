#include "timekeeping/form1.h"

#include "shared/exchange.h"
#include "shared/windowinput.h"
#include "shared/windowlook.h"
#include "timekeeping/stationavatars.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>
#include <functional>

namespace timekeeping {

namespace {

const QString kPaginaProducto = shared::kProductPage;
const QString kPaginaAyuda = shared::kProductPage + QStringLiteral("ayuda");
const QString kPaginaDonacion = shared::kProductPage + QStringLiteral("donaciones");

void fondo(QWidget *widget, quint32 bgr)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, shared::colorFromRef(bgr));
    palette.setColor(QPalette::Base, shared::colorFromRef(bgr));
    widget->setPalette(palette);
}

// The fraction box takes digits only, typed or pasted.
class ValidadorFraccion : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        return ProgrammedTime::fraccionValida(input) ? Acceptable : Invalid;
    }
};

// The key preview: sees every key event of the application and hands the main window the ones
// pressed in it, once each, before their control gets them.
class VistaPrevia : public QObject
{
public:
    VistaPrevia(QWidget *form, std::function<void(QObject *, QKeyEvent *)> preview)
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

constexpr quint32 kFondoPanel = 0x80C0FF;
constexpr quint32 kFondoPista = 0xC0C0FF;

} // namespace

Form1::Form1(Console &consola, platform::Launcher &launcher, QWidget *parent)
    : QWidget(parent)
    , m_consola(consola)
    , m_launcher(launcher)
{
    setWindowTitle(QStringLiteral("Kronel"));
    setFixedSize(shared::rectFromTwips(0, 0, 9375, 7365).size());

    // The plain room panel; the station buttons stand on the window in front of it.
    m_lblSala = panel(shared::rectFromTwips(195, 180, 8985, 5035), 0xC0BBB0, QFrame::Box);
    m_lblSala->setObjectName(QStringLiteral("LblSala"));
    m_imgSala = new QLabel(this);
    m_imgSala->setObjectName(QStringLiteral("ImgSala"));
    m_imgSala->setGeometry(m_lblSala->geometry());
    m_imgSala->setFrameShape(QFrame::Box);
    m_imgSala->setScaledContents(true);
    m_imgSala->hide();
    // The information panel's area; what it shows is drawn by the panel's own steps.
    m_lblSelPC = new QLabel(this);
    m_lblSelPC->setObjectName(QStringLiteral("LblSelPC"));
    m_lblSelPC->setGeometry(shared::rectFromTwips(0, 0, 645, 855));
    fondo(m_lblSelPC, 0x0000FF);
    m_lblSelPC->hide();
    crearPanel();
    crearComandos();

    m_lblInfoDer = panel(shared::rectFromTwips(3225, 5320, 2925, 435), kFondoPanel, QFrame::Box);
    m_lblInfoDer->setObjectName(QStringLiteral("LblInfoDer"));
    m_lblInfoDer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblInfoDer->setFont(shared::windowFont(QStringLiteral("Arial"), 14.25, true));

    // In front of the amount, which slides out from behind it when a station stops.
    m_lblAutor = new QLabel(this);
    m_lblAutor->setObjectName(QStringLiteral("LblAutor"));
    m_lblAutor->setAutoFillBackground(true);
    m_lblAutor->setGeometry(shared::rectFromTwips(3225, 5265, 2925, 675));
    m_lblAutor->setFont(shared::windowFont(QStringLiteral("Tahoma"), 8.25));
    m_lblAutor->setAlignment(Qt::AlignCenter);
    m_lblAutor->setFrameShape(QFrame::Box);
    m_lblAutor->setCursor(Qt::PointingHandCursor);
    m_lblAutor->setStyleSheet(
        QStringLiteral("color: %1").arg(shared::colorFromRef(0x808080).name()));
    m_lblAutor->setMouseTracking(true);
    m_lblAutor->installEventFilter(this);

    m_lblAyuda
        = etiquetaEnlace(QStringLiteral("Ayuda"), shared::rectFromTwips(7920, 585, 510, 225));
    m_lblAyuda->setObjectName(QStringLiteral("LblAyuda"));
    m_lblDonacion
        = etiquetaEnlace(QStringLiteral("Donación"), shared::rectFromTwips(8490, 585, 690, 225));
    m_lblDonacion->setObjectName(QStringLiteral("LblDonacion"));

    QLabel *pista = new QLabel(this);
    pista->setObjectName(QStringLiteral("LblFuncion(3)"));
    pista->setGeometry(shared::rectFromTwips(3225, 5925, 2925, 285));
    pista->setFont(shared::windowFont(QStringLiteral("Verdana"), 6.75));
    pista->setAlignment(Qt::AlignCenter);
    pista->setFrameShape(QFrame::Box);
    pista->setAttribute(Qt::WA_NoMousePropagation);
    pista->setMouseTracking(true);
    pista->installEventFilter(this);
    m_lblFuncion[3] = pista;
    // Labels lie behind the panel.
    pista->stackUnder(m_pctInfo);
    crearBarra();
    crearIconos();
    for (QLabel *label : { m_lblAutor, m_lblAyuda, m_lblDonacion, m_lblInfoDer })
        label->setAttribute(Qt::WA_NoMousePropagation);

    setMouseTracking(true);
    connect(&m_consola, &Console::botonesCambiados, this, &Form1::mostrarBotones);
    connect(&m_consola, &Console::tickHecho, this, &Form1::mostrarPanel);
    connect(&m_consola.fondo(), &RoomBackground::cambiado, this, &Form1::mostrarFondo);
    m_consola.clockLoop().setDarFoco([this] { darFoco(); });
    new VistaPrevia(this,
                    [this](QObject *watched, QKeyEvent *event) { vistaPrevia(watched, event); });
    shared::pressFocusedButtonsOnEnter(this);
}

QLabel *Form1::panel(const QRect &place, quint32 backColor, QFrame::Shape frame)
{
    auto *label = new QLabel(this);
    label->setGeometry(place);
    label->setFrameShape(frame);
    fondo(label, backColor);
    return label;
}

namespace {

QPixmap lienzo(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    return picture;
}

// The alarm's loudspeaker, with its sound waves or struck through.
QPixmap dibujoAlarma(bool sonido)
{
    QPixmap picture = lienzo(32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.setBrush(QColor(0xE0, 0x30, 0x30));
    painter.drawPolygon(
        QPolygonF({ { 4, 12 }, { 10, 12 }, { 17, 5 }, { 17, 27 }, { 10, 20 }, { 4, 20 } }));
    painter.setBrush(Qt::NoBrush);
    if (sonido) {
        painter.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
        painter.drawArc(QRectF(14, 5, 14, 22), -60 * 16, 120 * 16);
    } else {
        painter.setPen(QPen(QColor(0xC0, 0, 0), 2.5));
        painter.drawLine(QPointF(20, 11), QPointF(29, 21));
        painter.drawLine(QPointF(29, 11), QPointF(20, 21));
    }
    return picture;
}

// A receipt sheet with its lines.
QPixmap dibujoFactura()
{
    QPixmap picture = lienzo(32);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    painter.drawRect(7, 3, 18, 26);
    for (int y = 8; y <= 24; y += 4)
        painter.drawLine(10, y, 22, y);
    return picture;
}

QPixmap dibujoImpresora()
{
    QPixmap picture = lienzo(32);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    painter.drawRect(9, 3, 14, 9);
    painter.setBrush(QColor(0x70, 0x70, 0x80));
    painter.drawRect(3, 11, 26, 12);
    painter.setBrush(Qt::white);
    painter.drawRect(9, 19, 14, 10);
    return picture;
}

// The indicators: locks armed (a padlock), work shift open (a clock), icon lock (a pin).
QPixmap dibujoIndicador(int index)
{
    QPixmap picture = lienzo(16);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    switch (index) {
    case 0:
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(4, 1, 8, 10), 0, 180 * 16);
        painter.setBrush(QColor(0xE0, 0xB0, 0x20));
        painter.drawRect(QRectF(2.5, 6.5, 11, 8));
        break;
    case 1:
        painter.setBrush(QColor(0x40, 0xA0, 0x40));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.drawLine(QPointF(8, 8), QPointF(8, 4));
        painter.drawLine(QPointF(8, 8), QPointF(11, 8));
        break;
    default:
        painter.setBrush(QColor(0x30, 0x60, 0xC0));
        painter.drawEllipse(QRectF(4, 1.5, 8, 8));
        painter.drawLine(QPointF(8, 9.5), QPointF(8, 15));
        break;
    }
    return picture;
}

} // namespace

void Form1::crearIconos()
{
    auto icono = [this](StatusIcon icon, const QString &name, const QPixmap &picture, int left) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setGeometry(shared::rectFromTwips(left, 5260, 480, 480));
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(picture);
        label->setAttribute(Qt::WA_NoMousePropagation);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        label->hide();
        m_iconos[icon] = label;
    };
    icono(Printer, QStringLiteral("ImgImpresora"), dibujoImpresora(), 540);
    icono(Invoice, QStringLiteral("ImgFactura"), dibujoFactura(), 1485);
    icono(AlarmSoundOff, QStringLiteral("ImgAlarma(0)"), dibujoAlarma(false), 2400);
    icono(AlarmSoundOn, QStringLiteral("ImgAlarma(1)"), dibujoAlarma(true), 2400);
    ImgImpresora()->setCursor(Qt::PointingHandCursor);
    ImgAlarma(0)->setCursor(Qt::PointingHandCursor);
    ImgAlarma(1)->setCursor(Qt::PointingHandCursor);
    // In the row of the function labels, right of "Notas": clear of the amount when it slides
    // out.
    for (int i = 0; i < int(m_imgIndicador.size()); ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("ImgIndicador(%1)").arg(i));
        label->setGeometry(shared::rectFromTwips(8130 + i * 345, 5955, 240, 240));
        label->setPixmap(dibujoIndicador(i));
        label->hide();
        m_imgIndicador[std::size_t(i)] = label;
    }
}

void Form1::setIconSwitches(std::function<bool()> invoiceOn, std::function<bool()> printerOn)
{
    m_facturaVisible = std::move(invoiceOn);
    m_impresoraVisible = std::move(printerOn);
    mostrarIconos();
}

bool Form1::eventoIcono(StatusIcon icon, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit statusIconClicked(icon);
    else if (event->type() == QEvent::MouseMove)
        emit statusIconHovered(icon);
    else
        return false;
    actualizar();
    return false;
}

void Form1::mostrarIconos()
{
    const ConsoleState &estado = m_consola.estado();
    const ControlesPanel &panel = m_consola.panel().controles();
    const bool facturaVisible = m_facturaVisible && m_facturaVisible();
    const bool impresoraVisible = m_impresoraVisible && m_impresoraVisible();
    unsigned iconos = 0;
    for (const bool bit : { estado.ImgAlarma[0],
                            estado.ImgAlarma[1],
                            facturaVisible,
                            impresoraVisible,
                            estado.ImgIndicador[0],
                            estado.ImgIndicador[1],
                            estado.ImgIndicador[2],
                            panel.ImgImpresoraBorde,
                            panel.ImgAlarmaBorde,
                            panel.ImgFacturaBorde })
        iconos = (iconos << 1) | unsigned(bit);
    if (m_iconosMostrados == iconos)
        return;
    m_iconosMostrados = iconos;

    ImgAlarma(0)->setVisible(estado.ImgAlarma[0]);
    ImgAlarma(1)->setVisible(estado.ImgAlarma[1]);
    ImgFactura()->setVisible(facturaVisible);
    ImgImpresora()->setVisible(impresoraVisible);
    for (std::size_t i = 0; i < m_imgIndicador.size(); ++i)
        m_imgIndicador[i]->setVisible(estado.ImgIndicador[i]);

    auto borde = [](QLabel *label, bool on) {
        const QFrame::Shape shape = on ? QFrame::Box : QFrame::NoFrame;
        if (label->frameShape() != shape)
            label->setFrameShape(shape);
    };
    borde(ImgImpresora(), panel.ImgImpresoraBorde);
    borde(ImgAlarma(0), panel.ImgAlarmaBorde);
    borde(ImgAlarma(1), panel.ImgAlarmaBorde);
    borde(ImgFactura(), panel.ImgFacturaBorde);
    // The hand shows only where a click prints.
    const Qt::CursorShape mano = panel.ImgFacturaBorde ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (ImgFactura()->cursor().shape() != mano)
        ImgFactura()->setCursor(mano);
}

QLabel *Form1::etiquetaFuncion(int index, const QString &caption, int left, int top)
{
    auto *label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("LblFuncion(%1)").arg(index));
    label->setGeometry(shared::rectFromTwips(left, top, 855, 240));
    label->setFont(shared::windowFont(QStringLiteral("Verdana"), 6.75));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setCursor(Qt::PointingHandCursor);
    label->setAttribute(Qt::WA_NoMousePropagation);
    label->setMouseTracking(true);
    label->installEventFilter(this);
    return label;
}

void Form1::crearBarra()
{
    // In the row of the sliding labels, where none of them comes: left of "Sumar", and between
    // the hint line and "Notas".
    m_lblFuncion[0] = etiquetaFuncion(0, QStringLiteral("Menú"), 420, 5948);
    m_lblFuncion[4] = etiquetaFuncion(4, QStringLiteral("Extras"), 6210, 5948);
}

void Form1::crearPanel()
{
    // The function labels rest behind the panel and slide out above it.
    m_lblFuncion[1]
        = etiquetaFuncion(1, QStringLiteral("Sumar"), 1350, ControlesPanel::kFuncionDentro);
    m_lblFuncion[2]
        = etiquetaFuncion(2, QStringLiteral("Mover"), 2190, ControlesPanel::kFuncionDentro);
    m_lblFuncion[5]
        = etiquetaFuncion(5, QStringLiteral("Notas"), 7170, ControlesPanel::kFuncionDentro);

    m_pctInfo = panel(shared::rectFromTwips(195, 6195, 8985, 975), kFondoPanel, QFrame::Panel);
    m_pctInfo->setObjectName(QStringLiteral("PctInfo"));
    m_pctInfo->setFrameShadow(QFrame::Sunken);
    m_pctInfo->setFont(shared::windowFont(QStringLiteral("Lucida Sans Unicode"), 33.75, true));
    m_pctInfo->setAlignment(Qt::AlignCenter);
    // The large line stands 50 twips above the middle.
    m_pctInfo->setContentsMargins(0, 0, 0, shared::pixelsFromTwips(100));
    m_pctInfo->setMouseTracking(true);
    m_pctInfo->setAttribute(Qt::WA_NoMousePropagation);
    m_pctInfo->installEventFilter(this);
    auto marca = [this](const QString &name, int left, int width) {
        auto *label = new QLabel(m_pctInfo);
        label->setObjectName(name);
        label->setGeometry(shared::rectFromTwips(left, 735, width, 180));
        label->setFont(shared::windowFont(QStringLiteral("Verdana"), 6.75));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    m_lblInfoIzq = marca(QStringLiteral("LblInfoIzq"), 1770, 2220);
    m_lblInfoCR = marca(QStringLiteral("LblInfoCR"), 6570, 1600);
}

QPushButton *Form1::botonComando(const QString &name, quint32 backColor, const QRect &place)
{
    auto *button = new QPushButton(this);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; "
                                         "border: 1px solid #808080; }")
                              .arg(shared::colorFromRef(backColor).name()));
    button->setMouseTracking(true);
    // Its pointer moves end here: passed on to the window, the window's own move would put the
    // date back over the hint at once, and the hint is the button's only label.
    button->setAttribute(Qt::WA_NoMousePropagation);
    button->installEventFilter(this);
    return button;
}

void Form1::crearComandos()
{
    // It only takes the focus at the end of each command; the delete button covers it.
    m_cmdNull = new QPushButton(this);
    m_cmdNull->setObjectName(QStringLiteral("CmdNull"));
    m_cmdNull->setGeometry(shared::rectFromTwips(105, 6795, 615, 225));
    m_cmdNew = botonComando(
        QStringLiteral("CmdNew"), 0xFF6633, shared::rectFromTwips(105, 6345, 615, 225));
    m_cmdDel = botonComando(
        QStringLiteral("CmdDel"), 0x8080FF, shared::rectFromTwips(105, 6795, 615, 225));
    m_cmdPause = botonComando(
        QStringLiteral("CmdPause"), 0xFFFF00, shared::rectFromTwips(4380, 7095, 615, 225));
    m_cmdReset = botonComando(
        QStringLiteral("CmdReset"), 0x00C000, shared::rectFromTwips(8655, 6345, 615, 225));
    m_cmdSleep = botonComando(
        QStringLiteral("CmdSleep"), 0x00DFFF, shared::rectFromTwips(8655, 6795, 615, 225));
    connect(
        m_cmdNew, &QPushButton::clicked, this, [this] { comando(&StationCommands::CmdNew_Click); });
    connect(
        m_cmdDel, &QPushButton::clicked, this, [this] { comando(&StationCommands::CmdDel_Click); });
    connect(m_cmdPause, &QPushButton::clicked, this, [this] {
        comando(&StationCommands::CmdPause_Click);
    });
    connect(m_cmdReset, &QPushButton::clicked, this, [this] {
        comando(&StationCommands::CmdReset_Click);
    });
    connect(m_cmdSleep, &QPushButton::clicked, this, &Form1::CmdSleep_Click);

    ProgrammedTime &tiempo = m_consola.tiempoProgramado();
    m_lstMinSleep = new QListWidget(this);
    m_lstMinSleep->setObjectName(QStringLiteral("LstMinSleep"));
    m_lstMinSleep->setGeometry(shared::rectFromTwips(7050, 4065, 2040, 3150));
    m_lstMinSleep->setFont(shared::windowFont(QStringLiteral("Verdana"), 8.25));
    fondo(m_lstMinSleep, 0x00DFFF);
    m_lstMinSleep->setFocusPolicy(Qt::NoFocus);
    m_lstMinSleep->hide();
    connect(m_lstMinSleep, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_consola.tiempoProgramado().LstMinSleep_ItemClick(m_lstMinSleep->row(item));
        actualizar();
    });

    m_txtFraccion = new QLineEdit(tiempo.TxtFraccion(), this);
    m_txtFraccion->setObjectName(QStringLiteral("TxtFraccion"));
    m_txtFraccion->setGeometry(shared::rectFromTwips(8535, 6375, 375, 285));
    m_txtFraccion->setAlignment(Qt::AlignCenter);
    m_txtFraccion->setMaxLength(ProgrammedTime::kMaxFraccion);
    m_txtFraccion->setValidator(new ValidadorFraccion(m_txtFraccion));
    fondo(m_txtFraccion, 0xC0FFFF);
    m_txtFraccion->installEventFilter(this);
    m_txtFraccion->hide();
    connect(m_txtFraccion, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_consola.tiempoProgramado().setTxtFraccion(text);
    });
}

void Form1::comando(void (StationCommands::*click)())
{
    (m_consola.comandos().*click)();
    actualizar();
    m_cmdNull->setFocus();
}

void Form1::CmdSleep_Click()
{
    const bool lista = m_consola.comandos().CmdSleep_Click();
    actualizar();
    if (!lista) {
        m_cmdNull->setFocus();
        return;
    }
    m_txtFraccion->setFocus();
    m_txtFraccion->setSelection(0, ProgrammedTime::kMaxFraccion);
}

QLabel *Form1::etiquetaEnlace(const QString &caption, const QRect &place)
{
    auto *label = new QLabel(caption, this);
    label->setGeometry(place);
    QFont font = shared::windowFont(QStringLiteral("Lucida Sans Unicode"), 6.75);
    font.setUnderline(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: %1").arg(shared::colorFromRef(0xFF0000).name()));
    label->installEventFilter(this);
    return label;
}

void Form1::mostrarInicio()
{
    for (const QString &item : m_consola.tiempoProgramado().LstMinSleep())
        m_lstMinSleep->addItem(item);
    m_lblAutor->setText(QStringLiteral("Proyecto Kronel\r\n") + shared::kWebSite
                        + QStringLiteral("\r\nMadrid - España"));
    m_consola.showDateHint();
    actualizar();
}

void Form1::LblAutor_Click()
{
    m_launcher.open(kPaginaProducto);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *button = qobject_cast<QToolButton *>(watched); m_cmdPC.contains(button))
        return eventoEstacion(int(m_cmdPC.indexOf(button)) + 1, button, event);
    if (qobject_cast<QPushButton *>(watched) != nullptr)
        return eventoComando(watched, event);
    if (auto *const barra = std::find(m_lblFuncion.begin(), m_lblFuncion.end(), watched);
        barra != m_lblFuncion.end())
        return eventoBarra(int(barra - m_lblFuncion.begin()), event);
    if (auto *const icono = std::find(m_iconos.begin(), m_iconos.end(), watched);
        icono != m_iconos.end())
        return eventoIcono(StatusIcon(icono - m_iconos.begin()), event);
    if (watched == m_txtFraccion && event->type() == QEvent::KeyPress)
        return teclaFraccion(static_cast<QKeyEvent *>(event));
    if (watched == m_pctInfo) {
        if (event->type() == QEvent::MouseButtonDblClick)
            m_consola.panel().PctInfo_DblClick();
        else if (event->type() == QEvent::MouseMove)
            m_consola.panel().PctInfo_MouseMove();
        else
            return QWidget::eventFilter(watched, event);
        actualizar();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_lblAutor)
            LblAutor_Click();
        else if (watched == m_lblAyuda)
            m_launcher.open(kPaginaAyuda);
        else if (watched == m_lblDonacion)
            m_launcher.open(kPaginaDonacion);
    } else if (event->type() == QEvent::MouseMove && watched == m_lblAutor) {
        m_consola.panel().LblAutor_MouseMove();
        mostrarPanel();
    }
    return QWidget::eventFilter(watched, event);
}

bool Form1::eventoBarra(int index, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit funcionPulsada(index);
    else if (event->type() == QEvent::MouseMove)
        emit funcionSenalada(index);
    else
        return false;
    actualizar();
    return false;
}

void Form1::vistaPrevia(QObject *watched, QKeyEvent *event)
{
    const bool lista = m_consola.estado().ventana.LstMinSleepVisible;
    emit teclaPulsada(event->key(), event->modifiers(), event->nativeScanCode());
    actualizar();
    // A key that opened the programmed-time list leaves the focus where the button does.
    if (!lista && m_consola.estado().ventana.LstMinSleepVisible && watched != m_txtFraccion) {
        m_txtFraccion->setFocus();
        m_txtFraccion->setSelection(0, ProgrammedTime::kMaxFraccion);
    }
}

bool Form1::eventoEstacion(int station, QToolButton *button, QEvent *event)
{
    StationCommands &comandos = m_consola.comandos();
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPointF pos = static_cast<QMouseEvent *>(event)->position();
        comandos.CmdPC_MouseMove(
            station, shared::twipsFromPixels(pos.x()), shared::twipsFromPixels(pos.y()));
        button->setToolTip(comandos.ToolTipText(station));
        break;
    }
    case QEvent::MouseButtonPress:
        comandos.CmdPC_MouseDown(station);
        break;
    case QEvent::MouseButtonRelease: {
        // A drag leaves the button under the pointer, but a move that outran the button took
        // its pressed look away, and with it the click: released over it, it is clicked.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton
            && button->rect().contains(mouse->position().toPoint()))
            button->setDown(true);
        comandos.CmdPC_MouseUp(station);
        setFocus();
        break;
    }
    default:
        return false;
    }
    mostrarBotones();
    mostrarPanel();
    return false;
}

bool Form1::eventoComando(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    StationCommands &comandos = m_consola.comandos();
    if (watched == m_cmdNew)
        comandos.CmdNew_MouseMove();
    else if (watched == m_cmdDel)
        comandos.CmdDel_MouseMove();
    else if (watched == m_cmdPause)
        comandos.CmdPause_MouseMove();
    else if (watched == m_cmdReset)
        comandos.CmdReset_MouseMove();
    else if (watched == m_cmdSleep)
        comandos.CmdSleep_MouseMove();
    mostrarPanel();
    return false;
}

bool Form1::teclaFraccion(QKeyEvent *event)
{
    // The editing shortcuts (paste among them) reach the box; its validator takes digits only.
    if (event->modifiers() & Qt::ControlModifier)
        return false;
    int KeyAscii = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        KeyAscii = 13;
    else if (event->key() == Qt::Key_Backspace)
        KeyAscii = 8;
    else if (!event->text().isEmpty())
        KeyAscii = event->text().at(0).unicode();
    else
        return false; // keys that type nothing (arrows, Delete) edit as usual
    const bool pasa = m_consola.tiempoProgramado().TxtFraccion_KeyPress(KeyAscii) != 0;
    actualizar();
    return !pasa;
}

void Form1::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_consola.panel().Form_Click();
    actualizar();
    QWidget::mouseReleaseEvent(event);
}

void Form1::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    m_consola.panel().Form_DblClick();
    actualizar();
    QWidget::mouseDoubleClickEvent(event);
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    m_consola.panel().Form_MouseMove();
    actualizar();
    QWidget::mouseMoveEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (!m_consola.Form_QueryUnload()) {
        event->ignore();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_consola.Form_Unload();
    QApplication::restoreOverrideCursor();
    event->accept();
}

void Form1::darFoco()
{
    // Not while one of the console's own modal windows is open.
    if (QApplication::activeModalWidget())
        return;
    activateWindow();
    setFocus();
}

void Form1::actualizar()
{
    // No station is created or deleted while the icon lock is on.
    const bool bloqueo = m_consola.estado().ImgIndicador[2];
    m_cmdNew->setEnabled(!bloqueo);
    m_cmdDel->setEnabled(!bloqueo);
    mostrarBotones();
    mostrarPanel();
}

void Form1::mostrarPanel()
{
    const ProgrammedTime &tiempo = m_consola.tiempoProgramado();
    if (m_lstMinSleep->currentRow() != tiempo.ListIndex()) {
        const QSignalBlocker blocker(m_lstMinSleep);
        m_lstMinSleep->setCurrentRow(tiempo.ListIndex());
    }
    if (m_txtFraccion->text() != tiempo.TxtFraccion())
        m_txtFraccion->setText(tiempo.TxtFraccion());

    mostrarIconos();
    const ControlesPanel &panel = m_consola.panel().controles();
    const ControlesVentana &ventana = m_consola.estado().ventana;
    if (m_panelMostrado == panel && m_ventanaMostrada == ventana)
        return;
    m_pctInfo->setText(panel.LblInfo);
    m_lblInfoIzq->setText(panel.LblInfoIzq);
    m_lblInfoCR->setText(panel.LblInfoCR);
    m_lblInfoDer->setText(panel.LblInfoDer);
    m_lblInfoDer->move(shared::pixelsFromTwips(panel.LblInfoDerLeft), m_lblInfoDer->y());
    for (int i : { 1, 2, 5 })
        m_lblFuncion[i]->move(m_lblFuncion[i]->x(), shared::pixelsFromTwips(panel.LblFuncionTop));
    m_lblFuncion[1]->setVisible(panel.SumarVisible);
    m_lblFuncion[5]->setStyleSheet(panel.NotasRojas ? QStringLiteral("color: #ff0000") : QString());

    m_lblFuncion[3]->setText(ventana.LblFuncion3);
    if (!m_ventanaMostrada || m_ventanaMostrada->LblFuncion3Opaco != ventana.LblFuncion3Opaco) {
        if (ventana.LblFuncion3Opaco)
            fondo(m_lblFuncion[3], kFondoPista);
        else
            m_lblFuncion[3]->setAutoFillBackground(false);
    }
    m_lblSelPC->move(shared::pixelsFromTwips(ventana.LblSelPCLeft),
                     shared::pixelsFromTwips(ventana.LblSelPCTop));
    m_lblSelPC->setVisible(ventana.LblSelPCVisible);
    m_lstMinSleep->setVisible(ventana.LstMinSleepVisible);
    m_txtFraccion->setVisible(ventana.LstMinSleepVisible);
    if (ventana.LstMinSleepVisible) {
        m_lstMinSleep->raise();
        m_txtFraccion->raise();
    }
    m_panelMostrado = panel;
    m_ventanaMostrada = ventana;
}

namespace {

// `ImgAvatar`: the built-in picture of a station without an avatar file, a small screen.
QIcon avatarPredeterminado()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(QColor(0x30, 0x60, 0xA0));
    painter.drawRect(3, 4, 25, 18);
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    painter.drawRect(13, 23, 5, 3);
    painter.drawRect(8, 26, 15, 2);
    return QIcon(picture);
}

} // namespace

void Form1::mostrarAvatar(QToolButton *button, int number)
{
    if (number == 0) {
        button->setIcon(avatarPredeterminado());
        return;
    }
    // A picture that cannot be read leaves the one the button had.
    const QPixmap picture(avatarPicturePath(m_consola.programFolder(), number));
    if (!picture.isNull())
        button->setIcon(QIcon(picture));
}

void Form1::mostrarFondo()
{
    const QString &file = m_consola.fondo().picture();
    // A picture that cannot be read leaves the one shown before; with none, the plain room.
    if (file.isEmpty()) {
        m_imgSala->clear();
    } else {
        const QPixmap picture(file);
        if (!picture.isNull())
            m_imgSala->setPixmap(picture);
    }
    const bool shown = !file.isEmpty() && !m_imgSala->pixmap().isNull();
    m_imgSala->setVisible(shown);
    m_lblSala->setVisible(!shown);
}

void Form1::mostrarBotones()
{
    const ConsoleState &estado = m_consola.estado();
    while (m_cmdPC.size() < estado.CmdPC().size()) {
        // A graphical-style button: its picture whole, centred above its caption.
        auto *button = new QToolButton(this);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setGeometry(shared::rectFromTwips(
            room::kTemplateLeft, room::kTemplateTop, room::kButtonWidth, room::kButtonHeight));
        button->setFont(shared::windowFont(QStringLiteral("Lucida Sans Unicode"), 6.75));
        button->setFocusPolicy(Qt::NoFocus);
        button->setMouseTracking(true);
        button->installEventFilter(this);
        button->setIconSize(QSize(32, 32));
        button->setIcon(avatarPredeterminado());
        button->hide();
        const int station = int(m_cmdPC.size()) + 1;
        button->setObjectName(QStringLiteral("CmdPC(%1)").arg(station));
        connect(button, &QPushButton::clicked, this, [this, station] {
            m_consola.comandos().CmdPC_Click(station);
            actualizar();
        });
        m_cmdPC.append(button);
        m_mostrados.append(
            BotonEstacion { 0, QString(), false, false, room::kTemplateLeft, room::kTemplateTop });
    }
    for (qsizetype i = 0; i < estado.CmdPC().size(); ++i) {
        const BotonEstacion &boton = estado.CmdPC().at(i);
        BotonEstacion &mostrado = m_mostrados[i];
        if (mostrado == boton)
            continue;
        QToolButton *button = m_cmdPC.at(i);
        if (mostrado.BackColor != boton.BackColor) {
            button->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; "
                                                 "border: 1px solid #808080; }")
                                      .arg(shared::colorFromRef(boton.BackColor).name()));
        }
        if (mostrado.Caption != boton.Caption)
            button->setText(boton.Caption);
        if (mostrado.Avatar != boton.Avatar)
            mostrarAvatar(button, boton.Avatar);
        if (mostrado.Left != boton.Left || mostrado.Top != boton.Top)
            button->move(shared::pixelsFromTwips(boton.Left), shared::pixelsFromTwips(boton.Top));
        if (mostrado.Visible != boton.Visible) {
            button->setVisible(boton.Visible);
            if (boton.Visible)
                button->raise();
        }
        mostrado = boton;
    }
}

} // namespace timekeeping
