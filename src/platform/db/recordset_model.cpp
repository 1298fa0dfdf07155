#include "platform/db/recordset_model.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

namespace tessarine::db {

RecordsetModel::RecordsetModel(Recordset* recordset, QObject* parent)
    : QAbstractTableModel(parent)
    , m_recordset(recordset)
{
    connect(recordset, &Recordset::aboutToReset, this, &RecordsetModel::beginResetModel);
    connect(recordset, &Recordset::reset, this, &RecordsetModel::endResetModel);
    connect(recordset, &Recordset::rowAboutToBeInserted, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(recordset, &Recordset::rowInserted, this, &RecordsetModel::endInsertRows);
    connect(recordset, &Recordset::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows({}, row, row); });
    connect(recordset, &Recordset::rowRemoved, this, &RecordsetModel::endRemoveRows);
    connect(recordset, &Recordset::rowChanged, this, [this](int row) {
        const int columns = columnCount();
        if (columns > 0)
            emit dataChanged(index(row, 0), index(row, columns - 1));
    });
    connect(recordset, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_recordset = nullptr;
        endResetModel();
    });
}

bool RecordsetModel::isCell(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount()
        && index.column() < columnCount();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_recordset || !m_recordset->isOpen())
        return 0;
    return m_recordset->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_recordset || !m_recordset->isOpen())
        return 0;
    return m_recordset->fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!isCell(index) || !m_recordset)
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_recordset->valueAt(index.row(), index.column()).toString();
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !isCell(index) || !m_recordset)
        return false;
    try {
        m_recordset->setAbsolutePosition(index.row() + 1);
        m_recordset->setField(index.column(), Value(value.toString()));
    } catch (const DbError&) {
        return false;
    }
    return true;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_recordset || !m_recordset->isOpen())
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_recordset->fieldCount())
            return {};
        return m_recordset->fieldName(section);
    }
    return section + 1;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!isCell(index) || !m_recordset)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_recordset->isReadOnly())
        result |= Qt::ItemIsEditable;
    return result;
}

bool RecordsetModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || !m_recordset || !m_recordset->isOpen() || count != 1
        || row != rowCount())
        return false;
    try {
        m_recordset->addNew();
    } catch (const DbError&) {
        return false;
    }
    return true;
}

bool RecordsetModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || !m_recordset || row < 0 || count < 1 || row + count > rowCount())
        return false;
    try {
        for (int i = 0; i < count; ++i) {
            m_recordset->setAbsolutePosition(row + 1);
            m_recordset->deleteCurrent();
        }
    } catch (const DbError&) {
        return false;
    }
    return true;
}

bool RecordsetModel::submit()
{
    if (!m_recordset || !m_recordset->isOpen())
        return true;
    try {
        m_recordset->update();
    } catch (const DbError&) {
        return false;
    }
    return true;
}

void RecordsetModel::revert()
{
    if (m_recordset && m_recordset->isOpen())
        m_recordset->cancelUpdate();
}

}
