/*
 * Builds the information panel's labels on the main window and keeps them in step with an
 * InformationPanel. refresh copies a PanelControls snapshot into the labels, and an event filter
 * on PctInfo and LblAutor turns double clicks, pointer moves and releases into calls on the panel
 * and into signals. The panel's state reaches the labels only through refresh, so the labels
 * change only when refresh is called.
 */
#include "timekeeping/informationpanelview.h"

#include "shared/exchange.h"
#include "shared/windowlook.h"

#include <QEvent>
#include <QLabel>

namespace timekeeping {

namespace {

// The fill colour given to shared::fillBackground for both framed panel labels.
constexpr quint32 kPanelBackground = 0x80C0FF;

// Creates a label parented to the form, so Qt deletes it with the form, then places it, frames it
// and fills its background with the panel colour.
QLabel *panelLabel(QWidget &form, const QRect &place, QFrame::Shape frame)
{
    auto *label = new QLabel(&form);
    label->setGeometry(place);
    label->setFrameShape(frame);
    shared::fillBackground(label, kPanelBackground);
    return label;
}

} // namespace

InformationPanelView::InformationPanelView(QWidget &form, InformationPanel &panel)
    : QObject(&form)
    , m_panel(panel)
{
    m_pctInfo = panelLabel(form, shared::rectFromTwips(195, 6195, 8985, 975), QFrame::Panel);
    m_pctInfo->setObjectName(QStringLiteral("PctInfo"));
    m_pctInfo->setFrameShadow(QFrame::Sunken);
    m_pctInfo->setFont(shared::windowFont(QStringLiteral("Lucida Sans Unicode"), 33.75, true));
    m_pctInfo->setAlignment(Qt::AlignCenter);
    // The large line stands 50 twips above the middle.
    m_pctInfo->setContentsMargins(0, 0, 0, shared::pixelsFromTwips(100));
    m_pctInfo->setMouseTracking(true);
    // Without WA_NoMousePropagation, mouse events that PctInfo does not accept would pass up to
    // the form and reach the form's own handlers as well.
    m_pctInfo->setAttribute(Qt::WA_NoMousePropagation);
    m_pctInfo->installEventFilter(this);
    auto mark = [this](const QString &name, int left, int width) {
        auto *label = new QLabel(m_pctInfo);
        label->setObjectName(name);
        label->setGeometry(shared::rectFromTwips(left, 735, width, 180));
        label->setFont(shared::windowFont(QStringLiteral("Verdana"), 6.75));
        // The marks let the pointer through, so moves and double clicks over them land on PctInfo
        // and go through its event filter.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    m_lblInfoIzq = mark(QStringLiteral("LblInfoIzq"), 1770, 2220);
    m_lblInfoCR = mark(QStringLiteral("LblInfoCR"), 6570, 1600);

    // Its left of 3225 twips is the at-rest place PanelControls::kRightIn; refresh later moves it
    // only sideways.
    m_lblInfoDer = panelLabel(form, shared::rectFromTwips(3225, 5320, 2925, 435), QFrame::Box);
    m_lblInfoDer->setObjectName(QStringLiteral("LblInfoDer"));
    m_lblInfoDer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblInfoDer->setFont(shared::windowFont(QStringLiteral("Arial"), 14.25, true));
    m_lblInfoDer->setAttribute(Qt::WA_NoMousePropagation);

    // In front of the amount, which slides out from behind it when a station stops.
    m_lblAutor = new QLabel(&form);
    m_lblAutor->setObjectName(QStringLiteral("LblAutor"));
    m_lblAutor->setAutoFillBackground(true);
    // This rectangle covers LblInfoDer's at-rest place with the same left and width, but it is
    // taller. Because it is created later as a sibling, it is drawn above the amount.
    m_lblAutor->setGeometry(shared::rectFromTwips(3225, 5265, 2925, 675));
    m_lblAutor->setFont(shared::windowFont(QStringLiteral("Tahoma"), 8.25));
    m_lblAutor->setAlignment(Qt::AlignCenter);
    m_lblAutor->setFrameShape(QFrame::Box);
    m_lblAutor->setCursor(Qt::PointingHandCursor);
    m_lblAutor->setStyleSheet(
        QStringLiteral("color: %1").arg(shared::colorFromRef(0x808080).name()));
    m_lblAutor->setMouseTracking(true);
    m_lblAutor->setAttribute(Qt::WA_NoMousePropagation);
    m_lblAutor->installEventFilter(this);
}

void InformationPanelView::showCredit()
{
    // The three lines are joined with CR LF.
    m_lblAutor->setText(QStringLiteral("Proyecto Kronel\r\n") + shared::kWebSite
                        + QStringLiteral("\r\nMadrid - España"));
}

void InformationPanelView::refresh(const PanelControls &controls)
{
    m_pctInfo->setText(controls.LblInfo);
    m_lblInfoIzq->setText(controls.LblInfoIzq);
    m_lblInfoCR->setText(controls.LblInfoCR);
    m_lblInfoDer->setText(controls.LblInfoDer);
    // Converts the left from twips to pixels and keeps the current y, so each slide step moves the
    // amount only horizontally.
    m_lblInfoDer->move(shared::pixelsFromTwips(controls.LblInfoDerLeft), m_lblInfoDer->y());
}

bool InformationPanelView::eventFilter(QObject *watched, QEvent *event)
{
    // Returns false on every path, so each label still handles its own events after the panel has
    // been told. For PctInfo, any event other than a double click or a move returns before the
    // signal, so modelChanged follows only a panel call.
    if (watched == m_pctInfo) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_panel.PctInfo_DblClick();
        } else if (event->type() == QEvent::MouseMove) {
            m_panel.PctInfo_MouseMove();
        } else {
            return false;
        }
        emit modelChanged();
    } else if (watched == m_lblAutor) {
        // The credit reacts to the mouse button's release, not its press. On a move the panel is
        // called first, so anything handling hintChanged sees the new hint.
        if (event->type() == QEvent::MouseButtonRelease) {
            emit creditClicked();
        } else if (event->type() == QEvent::MouseMove) {
            m_panel.LblAutor_MouseMove();
            emit hintChanged();
        }
    }
    return false;
}

} // namespace timekeeping
