#include "platform/db/recordset.h"

#include "platform/db/connection.h"
#include "platform/db/connection_state.h"
#include "platform/db/db_error.h"
#include "platform/db/sql_source.h"
#include "platform/db/statement.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace tessarine::db {

namespace detail {

// One row of the copy: its rowid in the base table, its bookmark (0 once it left the
// copy) and where its values lie in the copy's blocks.
struct Row {
    qint64 rowid = 0;
    qint64 id = 0;
    quint32 block = 0;
    quint32 offset = 0;
    quint32 size = 0;
};

// The rows' values in SQLite's storage form, packed one row after the other into large
// blocks (a tag byte per value, then 8 bytes for a number or a length and UTF-8 bytes for
// a text): a large copy stays small, is read without allocations and grows without
// moving what it holds. A changed row is written anew at the end.
struct RecordsetRows {
    static constexpr size_t BlockSize = 256 * 1024;

    std::vector<Row> rows;
    std::vector<std::string> blocks;
    qint64 nextId = 1;

    std::string_view cells(int physical) const
    {
        const Row& row = rows[size_t(physical)];
        return {blocks[row.block].data() + row.offset, row.size};
    }
    Value stored(int physical, int column) const;
    void setStored(int physical, int column, const Value& stored);
    void place(Row& row, std::string_view cells)
    {
        if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < cells.size()) {
            blocks.emplace_back();
            blocks.back().reserve(std::max(BlockSize, cells.size()));
        }
        std::string& block = blocks.back();
        row.block = quint32(blocks.size() - 1);
        row.offset = quint32(block.size());
        row.size = quint32(cells.size());
        block.append(cells);
    }
    void add(qint64 rowid, std::string_view cells)
    {
        Row row{rowid, nextId++, 0, 0, 0};
        place(row, cells);
        rows.push_back(row);
    }
};
}

namespace {

using detail::Row;

enum Tag : char { TagNull = 0, TagInteger = 1, TagDouble = 2, TagText = 3 };

void appendNumber(std::string& out, Tag tag, const void* bytes)
{
    out.push_back(tag);
    out.append(static_cast<const char*>(bytes), 8);
}

void appendText(std::string& out, const char* text, quint32 size)
{
    out.push_back(TagText);
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out.append(text, size);
}

void appendValue(std::string& out, const Value& stored)
{
    switch (stored.type()) {
    case Value::Type::Null:
        out.push_back(TagNull);
        break;
    case Value::Type::Integer: {
        const qint64 v = stored.toInt64();
        appendNumber(out, TagInteger, &v);
        break;
    }
    case Value::Type::Double: {
        const double v = stored.toDouble();
        appendNumber(out, TagDouble, &v);
        break;
    }
    default: {
        const QByteArray text = stored.toString().toUtf8();
        appendText(out, text.constData(), quint32(text.size()));
        break;
    }
    }
}

void appendColumn(std::string& out, sqlite3_stmt* stmt, int index)
{
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_NULL:
        out.push_back(TagNull);
        break;
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, index);
        appendNumber(out, TagInteger, &v);
        break;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(stmt, index);
        appendNumber(out, TagDouble, &v);
        break;
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        appendText(out, text, quint32(sqlite3_column_bytes(stmt, index)));
        break;
    }
    }
}

size_t skipCell(std::string_view cells, size_t at)
{
    switch (cells[at]) {
    case TagNull:
        return at + 1;
    case TagInteger:
    case TagDouble:
        return at + 9;
    default: {
        quint32 size = 0;
        std::memcpy(&size, cells.data() + at + 1, sizeof size);
        return at + 1 + sizeof size + size;
    }
    }
}

Value decodeCell(std::string_view cells, size_t at)
{
    switch (cells[at]) {
    case TagNull:
        return {};
    case TagInteger: {
        qint64 v = 0;
        std::memcpy(&v, cells.data() + at + 1, 8);
        return Value(v);
    }
    case TagDouble: {
        double v = 0;
        std::memcpy(&v, cells.data() + at + 1, 8);
        return Value(v);
    }
    default: {
        quint32 size = 0;
        std::memcpy(&size, cells.data() + at + 1, sizeof size);
        return Value(QString::fromUtf8(cells.data() + at + 1 + sizeof size, qsizetype(size)));
    }
    }
}

size_t cellOffset(std::string_view cells, int column)
{
    size_t at = 0;
    for (int i = 0; i < column; ++i)
        at = skipCell(cells, at);
    return at;
}

int compareValues(const Value& a, const Value& b)
{
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    if (aNull || bNull)
        return int(bNull) - int(aNull);
    const auto numeric = [](const Value& v) {
        return v.type() == Value::Type::Integer || v.type() == Value::Type::Double
            || v.type() == Value::Type::Bool;
    };
    if (numeric(a) && numeric(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.type() == Value::Type::DateTime && b.type() == Value::Type::DateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (numeric(a) != numeric(b))
        return numeric(a) ? -1 : 1;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

DbError badArgument()
{
    return DbError(3001,
                   QStringLiteral("Arguments are of the wrong type, are out of acceptable range, "
                                  "or are in conflict with one another."));
}

}

Value detail::RecordsetRows::stored(int physical, int column) const
{
    const std::string_view row = cells(physical);
    return decodeCell(row, cellOffset(row, column));
}

void detail::RecordsetRows::setStored(int physical, int column, const Value& value)
{
    const std::string_view row = cells(physical);
    const size_t at = cellOffset(row, column);
    std::string replaced(row.substr(0, at));
    appendValue(replaced, value);
    replaced.append(row.substr(skipCell(row, at)));
    place(rows[size_t(physical)], replaced);
}

Recordset::Recordset(QObject* parent) : QObject(parent) {}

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
    if (m_open)
        throw DbError::objectOpen();
    if (!connection.isOpen())
        throw DbError::objectClosed();
    m_connection = connection.state();
    m_sql = sql;
    m_querySql = sql;
    m_params = params;
    m_readOnly = readOnly;
    m_baseTable.clear();
    m_baseIsView = false;
    m_hasRowId = false;
    m_sort.clear();
    m_pending.reset();
    m_onDeleted = false;
    try {
        if (const auto source = detail::singleSource(sql)) {
            Statement lookup = connection.prepare(QStringLiteral(
                "SELECT type, name FROM sqlite_schema WHERE name = ? COLLATE NOCASE "
                "AND type IN ('table', 'view')"));
            lookup.bind(1, Value(source->name));
            if (lookup.step()) {
                m_baseIsView = lookup.column(0).toString() == u"view";
                m_baseTable = lookup.column(1).toString();
                if (!m_baseIsView) {
                    m_hasRowId = true;
                    m_querySql = sql.left(source->selectEnd) + u' '
                        + detail::quoteIdentifier(source->qualifier) + u".rowid, "
                        + sql.mid(source->selectEnd);
                }
            }
        }
        Snapshot snapshot = loadSnapshot();
        std::vector<int> order = sortedOrder({}, *snapshot.rows, snapshot.fields, snapshot.byName);
        m_open = true;
        install(std::move(snapshot), std::move(order));
    } catch (...) {
        m_open = false;
        m_connection.reset();
        throw;
    }
}

Recordset::Snapshot Recordset::loadSnapshot() const
{
    Statement statement = detail::prepareStatement(m_connection, m_querySql);
    statement.bindAll(m_params);
    const int offset = m_hasRowId ? 1 : 0;
    const int count = statement.columnCount();
    Snapshot snapshot;
    for (int i = offset; i < count; ++i) {
        Field field;
        field.name = statement.columnName(i);
        field.kind = statement.columnKind(i);
        const QString table = statement.columnTable(i);
        if (!m_baseTable.isEmpty() && !table.isEmpty()) {
            if (m_baseIsView)
                field.writeName = field.name;
            else if (table.compare(m_baseTable, Qt::CaseInsensitive) == 0)
                field.writeName = statement.columnOrigin(i);
        }
        const QString key = field.name.toLower();
        if (!snapshot.byName.contains(key))
            snapshot.byName.insert(key, int(snapshot.fields.size()));
        snapshot.fields.push_back(std::move(field));
    }
    snapshot.rows = std::make_unique<detail::RecordsetRows>();
    auto& rows = *snapshot.rows;
    sqlite3_stmt* stmt = statement.handle();
    if (m_rows)
        rows.rows.reserve(m_rows->rows.size());
    std::string scratch;
    while (statement.step()) {
        scratch.clear();
        for (int i = offset; i < count; ++i)
            appendColumn(scratch, stmt, i);
        rows.add(offset ? sqlite3_column_int64(stmt, 0) : 0, scratch);
    }
    rows.rows.shrink_to_fit();
    return snapshot;
}

std::vector<int> Recordset::sortedOrder(const QString& sort, const detail::RecordsetRows& data,
                                        const std::vector<Field>& fields,
                                        const QHash<QString, int>& byName)
{
    const auto& rows = data.rows;
    std::vector<int> order;
    order.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id > 0)
            order.push_back(int(i));
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return rows[a].id < rows[b].id; });
    if (sort.isEmpty())
        return order;
    std::vector<std::pair<int, bool>> keys;
    for (const QString& part : sort.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(u' ');
        bool descending = false;
        if (words.size() > 2)
            throw badArgument();
        if (words.size() == 2) {
            if (words[1].compare(u"DESC", Qt::CaseInsensitive) == 0)
                descending = true;
            else if (words[1].compare(u"ASC", Qt::CaseInsensitive) != 0)
                throw badArgument();
        }
        const int index = byName.value(words[0].toLower(), -1);
        if (index < 0)
            throw DbError::fieldNotFound();
        keys.emplace_back(index, descending);
    }
    // Decode the sort columns once, not in every comparison.
    std::vector<std::vector<Value>> sortValues(rows.size());
    for (int r : order) {
        sortValues[size_t(r)].reserve(keys.size());
        for (const auto& key : keys)
            sortValues[size_t(r)].push_back(
                Value::fromStorage(data.stored(r, key.first), fields[size_t(key.first)].kind));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = compareValues(sortValues[size_t(a)][k], sortValues[size_t(b)][k]);
            if (c != 0)
                return keys[k].second ? c > 0 : c < 0;
        }
        return false;
    });
    return order;
}

void Recordset::install(Snapshot snapshot, std::vector<int> order)
{
    emit aboutToReset();
    m_fields = std::move(snapshot.fields);
    m_fieldByName = std::move(snapshot.byName);
    m_rows = std::move(snapshot.rows);
    m_order = std::move(order);
    m_pending.reset();
    m_position = 0;
    m_onDeleted = false;
    emit reset();
    emit moveComplete();
}

void Recordset::close()
{
    requireOpen();
    emit aboutToReset();
    m_open = false;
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

bool Recordset::bof() const
{
    requireOpen();
    return m_order.empty() || (!m_onDeleted && m_position < 0);
}

bool Recordset::eof() const
{
    requireOpen();
    return m_order.empty() || (!m_onDeleted && m_position >= int(m_order.size()));
}

int Recordset::currentPhysical() const
{
    requireOpen();
    if (m_onDeleted || m_position < 0 || m_position >= int(m_order.size()))
        throw DbError::noCurrentRow();
    return m_order[size_t(m_position)];
}

int Recordset::absolutePosition() const
{
    requireOpen();
    if (m_onDeleted || m_order.empty())
        return PosUnknown;
    if (m_position < 0)
        return PosBOF;
    if (m_position >= int(m_order.size()))
        return PosEOF;
    return m_position + 1;
}

void Recordset::setPosition(int position)
{
    m_position = position;
    m_onDeleted = false;
    emit moveComplete();
}

void Recordset::storePendingBeforeMove()
{
    if (m_pending)
        update();
}

void Recordset::setAbsolutePosition(int position)
{
    requireOpen();
    if (position < 1 || position > int(m_order.size()))
        throw badArgument();
    if (!m_onDeleted && m_position == position - 1)
        return;
    storePendingBeforeMove();
    setPosition(position - 1);
}

Recordset::Bookmark Recordset::bookmark() const
{
    return m_rows->rows[size_t(currentPhysical())].id;
}

void Recordset::setBookmark(Bookmark bookmark)
{
    requireOpen();
    const auto& rows = m_rows->rows;
    const auto it = std::find_if(m_order.begin(), m_order.end(),
                                 [&](int r) { return rows[size_t(r)].id == bookmark; });
    if (it == m_order.end())
        throw badArgument();
    storePendingBeforeMove();
    setPosition(int(it - m_order.begin()));
}

void Recordset::moveFirst()
{
    requireOpen();
    if (m_order.empty())
        throw DbError::noCurrentRow();
    storePendingBeforeMove();
    setPosition(0);
}

void Recordset::moveLast()
{
    requireOpen();
    if (m_order.empty())
        throw DbError::noCurrentRow();
    storePendingBeforeMove();
    setPosition(int(m_order.size()) - 1);
}

void Recordset::moveNext()
{
    requireOpen();
    if (eof())
        throw DbError::noCurrentRow();
    storePendingBeforeMove();
    // From a deleted row the next row has moved into its place.
    setPosition(m_onDeleted ? m_position : m_position + 1);
}

void Recordset::movePrevious()
{
    requireOpen();
    if (bof())
        throw DbError::noCurrentRow();
    storePendingBeforeMove();
    setPosition(m_position - 1);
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
    return Value::fromStorage(m_rows->stored(currentPhysical(), index), m_fields[size_t(index)].kind);
}

Value Recordset::valueAt(int row, int column) const
{
    requireOpen();
    if (row < 0 || row >= int(m_order.size()) || column < 0 || column >= int(m_fields.size()))
        throw badArgument();
    return Value::fromStorage(m_rows->stored(m_order[size_t(row)], column), m_fields[size_t(column)].kind);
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
        throw DbError::notUpdatable();
    const int physical = currentPhysical();
    const Field& field = m_fields[size_t(index)];
    const bool newRow = m_pending && m_pending->isNew;
    if (field.writeName.isEmpty() || (m_baseIsView && !newRow))
        throw DbError::notUpdatable();
    const Value stored = value.convertedTo(field.kind).storageForm();
    if (!m_pending)
        m_pending = Pending{physical, false, {}, 0};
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
    if (m_readOnly || m_baseTable.isEmpty())
        throw DbError::notUpdatable();
    storePendingBeforeMove();
    const Bookmark previous = (!m_onDeleted && m_position >= 0 && m_position < int(m_order.size()))
        ? m_rows->rows[size_t(m_order[size_t(m_position)])].id
        : 0;
    const int at = int(m_order.size());
    emit rowAboutToBeInserted(at);
    m_rows->add(0, std::string(m_fields.size(), TagNull));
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
    if (columns.isEmpty()) {
        sql += u" DEFAULT VALUES";
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        sql += u" (" + columns.join(u", ") + u") VALUES (" + marks.join(u", ") + u')';
    }
    Statement insert = detail::prepareStatement(m_connection, sql);
    insert.bindAll(values);
    insert.step();
    if (!m_hasRowId)
        return;
    const qint64 rowid = sqlite3_last_insert_rowid(m_connection->checkedDb());
    m_rows->rows[size_t(m_pending->row)].rowid = rowid;
    // Read back what the database filled in itself, such as a new key.
    QStringList names;
    std::vector<int> indexes;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i].writeName.isEmpty()) {
            names << detail::quoteIdentifier(m_fields[i].writeName);
            indexes.push_back(int(i));
        }
    }
    if (names.isEmpty())
        return;
    try {
        Statement reread = detail::prepareStatement(
            m_connection, u"SELECT " + names.join(u", ") + u" FROM " + quotedBase() + u" WHERE rowid = ?");
        reread.bind(1, Value(rowid));
        if (reread.step()) {
            for (size_t k = 0; k < indexes.size(); ++k)
                m_rows->setStored(m_pending->row, indexes[k], reread.column(int(k)));
        }
    } catch (const DbError&) {
        // The row is stored; only the copy misses the values the database chose.
    }
}

void Recordset::writeUpdate()
{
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
    values.push_back(Value(m_rows->rows[size_t(m_pending->row)].rowid));
    Statement update = detail::prepareStatement(
        m_connection, u"UPDATE " + quotedBase() + u" SET " + assignments.join(u", ") + u" WHERE rowid = ?");
    update.bindAll(values);
    update.step();
    if (sqlite3_changes(m_connection->checkedDb()) == 0)
        throw DbError::rowGone();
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
    const int row = pendingRow();
    m_pending.reset();
    if (row >= 0)
        emit rowChanged(row);
}

void Recordset::discardPending()
{
    if (!m_pending)
        return;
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
        m_rows->rows[size_t(pending.row)].id = 0;
        return;
    }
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
    setPosition(it == m_order.end() ? int(m_order.size()) : int(it - m_order.begin()));
}

void Recordset::deleteCurrent()
{
    requireOpen();
    if (m_readOnly || m_baseTable.isEmpty())
        throw DbError::notUpdatable();
    const int physical = currentPhysical();
    const int at = m_position;
    if (m_pending && m_pending->isNew) {
        discardPending();
        m_position = at;
        m_onDeleted = true;
        return;
    }
    if (!m_hasRowId)
        throw DbError::notUpdatable();
    Row& row = m_rows->rows[size_t(physical)];
    Statement remove = detail::prepareStatement(
        m_connection, u"DELETE FROM " + quotedBase() + u" WHERE rowid = ?");
    remove.bind(1, Value(row.rowid));
    remove.step();
    if (sqlite3_changes(m_connection->checkedDb()) == 0)
        throw DbError::rowGone();
    m_pending.reset();
    emit rowAboutToBeRemoved(at);
    m_order.erase(m_order.begin() + at);
    row.id = 0;
    m_position = at;
    m_onDeleted = true;
    emit rowRemoved(at);
}

void Recordset::requery()
{
    requireOpen();
    storePendingBeforeMove();
    Snapshot snapshot = loadSnapshot();
    std::vector<int> order = sortedOrder(m_sort, *snapshot.rows, snapshot.fields, snapshot.byName);
    install(std::move(snapshot), std::move(order));
}

void Recordset::setSort(const QString& sort)
{
    requireOpen();
    storePendingBeforeMove();
    const QString trimmed = sort.trimmed();
    std::vector<int> order = sortedOrder(trimmed, *m_rows, m_fields, m_fieldByName);
    m_sort = trimmed;
    emit aboutToReset();
    m_order = std::move(order);
    m_position = 0;
    m_onDeleted = false;
    emit reset();
    emit moveComplete();
}

QString Recordset::sort() const
{
    requireOpen();
    return m_sort;
}

}
