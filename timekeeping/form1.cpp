#include "timekeeping/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>

namespace timekeeping {

namespace {

const QString kPaginaProducto = QStringLiteral("https://kronel.example.org/");
const QString kPaginaAyuda = QStringLiteral("https://kronel.example.org/ayuda");
const QString kPaginaDonacion = QStringLiteral("https://kronel.example.org/donaciones");

// The interface's fonts, with the metric-compatible stand-ins installed on Debian.
QFont fuente(const QStringList &families, qreal points, bool bold = false)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont lucida(qreal points)
{
    return fuente({ QStringLiteral("Lucida Sans Unicode"),
                    QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Liberation Sans") },
                  points);
}

} // namespace

QRect Form1::twips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel,
                 top / kTwipsPerPixel,
                 width / kTwipsPerPixel,
                 height / kTwipsPerPixel);
}

QColor Form1::color(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

Form1::Form1(Consola &consola, platform::Launcher &launcher, QWidget *parent)
    : QWidget(parent)
    , m_consola(consola)
    , m_launcher(launcher)
{
    setWindowTitle(QStringLiteral("Kronel"));
    setFixedSize(twips(0, 0, 9375, 7365).size());

    // The plain room panel; the station buttons stand on the window in front of it.
    m_lblSala = panel(twips(195, 180, 8985, 5035), 0xC0BBB0, QFrame::Box);
    // The information panel's area; what it shows is drawn by the panel's own steps.
    m_pctInfo = panel(twips(195, 6195, 8985, 975), 0x80C0FF, QFrame::Panel);
    m_pctInfo->setFrameShadow(QFrame::Sunken);

    m_lblAutor = new QLabel(this);
    m_lblAutor->setGeometry(twips(3225, 5265, 2925, 675));
    m_lblAutor->setFont(
        fuente({ QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans") }, 8.25));
    m_lblAutor->setAlignment(Qt::AlignCenter);
    m_lblAutor->setFrameShape(QFrame::Box);
    m_lblAutor->setCursor(Qt::PointingHandCursor);
    m_lblAutor->setStyleSheet(QStringLiteral("color: %1").arg(color(0x808080).name()));
    m_lblAutor->setMouseTracking(true);
    m_lblAutor->installEventFilter(this);

    m_lblAyuda = etiquetaEnlace(QStringLiteral("Ayuda"), twips(7920, 585, 510, 225));
    m_lblDonacion = etiquetaEnlace(QStringLiteral("Donación"), twips(8490, 585, 690, 225));

    QLabel *pista = new QLabel(this);
    pista->setGeometry(twips(3225, 5925, 2925, 285));
    pista->setFont(fuente({ QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans") }, 6.75));
    pista->setAlignment(Qt::AlignCenter);
    pista->setFrameShape(QFrame::Box);
    m_lblFuncion[3] = pista;

    connect(&m_consola, &Consola::botonesCambiados, this, &Form1::mostrarBotones);
    m_consola.reloj().setDarFoco([this] { darFoco(); });
}

QLabel *Form1::panel(const QRect &place, quint32 backColor, QFrame::Shape frame)
{
    auto *label = new QLabel(this);
    label->setGeometry(place);
    label->setFrameShape(frame);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color(backColor));
    label->setPalette(palette);
    return label;
}

QLabel *Form1::etiquetaEnlace(const QString &caption, const QRect &place)
{
    auto *label = new QLabel(caption, this);
    label->setGeometry(place);
    QFont font = lucida(6.75);
    font.setUnderline(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: %1").arg(color(0xFF0000).name()));
    label->installEventFilter(this);
    return label;
}

void Form1::mostrarInicio()
{
    m_lblAutor->setText(QStringLiteral("Proyecto Kronel\r\nkronel.example.org\r\nMadrid - España"));
    m_lblFuncion[3]->setText(m_consola.fechaLarga());
}

void Form1::LblAutor_Click()
{
    m_launcher.open(kPaginaProducto);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_lblAutor)
            LblAutor_Click();
        else if (watched == m_lblAyuda)
            m_launcher.open(kPaginaAyuda);
        else if (watched == m_lblDonacion)
            m_launcher.open(kPaginaDonacion);
    } else if (event->type() == QEvent::MouseMove && watched == m_lblAutor) {
        m_lblFuncion[3]->setText(QStringLiteral("Actualizar Kronel"));
    }
    return QWidget::eventFilter(watched, event);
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

void Form1::mostrarBotones()
{
    const EstadoConsola &estado = m_consola.estado();
    while (m_cmdPC.size() < estado.CmdPC.size()) {
        auto *button = new QPushButton(this);
        button->setGeometry(twips(-540, 0, 615, 825));
        button->setFont(lucida(6.75));
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        m_cmdPC.append(button);
        m_mostrados.append(BotonEstacion { 0, QString(), false, false, -540, 0 });
    }
    for (qsizetype i = 0; i < estado.CmdPC.size(); ++i) {
        const BotonEstacion &boton = estado.CmdPC.at(i);
        BotonEstacion &mostrado = m_mostrados[i];
        if (mostrado == boton)
            continue;
        QPushButton *button = m_cmdPC.at(i);
        if (mostrado.BackColor != boton.BackColor) {
            button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; "
                                                 "border: 1px solid #808080; }")
                                      .arg(color(boton.BackColor).name()));
        }
        if (mostrado.Caption != boton.Caption)
            button->setText(boton.Caption);
        if (mostrado.Left != boton.Left || mostrado.Top != boton.Top)
            button->move(boton.Left / kTwipsPerPixel, boton.Top / kTwipsPerPixel);
        if (mostrado.Visible != boton.Visible) {
            button->setVisible(boton.Visible);
            if (boton.Visible)
                button->raise();
        }
        mostrado = boton;
    }
}

} // namespace timekeeping
