#include "data/person_entries.h"

#include <string_view>

namespace tessarine::data {

namespace {

std::u16string_view unitsOf(const QString& text)
{
    return {QStringView(text).utf16(), std::size_t(text.size())};
}

}

PersonEntries::PersonEntries(PersonListModel& persons, PersonListModel::Entry entry,
                             ListOrder order, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_persons(persons)
    , m_entry(entry)
{
    setDynamicSortFilter(true);
    setSourceModel(&persons);
    if (order == ListOrder::IgnoringCase)
        sort(0);
}

QVariant PersonEntries::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QSortFilterProxyModel::data(index, role);
    if (!index.isValid() || !checkIndex(index))
        return {};
    return m_persons.entryAt(mapToSource(index).row(), m_entry);
}

bool PersonEntries::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return !m_persons.entryAt(sourceRow, m_entry).isNull();
}

// The folded entries compare unit by unit, which is the sorted combos' order; equal ones keep
// the persons' order, wherever a new person comes in.
bool PersonEntries::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int order = unitsOf(m_persons.foldedEntryAt(left.row(), m_entry))
                          .compare(unitsOf(m_persons.foldedEntryAt(right.row(), m_entry)));
    return order != 0 ? order < 0 : left.row() < right.row();
}

}
