/*
 * Inspects a shown window's named controls and returns each layout fault found as one line of
 * text. layoutFaults collects the controls through isControl, then for each one measures its texts
 * through textFits, which hands line edits, spin boxes, grids and dates on to their own checks,
 * and tests that it stays inside its parent. It then compares every pair of siblings, reporting
 * overlap by the regions occupied gives and crowding by touches. Every check appends to the one
 * list it is given, so a control's text faults come before its place fault, and all pair faults
 * come last.
 */
#include "support/layout_check.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace tessarine::testing {

namespace {

// QLineEdit keeps this many pixels clear on each side of its text.
constexpr int lineEditMargin = 2;
// A caption's text keeps at least this many pixels clear of the controls beside it.
constexpr int captionGap = 3;

// Drops each mnemonic marker '&' not followed by another: "&File" becomes "File", and "&&" becomes
// "&", which is drawn as one ampersand.
QString plain(QString text)
{
    return text.remove(QRegularExpression(u"&(?!&)"_s));
}

// Faults name a control only by its object name, which isControl requires to be non-empty.
QString describe(const QWidget& control)
{
    return control.objectName();
}

// Only named widgets count, leaving out Qt's own "qt_" parts, separate windows and anything hidden
// while the window shows.
bool isControl(const QWidget& widget, const QWidget& window)
{
    return !widget.objectName().isEmpty() && !widget.objectName().startsWith(u"qt_"_s)
        && !widget.isWindow() && widget.isVisibleTo(&window);
}

// The text of a one-line box (a date picker's date included) inside its frame and margins.
void editTextFits(const QLineEdit& edit, const QWidget& control, QStringList& faults)
{
    // The option is built as the style would draw it, with a frame width only when the box has a
    // frame, so the contents rectangle matches what is painted.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame()
        ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
        : 0;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // Text drawn into the frame (a margin below 0) is cut by it.
    const QMargins margins = edit.textMargins();
    // Only positive margins take room. For example, contents 100 wide with margins 10 left and -4
    // right leave 100 - 10 - 0 - 4 = 86.
    const int room = contents.width() - std::max(margins.left(), 0) - std::max(margins.right(), 0)
        - 2 * lineEditMargin;
    const int needed = edit.fontMetrics().horizontalAdvance(edit.text());
    if (needed > room)
        faults.append(describe(control) + u": \""_s + edit.text() + u"\" needs "_s
                      + QString::number(needed) + u" of "_s + QString::number(room));
}

// The box or circle a check box or option button draws, whole inside the control.
void indicatorFits(const QAbstractButton& button, QStringList& faults)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    // Anything that is not a QCheckBox is measured as an option button's circle.
    const bool check = qobject_cast<const QCheckBox*>(&button);
    const QRect indicator = button.style()->subElementRect(
        check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, &button);
    if (!button.rect().contains(indicator))
        faults.append(describe(button) + u": its "_s + (check ? u"box"_s : u"circle"_s) + u" of "_s
                      + QString::number(indicator.width()) + u" x "_s
                      + QString::number(indicator.height()) + u" is cut to "_s
                      + QString::number(button.width()) + u" x "_s
                      + QString::number(button.height()));
}

// A grid's row numbers whole in their column, and every column as wide as its heading and the
// texts of the rows on show, unless it is as wide as the grid.
void gridTextsFit(const QTableView& grid, const QWidget& control, QStringList& faults)
{
    // The header's own visibility sits in the loop's condition, so a hidden row header skips the
    // whole loop.
    const QHeaderView& rows = *grid.verticalHeader();
    // The last rows' numbers are the widest; a grid that takes new rows ends in a line of its own.
    for (int row = std::max(grid.model()->rowCount() - 2, 0);
         rows.isVisible() && row < grid.model()->rowCount(); ++row) {
        QStyleOptionHeader option;
        option.initFrom(&rows);
        option.orientation = Qt::Vertical;
        option.section = row;
        option.text = grid.model()->headerData(row, Qt::Vertical).toString();
        const int needed =
            rows.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, {}, &rows).width();
        if (needed > rows.width())
            faults.append(describe(control) + u": row number "_s + option.text + u" needs "_s
                          + QString::number(needed) + u" of "_s + QString::number(rows.width()));
    }
    const QHeaderView& columns = *grid.horizontalHeader();
    const int room = grid.viewport()->width();
    // visualIndexAt gives -1 where no row lies. A missing first row falls back to 0, and a
    // viewport reaching past the last row falls back to the model's last row.
    const int firstShown = std::max(rows.visualIndexAt(0), 0);
    int lastShown = rows.visualIndexAt(grid.viewport()->height() - 1);
    if (lastShown < 0)
        lastShown = grid.model()->rowCount() - 1;
    // With grid lines on, each cell needs one pixel more for the line between cells.
    const int gridLine = grid.showGrid() ? 1 : 0;
    for (int column = 0; column < columns.count(); ++column) {
        if (columns.isSectionHidden(column))
            continue;
        // Starts from the heading's own size hint. widest keeps the text of whichever cell last
        // raised the need, or the heading when no cell did.
        int needed = columns.sectionSizeHint(column);
        QString widest = grid.model()->headerData(column, Qt::Horizontal).toString();
        for (int row = firstShown; row <= lastShown; ++row) {
            const QModelIndex cell = grid.model()->index(row, column);
            const int width = grid.sizeHintForIndex(cell).width() + gridLine;
            if (width > needed) {
                needed = width;
                widest = cell.data().toString();
            }
        }
        // The need is capped at the viewport's width, so a column as wide as the grid passes. For
        // example, a need of 500 in a grid 300 wide passes a column of 320 but fails one of 250.
        if (std::min(needed, room) > columns.sectionSize(column))
            faults.append(describe(control) + u": column \""_s
                          + grid.model()->headerData(column, Qt::Horizontal).toString()
                          + u"\" needs "_s + QString::number(needed) + u" for \""_s + widest
                          + u"\" of "_s + QString::number(columns.sectionSize(column))
                          + u" in a grid "_s + QString::number(room) + u" wide"_s);
    }
}

// A date shown in the program's one short form, with its year whole: never as "6/1/05".
void dateShowsItsYear(const QString& text, const QWidget& control, QStringList& faults)
{
    // Matches one or two digits, a slash, one or two digits, a slash and exactly two digits, with
    // no digit on either side: "6/1/05" matches, but "6/1/2005" does not, since a digit follows
    // "20".
    static const QRegularExpression shortYear(u"(^|\\D)\\d{1,2}/\\d{1,2}/\\d{2}($|\\D)"_s);
    if (shortYear.match(text).hasMatch())
        faults.append(describe(control) + u": \""_s + text + u"\" shows a two-digit year"_s);
}

void textFits(const QWidget& control, QStringList& faults)
{
    // Measures in the control's own font. cut reports a text only when its need is greater than
    // its room.
    const QFontMetrics metrics = control.fontMetrics();
    const auto cut = [&](const QString& text, int needed, int room) {
        if (needed > room)
            faults.append(describe(control) + u": \""_s + text + u"\" needs "_s
                          + QString::number(needed) + u" of "_s + QString::number(room));
    };
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // Empty and rich-text labels are not measured.
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        // Wrapped text can only run out of height, so it is measured by the height of its wrapped
        // bounds. One line is measured by its width without mnemonic markers.
        if (label->wordWrap()) {
            const QRect needed = metrics.boundingRect(
                room, int(label->alignment()) | Qt::TextWordWrap, label->text());
            cut(label->text(), needed.height(), room.height());
        } else {
            cut(label->text(), metrics.horizontalAdvance(plain(label->text())), room.width());
        }
    } else if (qobject_cast<const QCheckBox*>(&control)
               || qobject_cast<const QRadioButton*>(&control)) {
        const auto* button = static_cast<const QAbstractButton*>(&control);
        if (!button->text().isEmpty())
            cut(button->text(), button->sizeHint().width(), button->width());
        indicatorFits(*button, faults);
    } else if (const auto* push = qobject_cast<const QPushButton*>(&control)) {
        // Buttons with an icon are skipped. The text is wrapped into the rectangle inside the
        // frame.
        if (!push->text().isEmpty() && push->icon().isNull()) {
            const int frame =
                push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
            const QRect room = push->rect().adjusted(frame, frame, -frame, -frame);
            const QRect needed =
                metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, plain(push->text()));
            // Passes the larger overflow against a room of 0. For example, bounds of 80 x 20 in a
            // room of 70 x 22 give max(10, -2) = 10, reported as "needs 10 of 0".
            cut(push->text(),
                std::max(needed.width() - room.width(), needed.height() - room.height()), 0);
        }
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        // The title's right edge plus one is the width up to and including its last pixel.
        cut(group->title(), title.right() + 1, group->width());
    }
    // A separate test from the branches above, so a line edit is measured whatever else it
    // matched.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        editTextFits(*edit, control, faults);
    // Composite controls such as a date picker hold their spin boxes as direct children. Their
    // inner text is measured, and their faults are named after the outer control.
    for (const auto* spin :
         control.findChildren<const QAbstractSpinBox*>(Qt::FindDirectChildrenOnly)) {
        if (!spin->isVisibleTo(&control))
            continue;
        editTextFits(*spin->findChild<const QLineEdit*>(), control, faults);
        // Date and time edits are checked by the text they show, not by their format.
        if (qobject_cast<const QDateTimeEdit*>(spin))
            dateShowsItsYear(spin->text(), control, faults);
    }
    for (const auto* grid : control.findChildren<const QTableView*>(Qt::FindDirectChildrenOnly)) {
        if (grid->isVisibleTo(&control))
            gridTextsFit(*grid, control, faults);
    }
}

bool isLine(const QWidget& widget)
{
    const auto* frame = qobject_cast<const QFrame*>(&widget);
    return frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

// A frame drawn under the controls placed over it.
bool isContainer(const QWidget& widget)
{
    // Counts as a frame only a plain QFrame with no children, matched by its exact class so that
    // subclasses such as QLabel do not count, or a group box. Lines are never frames.
    return !isLine(widget)
        && (qobject_cast<const QGroupBox*>(&widget)
            || (widget.metaObject() == &QFrame::staticMetaObject && widget.children().isEmpty()));
}

// A label's text where its alignment draws it, in its parent; none for an empty label.
QRect labelInk(const QLabel& label)
{
    if (label.text().isEmpty())
        return {};
    int flags = int(label.alignment());
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    const QFontMetrics metrics = label.fontMetrics();
    // Places the text box where the label's alignment puts it within its contents.
    QRect text = metrics.boundingRect(label.contentsRect(), flags, label.text());
    if (!label.wordWrap()) {
        // One line: the glyphs themselves, on the line's baseline.
        const QRect glyphs = metrics.tightBoundingRect(plain(label.text()));
        // The tight rectangle is relative to the baseline, with its top negative above it, so it
        // is moved to the text box's left edge and down by the ascent.
        text = glyphs.translated(text.left(), text.top() + metrics.ascent());
    }
    // Clipped to the label and moved into the parent's coordinates, so it can be compared with
    // sibling geometries.
    return text.intersected(label.rect()).translated(label.pos());
}

// The part of a control that others must leave clear, in its parent: a label's text, any
// other control but for the pixel at each edge that a place in twips may share with its
// neighbour.
QRect occupied(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QRect ink = labelInk(*label);
        // A null ink stays null, so an empty label occupies nothing and intersects nothing.
        return ink.isNull() ? ink : ink.adjusted(1, 1, -1, -1);
    }
    // Lines keep their full geometry, since a one-pixel line would vanish if shrunk.
    if (isLine(control))
        return control.geometry();
    return control.geometry().adjusted(1, 1, -1, -1);
}

// A caption whose text runs up to a control beside it, short of overlapping it; a label's own
// frame stands between its text and its neighbours.
bool touches(const QWidget& a, const QWidget& b)
{
    const auto* label = qobject_cast<const QLabel*>(&a);
    // Only unframed labels can touch, and lines are never touched.
    if (!label || label->frameShape() != QFrame::NoFrame || isLine(b))
        return false;
    const QRect ink = labelInk(*label);
    // The ink grows by captionGap on each side. For example, ink ending at x 50 reaches 53, so a
    // neighbour at x 52, which occupies from 53, is touched.
    return !ink.isNull()
        && ink.adjusted(-captionGap, -captionGap, captionGap, captionGap).intersects(occupied(b));
}

bool stackedTogether(const QWidget& a, const QWidget& b, const LayoutRules& rules)
{
    // Two controls are exempt only when some single group names both of them.
    for (const QStringList& group : rules.stacked)
        if (group.contains(a.objectName()) && group.contains(b.objectName()))
            return true;
    return false;
}

}

QStringList layoutFaults(const QWidget& window, const LayoutRules& rules)
{
    QStringList faults;
    QList<const QWidget*> controls;
    // findChildren searches all descendants, not just direct children.
    for (const auto* widget : window.findChildren<const QWidget*>())
        if (isControl(*widget, window))
            controls.append(widget);

    for (const QWidget* control : controls) {
        if (rules.texts)
            textFits(*control, faults);
        const QWidget& parent = *control->parentWidget();
        // Geometry is in the parent's coordinates, so it is compared with the parent's own
        // rectangle.
        if (!parent.rect().contains(control->geometry()))
            faults.append(
                describe(*control) + u" reaches outside "_s
                + (parent.objectName().isEmpty() ? u"its parent"_s : parent.objectName()));
    }
    // Each unordered pair is visited once.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget& a = *controls[i];
            const QWidget& b = *controls[j];
            // Only siblings are compared. Two lines may cross, and stacked controls are exempt.
            if (a.parentWidget() != b.parentWidget() || (isLine(a) && isLine(b))
                || stackedTogether(a, b, rules))
                continue;
            // A frame that wholly contains the other control is drawn under it, so the pair is not
            // compared.
            const bool framed = (isContainer(a) && a.geometry().contains(b.geometry()))
                || (isContainer(b) && b.geometry().contains(a.geometry()));
            if (framed)
                continue;
            // Overlap is checked first, and touching is reported only for pairs that do not
            // overlap and only when texts are checked.
            if (occupied(a).intersects(occupied(b)))
                faults.append(describe(a) + u" overlaps "_s + describe(b));
            else if (rules.texts && (touches(a, b) || touches(b, a)))
                faults.append(describe(a) + u" touches "_s + describe(b));
        }
    }
    return faults;
}

}
