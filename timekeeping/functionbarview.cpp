/*
 * Builds the six function-bar labels on the main window at indexes 0 to 5, where index 3 is the
 * hint line and the others are captioned, clickable boxes. One event filter covers all six labels
 * and turns a left-button release or a pointer move into clicked or hovered with the label's
 * index. refresh copies the panel's slide position to labels 1, 2 and 5 and sets the hint text,
 * touching the hint background only when its opaque flag changes.
 */
#include "timekeeping/functionbarview.h"

#include "shared/windowlook.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace timekeeping {

namespace {

// The hint line's fill colour, passed to shared::fillBackground while the line is opaque.
constexpr quint32 kHintBackground = 0xC0C0FF;

} // namespace

FunctionBarView::FunctionBarView(QWidget &form)
    : QObject(&form)
{
    // "Menú" and "Extras" stand in the row of the sliding labels where none of them comes: left
    // of "Sumar", and between the hint line and "Notas".
    m_lblFuncion[0] = functionLabel(form, 0, QStringLiteral("Menú"), 420, 5948);
    // "Sumar" and "Mover" start at their resting top, kFunctionIn; refresh later moves them
    // vertically.
    m_lblFuncion[1]
        = functionLabel(form, 1, QStringLiteral("Sumar"), 1350, PanelControls::kFunctionIn);
    m_lblFuncion[2]
        = functionLabel(form, 2, QStringLiteral("Mover"), 2190, PanelControls::kFunctionIn);

    // The hint line is built by hand because it is wider than the other labels and has no caption
    // or pointing cursor.
    auto *hint = new QLabel(&form);
    hint->setObjectName(QStringLiteral("LblFuncion(3)"));
    hint->setGeometry(shared::rectFromTwips(3225, 5925, 2925, 285));
    hint->setFont(shared::windowFont(QStringLiteral("Verdana"), 6.75));
    hint->setAlignment(Qt::AlignCenter);
    hint->setFrameShape(QFrame::Box);
    // This keeps a click on the hint from reaching the main window, whose own release handler
    // would clear the selection.
    hint->setAttribute(Qt::WA_NoMousePropagation);
    hint->setMouseTracking(true);
    hint->installEventFilter(this);
    m_lblFuncion[3] = hint;

    m_lblFuncion[4] = functionLabel(form, 4, QStringLiteral("Extras"), 6210, 5948);
    m_lblFuncion[5]
        = functionLabel(form, 5, QStringLiteral("Notas"), 7170, PanelControls::kFunctionIn);
}

// All captioned labels are 855 by 240 twips, converted to pixels by rectFromTwips; only their left
// and top differ.
QLabel *
FunctionBarView::functionLabel(QWidget &form, int index, const QString &caption, int left, int top)
{
    auto *label = new QLabel(caption, &form);
    label->setObjectName(QStringLiteral("LblFuncion(%1)").arg(index));
    label->setGeometry(shared::rectFromTwips(left, top, 855, 240));
    label->setFont(shared::windowFont(QStringLiteral("Verdana"), 6.75));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setCursor(Qt::PointingHandCursor);
    label->setAttribute(Qt::WA_NoMousePropagation);
    // Mouse tracking sends MouseMove without a pressed button, which hovered needs.
    label->setMouseTracking(true);
    label->installEventFilter(this);
    return label;
}

void FunctionBarView::refresh(const PanelControls &panel, const WindowControls &ventana)
{
    // Only labels 1, 2 and 5 slide. Labels 0 and 4 keep their fixed top, and the hint line has its
    // own place.
    for (int i : { 1, 2, 5 }) {
        QLabel *label = LblFuncion(i);
        // Only the vertical position follows the panel; x stays where the constructor put it.
        label->move(label->x(), shared::pixelsFromTwips(panel.LblFuncionTop));
    }
    LblFuncion(1)->setVisible(panel.AddLabelVisible);
    LblFuncion(5)->setStyleSheet(panel.NotesLabelRed ? QStringLiteral("color: #ff0000")
                                                     : QString());

    QLabel *hint = LblFuncion(3);
    hint->setText(ventana.LblFuncion3);
    // m_opaqueShown starts empty, so the first refresh always sets the background; after that, the
    // background is set only when the flag flips.
    if (m_opaqueShown != ventana.LblFuncion3Opaque) {
        if (ventana.LblFuncion3Opaque)
            shared::fillBackground(hint, kHintBackground);
        else
            hint->setAutoFillBackground(false);
        m_opaqueShown = ventana.LblFuncion3Opaque;
    }
}

bool FunctionBarView::eventFilter(QObject *watched, QEvent *event)
{
    // A linear search of the six labels. Any other watched object goes to the base filter.
    auto *const label = std::find(m_lblFuncion.begin(), m_lblFuncion.end(), watched);
    if (label == m_lblFuncion.end())
        return QObject::eventFilter(watched, event);
    // The index is the label's position in the array; for example, the hint line reports 3.
    const int index = int(label - m_lblFuncion.begin());
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit clicked(index);
    else if (event->type() == QEvent::MouseMove)
        emit hovered(index);
    // Returning false lets the label still receive the event after the signal.
    return false;
}

} // namespace timekeeping
