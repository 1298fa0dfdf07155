/*
 * Encodes, reads and rewrites the packed cells of RecordsetRows. A cell is a tag byte followed by
 * 8 raw bytes for an integer or double, or by a 4-byte length and that many UTF-8 bytes for text,
 * so a cell is found only by stepping over the cells before it with skipCell. appendColumn builds
 * cells from a SQLite result row and appendValue from a Value, while readCell and storedValue turn
 * them back. place appends a row's cells to the last block and gives them a fresh stamp, which
 * keepStampsOf carries over into a re-read copy for rows whose cells did not change.
 */
#include "platform/db/recordset_rows.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>

namespace tessarine::db {

namespace {

// Each cell starts with one of these bytes; skipCell and readCell take any byte other than Null,
// Integer and Double as the start of a text.
enum Tag : char { TagNull = 0, TagInteger = 1, TagDouble = 2, TagText = 3 };

void appendNumber(std::string& out, Tag tag, const void* bytes)
{
    out.push_back(tag);
    // Numbers are copied as their 8 raw bytes in the machine's byte order with no alignment, so
    // readers copy them back with memcpy.
    out.append(static_cast<const char*>(bytes), 8);
}

void appendText(std::string& out, const char* text, quint32 size)
{
    out.push_back(TagText);
    // The length comes before the bytes, so a text of 5 bytes takes 1 + 4 + 5 = 10 bytes.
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
    // Any type besides Null, Integer and Double is written as the UTF-8 of its toString.
    default: {
        const QByteArray text = stored.toString().toUtf8();
        appendText(out, text.constData(), quint32(text.size()));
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
        // Example: a text of 3 bytes whose tag is at offset 10 ends at 10 + 1 + 4 + 3 = 18.
        return at + 1 + sizeof size + size;
    }
    }
}

StoredCell readCell(std::string_view cells, size_t at)
{
    StoredCell cell;
    switch (cells[at]) {
    case TagNull:
        break;
    case TagInteger:
        cell.type = StoredCell::Type::Integer;
        std::memcpy(&cell.integer, cells.data() + at + 1, 8);
        break;
    case TagDouble:
        cell.type = StoredCell::Type::Double;
        std::memcpy(&cell.real, cells.data() + at + 1, 8);
        break;
    default: {
        quint32 size = 0;
        std::memcpy(&size, cells.data() + at + 1, sizeof size);
        cell.type = StoredCell::Type::Text;
        // The text stays a view into the copy's block; nothing is copied.
        cell.text = cells.substr(at + 1 + sizeof size, size);
        break;
    }
    }
    return cell;
}

// Where each cell of a row starts up to the last of the columns, found in one pass.
const std::vector<size_t>& cellStarts(std::string_view row, const std::vector<int>& columns)
{
    // The buffer is reused per thread: the returned reference is overwritten by the next call on
    // the same thread, so callers finish reading it first.
    thread_local std::vector<size_t> offsets;
    offsets.clear();
    const size_t needed =
        columns.empty() ? 0 : size_t(*std::max_element(columns.begin(), columns.end())) + 1;
    for (size_t at = 0; at < row.size() && offsets.size() < needed; at = skipCell(row, at))
        offsets.push_back(at);
    return offsets;
}

quint64 nextStamp()
{
    static std::atomic<quint64> last{0};
    // Counting starts at 1, so no stamp taken here is 0.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

size_t cellOffset(std::string_view cells, int column)
{
    size_t at = 0;
    for (int i = 0; i < column; ++i)
        at = skipCell(cells, at);
    return at;
}

}

Value storedValue(const StoredCell& cell)
{
    switch (cell.type) {
    case StoredCell::Type::Null:
        return {};
    case StoredCell::Type::Integer:
        return Value(cell.integer);
    case StoredCell::Type::Double:
        return Value(cell.real);
    case StoredCell::Type::Text:
        break;
    }
    return Value(QString::fromUtf8(cell.text.data(), qsizetype(cell.text.size())));
}

namespace detail {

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
        // The text is fetched before its byte count, so the count is that of the UTF-8 text just
        // read; a type other than those above is stored as that text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        appendText(out, text, quint32(sqlite3_column_bytes(stmt, index)));
        break;
    }
    }
}

Value RecordsetRows::stored(int physical, int column) const
{
    const std::string_view row = cells(physical);
    return storedValue(readCell(row, cellOffset(row, column)));
}

void RecordsetRows::storedColumns(int physical, const std::vector<int>& columns,
                                  std::vector<Value>& values) const
{
    const std::string_view row = cells(physical);
    const std::vector<size_t>& offsets = cellStarts(row, columns);
    values.clear();
    for (const int column : columns)
        values.push_back(storedValue(readCell(row, offsets[size_t(column)])));
}

void RecordsetRows::storedCells(int physical, const std::vector<int>& columns,
                                std::vector<StoredCell>& cells) const
{
    const std::string_view row = this->cells(physical);
    // Scans read many rows into the same cells: they keep their size and are overwritten.
    cells.resize(columns.size());
    // Columns asked for in ascending order are read in one walk along the row.
    if (std::is_sorted(columns.begin(), columns.end())) {
        size_t at = 0;
        int column = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            // The column counter carries over between the columns asked for, so the row is walked
            // once; a repeated column skips nothing and reads the same cell again.
            for (; column < columns[i]; ++column)
                at = skipCell(row, at);
            cells[i] = readCell(row, at);
        }
        return;
    }
    const std::vector<size_t>& offsets = cellStarts(row, columns);
    for (size_t i = 0; i < columns.size(); ++i)
        cells[i] = readCell(row, offsets[size_t(columns[i])]);
}

void RecordsetRows::setStored(int physical, int column, const Value& value)
{
    const std::string_view row = cells(physical);
    const size_t at = cellOffset(row, column);
    // The row is rebuilt as prefix, new cell and suffix, then placed anew at the end; its old
    // bytes stay in their block, unreferenced.
    std::string replaced(row.substr(0, at));
    appendValue(replaced, value);
    replaced.append(row.substr(skipCell(row, at)));
    place(rows[size_t(physical)], replaced);
}

void RecordsetRows::place(Row& row, std::string_view cells)
{
    // A block is never filled past its reserved capacity, so appending never reallocates it and
    // views into rows already placed keep pointing at their bytes; a row larger than BlockSize
    // gets a block of its own size.
    if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < cells.size()) {
        blocks.emplace_back();
        blocks.back().reserve(std::max(BlockSize, cells.size()));
    }
    std::string& block = blocks.back();
    row.block = quint32(blocks.size() - 1);
    row.offset = quint32(block.size());
    row.size = quint32(cells.size());
    row.stamp = nextStamp();
    block.append(cells);
}

void RecordsetRows::add(qint64 rowid, std::string_view cells)
{
    Row row{rowid, nextId++, 0, 0, 0};
    place(row, cells);
    rows.push_back(row);
}

void RecordsetRows::addNullRow(int columns)
{
    // A Null cell is a single tag byte, so a row of 3 fields is 3 bytes, and its rowid stays 0
    // until an insert sets it.
    add(0, std::string(size_t(columns), TagNull));
}

void RecordsetRows::keepStampsOf(const RecordsetRows& before)
{
    // The rows of both mostly line up; a row that does not is found by its rowid.
    std::unordered_map<qint64, size_t> byRowId;
    size_t next = 0;
    for (size_t physical = 0; physical < rows.size(); ++physical) {
        Row& row = rows[physical];
        size_t at = next;
        // Rows are matched by walking both copies side by side; on a mismatch a rowid index of the
        // old copy is built once and the walk resumes after the row found. Example: old rowids 1,
        // 2, 3 and new 1, 3: 1 matches at 0, 3 misses at 1 and is found at 2.
        if (at >= before.rows.size() || before.rows[at].rowid != row.rowid) {
            if (byRowId.empty()) {
                byRowId.reserve(before.rows.size());
                for (size_t i = 0; i < before.rows.size(); ++i)
                    byRowId.emplace(before.rows[i].rowid, i);
            }
            const auto found = byRowId.find(row.rowid);
            // A rowid the old copy lacks keeps the fresh stamp place gave it.
            if (found == byRowId.end())
                continue;
            at = found->second;
        }
        next = at + 1;
        // Only byte-identical cells take over the old stamp.
        if (before.cells(int(at)) == cells(int(physical)))
            row.stamp = before.rows[at].stamp;
    }
}

}

}
