/*
 * Presents a Recordset to Qt item views as a flat table: it relays the recordset's reset, insert,
 * remove and change signals as model notifications and maps visible columns onto fields, skipping
 * the hidden ones. When adding is allowed and the model is not read-only, an extra new-row line
 * follows the records. Text typed there waits in m_newRowTexts until the required field is typed,
 * and then appendNewRow calls addNew and setField for all of it at once. Edits, submit and revert
 * become setField, update and cancelUpdate calls, and a DbError is reported through editRefused
 * instead of escaping into the view.
 */
#include "platform/db/recordset_model.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include <algorithm>
#include <utility>

namespace tessarine::db {

RecordsetModel::RecordsetModel(Recordset* recordset, QObject* parent)
    : QAbstractTableModel(parent)
    , m_recordset(recordset)
{
    connectRecordset();
}

void RecordsetModel::setRecordset(Recordset* recordset)
{
    // The whole model is reset while the old recordset's connections are dropped and the new one's
    // made, so views never see a mix of the two.
    beginResetModel();
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_recordset = recordset;
    m_newRowTexts.clear();
    connectRecordset();
    endResetModel();
}

void RecordsetModel::connectRecordset()
{
    Recordset* recordset = m_recordset;
    // A null recordset leaves the model empty, with nothing connected.
    if (!recordset)
        return;
    m_connections = {
        connect(recordset, &Recordset::aboutToReset, this, &RecordsetModel::beginResetModel),
        connect(recordset, &Recordset::reset, this, &RecordsetModel::endResetModel),
        connect(recordset, &Recordset::rowAboutToBeInserted, this, &RecordsetModel::rowComing),
        connect(recordset, &Recordset::rowInserted, this, &RecordsetModel::rowCame),
        connect(recordset, &Recordset::rowAboutToBeRemoved, this,
                [this](int row) { beginRemoveRows({}, row, row); }),
        connect(recordset, &Recordset::rowRemoved, this, &RecordsetModel::endRemoveRows),
        connect(recordset, &Recordset::rowChanged, this,
                [this](int row) {
                    // A changed row is refreshed across all of its visible columns; with every
                    // column hidden there is nothing to announce.
                    const int columns = columnCount();
                    if (columns > 0)
                        emit dataChanged(index(row, 0), index(row, columns - 1));
                }),
        connect(recordset, &QObject::destroyed, this,
                [this] {
                    // The recordset is going away: the model becomes empty and forgets its
                    // connections.
                    beginResetModel();
                    m_recordset = nullptr;
                    m_connections.clear();
                    endResetModel();
                }),
    };
}

// A row appended while the new-row line shows takes that line's place, and a new line opens
// after it: the cell being typed into, its editor and the current cell stay on the row they
// were on, which is now the pending record.
void RecordsetModel::rowComing(int row)
{
    // For five records, the new-row line is row 5; the recordset announces row 5, so the insert is
    // reported at 6, and the view's row 5 turns into the new record.
    m_appendedOnNewRowLine = isNewRowLine(row);
    const int at = m_appendedOnNewRowLine ? row + 1 : row;
    beginInsertRows({}, at, at);
}

void RecordsetModel::rowCame(int row)
{
    endInsertRows();
    if (!m_appendedOnNewRowLine)
        return;
    m_appendedOnNewRowLine = false;
    // After the insert, the old line's header changes from * to its number, and its cells now show
    // the record.
    emit headerDataChanged(Qt::Vertical, row, row);
    const int columns = columnCount();
    if (columns > 0)
        emit dataChanged(index(row, 0), index(row, columns - 1));
}

void RecordsetModel::changeLayout(const auto& change)
{
    // Row and column counts can both change, so views are told with a full reset.
    beginResetModel();
    change();
    endResetModel();
}

void RecordsetModel::setReadOnly(bool readOnly)
{
    if (readOnly != m_readOnly)
        changeLayout([&] { m_readOnly = readOnly; });
}

void RecordsetModel::setAllowAddNew(bool allow)
{
    if (allow != m_allowAddNew)
        changeLayout([&] {
            m_allowAddNew = allow;
            m_newRowTexts.clear();
        });
}

void RecordsetModel::setRequiredField(int field)
{
    if (field == m_requiredField)
        return;
    m_requiredField = field;
    // Texts that waited for the old required field are dropped.
    if (!m_newRowTexts.empty())
        changeLayout([&] { m_newRowTexts.clear(); });
}

void RecordsetModel::setColumnHidden(int field, bool hidden)
{
    if (hidden != isColumnHidden(field))
        changeLayout([&] {
            if (hidden)
                m_hidden.insert(field);
            else
                m_hidden.erase(field);
        });
}

bool RecordsetModel::open() const
{
    return m_recordset && m_recordset->isOpen();
}

int RecordsetModel::recordCount() const
{
    return open() ? m_recordset->recordCount() : 0;
}

bool RecordsetModel::isNewRowLine(int row) const
{
    return open() && m_allowAddNew && !m_readOnly && row == recordCount();
}

int RecordsetModel::fieldOfColumn(int column) const
{
    // Walks the fields, counting only visible ones: with three fields and field 1 hidden, column 1
    // is field 2 and column 2 is -1.
    if (!open() || column < 0)
        return -1;
    const int fields = m_recordset->fieldCount();
    for (int field = 0; field < fields; ++field) {
        if (m_hidden.contains(field))
            continue;
        if (column-- == 0)
            return field;
    }
    return -1;
}

int RecordsetModel::columnOfField(int field) const
{
    if (!open() || field < 0 || field >= m_recordset->fieldCount() || m_hidden.contains(field))
        return -1;
    // Each hidden field below moves the column one place left: field 2 with field 1 hidden is
    // column 1.
    return field - int(std::count_if(m_hidden.begin(), m_hidden.end(), [field](int hidden) {
               return hidden < field;
           }));
}

bool RecordsetModel::isCell(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount()
        && index.column() < columnCount();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !open())
        return 0;
    // One extra row for the new-row line.
    return recordCount() + (m_allowAddNew && !m_readOnly ? 1 : 0);
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !open())
        return 0;
    int shown = 0;
    const int fields = m_recordset->fieldCount();
    for (int field = 0; field < fields; ++field)
        shown += m_hidden.contains(field) ? 0 : 1;
    return shown;
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!isCell(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The new-row line reads as the empty record it becomes once typed into, with what waits
    // there for the required field.
    if (isNewRowLine(index.row())) {
        const auto waiting = m_newRowTexts.find(fieldOfColumn(index.column()));
        return waiting == m_newRowTexts.end() ? QString() : waiting->second;
    }
    return m_recordset->valueAt(index.row(), fieldOfColumn(index.column())).toString();
}

bool RecordsetModel::moveToRow(int row)
{
    if (!open() || row < 0 || row >= recordCount())
        return false;
    // Staying on the current record avoids a move, which would first store any pending change.
    if (m_recordset->absolutePosition() == row + 1)
        return true;
    try {
        m_recordset->setAbsolutePosition(row + 1);
    } catch (const DbError& error) {
        emit editRefused(error.description());
        return false;
    }
    return true;
}

Value RecordsetModel::cellValue(int field, const QString& text) const
{
    const ColumnKind kind = m_recordset->fieldKind(field);
    const bool typedText = kind == ColumnKind::Text || kind == ColumnKind::Untyped;
    // Empty text becomes Null, except for text and untyped columns, which keep an empty string.
    return text.isEmpty() && !typedText ? Value() : Value(text);
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !isCell(index) || m_readOnly)
        return false;
    const int field = fieldOfColumn(index.column());
    const QString text = value.toString();
    const bool newRow = isNewRowLine(index.row());
    // Text for a field other than the required one waits on the line and appends no row.
    if (newRow && keepOnNewRowLine(index, field, text))
        return true;
    // Empty text on the new-row line appends nothing.
    if (newRow && text.isEmpty())
        return false;
    // Clearing the required field of an existing record is refused, and requiredFieldKept names
    // the column.
    if (!newRow && field == m_requiredField && text.isEmpty()) {
        emit requiredFieldKept(index.column());
        return false;
    }
    try {
        if (newRow) {
            appendNewRow(field, cellValue(field, text));
        } else {
            // The record has to be current before setField, which writes to the current row.
            m_recordset->setAbsolutePosition(index.row() + 1);
            m_recordset->setField(field, cellValue(field, text));
        }
    } catch (const DbError& error) {
        emit editRefused(error.description());
        return false;
    }
    if (newRow)
        emit rowsEdited();
    emit cellEdited(index.column());
    return true;
}

// Until its required field is typed, the new-row line keeps the other texts itself, so no
// row is appended that could be stored without that field.
bool RecordsetModel::keepOnNewRowLine(const QModelIndex& index, int field, const QString& text)
{
    // With no required field, or for the required field itself, the text goes straight into a new
    // row.
    if (m_requiredField < 0 || field == m_requiredField)
        return false;
    if (text.isEmpty())
        m_newRowTexts.erase(field);
    else
        m_newRowTexts[field] = text;
    // Repaints the cell so data() shows the waiting text.
    emit dataChanged(index, index);
    return true;
}

// Appends the pending row with the value typed and the texts that waited on the line; a
// text its column refuses is dropped, the rest stay.
void RecordsetModel::appendNewRow(int field, const Value& value)
{
    // The waiting texts are taken off the line at once, so a failure below has to put them back.
    const std::map<int, QString> waiting = std::exchange(m_newRowTexts, {});
    bool appended = false;
    try {
        m_recordset->addNew();
        appended = true;
        m_recordset->setField(field, value);
    } catch (const DbError&) {
        // The line keeps what waited on it, and a row that would hold nothing typed goes again.
        m_newRowTexts = waiting;
        // The row is removed again only if addNew itself succeeded.
        if (appended)
            m_recordset->cancelUpdate();
        throw;
    }
    QString refusal;
    // A refused text is dropped and the rest are still set; only the last refusal's description is
    // reported.
    for (const auto& [other, text] : waiting) {
        try {
            m_recordset->setField(other, cellValue(other, text));
        } catch (const DbError& error) {
            refusal = error.description();
        }
    }
    if (!refusal.isEmpty())
        emit editRefused(refusal);
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !open())
        return {};
    if (orientation == Qt::Horizontal) {
        const int field = fieldOfColumn(section);
        return field < 0 ? QVariant() : QVariant(m_recordset->fieldName(field));
    }
    if (isNewRowLine(section))
        return QStringLiteral("*");
    return section + 1;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Cells are editable only when neither the model nor the recordset is read-only.
    if (!m_readOnly && !m_recordset->isReadOnly())
        result |= Qt::ItemIsEditable;
    return result;
}

bool RecordsetModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // Only one row, appended at the end of the records, can be inserted.
    if (parent.isValid() || !open() || m_readOnly || count != 1 || row != recordCount())
        return false;
    try {
        m_recordset->addNew();
    } catch (const DbError& error) {
        emit editRefused(error.description());
        return false;
    }
    emit rowsEdited();
    return true;
}

bool RecordsetModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || !open() || m_readOnly || row < 0 || count < 1
        || row + count > recordCount())
        return false;
    try {
        for (int i = 0; i < count; ++i) {
            m_recordset->setAbsolutePosition(row + 1);
            m_recordset->deleteCurrent();
        }
    } catch (const DbError& error) {
        emit editRefused(error.description());
        return false;
    }
    emit rowsEdited();
    return true;
}

bool RecordsetModel::submit()
{
    // With nothing open there is nothing to store, so submit succeeds.
    if (!open())
        return true;
    try {
        m_recordset->update();
    } catch (const DbError& error) {
        emit editRefused(error.description());
        return false;
    }
    return true;
}

void RecordsetModel::revert()
{
    // A revert with no recordset open does nothing.
    if (open())
        m_recordset->cancelUpdate();
}

}
