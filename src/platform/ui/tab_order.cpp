#include "platform/ui/tab_order.h"

#include <QList>
#include <QWidget>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::ui {

namespace {

// The widgets directly inside parent, windows of their own (popups, dialogs) left out.
QList<QWidget*> childWidgets(const QWidget& parent)
{
    QList<QWidget*> widgets;
    for (QObject* child : parent.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            widgets.append(widget);
    return widgets;
}

bool takesTabItself(const QWidget& widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

bool holdsTabStops(const QWidget& widget)
{
    if (takesTabItself(widget))
        return true;
    const QList<QWidget*> children = childWidgets(widget);
    return std::any_of(children.cbegin(), children.cend(),
                       [](const QWidget* child) { return holdsTabStops(*child); });
}

bool isNamed(const QWidget& widget)
{
    return !widget.objectName().isEmpty() && !widget.objectName().startsWith(u"qt_"_s);
}

// A frame, page or tab control whose named controls are read in their own places; a control
// made of unnamed parts is read as one.
bool holdsNamedControls(const QWidget& widget)
{
    const QList<QWidget*> children = childWidgets(widget);
    return std::any_of(children.cbegin(), children.cend(), [](const QWidget* child) {
        return isNamed(*child) || holdsNamedControls(*child);
    });
}

// Whether a control stands in the row its first control begins: at least half of the
// lower of the two lies level with that first control.
bool inRowOf(const QRect& first, const QRect& other)
{
    const int level =
        std::min(first.bottom(), other.bottom()) - std::max(first.top(), other.top()) + 1;
    return 2 * level >= std::min(first.height(), other.height());
}

// Rows from the top, each read from the left (a column within a row from its top); the order
// given stands among equal places.
void sortInReadingOrder(QList<QWidget*>& widgets)
{
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    for (auto rowStart = widgets.begin(); rowStart != widgets.end();) {
        const QRect first = (*rowStart)->geometry();
        const auto rowEnd =
            std::stable_partition(rowStart + 1, widgets.end(), [&](const QWidget* widget) {
                return inRowOf(first, widget->geometry());
            });
        std::stable_sort(rowStart, rowEnd, [](const QWidget* a, const QWidget* b) {
            return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
        });
        rowStart = rowEnd;
    }
}

// The controls in the order Tab is to visit them; a control made of parts stands for its
// parts, which Qt moves along with it.
void appendInReadingOrder(QWidget& container, QList<QWidget*>& controls)
{
    QList<QWidget*> items = childWidgets(container);
    items.removeIf([](const QWidget* item) { return !holdsTabStops(*item); });
    sortInReadingOrder(items);
    for (QWidget* item : items) {
        if (!holdsNamedControls(*item)) {
            controls.append(item);
            continue;
        }
        if (takesTabItself(*item))
            controls.append(item);
        appendInReadingOrder(*item, controls);
    }
}

// Places second right after first (and the parts of first) in the Tab chain. Qt passes over a
// widget without a focus policy of its own, even one whose focus proxy is one of its parts,
// so such a control takes Tab focus for the move; a policy set on a widget passes on to its
// proxies, whose own policies are put back.
void chain(QWidget* first, QWidget* second)
{
    QList<std::pair<QWidget*, Qt::FocusPolicy>> lent;
    for (QWidget* widget : {first, second}) {
        if (widget->focusPolicy() != Qt::NoFocus || !widget->focusProxy())
            continue;
        for (QWidget* proxy = widget; proxy; proxy = proxy->focusProxy())
            lent.append({proxy, proxy->focusPolicy()});
        widget->setFocusPolicy(Qt::TabFocus);
    }
    QWidget::setTabOrder(first, second);
    for (const auto& [widget, policy] : lent)
        widget->setFocusPolicy(policy);
}

}

void setReadingTabOrder(QWidget& window)
{
    QList<QWidget*> controls;
    appendInReadingOrder(window, controls);
    chainTabOrder(controls);
}

void chainTabOrder(const QList<QWidget*>& controls)
{
    for (qsizetype next = 1; next < controls.size(); ++next)
        chain(controls[next - 1], controls[next]);
}

}
