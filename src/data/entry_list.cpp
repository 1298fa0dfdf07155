#include "data/entry_list.h"

#include <algorithm>
#include <utility>

namespace tessarine::data {

EntryList::EntryList(ListOrder order, QObject* parent)
    : QAbstractListModel(parent)
    , m_sorted(order == ListOrder::IgnoringCase)
{
}

int EntryList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant EntryList::data(const QModelIndex& index, int role) const
{
    // A combo asks for the icon and the text of no entry.
    if (!index.isValid() || !checkIndex(index))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_texts[index.row()];
    case KeyRole:
        if (const std::optional<qint64> key = keyAt(index.row()))
            return *key;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags EntryList::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void EntryList::replaceAll(QStringList texts, std::vector<qint64> keys)
{
    if (m_order) {
        if (const std::optional<ui::EntryRowChanges> changes = m_order->refill(texts, keys)) {
            placeChanges(*changes);
            return;
        }
    }
    beginResetModel();
    m_order.emplace(std::move(texts), std::move(keys), m_sorted);
    takeShown();
    endResetModel();
}

void EntryList::takeShown()
{
    m_texts = m_order->shown();
    m_keys.resize(std::size_t(m_texts.size()));
    for (qsizetype place = 0; place < m_texts.size(); ++place)
        m_keys[std::size_t(place)] = m_order->keyAt(place);
}

// The order already holds the new rows: the rows that went are removed, the last first, then
// the new ones are put in, the first first, so that each lands where the order shows it.
void EntryList::placeChanges(const ui::EntryRowChanges& changes)
{
    for (auto place = changes.removed.rbegin(); place != changes.removed.rend(); ++place) {
        const int row = int(*place);
        beginRemoveRows({}, row, row);
        m_texts.removeAt(row);
        m_keys.erase(m_keys.begin() + row);
        endRemoveRows();
    }
    for (const qsizetype place : changes.inserted) {
        const int row = int(place);
        beginInsertRows({}, row, row);
        m_texts.insert(row, m_order->shownAt(place));
        m_keys.insert(m_keys.begin() + row, m_order->keyAt(place));
        endInsertRows();
    }
    // A text kept may carry another key than before.
    for (int row = 0; row < rowCount(); ++row) {
        const std::optional<qint64> key = m_order->keyAt(row);
        if (key != m_keys[std::size_t(row)]) {
            m_keys[std::size_t(row)] = key;
            emit dataChanged(index(row), index(row), {KeyRole});
        }
    }
}

void EntryList::changeText(int row, const QString& text)
{
    if (text == m_texts[row])
        return;
    int to = row;
    if (m_sorted) {
        // Among the other rows, as if this one were gone.
        const auto other = [&](int at) -> const QString& {
            return m_texts[at < row ? at : at + 1];
        };
        int high = rowCount() - 1;
        to = 0;
        while (to < high) {
            const int middle = to + (high - to) / 2;
            if (ui::compareIgnoringCase(other(middle), text) <= 0)
                to = middle + 1;
            else
                high = middle;
        }
    }
    if (to != row) {
        beginMoveRows({}, row, row, {}, to > row ? to + 1 : to);
        m_texts.move(row, to);
        const auto keys = m_keys.begin();
        if (to > row)
            std::rotate(keys + row, keys + row + 1, keys + to + 1);
        else
            std::rotate(keys + to, keys + row, keys + row + 1);
        endMoveRows();
    }
    m_texts[to] = text;
    // The order no longer holds the rows as listed; the next replaceAll starts afresh.
    m_order.reset();
    emit dataChanged(index(to), index(to), {Qt::DisplayRole, Qt::EditRole});
}

}
