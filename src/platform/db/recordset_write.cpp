/*
 * Edits the recordset's rows: setField and addNew gather the changes of one row in m_pending and
 * in the local copy, update writes them as one INSERT or an UPDATE keyed by rowid, and
 * cancelUpdate or discardPending puts the copy back. m_pending keeps the first original value of
 * each assigned field, which both lists the columns to write and restores them on cancel, and it
 * is cleared only after the write returns. After a write that changed only its own row, the
 * database's new data version may become m_readVersion, so the copy still counts as current.
 * deleteCurrent removes the row at once and leaves the cursor on its empty slot.
 */
#include "platform/db/recordset.h"

#include "platform/db/connection_state.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset_rows.h"
#include "platform/db/sql_source.h"
#include "platform/db/statement.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>

namespace tessarine::db {

DbError Recordset::writeRefused() const
{
    // A read-only recordset over a table without rowid names that table; any other reports not
    // updatable.
    return m_withoutRowId ? DbError::noRowId(m_baseTable) : DbError::notUpdatable();
}

void Recordset::setField(const QString& name, const Value& value)
{
    requireOpen();
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError::fieldNotFound();
    setField(index, value);
}

void Recordset::setField(int index, const Value& value)
{
    requireOpen();
    if (index < 0 || index >= int(m_fields.size()))
        throw DbError::fieldNotFound();
    if (m_readOnly)
        throw writeRefused();
    const int physical = currentPhysical();
    const Field& field = m_fields[size_t(index)];
    const bool newRow = m_pending && m_pending->isNew;
    // A field without a write name is never writable, and over a view only a new row's fields may
    // be set.
    if (field.writeName.isEmpty() || (m_baseIsView && !newRow))
        throw DbError::notUpdatable();
    // The value is converted to the field's kind and kept in storage form, so the copy holds what
    // the write will send.
    const Value stored = value.convertedTo(field.kind).storageForm();
    if (!m_pending)
        m_pending = Pending{physical, false, {}, 0};
    // Only the first assignment of a field records its original, so setting a field twice still
    // restores the value from before the edit.
    const bool recorded = std::any_of(m_pending->originals.begin(), m_pending->originals.end(),
                                      [&](const auto& o) { return o.first == index; });
    if (!recorded)
        m_pending->originals.emplace_back(index, m_rows->stored(physical, index));
    m_rows->setStored(physical, index, stored);
    emit rowChanged(m_position);
}

bool Recordset::editPending() const
{
    requireOpen();
    return m_pending.has_value();
}

int Recordset::pendingRow() const
{
    requireOpen();
    if (!m_pending)
        return -1;
    const auto it = std::find(m_order.begin(), m_order.end(), m_pending->row);
    return it == m_order.end() ? -1 : int(it - m_order.begin());
}

void Recordset::addNew()
{
    requireOpen();
    if (m_readOnly)
        throw writeRefused();
    if (m_baseTable.isEmpty())
        throw DbError::notUpdatable();
    storePendingBeforeMove();
    // The bookmark of the row current before the new one, 0 with none, is where cancelUpdate
    // returns.
    const Bookmark previous = (!m_onDeleted && m_position >= 0 && m_position < int(m_order.size()))
        ? m_rows->rows[size_t(m_order[size_t(m_position)])].id
        : 0;
    const int at = int(m_order.size());
    // The new row is announced before it is added and goes last in display order, whatever the
    // sort.
    emit rowAboutToBeInserted(at);
    m_rows->addNullRow(int(m_fields.size()));
    m_order.push_back(int(m_rows->rows.size()) - 1);
    m_pending = Pending{int(m_rows->rows.size()) - 1, true, {}, previous};
    emit rowInserted(at);
    setPosition(at);
}

void Recordset::writeInsert()
{
    QStringList columns;
    std::vector<Value> values;
    for (const auto& [index, original] : m_pending->originals) {
        columns << detail::quoteIdentifier(m_fields[size_t(index)].writeName);
        values.push_back(m_rows->stored(m_pending->row, index));
    }
    QString sql = u"INSERT INTO " + quotedBase();
    // A new row with no field set is inserted with the table's defaults.
    if (columns.isEmpty()) {
        sql += u" DEFAULT VALUES";
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        sql += u" (" + columns.join(u", ") + u") VALUES (" + marks.join(u", ") + u')';
    }
    // The version is taken only while the copy is current; otherwise the copy is not made current
    // after the insert.
    const std::optional<detail::DataVersion> before =
        copyIsCurrent() ? m_readVersion : std::optional<detail::DataVersion>();
    Statement insert = detail::prepareStatement(m_connection, sql);
    insert.bindAll(values);
    insert.step();
    // Without a rowid the new row cannot be read back, so the copy keeps only the assigned values.
    if (!m_hasRowId)
        return;
    const qint64 rowid = sqlite3_last_insert_rowid(m_connection->checkedDb());
    m_rows->rows[size_t(m_pending->row)].rowid = rowid;
    // Read back what the database filled in itself, such as a new key. When that fails the
    // row is stored; only the copy misses the values the database chose.
    const bool readBackWhole = readBack(m_pending->row).has_value();
    // The new row alone changed what the query reads: the copy holds every row, only the
    // new one not yet in its place.
    if (before && readBackWhole && onlyOwnRowChanged(*before)) {
        m_readVersion = m_connection->changes.version(m_connection->checkedDb(), m_readTables);
        m_orderPending = true;
    }
}

bool Recordset::onlyOwnRowChanged(const detail::DataVersion& before) const
{
    return m_connection->changes.oneRowChangedSince(
        m_connection->checkedDb(), before, m_readTables,
        detail::tableKey(m_baseTable.toUtf8().constData()));
}

// Re-reads each writable field of the row by rowid and writes differing values into the copy,
// returning their indexes; nullopt when no field is writable, the row is not found or the SELECT
// fails.
std::optional<std::vector<int>> Recordset::readBack(int physical)
{
    QStringList names;
    std::vector<int> indexes;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i].writeName.isEmpty()) {
            names << detail::quoteIdentifier(m_fields[i].writeName);
            indexes.push_back(int(i));
        }
    }
    if (names.isEmpty())
        return std::nullopt;
    try {
        Statement reread = detail::prepareStatement(m_connection,
                                                    u"SELECT " + names.join(u", ") + u" FROM "
                                                        + quotedBase() + u" WHERE rowid = ?");
        reread.bind(1, Value(m_rows->rows[size_t(physical)].rowid));
        if (!reread.step())
            return std::nullopt;
        std::vector<int> differing;
        for (size_t k = 0; k < indexes.size(); ++k) {
            const Value stored = reread.column(int(k));
            if (stored == m_rows->stored(physical, indexes[k]))
                continue;
            differing.push_back(indexes[k]);
            m_rows->setStored(physical, indexes[k], stored);
        }
        return differing;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

void Recordset::stayCurrentAfterUpdate(const detail::DataVersion& before, int physical,
                                       std::vector<int> changed)
{
    // Any other change since the version read may have made the copy stale, so the version is left
    // as it was.
    if (!onlyOwnRowChanged(before))
        return;
    // Columns the database derives from the written ones (generated columns) changed too.
    const std::optional<std::vector<int>> differing = readBack(physical);
    if (!differing)
        return;
    changed.insert(changed.end(), differing->begin(), differing->end());
    // Example: with sort "Price", a changed Price may move the row, so the copy is not taken as
    // current.
    if (!rowsOrOrderMayDependOn(changed))
        m_readVersion = m_connection->changes.version(m_connection->checkedDb(), m_readTables);
}

bool Recordset::rowsOrOrderMayDependOn(const std::vector<int>& columns) const
{
    // Answers true whenever it cannot tell: no filter-and-order query comes from the SQL, the
    // columns it reads are unknown, or a sort term names no field.
    const std::optional<QString> filterAndOrder = detail::filterAndOrderQuery(m_sql);
    if (!filterAndOrder)
        return true;
    const std::optional<std::vector<std::string>> read = detail::columnsRead(
        m_connection, *filterAndOrder, detail::tableKey(m_baseTable.toUtf8().constData()));
    if (!read)
        return true;
    std::vector<int> sorted;
    for (const QString& term : m_sort.split(u',', Qt::SkipEmptyParts)) {
        const int index = fieldIndex(term.simplified().section(u' ', 0, 0));
        if (index < 0)
            return true;
        sorted.push_back(index);
    }
    return std::any_of(columns.begin(), columns.end(), [&](int index) {
        const std::string written =
            detail::tableKey(m_fields[size_t(index)].writeName.toUtf8().constData());
        return std::find(read->begin(), read->end(), written) != read->end()
            || std::find(sorted.begin(), sorted.end(), index) != sorted.end();
    });
}

void Recordset::writeUpdate()
{
    // An edit that set no field writes nothing and succeeds.
    if (m_pending->originals.empty())
        return;
    if (!m_hasRowId)
        throw DbError::notUpdatable();
    QStringList assignments;
    std::vector<Value> values;
    for (const auto& [index, original] : m_pending->originals) {
        assignments << detail::quoteIdentifier(m_fields[size_t(index)].writeName) + u" = ?";
        values.push_back(m_rows->stored(m_pending->row, index));
    }
    // The rowid is bound last, to the WHERE placeholder after the assignments.
    values.emplace_back(m_rows->rows[size_t(m_pending->row)].rowid);
    const std::optional<detail::DataVersion> before =
        copyIsCurrent() ? m_readVersion : std::optional<detail::DataVersion>();
    Statement update = detail::prepareStatement(
        m_connection,
        u"UPDATE " + quotedBase() + u" SET " + assignments.join(u", ") + u" WHERE rowid = ?");
    update.bindAll(values);
    update.step();
    // No changed row means no row holds this rowid any more.
    if (sqlite3_changes(m_connection->checkedDb()) == 0)
        throw DbError::rowGone();
    if (before) {
        std::vector<int> written;
        for (const auto& change : m_pending->originals)
            written.push_back(change.first);
        stayCurrentAfterUpdate(*before, m_pending->row, written);
    }
}

void Recordset::update()
{
    requireOpen();
    if (!m_pending)
        return;
    if (m_pending->isNew)
        writeInsert();
    else
        writeUpdate();
    // The pending edit is cleared only after the write returns, so a write that throws leaves it
    // pending for update or cancelUpdate.
    const int row = pendingRow();
    m_pending.reset();
    if (row >= 0)
        emit rowChanged(row);
}

void Recordset::discardPending()
{
    if (!m_pending)
        return;
    // The pending state is cleared before any signal goes out, so slots see no pending edit.
    Pending pending = std::move(*m_pending);
    m_pending.reset();
    const auto it = std::find(m_order.begin(), m_order.end(), pending.row);
    const int at = it == m_order.end() ? -1 : int(it - m_order.begin());
    if (pending.isNew) {
        if (at >= 0) {
            emit rowAboutToBeRemoved(at);
            m_order.erase(m_order.begin() + at);
            emit rowRemoved(at);
        }
        // Bookmark 0 keeps the discarded new row out of every later sortedOrder; its cells stay in
        // the blocks.
        m_rows->rows[size_t(pending.row)].id = 0;
        return;
    }
    // Restoring originals places the old cells anew, so the row gets a new stamp.
    for (const auto& [index, original] : pending.originals)
        m_rows->setStored(pending.row, index, original);
    if (at >= 0)
        emit rowChanged(at);
}

void Recordset::cancelUpdate()
{
    requireOpen();
    if (!m_pending)
        return;
    const bool wasNew = m_pending->isNew;
    const Bookmark previous = m_pending->previous;
    discardPending();
    if (!wasNew)
        return;
    const auto& rows = m_rows->rows;
    const auto it = std::find_if(m_order.begin(), m_order.end(),
                                 [&](int r) { return rows[size_t(r)].id == previous; });
    // Bookmarks start at 1, so when no row was current before addNew, or that row is gone, the
    // cursor goes after the last row.
    setPosition(it == m_order.end() ? int(m_order.size()) : int(it - m_order.begin()));
}

void Recordset::deleteCurrent()
{
    requireOpen();
    if (m_readOnly)
        throw writeRefused();
    if (m_baseTable.isEmpty())
        throw DbError::notUpdatable();
    const int physical = currentPhysical();
    const int at = m_position;
    // Deleting an unsaved new row only discards it: nothing reaches the database, and the cursor
    // stays on its slot.
    if (m_pending && m_pending->isNew) {
        discardPending();
        m_position = at;
        m_onDeleted = true;
        return;
    }
    if (!m_hasRowId)
        throw DbError::notUpdatable();
    detail::Row& row = m_rows->rows[size_t(physical)];
    Statement remove = detail::prepareStatement(
        m_connection, u"DELETE FROM " + quotedBase() + u" WHERE rowid = ?");
    remove.bind(1, Value(row.rowid));
    remove.step();
    if (sqlite3_changes(m_connection->checkedDb()) == 0)
        throw DbError::rowGone();
    // Any pending edit is dropped unwritten once the row is gone.
    m_pending.reset();
    emit rowAboutToBeRemoved(at);
    m_order.erase(m_order.begin() + at);
    // Bookmark 0 marks the row as out of the copy; m_onDeleted keeps the cursor on the slot, so
    // moveNext reaches the row that took its place.
    row.id = 0;
    m_position = at;
    m_onDeleted = true;
    emit rowRemoved(at);
}

}
