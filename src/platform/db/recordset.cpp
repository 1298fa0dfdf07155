/*
 * Copies a query's whole result into memory as a Recordset, keeps a present order of physical row
 * indexes over that copy, and decides at open whether rows can be written back. When the SQL reads
 * one table that has a usable rowid, the rowid is spliced into the query as hidden result column
 * 0, so every field is read from offset 1 and each copied row keeps its rowid. loadSnapshot reads
 * the fields, rows and the data version of the tables read, and install swaps them in between
 * aboutToReset and reset. requery keeps the copy while those tables are unchanged, only putting
 * self-stored rows in place by databaseOrder or orderWithNewRowsPlaced, and reads everything again
 * otherwise.
 */
#include "platform/db/recordset.h"

#include "platform/db/connection.h"
#include "platform/db/connection_state.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset_rows.h"
#include "platform/db/sql_source.h"
#include "platform/db/statement.h"

#include <sqlite3.h>

#include <algorithm>

namespace tessarine::db {

namespace {

// Whether the table's rows have a rowid that the name rowid reaches: neither a table
// WITHOUT ROWID nor one with a column of that name.
bool hasUsableRowId(Connection& connection, const QString& table)
{
    // The select gives 1 only for a table of the main schema that is not WITHOUT ROWID and has no
    // column, hidden ones included, named rowid in any case.
    Statement lookup = connection.prepare(QStringLiteral(
        "SELECT NOT list.wr AND NOT EXISTS (SELECT 1 FROM pragma_table_xinfo(list.name) "
        "WHERE name = 'rowid' COLLATE NOCASE) FROM pragma_table_list AS list "
        "WHERE list.schema = 'main' AND list.name = ? COLLATE NOCASE"));
    lookup.bind(1, Value(table));
    // A table not listed in main gives no row and so false, as does any result other than 1.
    return lookup.step() && lookup.column(0).toInt64() == 1;
}

}

Recordset::Recordset(QObject* parent)
    : QObject(parent)
{
}

Recordset::~Recordset() = default;

void Recordset::requireOpen() const
{
    if (!m_open)
        throw DbError::objectClosed();
}

QString Recordset::source() const
{
    return m_sql;
}

bool Recordset::isReadOnly() const
{
    return m_readOnly;
}

QString Recordset::quotedBase() const
{
    return detail::quoteIdentifier(m_baseTable);
}

void Recordset::open(Connection& connection, const QString& sql, const std::vector<Value>& params,
                     bool readOnly)
{
    // A second open without close is refused, and so is an open on a closed connection, before any
    // member changes.
    if (m_open)
        throw DbError::objectOpen();
    if (!connection.isOpen())
        throw DbError::objectClosed();
    // The shared connection state is held until close or a failed open resets it.
    m_connection = connection.state();
    m_sql = sql;
    m_querySql = sql;
    m_params = params;
    m_readOnly = readOnly;
    // Every per-open member is cleared, so a recordset reopened after close starts with nothing of
    // its last query.
    m_baseTable.clear();
    m_baseIsView = false;
    m_hasRowId = false;
    m_withoutRowId = false;
    m_sort.clear();
    m_pending.reset();
    m_onDeleted = false;
    try {
        // Without a single source, m_baseTable stays empty, so no field gets a writeName and
        // nothing can be written back.
        if (const auto source = detail::singleSource(sql)) {
            Statement lookup = connection.prepare(
                QStringLiteral("SELECT type, name FROM sqlite_schema WHERE name = ? COLLATE NOCASE "
                               "AND type IN ('table', 'view')"));
            lookup.bind(1, Value(source->name));
            if (lookup.step()) {
                m_baseIsView = lookup.column(0).toString() == u"view";
                // The name as the schema stores it replaces the case the SQL used, and later
                // comparisons and quoting use it.
                m_baseTable = lookup.column(1).toString();
                if (!m_baseIsView && hasUsableRowId(connection, m_baseTable)) {
                    m_hasRowId = true;
                    // The rowid goes in at source->selectEnd, ahead of the query's own columns, as
                    // qualifier.rowid; loadSnapshot relies on it being column 0.
                    m_querySql = sql.left(source->selectEnd) + u' '
                        + detail::quoteIdentifier(source->qualifier) + u".rowid, "
                        + sql.mid(source->selectEnd);
                } else if (!m_baseIsView) {
                    // No write could find its row again: the copy is for reading.
                    m_readOnly = true;
                    m_withoutRowId = true;
                }
            }
        }
        // loadSnapshot reads m_querySql, m_hasRowId, m_baseTable and m_baseIsView, so it has to
        // come after they are set above.
        Snapshot snapshot = loadSnapshot();
        // Computed or constant columns alone are no row of the table to write back to.
        if (std::none_of(snapshot.fields.begin(), snapshot.fields.end(),
                         [](const Field& field) { return !field.writeName.isEmpty(); }))
            m_baseTable.clear();
        // An empty sort gives the query's own order; m_sort was cleared above.
        std::vector<int> order = sortedOrder({}, *snapshot.rows, snapshot.fields, snapshot.byName);
        // m_open is set before install so that listeners of reset, such as a model asking isOpen
        // and recordCount, already see an open recordset.
        m_open = true;
        install(std::move(snapshot), std::move(order));
    } catch (...) {
        // On any failure the recordset is unopened again and releases the connection, then the
        // error goes on to the caller.
        m_open = false;
        m_connection.reset();
        throw;
    }
}

Recordset::Snapshot Recordset::loadSnapshot() const
{
    Snapshot snapshot;
    // snapshot.tables is handed to prepareStatement before changes.version reads it for the same
    // tables.
    Statement statement = detail::prepareStatement(m_connection, m_querySql, snapshot.tables);
    // Taken before the rows are read: a change made meanwhile makes the copy stale, not current.
    snapshot.version = m_connection->changes.version(m_connection->checkedDb(), snapshot.tables);
    statement.bindAll(m_params);
    // With the hidden rowid in column 0, fields start at result column 1.
    const int offset = m_hasRowId ? 1 : 0;
    const int count = statement.columnCount();
    for (int i = offset; i < count; ++i) {
        Field field;
        field.name = statement.columnName(i);
        field.kind = statement.columnKind(i);
        const QString table = statement.columnTable(i);
        // A view's column is written by its result name; a table's column only when it comes from
        // the base table, by its origin name; joined or computed columns stay unwritable.
        if (!m_baseTable.isEmpty() && !table.isEmpty()) {
            if (m_baseIsView)
                field.writeName = field.name;
            else if (table.compare(m_baseTable, Qt::CaseInsensitive) == 0)
                field.writeName = statement.columnOrigin(i);
        }
        const QString key = field.name.toLower();
        // Lower-cased keys make lookups ignore case; with duplicate names such as ID and id, the
        // first column keeps the key.
        if (!snapshot.byName.contains(key))
            snapshot.byName.insert(key, int(snapshot.fields.size()));
        snapshot.fields.push_back(std::move(field));
    }
    snapshot.rows = std::make_unique<detail::RecordsetRows>();
    auto& rows = *snapshot.rows;
    sqlite3_stmt* stmt = statement.handle();
    // On a requery the old row count is a likely size, so the vector seldom grows.
    if (m_rows)
        rows.rows.reserve(m_rows->rows.size());
    // One buffer is reused for every row; each row's columns are appended to it and handed to
    // rows.add.
    std::string scratch;
    while (statement.step()) {
        scratch.clear();
        for (int i = offset; i < count; ++i)
            detail::appendColumn(scratch, stmt, i);
        // Without a hidden rowid every row gets rowid 0.
        rows.add(offset ? sqlite3_column_int64(stmt, 0) : 0, scratch);
    }
    // Returns what reserve took beyond the rows read, for example after a requery that gave fewer
    // rows.
    rows.rows.shrink_to_fit();
    return snapshot;
}

void Recordset::install(Snapshot snapshot, std::vector<int> order)
{
    // aboutToReset goes out before any member changes, so a model can still read the old rows
    // while it prepares.
    emit aboutToReset();
    m_fields = std::move(snapshot.fields);
    m_fieldByName = std::move(snapshot.byName);
    m_rows = std::move(snapshot.rows);
    // Bookmarks from nextId onwards are given to rows added after this read.
    m_firstNewId = m_rows->nextId;
    m_readTables = std::move(snapshot.tables);
    m_readVersion = std::move(snapshot.version);
    m_orderPending = false;
    m_order = std::move(order);
    m_pending.reset();
    // Position 0 is the first row; with no rows 0 equals size(), which is EOF.
    m_position = 0;
    m_onDeleted = false;
    emit reset();
    emit moveComplete();
}

// With queryOrder given, bookmarks are renumbered in that order: for queryOrder {2, 0, 1}, row 2
// gets bookmark 1, row 0 gets 2, row 1 gets 3, and nextId becomes 4.
void Recordset::rewind(std::optional<std::vector<int>> queryOrder)
{
    emit aboutToReset();
    if (queryOrder) {
        // Bookmarks in the query's order, as a fresh read gives them.
        for (size_t i = 0; i < queryOrder->size(); ++i)
            m_rows->rows[size_t((*queryOrder)[i])].id = qint64(i) + 1;
        m_rows->nextId = qint64(queryOrder->size()) + 1;
        m_firstNewId = m_rows->nextId;
        // The bookmarks changed, so the present order is sorted again by the kept sort.
        m_order = sortedOrder(m_sort, *m_rows, m_fields, m_fieldByName);
        m_orderPending = false;
    }
    m_pending.reset();
    m_position = 0;
    m_onDeleted = false;
    emit reset();
    emit moveComplete();
}

bool Recordset::copyIsCurrent() const
{
    return m_connection->changes.unchangedSince(m_connection->checkedDb(), m_readVersion,
                                                m_readTables);
}

std::optional<std::vector<int>> Recordset::databaseOrder() const
{
    // With no order query derived from the SQL there is no way to ask the database, so the caller
    // has to read again.
    const std::optional<QString> sql = detail::rowOrderQuery(m_sql);
    if (!sql)
        return std::nullopt;
    // The rows the copy holds by rowid, the first of each rowid; each is to be given once.
    std::vector<std::pair<qint64, int>> byRowId;
    byRowId.reserve(m_rows->rows.size());
    for (size_t i = 0; i < m_rows->rows.size(); ++i) {
        // Rows with a bookmark of 0 or below are left out of the ordering.
        if (m_rows->rows[i].id > 0)
            byRowId.emplace_back(m_rows->rows[i].rowid, int(i));
    }
    // Sorting by (rowid, index) and dropping repeats of a rowid keeps the lowest physical index
    // for each rowid.
    std::sort(byRowId.begin(), byRowId.end());
    byRowId.erase(std::unique(byRowId.begin(), byRowId.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  byRowId.end());
    std::vector<bool> given(byRowId.size());
    std::vector<int> physical;
    physical.reserve(byRowId.size());
    try {
        Statement statement = detail::prepareStatement(m_connection, *sql);
        statement.bindAll(m_params);
        sqlite3_stmt* stmt = statement.handle();
        while (statement.step()) {
            const qint64 rowid = sqlite3_column_int64(stmt, 0);
            const auto found =
                std::lower_bound(byRowId.begin(), byRowId.end(), std::pair<qint64, int>(rowid, -1));
            // Column 1 has to be an integer equal to the rowid, the rowid has to be held in the
            // copy, and it must not come twice; anything else makes the order unknown.
            if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER
                || sqlite3_column_int64(stmt, 1) != rowid || found == byRowId.end()
                || found->first != rowid || given[size_t(found - byRowId.begin())])
                return std::nullopt;
            given[size_t(found - byRowId.begin())] = true;
            physical.push_back(found->second);
        }
    } catch (const DbError&) {
        // A failure to prepare or step means the order cannot be told, and it does not count as an
        // error of requery.
        return std::nullopt;
    }
    // Fewer rows than the copy holds means some of its rows no longer match the query.
    if (physical.size() != byRowId.size())
        return std::nullopt;
    return physical;
}

std::optional<std::vector<int>> Recordset::orderWithNewRowsPlaced() const
{
    // Each new row costs a few comparisons; many new rows are put in order by databaseOrder.
    constexpr size_t MostNewRows = 8;
    const std::optional<detail::RowPairOrder> pairOrder = detail::rowPairOrderQuery(m_sql);
    // Queries with bound values are not handled here.
    if (!pairOrder || !m_params.empty())
        return std::nullopt;
    // No two rows tie where the order ends in a column that holds each row's rowid.
    const int lastColumn = fieldIndex(pairOrder->lastColumn);
    if (lastColumn < 0)
        return std::nullopt;
    const std::vector<detail::Row>& rows = m_rows->rows;
    // Indexed by bookmark, so walking it gives the rows read in query order.
    std::vector<int> byBookmark(size_t(m_firstNewId), -1);
    std::vector<int> added;
    for (size_t i = 0; i < rows.size(); ++i) {
        const qint64 id = rows[i].id;
        if (id <= 0)
            continue;
        const Value last = m_rows->stored(int(i), lastColumn);
        // Every counted row's last order column has to hold its own rowid as an integer, so no two
        // rows tie.
        if (last.type() != Value::Type::Integer || last.toInt64() != rows[i].rowid)
            return std::nullopt;
        if (id < m_firstNewId) {
            byBookmark[size_t(id)] = int(i);
        } else if (added.size() == MostNewRows) {
            return std::nullopt;
        } else {
            added.push_back(int(i));
        }
    }
    std::vector<int> order;
    order.reserve(rows.size());
    for (const int physical : byBookmark) {
        if (physical >= 0)
            order.push_back(physical);
    }
    // The database itself orders each pair a new row's place is sought between, so its
    // collations and Null rules hold; a pair it does not give back whole takes the long way.
    bool bothGiven = true;
    try {
        Statement pair = detail::prepareStatement(m_connection, pairOrder->query);
        // Each new row goes in by binary search, and the database orders each compared pair: for
        // rowids 5 and 9, getting 9 then 5 back means 5 does not come first.
        const auto comesBefore = [&](int first, int second) {
            const qint64 firstRowId = rows[size_t(first)].rowid;
            const qint64 secondRowId = rows[size_t(second)].rowid;
            pair.reset();
            pair.bind(1, Value(firstRowId));
            pair.bind(2, Value(secondRowId));
            std::vector<qint64> given;
            while (pair.step())
                given.push_back(sqlite3_column_int64(pair.handle(), 0));
            const bool whole = firstRowId != secondRowId && given.size() == 2
                && ((given[0] == firstRowId && given[1] == secondRowId)
                    || (given[0] == secondRowId && given[1] == firstRowId));
            // A pair not given back whole compares as false, which can misplace the row, so the
            // flag rejects the whole result afterwards.
            bothGiven = bothGiven && whole;
            return whole && given[0] == firstRowId;
        };
        for (const int physical : added)
            order.insert(std::lower_bound(order.begin(), order.end(), physical, comesBefore),
                         physical);
    } catch (const DbError&) {
        return std::nullopt;
    }
    if (!bothGiven)
        return std::nullopt;
    return order;
}

void Recordset::close()
{
    // Closing a closed recordset throws.
    requireOpen();
    emit aboutToReset();
    m_open = false;
    m_readTables.reset();
    m_readVersion.reset();
    m_orderPending = false;
    // Members go back to their default values; reset is emitted but not moveComplete.
    m_firstNewId = 1;
    m_pending.reset();
    m_rows.reset();
    m_order.clear();
    m_fields.clear();
    m_fieldByName.clear();
    m_connection.reset();
    m_position = -1;
    m_onDeleted = false;
    emit reset();
}

int Recordset::recordCount() const
{
    requireOpen();
    return int(m_order.size());
}

int Recordset::fieldCount() const
{
    requireOpen();
    return int(m_fields.size());
}

QString Recordset::fieldName(int index) const
{
    requireOpen();
    if (index < 0 || index >= int(m_fields.size()))
        throw DbError::fieldNotFound();
    return m_fields[size_t(index)].name;
}

ColumnKind Recordset::fieldKind(int index) const
{
    requireOpen();
    if (index < 0 || index >= int(m_fields.size()))
        throw DbError::fieldNotFound();
    return m_fields[size_t(index)].kind;
}

int Recordset::fieldIndex(const QString& name) const
{
    // No requireOpen: on a closed recordset the map is empty and every name gives -1.
    return m_fieldByName.value(name.toLower(), -1);
}

Value Recordset::field(const QString& name) const
{
    requireOpen();
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError::fieldNotFound();
    return field(index);
}

Value Recordset::field(int index) const
{
    requireOpen();
    if (index < 0 || index >= int(m_fields.size()))
        throw DbError::fieldNotFound();
    // The stored cell is turned into a value of the field's kind.
    return Value::fromStorage(m_rows->stored(currentPhysical(), index),
                              m_fields[size_t(index)].kind);
}

Value Recordset::valueAt(int row, int column) const
{
    requireOpen();
    if (row < 0 || row >= int(m_order.size()) || column < 0 || column >= int(m_fields.size()))
        throw DbError::badArgument();
    return Value::fromStorage(m_rows->stored(m_order[size_t(row)], column),
                              m_fields[size_t(column)].kind);
}

void Recordset::valuesAt(int row, const std::vector<int>& columns, std::vector<Value>& values) const
{
    requireRowAndColumns(row, columns);
    // The values are fetched as stored and then converted in place, column by column.
    m_rows->storedColumns(m_order[size_t(row)], columns, values);
    for (size_t i = 0; i < columns.size(); ++i)
        values[i] = Value::fromStorage(values[i], m_fields[size_t(columns[i])].kind);
}

void Recordset::storedCellsAt(int row, const std::vector<int>& columns,
                              std::vector<StoredCell>& cells) const
{
    requireRowAndColumns(row, columns);
    m_rows->storedCells(m_order[size_t(row)], columns, cells);
}

void Recordset::textsAt(int row, const std::vector<int>& columns, std::vector<QString>& texts) const
{
    // One buffer per thread, reused by every call on that thread.
    thread_local std::vector<StoredCell> cells;
    storedCellsAt(row, columns, cells);
    texts.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnKind kind = m_fields[size_t(columns[i])].kind;
        // Stored text is decoded as UTF-8 directly; DateTime fields and other cell types go
        // through the full conversion of their kind.
        if (cells[i].type == StoredCell::Type::Text && kind != ColumnKind::DateTime)
            texts[i] = QString::fromUtf8(cells[i].text.data(), qsizetype(cells[i].text.size()));
        else
            texts[i] = Value::fromStorage(storedValue(cells[i]), kind).toString();
    }
}

quint64 Recordset::rowStampAt(int row) const
{
    // An empty column list checks only that the recordset is open and the row is in range.
    requireRowAndColumns(row, {});
    return m_rows->rows[size_t(m_order[size_t(row)])].stamp;
}

void Recordset::requireRowAndColumns(int row, const std::vector<int>& columns) const
{
    requireOpen();
    if (row < 0 || row >= int(m_order.size()))
        throw DbError::badArgument();
    for (const int column : columns) {
        if (column < 0 || column >= int(m_fields.size()))
            throw DbError::badArgument();
    }
}

void Recordset::requery()
{
    requireOpen();
    // Any pending change is stored before anything is read again.
    storePendingBeforeMove();
    // Nothing the query reads changed: reading again would give the same rows.
    if (copyIsCurrent()) {
        if (!m_orderPending) {
            // Nothing was stored out of place, so the copy and its bookmarks are kept as they are
            // and only the position goes back to the first row.
            rewind();
            return;
        }
        // The cheap placement of a few new rows is tried first, then a full order query against
        // the database.
        std::optional<std::vector<int>> inOrder = orderWithNewRowsPlaced();
        if (!inOrder)
            inOrder = databaseOrder();
        if (inOrder) {
            rewind(std::move(*inOrder));
            return;
        }
    }
    // Reached when the copy is stale or no order could be found for it.
    Snapshot snapshot = loadSnapshot();
    // With identical fields, rows read back unchanged keep their stamps.
    if (snapshot.fields == m_fields)
        snapshot.rows->keepStampsOf(*m_rows);
    // The sort set by the caller stays in force over the new rows.
    std::vector<int> order = sortedOrder(m_sort, *snapshot.rows, snapshot.fields, snapshot.byName);
    install(std::move(snapshot), std::move(order));
}

}
