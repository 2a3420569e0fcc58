#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <optional>

// How a window looks to the operator, measured: every visible text fits its control, measured
// with the control's own font against the rectangle it draws in; no control reaches outside its
// window; and no two controls that take clicks or show something lie over each other, unless the
// design places them so, and then the one in front hides the other whole or leaves its text
// readable.
namespace windowcheck {

// A pair that the design lays one over the other, `front` over `back`, by object name; "*" stands
// for any run of characters, so "CmdPC(*)" names every station button. The front one hides the
// back one whole or leaves its text readable, unless the design lets it cover part of that text.
// An empty `back` stands for the window's own edge, which the design lets `front` reach past.
struct Overlap
{
    QString front;
    QString back;
    bool coversText = false;
};

// What the operator reads of a control: its texts, each where it is drawn, in the control's
// coordinates; and whether all of them fit.
struct Texts
{
    QList<QRect> areas;
    QStringList faults;
};

inline QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QRect r = w->geometry();
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(QString::fromLatin1(w->metaObject()->className()))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

inline bool matches(const QString &pattern, const QWidget *w)
{
    const QRegularExpression re(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(pattern).replace(QStringLiteral("\\*"), QStringLiteral(".*"))));
    return re.match(w->objectName()).hasMatch();
}

// The controls Qt builds inside its own (a combo box's editor, a list's scroll bars) are parts of
// the control, not controls of the window.
inline bool isLeaf(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) != nullptr
        || qobject_cast<const QComboBox *>(w) != nullptr
        || qobject_cast<const QAbstractSpinBox *>(w) != nullptr
        || qobject_cast<const QLineEdit *>(w) != nullptr
        || qobject_cast<const QAbstractButton *>(w) != nullptr;
}

// Takes clicks or shows something: a label that is only a coloured panel or an empty frame does
// neither.
inline bool isSolid(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    if (const auto *box = qobject_cast<const QGroupBox *>(w))
        return !box->title().isEmpty();
    return isLeaf(w) || qobject_cast<const QAbstractSlider *>(w) != nullptr;
}

// Paints its whole rectangle, hiding what lies behind it.
inline bool isOpaque(const QWidget *w)
{
    return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent)
        || w->testAttribute(Qt::WA_StyledBackground) || isLeaf(w);
}

inline void controlsOf(QWidget *parent, QList<QWidget *> &out)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w == nullptr || w->isWindow() || !w->isVisible())
            continue;
        out.append(w);
        if (!isLeaf(w))
            controlsOf(w, out);
    }
}

// Lines of `text` as drawn with `flags` into `area`: the rectangle they take, and a fault when
// they do not fit. An elided text is one that did not fit.
inline void measure(const QString &what,
                    const QFontMetrics &fm,
                    const QRect &area,
                    int flags,
                    const QString &text,
                    Texts &out)
{
    if (text.trimmed().isEmpty())
        return;
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QSize size;
    const QStringList lines = plain.split(u'\n');
    const bool wraps = (flags & Qt::TextWordWrap) != 0;
    if (wraps) {
        size = fm.boundingRect(QRect(0, 0, area.width(), 100000), flags, plain).size();
    } else {
        for (const QString &line : lines)
            size.setWidth(std::max(size.width(), fm.horizontalAdvance(line)));
        size.setHeight(int(lines.size() - 1) * fm.lineSpacing() + fm.height());
    }
    const QRect drawn = QStyle::alignedRect(Qt::LeftToRight, Qt::Alignment(flags), size, area);
    if (wraps) {
        out.areas.append(drawn.intersected(area));
    } else {
        // The ink of each line, which may reach into the room that a line keeps below it.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).trimmed().isEmpty())
                continue;
            const QRect line
                = QStyle::alignedRect(Qt::LeftToRight,
                                      Qt::Alignment(flags) & Qt::AlignHorizontal_Mask,
                                      QSize(fm.horizontalAdvance(lines.at(i)), fm.height()),
                                      QRect(drawn.left(),
                                            drawn.top() + int(i) * fm.lineSpacing(),
                                            drawn.width(),
                                            fm.height()));
            // Word by word: a tail below one letter says nothing of its neighbours.
            static const QRegularExpression word(QStringLiteral("\\S+"));
            for (auto it = word.globalMatch(lines.at(i)); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const int x = fm.horizontalAdvance(lines.at(i).left(m.capturedStart()));
                out.areas.append(fm.tightBoundingRect(m.captured())
                                     .translated(line.left() + x, line.top() + fm.ascent())
                                     .intersected(area));
            }
        }
    }
    if (plain.contains(QChar(0x2026)))
        out.faults.append(QStringLiteral("%1 shows \"%2\" elided").arg(what, text));
    if (size.width() > area.width() || size.height() > area.height())
        out.faults.append(QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                              .arg(what, text)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(area.width())
                              .arg(area.height()));
}

inline void labelTexts(const QLabel *label, Texts &out)
{
    const QRect area = label->contentsRect().adjusted(
        label->margin(), label->margin(), -label->margin(), -label->margin());
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    measure(nameOf(label), QFontMetrics(label->font()), area, flags, label->text(), out);
}

inline void buttonTexts(const QAbstractButton *button, Texts &out)
{
    const QFontMetrics fm(button->font());
    const QString text = button->text();
    const bool icon = !button->icon().isNull();
    const QSize iconSize = icon ? button->iconSize() : QSize();
    const auto *tool = qobject_cast<const QToolButton *>(button);
    if (tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
        // The picture stands centred above the caption, with 4 pixels below it.
        const int frame = std::max(1, button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
        const QRect area = button->rect().adjusted(frame, frame, -frame, -frame);
        if (icon && (iconSize.width() > area.width() || iconSize.height() > area.height()))
            out.faults.append(QStringLiteral("%1 cuts its picture").arg(nameOf(button)));
        measure(nameOf(button),
                fm,
                area.adjusted(0, icon ? iconSize.height() + 3 : 0, 0, -1),
                Qt::AlignHCenter | Qt::AlignVCenter,
                text,
                out);
        return;
    }
    QRect area;
    if (tool != nullptr) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        const int frame = std::max(1, button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
        area = button->rect().adjusted(frame, frame, -frame, -frame);
    } else if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = text;
        option.icon = push->icon();
        option.iconSize = iconSize;
        area = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    } else {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        area = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    }
    // A picture beside the caption takes its width and 4 pixels more.
    if (icon && !text.isEmpty())
        area.adjust(iconSize.width() + 4, 0, 0, 0);
    else if (icon && (iconSize.width() > area.width() || iconSize.height() > area.height()))
        out.faults.append(QStringLiteral("%1 cuts its picture").arg(nameOf(button)));
    measure(nameOf(button), fm, area, Qt::AlignCenter, text, out);
}

// A line box draws its text 2 pixels in from the sides of its contents, past its frame.
inline QRect editArea(const QLineEdit *edit)
{
    const int frame
        = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins margins = edit->textMargins();
    return edit->rect()
        .adjusted(frame, frame, -frame, -frame)
        .adjusted(margins.left() + 2, margins.top(), -margins.right() - 2, -margins.bottom());
}

inline void comboTexts(const QComboBox *box, Texts &out)
{
    QRect area;
    if (const QLineEdit *edit = box->lineEdit()) {
        area = editArea(edit).translated(edit->pos());
    } else {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = box->hasFrame();
        area = box->style()
                   ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                   .adjusted(1, 0, -1, 0);
    }
    // Whichever item is chosen must fit, not only the one shown now.
    QStringList texts { box->currentText() };
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    const QFontMetrics fm(box->font());
    for (const QString &text : texts) {
        Texts one;
        measure(nameOf(box), fm, area, Qt::AlignLeft | Qt::AlignVCenter, text, one);
        out.faults += one.faults;
        if (text == box->currentText())
            out.areas += one.areas;
    }
}

inline void listTexts(const QAbstractItemView *view, Texts &out)
{
    const QWidget *viewport = view->viewport();
    const QRect inside = viewport->rect();
    const QAbstractItemModel *model = view->model();
    if (model == nullptr)
        return;
    const bool list = qobject_cast<const QListView *>(view) != nullptr;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        const QRect rect = view->visualRect(index);
        if (!rect.intersects(inside))
            continue;
        const QString what = QStringLiteral("%1 line %2").arg(nameOf(view)).arg(row);
        // The lines stand whole in the list: none is cut at its foot.
        if (list && rect.bottom() > inside.bottom())
            out.faults.append(QStringLiteral("%1 is cut at the foot (%2 of %3)")
                                  .arg(what)
                                  .arg(rect.bottom())
                                  .arg(inside.bottom()));
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        if (const QVariant font = index.data(Qt::FontRole); font.isValid())
            option.font = font.value<QFont>();
        option.fontMetrics = QFontMetrics(option.font);
        option.text = index.data(Qt::DisplayRole).toString();
        option.features = QStyleOptionViewItem::HasDisplay;
        if (index.data(Qt::CheckStateRole).isValid())
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.rect = rect;
        const QSize natural
            = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view);
        const int wanted = std::max(natural.width(), index.data(Qt::SizeHintRole).toSize().width());
        if (wanted > inside.width())
            out.faults.append(QStringLiteral("%1: \"%2\" needs %3 wide, has %4")
                                  .arg(what, option.text)
                                  .arg(wanted)
                                  .arg(inside.width()));
        if (!option.text.trimmed().isEmpty())
            out.areas.append(QRect(viewport->mapTo(view, rect.topLeft()), rect.size())
                                 .intersected(view->rect()));
    }
}

// A text box shows each word where its layout puts it; one without scroll bars must show all.
inline void plainTexts(const QPlainTextEdit *edit, Texts &out)
{
    const QWidget *viewport = edit->viewport();
    const bool fixed = edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
        && edit->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = word.globalMatch(block.text()); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QTextCursor start(block);
            start.setPosition(block.position() + int(m.capturedStart()));
            QTextCursor end(block);
            end.setPosition(block.position() + int(m.capturedEnd()));
            // From the caret before the word's first letter to the one after its last.
            const QRect first = edit->cursorRect(start);
            const QRect inViewport(first.topLeft(),
                                   QPoint(edit->cursorRect(end).left() - 1, first.bottom()));
            if (fixed && !viewport->rect().contains(inViewport))
                out.faults.append(QStringLiteral("%1 does not show \"%2\" whole")
                                      .arg(nameOf(edit), m.captured()));
            out.areas.append(QRect(viewport->mapTo(edit, inViewport.topLeft()), inViewport.size())
                                 .intersected(edit->rect()));
        }
    }
}

inline Texts textsOf(const QWidget *w)
{
    Texts out;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        labelTexts(label, out);
    else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        buttonTexts(button, out);
    else if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        measure(nameOf(edit),
                QFontMetrics(edit->font()),
                editArea(edit),
                int(edit->alignment()),
                edit->echoMode() == QLineEdit::Normal ? edit->text() : QString(),
                out);
    else if (const auto *box = qobject_cast<const QComboBox *>(w))
        comboTexts(box, out);
    else if (const auto *view = qobject_cast<const QAbstractItemView *>(w))
        listTexts(view, out);
    else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        plainTexts(plain, out);
    else if (const auto *group = qobject_cast<const QGroupBox *>(w))
        measure(nameOf(group),
                QFontMetrics(group->font()),
                group->rect().adjusted(8, 0, -8, 0),
                Qt::AlignLeft | Qt::AlignTop,
                group->title(),
                out);
    return out;
}

// Whether `a` is painted after `b`: a child over its parent, a later sibling over an earlier one.
inline bool isInFront(const QWidget *a, const QWidget *b)
{
    if (b->isAncestorOf(a))
        return true;
    if (a->isAncestorOf(b))
        return false;
    QList<const QWidget *> chainA;
    for (const QWidget *w = a; w != nullptr; w = w->parentWidget())
        chainA.prepend(w);
    QList<const QWidget *> chainB;
    for (const QWidget *w = b; w != nullptr; w = w->parentWidget())
        chainB.prepend(w);
    qsizetype k = 0;
    while (chainA.at(k) == chainB.at(k))
        ++k;
    const QObjectList &siblings = chainA.at(k - 1)->children();
    return siblings.indexOf(chainA.at(k)) > siblings.indexOf(chainB.at(k));
}

inline QRect inWindow(const QWidget *w, const QWidget *window)
{
    return { w->mapTo(window, QPoint(0, 0)), w->size() };
}

// Whether the text of `back` shows through where `front` lies over it: an opaque control hides
// what lies under it, a transparent one only what its own text covers.
inline bool coversText(const QWidget *front, const QWidget *back, const QWidget *window)
{
    QList<QRect> covering { inWindow(front, window) };
    if (!isOpaque(front)) {
        covering.clear();
        for (const QRect &text : textsOf(front).areas)
            covering.append(QRect(front->mapTo(window, text.topLeft()), text.size()));
    }
    const QList<QRect> texts = textsOf(back).areas;
    return std::any_of(texts.begin(), texts.end(), [&](const QRect &text) {
        const QRect inside(back->mapTo(window, text.topLeft()), text.size());
        return std::any_of(
            covering.begin(), covering.end(), [&](const QRect &c) { return c.intersects(inside); });
    });
}

// What is wrong where two controls meet; nothing when they do not.
inline std::optional<QString>
overlapFault(QWidget *front, QWidget *back, const QWidget *window, const QList<Overlap> &placed)
{
    if (!isInFront(front, back))
        std::swap(front, back);
    const QRect frontRect = inWindow(front, window);
    const QRect backRect = inWindow(back, window);
    // A control inside another lies over its parent's empty part only.
    if (back->isAncestorOf(front))
        return coversText(front, back, window) ? std::optional(
                   QStringLiteral("%1 covers the text of %2").arg(nameOf(front), nameOf(back)))
                                               : std::nullopt;
    if (!frontRect.intersects(backRect))
        return std::nullopt;
    const auto design = std::find_if(placed.begin(), placed.end(), [&](const Overlap &o) {
        return matches(o.front, front) && matches(o.back, back);
    });
    if (design == placed.end())
        return QStringLiteral("%1 lies over %2").arg(nameOf(front), nameOf(back));
    // Hidden whole, or read whole.
    if (design->coversText || (isOpaque(front) && frontRect.contains(backRect))
        || !coversText(front, back, window))
        return std::nullopt;
    return QStringLiteral("%1 covers the text of %2").arg(nameOf(front), nameOf(back));
}

// Every fault of the window as it is shown now, one line each; none when it looks right.
inline QStringList faults(QWidget *window, const QList<Overlap> &placed = {})
{
    QStringList found;
    QList<QWidget *> controls;
    controlsOf(window, controls);
    QList<QWidget *> solid;
    for (QWidget *w : controls) {
        found += textsOf(w).faults;
        // A frame or a panel without text may be cut by the window's edge.
        if (!isSolid(w))
            continue;
        solid.append(w);
        const bool pastTheEdge = std::any_of(placed.begin(), placed.end(), [w](const Overlap &o) {
            return o.back.isEmpty() && matches(o.front, w);
        });
        if (!pastTheEdge && !w->parentWidget()->rect().contains(w->geometry()))
            found.append(QStringLiteral("%1 reaches outside %2")
                             .arg(nameOf(w),
                                  w->parentWidget() == window ? QStringLiteral("its window")
                                                              : nameOf(w->parentWidget())));
    }
    for (qsizetype i = 0; i < solid.size(); ++i) {
        for (qsizetype j = i + 1; j < solid.size(); ++j) {
            if (const std::optional<QString> fault
                = overlapFault(solid.at(i), solid.at(j), window, placed))
                found.append(*fault);
        }
    }
    return found;
}

// Saves what the window shows into `folder` as `name`.png when KRONEL_WINDOW_PICTURES is set, so
// that a developer can look at every window at once.
inline void savePicture(QWidget *window, const QDir &folder, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("KRONEL_WINDOW_PICTURES"))
        return;
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("-"));
    window->grab().save(folder.filePath(file + QStringLiteral(".png")));
}

} // namespace windowcheck
