/*
 * Builds the main window's status icons and indicators as hidden labels with drawn pictures, then
 * shows or hides them from the console state, the two switches and the information panel's border
 * flags. The constructor places every label and filters the events of the four icons, which
 * eventFilter turns into clicked and hovered signals. refresh packs all visible flags and borders
 * into one bit mask and stops early when it matches the last one, so it can run on every tick.
 * Until setSwitches is called, the invoice and printer icons count as off.
 */
#include "timekeeping/statusiconsview.h"

#include "timekeeping/consolestate.h"
#include "timekeeping/informationpanel.h"

#include "shared/windowlook.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace timekeeping {

namespace {

// Filled transparent so that only the drawn shapes cover the form behind the label.
QPixmap canvas(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    return picture;
}

// The alarm's loudspeaker, with its sound waves or struck through.
QPixmap alarmPicture(bool sound)
{
    QPixmap picture = canvas(32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.setBrush(QColor(0xE0, 0x30, 0x30));
    painter.drawPolygon(
        QPolygonF({ { 4, 12 }, { 10, 12 }, { 17, 5 }, { 17, 27 }, { 10, 20 }, { 4, 20 } }));
    painter.setBrush(Qt::NoBrush);
    if (sound) {
        // QPainter arc angles are in sixteenths of a degree: a start of -60 degrees with a span of
        // 120 draws the waves from -60 to 60, to the right of the cone.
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
QPixmap invoicePicture()
{
    QPixmap picture = canvas(32);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    painter.drawRect(7, 3, 18, 26);
    // Lines at y = 8, 12, 16, 20 and 24: five lines on the sheet.
    for (int y = 8; y <= 24; y += 4)
        painter.drawLine(10, y, 22, y);
    return picture;
}

QPixmap printerPicture()
{
    QPixmap picture = canvas(32);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    // The paper at the top, then the body, then the sheet in front; each is drawn over the one
    // before it.
    painter.drawRect(9, 3, 14, 9);
    painter.setBrush(QColor(0x70, 0x70, 0x80));
    painter.drawRect(3, 11, 26, 12);
    painter.setBrush(Qt::white);
    painter.drawRect(9, 19, 14, 10);
    return picture;
}

// The indicators: locks armed (a padlock), work shift open (a clock), icon lock (a pin).
QPixmap indicatorPicture(int index)
{
    QPixmap picture = canvas(16);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    // Case 0 draws the shackle as the upper half of an arc, from 0 to 180 degrees, with the body
    // drawn over its ends. Index 2, and any index above it, takes the pin.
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

StatusIconsView::StatusIconsView(QWidget &form,
                                 const ConsoleState &estado,
                                 const InformationPanel &panel)
    : QObject(&form)
    , m_estado(estado)
    , m_panel(panel)
{
    // Each label sits in one row, 480 twips square. The two alarm icons share a left edge, and the
    // state shows one of them at a time. Mouse tracking lets MouseMove arrive with no button held,
    // and WA_NoMousePropagation keeps these events from reaching the form.
    auto place
        = [this, &form](StatusIcon icon, const QString &name, const QPixmap &picture, int left) {
              auto *label = new QLabel(&form);
              label->setObjectName(name);
              label->setGeometry(shared::rectFromTwips(left, 5260, 480, 480));
              label->setAlignment(Qt::AlignCenter);
              label->setPixmap(picture);
              label->setAttribute(Qt::WA_NoMousePropagation);
              label->setMouseTracking(true);
              label->installEventFilter(this);
              label->hide();
              m_icons[icon] = label;
          };
    place(Printer, QStringLiteral("ImgImpresora"), printerPicture(), 540);
    place(Invoice, QStringLiteral("ImgFactura"), invoicePicture(), 1485);
    place(AlarmSoundOff, QStringLiteral("ImgAlarma(0)"), alarmPicture(false), 2400);
    place(AlarmSoundOn, QStringLiteral("ImgAlarma(1)"), alarmPicture(true), 2400);
    // Invoice is left out because refresh sets its cursor from its border.
    for (const StatusIcon clickable : { Printer, AlarmSoundOff, AlarmSoundOn })
        icon(clickable)->setCursor(Qt::PointingHandCursor);
    // In the row of the function labels, right of "Notas": clear of the amount when it slides
    // out.
    for (int i = 0; i < int(m_imgIndicador.size()); ++i) {
        auto *label = new QLabel(&form);
        label->setObjectName(QStringLiteral("ImgIndicador(%1)").arg(i));
        // The indicators sit 345 twips apart: index 0 at 8130, index 2 at 8820.
        label->setGeometry(shared::rectFromTwips(8130 + i * 345, 5955, 240, 240));
        label->setPixmap(indicatorPicture(i));
        label->hide();
        m_imgIndicador[std::size_t(i)] = label;
    }
}

void StatusIconsView::setSwitches(std::function<bool()> invoiceOn, std::function<bool()> printerOn)
{
    m_invoiceOn = std::move(invoiceOn);
    m_printerOn = std::move(printerOn);
    refresh();
}

bool StatusIconsView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the four icons carry this filter. A label's position in m_icons is its StatusIcon
    // value, because the constructor stores each label under its enum value.
    auto *const label = std::find(m_icons.begin(), m_icons.end(), watched);
    if (label == m_icons.end())
        return QObject::eventFilter(watched, event);
    const auto which = StatusIcon(label - m_icons.begin());
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit clicked(which);
    else if (event->type() == QEvent::MouseMove)
        emit hovered(which);
    // False lets the label handle the event as well.
    return false;
}

void StatusIconsView::refresh()
{
    const PanelControls &panel = m_panel.controls();
    // A switch that was never set counts as off.
    const bool invoiceShown = m_invoiceOn && m_invoiceOn();
    const bool printerShown = m_printerOn && m_printerOn();
    unsigned shown = 0;
    // Ten flags, the first landing in the highest bit. For example, with only ImgFacturaBorder on,
    // shown is 1. Because m_shown starts empty, the first call always applies the state.
    for (const bool bit : { m_estado.ImgAlarma[0],
                            m_estado.ImgAlarma[1],
                            invoiceShown,
                            printerShown,
                            m_estado.ImgIndicador[0],
                            m_estado.ImgIndicador[1],
                            m_estado.ImgIndicador[2],
                            panel.ImgImpresoraBorder,
                            panel.ImgAlarmaBorder,
                            panel.ImgFacturaBorder })
        shown = (shown << 1) | unsigned(bit);
    if (m_shown == shown)
        return;
    m_shown = shown;

    icon(AlarmSoundOff)->setVisible(m_estado.ImgAlarma[0]);
    icon(AlarmSoundOn)->setVisible(m_estado.ImgAlarma[1]);
    icon(Invoice)->setVisible(invoiceShown);
    icon(Printer)->setVisible(printerShown);
    for (std::size_t i = 0; i < m_imgIndicador.size(); ++i)
        m_imgIndicador[i]->setVisible(m_estado.ImgIndicador[i]);

    // The frame is changed only when it differs, so a border that stays the same causes no redraw.
    auto border = [](QLabel *label, bool on) {
        const QFrame::Shape shape = on ? QFrame::Box : QFrame::NoFrame;
        if (label->frameShape() != shape)
            label->setFrameShape(shape);
    };
    border(icon(Printer), panel.ImgImpresoraBorder);
    border(icon(AlarmSoundOff), panel.ImgAlarmaBorder);
    border(icon(AlarmSoundOn), panel.ImgAlarmaBorder);
    border(icon(Invoice), panel.ImgFacturaBorder);
    // The hand shows only where a click prints.
    const Qt::CursorShape hand = panel.ImgFacturaBorder ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (icon(Invoice)->cursor().shape() != hand)
        icon(Invoice)->setCursor(hand);
}

} // namespace timekeeping
