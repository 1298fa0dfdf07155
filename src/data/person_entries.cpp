#include "data/person_entries.h"

#include "platform/ui/entry_order.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tessarine::data {

PersonEntries::PersonEntries(PersonListModel& persons, PersonListModel::Entry entry,
                             ListOrder order, QObject* parent)
    : QAbstractProxyModel(parent)
    , m_persons(persons)
    , m_entry(entry)
    , m_sorted(order == ListOrder::IgnoringCase)
{
    QAbstractProxyModel::setSourceModel(&persons);
    m_shown = allInOrder();
    connect(&persons, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { insertPersons(first, last); });
    connect(&persons, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { hidePersons(first, last); });
    connect(&persons, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { removePersons(first, last); });
    connect(&persons, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                changePersons(topLeft.row(), bottomRight.row());
            });
    // The persons' model never moves its rows itself; a move or another layout is taken as
    // a new order of all of them.
    const auto arrangeAll = [this] {
        m_shown = allInOrder();
        endRearranging();
    };
    connect(&persons, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this] { beginRearranging(); });
    connect(&persons, &QAbstractItemModel::rowsMoved, this, arrangeAll);
    connect(&persons, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this] { beginRearranging(); });
    connect(&persons, &QAbstractItemModel::layoutChanged, this, arrangeAll);
    connect(&persons, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { beginResetModel(); });
    connect(&persons, &QAbstractItemModel::modelReset, this, [this] {
        m_shown = allInOrder();
        endResetModel();
    });
}

QModelIndex PersonEntries::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
        return {};
    return createIndex(row, column);
}

QModelIndex PersonEntries::parent(const QModelIndex&) const
{
    return {};
}

int PersonEntries::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int PersonEntries::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

bool PersonEntries::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_shown.empty();
}

QModelIndex PersonEntries::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    return m_persons.index(m_shown[std::size_t(proxyIndex.row())]);
}

QModelIndex PersonEntries::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != &m_persons || !gives(sourceIndex.row()))
        return {};
    const auto place = placeOf(sourceIndex.row());
    if (place == m_shown.end() || *place != sourceIndex.row())
        return {};
    return createIndex(int(place - m_shown.begin()), 0);
}

QVariant PersonEntries::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QAbstractProxyModel::data(index, role);
    if (!index.isValid() || !checkIndex(index))
        return {};
    return m_persons.entryAt(m_shown[std::size_t(index.row())], m_entry);
}

bool PersonEntries::gives(int person) const
{
    return !m_persons.entryAt(person, m_entry).isNull();
}

// Equal entries keep the persons' order, wherever a new person comes in.
bool PersonEntries::before(int person, int other) const
{
    if (m_sorted) {
        if (const int order = ui::compareIgnoringCase(m_persons.entryAt(person, m_entry),
                                                      m_persons.entryAt(other, m_entry));
            order != 0)
            return order < 0;
    }
    return person < other;
}

// Where a person is shown, or would be: the first row shown after it.
std::vector<int>::const_iterator PersonEntries::placeOf(int person) const
{
    return std::lower_bound(m_shown.begin(), m_shown.end(), person,
                            [&](int shown, int sought) { return before(shown, sought); });
}

// Every person who gives the entry, in order; a sort folds every entry once, into one buffer.
std::vector<int> PersonEntries::allInOrder() const
{
    const int count = m_persons.rowCount();
    std::vector<int> persons;
    persons.reserve(std::size_t(count));
    qsizetype units = 0;
    for (int person = 0; person < count; ++person) {
        if (gives(person)) {
            persons.push_back(person);
            units += m_persons.entryAt(person, m_entry).size();
        }
    }
    // The names mostly come in order from the persons' query; only a list out of order pays
    // for the sort.
    if (!m_sorted || std::is_sorted(persons.begin(), persons.end(), [&](int a, int b) {
            return before(a, b);
        }))
        return persons;
    ui::FoldedTexts folded(qsizetype(persons.size()), units);
    for (const int person : persons)
        folded.append(m_persons.entryAt(person, m_entry));
    std::vector<int> order(persons.size());
    for (std::size_t at = 0; at < order.size(); ++at)
        order[at] = int(at);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return folded.at(a) < folded.at(b); });
    for (int& at : order)
        at = persons[std::size_t(at)];
    return order;
}

// The rows shown with these persons (shown now) taken out and each placed again among the
// others, which keep their order.
std::vector<int> PersonEntries::placedAgain(std::vector<int> persons) const
{
    std::sort(persons.begin(), persons.end());
    std::vector<int> others;
    others.reserve(m_shown.size());
    std::copy_if(m_shown.begin(), m_shown.end(), std::back_inserter(others), [&](int person) {
        return !std::binary_search(persons.begin(), persons.end(), person);
    });
    std::sort(persons.begin(), persons.end(), [&](int a, int b) { return before(a, b); });
    std::vector<int> arranged;
    arranged.reserve(m_shown.size());
    std::merge(others.begin(), others.end(), persons.begin(), persons.end(),
               std::back_inserter(arranged), [&](int a, int b) { return before(a, b); });
    return arranged;
}

// Shows persons not shown yet, each where it belongs; the persons that land side by side come
// in as one run of rows.
void PersonEntries::show(std::vector<int> persons)
{
    std::sort(persons.begin(), persons.end(), [&](int a, int b) { return before(a, b); });
    std::size_t next = 0;
    while (next < persons.size()) {
        const auto place = placeOf(persons[next]);
        std::size_t end = next + 1;
        while (end < persons.size() && (place == m_shown.end() || before(persons[end], *place)))
            ++end;
        const int row = int(place - m_shown.begin());
        beginInsertRows({}, row, row + int(end - next) - 1);
        m_shown.insert(place, persons.begin() + std::ptrdiff_t(next),
                       persons.begin() + std::ptrdiff_t(end));
        endInsertRows();
        next = end;
    }
}

// Hides the rows shown at these places (ascending), each run of neighbours at once, the last
// run first.
void PersonEntries::hide(const std::vector<int>& rows)
{
    auto runEnd = rows.rbegin();
    while (runEnd != rows.rend()) {
        auto runStart = runEnd;
        while (std::next(runStart) != rows.rend() && *std::next(runStart) == *runStart - 1)
            ++runStart;
        beginRemoveRows({}, *runStart, *runEnd);
        m_shown.erase(m_shown.begin() + *runStart, m_shown.begin() + *runEnd + 1);
        endRemoveRows();
        runEnd = std::next(runStart);
    }
}

// The rows views hold are noted by the persons they show, which the persons' model keeps
// track of while its rows move.
void PersonEntries::beginRearranging()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_heldRows = persistentIndexList();
    m_heldPersons.clear();
    for (const QModelIndex& row : std::as_const(m_heldRows))
        m_heldPersons.append(mapToSource(row));
}

void PersonEntries::endRearranging()
{
    QModelIndexList rows;
    for (const QPersistentModelIndex& person : std::as_const(m_heldPersons))
        rows.append(mapFromSource(person));
    changePersistentIndexList(m_heldRows, rows);
    m_heldRows.clear();
    m_heldPersons.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PersonEntries::insertPersons(int first, int last)
{
    const int count = last - first + 1;
    for (int& person : m_shown) {
        if (person >= first)
            person += count;
    }
    std::vector<int> persons;
    for (int person = first; person <= last; ++person) {
        if (gives(person))
            persons.push_back(person);
    }
    show(std::move(persons));
}

// The persons' rows go once they are hidden, while their entries still read.
void PersonEntries::hidePersons(int first, int last)
{
    std::vector<int> rows;
    for (std::size_t row = 0; row < m_shown.size(); ++row) {
        if (m_shown[row] >= first && m_shown[row] <= last)
            rows.push_back(int(row));
    }
    hide(rows);
}

void PersonEntries::removePersons(int first, int last)
{
    const int count = last - first + 1;
    for (int& person : m_shown) {
        if (person > last)
            person -= count;
    }
}

// A changed person who no longer gives the entry is hidden, one who still gives it is placed
// again, and one who now gives it is shown.
void PersonEntries::changePersons(int first, int last)
{
    std::vector<bool> wasShown(std::size_t(last - first + 1));
    std::vector<int> stale;
    for (std::size_t row = 0; row < m_shown.size(); ++row) {
        const int person = m_shown[row];
        if (person < first || person > last)
            continue;
        wasShown[std::size_t(person - first)] = true;
        if (!gives(person))
            stale.push_back(int(row));
    }
    hide(stale);

    std::vector<int> changed;
    std::vector<int> added;
    for (int person = first; person <= last; ++person) {
        if (gives(person))
            (wasShown[std::size_t(person - first)] ? changed : added).push_back(person);
    }
    if (m_sorted && !changed.empty()) {
        std::vector<int> arranged = placedAgain(changed);
        if (arranged != m_shown) {
            beginRearranging();
            m_shown = std::move(arranged);
            endRearranging();
        }
    }
    for (const int person : changed) {
        const QModelIndex row = mapFromSource(m_persons.index(person));
        emit dataChanged(row, row);
    }
    show(std::move(added));
}

}
