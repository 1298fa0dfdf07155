#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace tessarine::db {

class Recordset;

// A table model over a Recordset, so that a grid reads and edits the very recordset
// instance the program code uses. Editing a row makes it current; leaving it (submit, or
// editing another row) stores its change. Appends, deletes, requeries and sorts made by
// code through the recordset reach the grid.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordsetModel(Recordset* recordset, QObject* parent = nullptr);

    Recordset* recordset() const { return m_recordset; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Only appending one row at the end (a grid's new-row line) and removing rows.
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

public slots:
    bool submit() override;
    void revert() override;

private:
    bool isCell(const QModelIndex& index) const;

    QPointer<Recordset> m_recordset;
};

}
