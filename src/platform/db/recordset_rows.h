#pragma once

#include "platform/db/stored_cell.h"
#include "platform/db/value.h"

#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace tessarine::db::detail {

// One row of the copy: its rowid in the base table, its bookmark (0 once it left the
// copy), where its values lie in the copy's blocks and the stamp of their last write.
struct Row {
    qint64 rowid = 0;
    qint64 id = 0;
    quint32 block = 0;
    quint32 offset = 0;
    quint32 size = 0;
    // Taken anew from one counter for the whole run each time the cells are placed, or kept
    // from the row the copy before held with the same cells; never 0.
    quint64 stamp = 0;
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
    // The stored values of the listed columns of one row, found in one pass over its cells.
    void storedColumns(int physical, const std::vector<int>& columns,
                       std::vector<Value>& values) const;
    // The same cells read in place, texts as views into the copy's blocks.
    void storedCells(int physical, const std::vector<int>& columns,
                     std::vector<StoredCell>& cells) const;
    void setStored(int physical, int column, const Value& stored);
    // Appends a row with the next bookmark from cells built by appendColumn.
    void add(qint64 rowid, std::string_view cells);
    // Appends a row whose every value is Null (a new row before its first assignment).
    void addNullRow(int columns);
    // Gives each row the stamp of the row of the copy before it with its rowid, when that
    // row's cells are the very same: the same query read again keeps the stamps of the rows
    // it reads unchanged.
    void keepStampsOf(const RecordsetRows& before);

private:
    void place(Row& row, std::string_view cells);
};

// Appends the value of a result column of the statement's current row in the rows' form.
void appendColumn(std::string& cells, sqlite3_stmt* stmt, int index);

}
