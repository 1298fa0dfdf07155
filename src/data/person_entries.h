#pragma once

#include "data/list_order.h"
#include "data/person_list_model.h"

#include <QSortFilterProxyModel>

namespace tessarine::data {

// The persons who give an entry of one kind (a name, or a business name), showing that entry:
// in the persons' order, or sorted ignoring letter case with equal entries in the persons'
// order. It follows every change of the persons' rows.
class PersonEntries : public QSortFilterProxyModel {
    Q_OBJECT
public:
    PersonEntries(PersonListModel& persons, PersonListModel::Entry entry, ListOrder order,
                  QObject* parent = nullptr);

    // The entry for the display and edit roles.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    PersonListModel& m_persons;
    PersonListModel::Entry m_entry;
};

}
