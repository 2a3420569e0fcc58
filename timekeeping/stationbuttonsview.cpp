/*
 * Builds the room area of the main window and keeps it in step with the console state: the room
 * panel and picture, one tool button per station, the command buttons, and the programmed-time
 * list with its fraction box. Every widget is created on the form. Station buttons are added as
 * the model's station list grows and are never removed. An event filter routes pointer and key
 * events to StationCommands and ProgrammedTime, then emits modelChanged or hintChanged. The
 * refresh methods copy model state onto the widgets and, for station buttons, touch only the
 * fields that differ from m_shown.
 */
#include "timekeeping/stationbuttonsview.h"

#include "timekeeping/programmedtime.h"
#include "timekeeping/roombackground.h"
#include "timekeeping/stationavatars.h"
#include "timekeeping/stationcommands.h"

#include "shared/picturefile.h"
#include "shared/windowlook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QValidator>

namespace timekeeping {

namespace {

// The fraction box takes digits only, typed or pasted.
class FractionValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // The line edit calls this on every edit, typed or pasted; an Invalid result rejects the whole
    // change, so an edit that fractionValid refuses leaves the box as it was.
    State validate(QString &input, int & /*position*/) const override
    {
        return ProgrammedTime::fractionValid(input) ? Acceptable : Invalid;
    }
};

// `ImgAvatar`: the built-in picture of a station without an avatar file, a small screen.
QIcon defaultAvatar()
{
    // Drawn on a transparent 32×32 pixmap, the icon size addStationButton sets, so avatar 0 needs
    // no file.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(QColor(0x30, 0x60, 0xA0));
    painter.drawRect(3, 4, 25, 18);
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    painter.drawRect(13, 23, 5, 3);
    painter.drawRect(8, 26, 15, 2);
    return { picture };
}

} // namespace

StationButtonsView::StationButtonsView(QWidget &form,
                                       const ConsoleState &estado,
                                       StationCommands &stationCommands,
                                       ProgrammedTime &programmedTime,
                                       const RoomBackground &background,
                                       QString programFolder)
    : QObject(&form)
    , m_form(form)
    , m_estado(estado)
    , m_commands(stationCommands)
    , m_programmedTime(programmedTime)
    , m_background(background)
    , m_programFolder(std::move(programFolder))
{
    // The plain room panel; the station buttons stand on the window in front of it.
    m_lblSala = new QLabel(&form);
    // Geometry is given in twips and converted to pixels; the picture label copies it so the two
    // overlap exactly, and refreshRoomPicture shows only one of them.
    m_lblSala->setGeometry(shared::rectFromTwips(195, 180, 8985, 5035));
    m_lblSala->setFrameShape(QFrame::Box);
    shared::fillBackground(m_lblSala, 0xC0BBB0);
    m_lblSala->setObjectName(QStringLiteral("LblSala"));
    m_imgSala = new QLabel(&form);
    m_imgSala->setObjectName(QStringLiteral("ImgSala"));
    m_imgSala->setGeometry(m_lblSala->geometry());
    m_imgSala->setFrameShape(QFrame::Box);
    m_imgSala->setScaledContents(true);
    m_imgSala->hide();
    m_lblSelPC = new QLabel(&form);
    m_lblSelPC->setObjectName(QStringLiteral("LblSelPC"));
    // The origin is only a start: refreshSelection moves the frame to the selected station and
    // shows it.
    m_lblSelPC->setGeometry(shared::rectFromTwips(0, 0, 645, 855));
    shared::fillBackground(m_lblSelPC, 0x0000FF);
    m_lblSelPC->hide();
    createCommands(form);
}

// Each command button gets this filter, so its pointer moves reach commandEvent for the hint line;
// colorFromRef turns backColor into the stylesheet colour.
QPushButton *StationButtonsView::commandButton(QWidget &form,
                                               const QString &name,
                                               quint32 backColor,
                                               const QRect &place)
{
    auto *button = new QPushButton(&form);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; "
                                         "border: 1px solid #808080; }")
                              .arg(shared::colorFromRef(backColor).name()));
    // Tracking makes moves arrive with no mouse button pressed, which is when the hint must
    // change.
    button->setMouseTracking(true);
    // Its pointer moves end here: passed on to the window, the window's own move would put the
    // date back over the hint at once, and the hint is the button's only label.
    button->setAttribute(Qt::WA_NoMousePropagation);
    button->installEventFilter(this);
    return button;
}

void StationButtonsView::createCommands(QWidget &form)
{
    // It only takes the focus at the end of each command; the delete button covers it.
    m_cmdNull = new QPushButton(&form);
    // Created before CmdDel at the same place, so CmdDel, the later sibling, is stacked over it.
    m_cmdNull->setObjectName(QStringLiteral("CmdNull"));
    m_cmdNull->setGeometry(shared::rectFromTwips(105, 6795, 615, 225));
    m_cmdNew = commandButton(
        form, QStringLiteral("CmdNew"), 0xFF6633, shared::rectFromTwips(105, 6345, 615, 225));
    m_cmdDel = commandButton(
        form, QStringLiteral("CmdDel"), 0x8080FF, shared::rectFromTwips(105, 6795, 615, 225));
    m_cmdPause = commandButton(
        form, QStringLiteral("CmdPause"), 0xFFFF00, shared::rectFromTwips(4380, 7095, 615, 225));
    m_cmdReset = commandButton(
        form, QStringLiteral("CmdReset"), 0x00C000, shared::rectFromTwips(8655, 6345, 615, 225));
    m_cmdSleep = commandButton(
        form, QStringLiteral("CmdSleep"), 0x00DFFF, shared::rectFromTwips(8655, 6795, 615, 225));
    // New, Del, Pause and Reset share command(); Sleep has its own slot because its model call
    // reports whether the list opened.
    connect(
        m_cmdNew, &QPushButton::clicked, this, [this] { command(&StationCommands::CmdNew_Click); });
    connect(
        m_cmdDel, &QPushButton::clicked, this, [this] { command(&StationCommands::CmdDel_Click); });
    connect(m_cmdPause, &QPushButton::clicked, this, [this] {
        command(&StationCommands::CmdPause_Click);
    });
    connect(m_cmdReset, &QPushButton::clicked, this, [this] {
        command(&StationCommands::CmdReset_Click);
    });
    connect(m_cmdSleep, &QPushButton::clicked, this, &StationButtonsView::CmdSleep_Click);

    m_lstMinSleep = new QListWidget(&form);
    m_lstMinSleep->setObjectName(QStringLiteral("LstMinSleep"));
    m_lstMinSleep->setGeometry(shared::rectFromTwips(7050, 4065, 2040, 3150));
    m_lstMinSleep->setFont(shared::windowFont(QStringLiteral("Verdana"), 8.25));
    shared::fillBackground(m_lstMinSleep, 0x00DFFF);
    // A click on the list leaves the focus where it was, which is the fraction box after
    // CmdSleep_Click.
    m_lstMinSleep->setFocusPolicy(Qt::NoFocus);
    m_lstMinSleep->hide();
    connect(m_lstMinSleep, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The row index, not the item text, goes to the model.
        m_programmedTime.LstMinSleep_ItemClick(m_lstMinSleep->row(item));
        emit modelChanged();
    });

    m_txtFraccion = new QLineEdit(m_programmedTime.TxtFraccion(), &form);
    m_txtFraccion->setObjectName(QStringLiteral("TxtFraccion"));
    m_txtFraccion->setGeometry(shared::rectFromTwips(8535, 6375, 375, 285));
    m_txtFraccion->setAlignment(Qt::AlignCenter);
    // Caps the text at kMaxFraction characters; focusFraction relies on this to select all of it.
    m_txtFraccion->setMaxLength(ProgrammedTime::kMaxFraction);
    m_txtFraccion->setValidator(new FractionValidator(m_txtFraccion));
    shared::fillBackground(m_txtFraccion, 0xC0FFFF);
    // Its key presses reach fractionKey before the box handles them.
    m_txtFraccion->installEventFilter(this);
    m_txtFraccion->hide();
    // textEdited fires only for the operator's edits, not for setText, so refreshProgrammedTime
    // writing the model's text back does not loop into setTxtFraccion.
    connect(m_txtFraccion, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_programmedTime.setTxtFraccion(text);
    });
}

void StationButtonsView::fillProgrammedTimes()
{
    // Appends without clearing, so each call adds the full list again.
    for (const QString &item : m_programmedTime.LstMinSleep())
        m_lstMinSleep->addItem(item);
}

void StationButtonsView::focusFraction()
{
    m_txtFraccion->setFocus();
    // Selecting up to the maximum length covers the whole text, so the next digit replaces it.
    m_txtFraccion->setSelection(0, ProgrammedTime::kMaxFraction);
}

// Runs the chosen StationCommands handler through the member pointer, e.g.
// &StationCommands::CmdPause_Click for the pause button.
void StationButtonsView::command(void (StationCommands::*click)())
{
    (m_commands.*click)();
    emit modelChanged();
    // The focus goes to the covered CmdNull, so no visible command button keeps it after the
    // click.
    m_cmdNull->setFocus();
}

void StationButtonsView::CmdSleep_Click()
{
    // True when a station is selected and the model opened the programmed-time list; the fraction
    // box then takes the focus instead of CmdNull.
    const bool listShown = m_commands.CmdSleep_Click();
    emit modelChanged();
    if (!listShown) {
        m_cmdNull->setFocus();
        return;
    }
    focusFraction();
}

bool StationButtonsView::eventFilter(QObject *watched, QEvent *event)
{
    // Station buttons are tested first: the index in m_cmdPC plus one is the station number, so
    // the third button is station 3. A watched object that is not a QToolButton casts to null,
    // which the list never holds.
    if (auto *button = qobject_cast<QToolButton *>(watched); m_cmdPC.contains(button))
        return stationEvent(int(m_cmdPC.indexOf(button)) + 1, button, event);
    // Any other push button reaching here is one of the five command buttons, the only push
    // buttons given this filter.
    if (qobject_cast<QPushButton *>(watched) != nullptr)
        return commandEvent(watched, event);
    // Only the fraction box's key presses are filtered; its other events pass through.
    if (watched == m_txtFraccion && event->type() == QEvent::KeyPress)
        return fractionKey(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

bool StationButtonsView::stationEvent(int station, QToolButton *button, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        // The position is in the button's own pixels, converted to twips because the model's drag
        // arithmetic adds these offsets to Left and Top in twips.
        const QPointF pos = static_cast<QMouseEvent *>(event)->position();
        m_commands.CmdPC_MouseMove(
            station, shared::twipsFromPixels(pos.x()), shared::twipsFromPixels(pos.y()));
        // The tooltip is rebuilt on every move so it shows the station's current time.
        button->setToolTip(m_commands.ToolTipText(station));
        break;
    }
    case QEvent::MouseButtonPress:
        m_commands.CmdPC_MouseDown(station);
        break;
    case QEvent::MouseButtonRelease: {
        // A drag leaves the button under the pointer, but a move that outran the button took
        // its pressed look away, and with it the click: released over it, it is clicked.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton
            && button->rect().contains(mouse->position().toPoint()))
            button->setDown(true);
        // This runs before the button handles the release itself, so the model ends the drag and
        // keeps the button in the room before the click reaches CmdPC_Click.
        m_commands.CmdPC_MouseUp(station);
        m_form.setFocus();
        break;
    }
    default:
        return false;
    }
    // Handled events redraw the buttons, since a drag moves one, and update the hint; returning
    // false still lets the button handle each event itself.
    refreshButtons();
    emit hintChanged();
    return false;
}

bool StationButtonsView::commandEvent(QObject *watched, QEvent *event)
{
    // Only pointer moves matter here; clicks arrive through the clicked connections.
    if (event->type() != QEvent::MouseMove)
        return false;
    if (watched == m_cmdNew) {
        m_commands.CmdNew_MouseMove();
    } else if (watched == m_cmdDel) {
        m_commands.CmdDel_MouseMove();
    } else if (watched == m_cmdPause) {
        m_commands.CmdPause_MouseMove();
    } else if (watched == m_cmdReset) {
        m_commands.CmdReset_MouseMove();
    } else if (watched == m_cmdSleep) {
        m_commands.CmdSleep_MouseMove();
    }
    emit hintChanged();
    return false;
}

bool StationButtonsView::fractionKey(QKeyEvent *event)
{
    // The editing shortcuts (paste among them) reach the box; its validator takes digits only.
    if (event->modifiers().testFlag(Qt::ControlModifier))
        return false;
    // KeyAscii carries the key as a character code: 13 for Enter, 8 for Backspace, otherwise the
    // first character typed, e.g. 53 for '5'.
    int KeyAscii = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        KeyAscii = 13;
    else if (event->key() == Qt::Key_Backspace)
        KeyAscii = 8;
    else if (!event->text().isEmpty())
        KeyAscii = event->text().at(0).unicode();
    else
        return false; // keys that type nothing (arrows, Delete) edit as usual
    // A zero result means the model refused the key, and returning true swallows it before the box
    // sees it; nonzero lets it through to be typed and checked by the validator. modelChanged is
    // sent either way.
    const bool passes = m_programmedTime.TxtFraccion_KeyPress(KeyAscii) != 0;
    emit modelChanged();
    return !passes;
}

void StationButtonsView::refresh()
{
    // No station is created or deleted while the icon lock is on.
    const bool locked = m_estado.ImgIndicador[2];
    m_cmdNew->setEnabled(!locked);
    m_cmdDel->setEnabled(!locked);
    refreshButtons();
}

void StationButtonsView::refreshProgrammedTime()
{
    // The row is set only when it differs, with the list's signals blocked, since the change comes
    // from the model and not from the operator.
    if (m_lstMinSleep->currentRow() != m_programmedTime.ListIndex()) {
        const QSignalBlocker blocker(m_lstMinSleep);
        m_lstMinSleep->setCurrentRow(m_programmedTime.ListIndex());
    }
    // Compared first because setText moves the cursor to the end and clears undo; rewriting the
    // same text on each refresh would disturb the operator's typing.
    if (m_txtFraccion->text() != m_programmedTime.TxtFraccion())
        m_txtFraccion->setText(m_programmedTime.TxtFraccion());
}

void StationButtonsView::refreshSelection(const WindowControls &ventana)
{
    // The window positions are kept in twips.
    m_lblSelPC->move(shared::pixelsFromTwips(ventana.LblSelPCLeft),
                     shared::pixelsFromTwips(ventana.LblSelPCTop));
    m_lblSelPC->setVisible(ventana.LblSelPCVisible);
    m_lstMinSleep->setVisible(ventana.LstMinSleepVisible);
    // The fraction box shares the list's visibility; both are raised when shown so they lie over
    // any station button beneath them.
    m_txtFraccion->setVisible(ventana.LstMinSleepVisible);
    if (ventana.LstMinSleepVisible) {
        m_lstMinSleep->raise();
        m_txtFraccion->raise();
    }
}

void StationButtonsView::showAvatar(QToolButton *button, int number)
{
    // Avatar 0 means the drawn default picture, not a file.
    if (number == 0) {
        button->setIcon(defaultAvatar());
        return;
    }
    // A picture that cannot be read leaves the one the button had.
    const QPixmap picture
        = QPixmap::fromImage(shared::readPicture(avatarPicturePath(m_programFolder, number)));
    if (!picture.isNull())
        button->setIcon(QIcon(picture));
}

void StationButtonsView::refreshRoomPicture()
{
    const QString &file = m_background.picture();
    // A picture that cannot be read leaves the one shown before; with none, the plain room.
    if (file.isEmpty()) {
        m_imgSala->clear();
    } else {
        const QPixmap picture = QPixmap::fromImage(shared::readPicture(file));
        if (!picture.isNull())
            m_imgSala->setPixmap(picture);
    }
    // The picture label shows only when a file is named and a pixmap is loaded, now or earlier. A
    // named file that cannot be read, with nothing shown before, leaves the pixmap null and the
    // plain panel visible.
    const bool shown = !file.isEmpty() && !m_imgSala->pixmap().isNull();
    m_imgSala->setVisible(shown);
    m_lblSala->setVisible(!shown);
}

QToolButton *StationButtonsView::addStationButton()
{
    // A graphical-style button: its picture whole, centred above its caption.
    auto *button = new QToolButton(&m_form);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setGeometry(shared::rectFromTwips(
        room::kTemplateLeft, room::kTemplateTop, room::kButtonWidth, room::kButtonHeight));
    button->setFont(shared::windowFont(QStringLiteral("Lucida Sans Unicode"), 6.75));
    button->setFocusPolicy(Qt::NoFocus);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    // Matches the 32×32 default picture.
    button->setIconSize(QSize(32, 32));
    button->setIcon(defaultAvatar());
    // Hidden until refreshButtons finds the station's Visible flag set.
    button->hide();
    // The station number is fixed when the button is made: buttons are only appended, so the n-th
    // button is always station n.
    const int station = int(m_cmdPC.size()) + 1;
    button->setObjectName(QStringLiteral("CmdPC(%1)").arg(station));
    // The captured number tells CmdPC_Click which station was clicked.
    connect(button, &QPushButton::clicked, this, [this, station] {
        m_commands.CmdPC_Click(station);
        emit modelChanged();
    });
    m_cmdPC.append(button);
    // This entry stands for the fresh button's state, so refreshButtons compares against it and
    // sets only what the station differs in.
    m_shown.append(
        StationButton { 0, QString(), false, false, room::kTemplateLeft, room::kTemplateTop });
    return button;
}

void StationButtonsView::refreshButtons()
{
    // Fills any gap before the loop, so m_cmdPC and m_shown have an entry for each station; a
    // deleted station keeps its button, only hidden.
    while (m_cmdPC.size() < m_estado.CmdPC().size())
        addStationButton();
    for (qsizetype i = 0; i < m_estado.CmdPC().size(); ++i) {
        const StationButton &boton = m_estado.CmdPC().at(i);
        StationButton &shown = m_shown[i];
        // A whole-entry comparison skips unchanged stations; each field below is then set only
        // when it differs.
        if (shown == boton)
            continue;
        QToolButton *button = m_cmdPC.at(i);
        if (shown.BackColor != boton.BackColor) {
            button->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; "
                                                 "border: 1px solid #808080; }")
                                      .arg(shared::colorFromRef(boton.BackColor).name()));
        }
        if (shown.Caption != boton.Caption)
            button->setText(boton.Caption);
        if (shown.Avatar != boton.Avatar)
            showAvatar(button, boton.Avatar);
        if (shown.Left != boton.Left || shown.Top != boton.Top)
            button->move(shared::pixelsFromTwips(boton.Left), shared::pixelsFromTwips(boton.Top));
        if (shown.Visible != boton.Visible) {
            button->setVisible(boton.Visible);
            // A button just shown is raised over its siblings, which include the room panel and
            // picture labels.
            if (boton.Visible)
                button->raise();
        }
        // Recorded after the widget is updated, so the next call compares against what is now
        // shown.
        shown = boton;
    }
}

} // namespace timekeeping
