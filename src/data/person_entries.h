#pragma once

#include "data/list_order.h"
#include "data/person_list_model.h"

#include <QAbstractProxyModel>
#include <QList>
#include <QPersistentModelIndex>

#include <vector>

namespace tessarine::data {

// The persons who give an entry of one kind (a name, or a business name), showing that entry:
// in the persons' order, or sorted ignoring letter case with equal entries in the persons'
// order. It sorts once when the persons are read anew, and then follows each change of the
// persons' rows by placing just the persons who changed, so views keep their rows on the
// others.
class PersonEntries : public QAbstractProxyModel {
    Q_OBJECT
public:
    PersonEntries(PersonListModel& persons, PersonListModel::Entry entry, ListOrder order,
                  QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    // The entry for the display and edit roles.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    bool gives(int person) const;
    bool before(int person, int other) const;
    std::vector<int>::const_iterator placeOf(int person) const;
    std::vector<int> allInOrder() const;
    std::vector<int> placedAgain(std::vector<int> persons) const;

    void show(std::vector<int> persons);
    void hide(const std::vector<int>& rows);
    void beginRearranging();
    void endRearranging();

    void insertPersons(int first, int last);
    void hidePersons(int first, int last);
    void removePersons(int first, int last);
    void changePersons(int first, int last);

    PersonListModel& m_persons;
    PersonListModel::Entry m_entry;
    bool m_sorted;
    // For each row shown, the person's row.
    std::vector<int> m_shown;
    // While the rows are rearranged: the rows views hold, and the persons they show.
    QModelIndexList m_heldRows;
    QList<QPersistentModelIndex> m_heldPersons;
};

}
