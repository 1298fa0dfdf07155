#pragma once

#include "platform/db/recordset.h"

#include <QAbstractTableModel>
#include <QMetaObject>
#include <QPointer>

#include <map>
#include <set>

namespace tessarine::db {

// A table model over a Recordset, so that a grid reads and edits the very recordset
// instance the program code uses. Editing a row makes it current; leaving it (submit, or
// editing another row) stores its change. Appends, deletes, requeries and sorts made by
// code through the recordset reach the grid. A read-only model offers no editing at all.
// With adding allowed, one more row after the records is the new-row line (vertical
// header "*"): typing into it appends a pending row to the recordset, which takes the line's
// place while a new line opens after it. With a required field, the line keeps what is typed
// into its other cells until that field is typed too, and a record's value of it cannot be
// emptied, so no row is stored without it.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordsetModel(Recordset* recordset = nullptr, QObject* parent = nullptr);

    Recordset* recordset() const { return m_recordset; }
    void setRecordset(Recordset* recordset);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void setAllowAddNew(bool allow);
    // The field every stored row holds, -1 for none.
    void setRequiredField(int field);
    int requiredField() const { return m_requiredField; }
    // Whether the new-row line holds typed texts that wait for the required field.
    bool newRowLineWaits() const { return !m_newRowTexts.empty(); }
    // Hidden columns stay hidden across every reset; columns are the recordset's fields.
    void setColumnHidden(int field, bool hidden);
    bool isColumnHidden(int field) const { return m_hidden.contains(field); }
    // The recordset's field shown in a column of the model, -1 for none.
    int fieldOfColumn(int column) const;
    // The column that shows a field, -1 when it is hidden or none.
    int columnOfField(int field) const;
    // Whether a row is the new-row line rather than a record.
    bool isNewRowLine(int row) const;
    int recordCount() const;

    // Makes a record the recordset's current row, storing a pending change of another row
    // first; a refusal is reported by editRefused and leaves the position as it was.
    bool moveToRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Text typed into a cell: "" is Null for every column but text columns, and the text is
    // converted to the column's kind, a value that will not convert being refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Only appending one row after the records (a grid's new-row line) and removing records.
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    // The user's changes through the model, never the recordset's own: a cell stored into
    // its row (the field's column in the model), and a row appended or removed.
    void cellEdited(int column);
    void rowsEdited();
    // The database or the column's kind refused a change; the change is left as it was.
    void editRefused(const QString& reason);
    // A record's required field was not emptied; the record keeps its value (the field's
    // column in the model).
    void requiredFieldKept(int column);

public slots:
    bool submit() override;
    void revert() override;

private:
    bool isCell(const QModelIndex& index) const;
    bool open() const;
    void connectRecordset();
    void rowComing(int row);
    void rowCame(int row);
    void changeLayout(const auto& change);
    // A text typed into a cell as the field's value: "" is Null but in text columns.
    Value cellValue(int field, const QString& text) const;
    bool keepOnNewRowLine(const QModelIndex& index, int field, const QString& text);
    void appendNewRow(int field, const Value& value);

    QPointer<Recordset> m_recordset;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_readOnly = false;
    bool m_allowAddNew = false;
    std::set<int> m_hidden;
    bool m_appendedOnNewRowLine = false;
    int m_requiredField = -1;
    // Texts typed into the new-row line by field, while its required field is still empty.
    std::map<int, QString> m_newRowTexts;
};

}
