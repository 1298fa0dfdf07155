#pragma once

#include "platform/db/connection_state.h"
#include "platform/db/db_error.h"
#include "platform/db/stored_cell.h"
#include "platform/db/value.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tessarine::db {

class Connection;

namespace detail {
struct ConnectionState;
struct RecordsetRows;
}

// A client-side snapshot of a query with a current row, positions, bookmarks and write-back,
// the one way the windows read and edit rows. The result is read to its end and the statement
// finalised at open, so no read cursor holds a lock. Writes (setField/addNew/update/deleteCurrent)
// go to the base table by rowid with bound values; appends through a view go through its INSTEAD OF
// INSERT trigger. A default-constructed recordset is new and unopened: every operation on it but
// open() fails.
class Recordset : public QObject {
    Q_OBJECT

public:
    // Positions in the copy; a bookmark is > 0.
    using Bookmark = qint64;
    static constexpr int PosUnknown = -1;
    static constexpr int PosBOF = -2;
    static constexpr int PosEOF = -3;

    explicit Recordset(QObject* parent = nullptr);
    ~Recordset() override;

    // Runs the query and copies every row; leaves the recordset on the first row.
    // A read-only recordset refuses every write.
    void open(Connection& connection, const QString& sql, const std::vector<Value>& params = {},
              bool readOnly = false);
    // Discards a pending change; fails when not open.
    void close();
    bool isOpen() const { return m_open; }
    QString source() const;
    bool isReadOnly() const;

    int recordCount() const;
    bool bof() const;
    bool eof() const;
    // 1-based row of the current record, or PosBOF/PosEOF/PosUnknown without one.
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);

    // Each move first stores a pending change; when that is refused the move fails.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    int fieldCount() const;
    QString fieldName(int index) const;
    ColumnKind fieldKind(int index) const;
    // -1 when there is no such field; names are matched without regard to case.
    int fieldIndex(const QString& name) const;
    // Reads the current row; fails without one (BOF, EOF, a deleted row).
    Value field(const QString& name) const;
    Value field(int index) const;
    // Reads any row of the copy in its present order (0-based), for the model adaptor.
    Value valueAt(int row, int column) const;
    // Reads the listed columns of any row at once into `values` (in the columns' order),
    // for walks over every row.
    void valuesAt(int row, const std::vector<int>& columns, std::vector<Value>& values) const;
    // The same columns as they are stored, before they are read as their kinds, for walks
    // that write the stored bytes out; the texts stay valid until the copy next changes.
    void storedCellsAt(int row, const std::vector<int>& columns,
                       std::vector<StoredCell>& cells) const;
    // The listed columns of any row as the texts valuesAt's values give, for walks that keep
    // texts: a stored text becomes its text without a value around it.
    void textsAt(int row, const std::vector<int>& columns, std::vector<QString>& texts) const;
    // The stamp of any row's present cells: it changes whenever they are written (read,
    // assigned, stored, read back) and no other cells of any recordset in the run have it,
    // but a requery that reads a row's cells as they were keeps its stamp. What a walk made
    // of a row's stored cells still holds while the row has the stamp it had.
    quint64 rowStampAt(int row) const;

    // Assigns a field of the current row, converted to the column's kind at once; a
    // value that will not convert is refused on its own and the row keeps its old value.
    void setField(const QString& name, const Value& value);
    void setField(int index, const Value& value);

    // Appends a pending new row at the end of the copy and makes it current.
    void addNew();
    // Stores the pending change (INSERT or UPDATE of the changed columns); does nothing
    // when nothing is pending. A refusal raises and leaves the change pending.
    void update();
    // Drops the pending change: the row gets its old values back, a new row goes.
    void cancelUpdate();
    // Deletes the current row in the database at once; the position stays on the gone
    // row, where reads fail, until the next move.
    void deleteCurrent();
    bool editPending() const;
    // Row (0-based, present order) of the pending change, -1 when none.
    int pendingRow() const;
    // Runs the same query with the same values again, keeps the sort, goes to the first row.
    void requery();

    // Client-side sort by a column list ("lastName, firstName DESC"); "" is query order.
    void setSort(const QString& sort);
    QString sort() const;

signals:
    // The current row changed (open, requery, sort, a move, a bookmark, addNew).
    void moveComplete();
    // For a model adaptor; rows are 0-based in present order.
    void aboutToReset();
    void reset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

private:
    struct Field {
        QString name;
        ColumnKind kind = ColumnKind::Untyped;
        QString writeName;  // column written in the base table or view; empty when not writable
        bool operator==(const Field&) const = default;
    };
    struct Pending {
        int row = -1;  // physical index in the rows
        bool isNew = false;
        std::vector<std::pair<int, Value>> originals;  // column, stored value before the change
        Bookmark previous = 0;  // the row current before addNew, for cancelUpdate
    };
    struct Snapshot {
        std::vector<Field> fields;
        QHash<QString, int> byName;
        std::unique_ptr<detail::RecordsetRows> rows;
        detail::ReadTables tables;
        std::optional<detail::DataVersion> version;
    };

    void requireOpen() const;
    void requireRowAndColumns(int row, const std::vector<int>& columns) const;
    int currentPhysical() const;
    void storePendingBeforeMove();
    void setPosition(int position);
    Snapshot loadSnapshot() const;
    static std::vector<int> sortedOrder(const QString& sort, const detail::RecordsetRows& rows,
                                        const std::vector<Field>& fields,
                                        const QHash<QString, int>& byName);
    void install(Snapshot snapshot, std::vector<int> order);
    // Back to the first row, as after a fresh read; with the rows' physical indexes in the
    // query's order, that order first.
    void rewind(std::optional<std::vector<int>> queryOrder = std::nullopt);
    // Whether nothing the query reads changed since the copy was read.
    bool copyIsCurrent() const;
    // The refusal of a write to a read-only copy.
    DbError writeRefused() const;
    void writeInsert();
    void writeUpdate();
    // Whether the one row the recordset just wrote is all that changed of what the query
    // reads since `before`, when the copy matched it.
    bool onlyOwnRowChanged(const detail::DataVersion& before) const;
    // Reads the row's columns back from the base table into the copy (what the database
    // filled in itself, such as a new key); returns the columns whose value the copy held
    // otherwise, nullopt when the row cannot be read.
    std::optional<std::vector<int>> readBack(int physical);
    // After the copy's own update of one row, which it matched before: keeps it current when
    // that row alone changed and in no column the query's rows or order depend on.
    void stayCurrentAfterUpdate(const detail::DataVersion& before, int physical,
                                std::vector<int> changed);
    // Whether a change of these columns of a row may change which rows the query gives or
    // their order (the sort's included): SQLite names the columns its filter and order read.
    bool rowsOrOrderMayDependOn(const std::vector<int>& columns) const;
    // The physical indexes of the rows the copy holds in the query's order, from the database
    // (rows the copy stored itself stay last until then); nullopt when the database gives
    // other rows or two rows may tie.
    std::optional<std::vector<int>> databaseOrder() const;
    // The same from the copy's own order, the few rows it stored itself each put in place by
    // the database's order of pairs of rows, for a query that reads every row of its table;
    // nullopt where that cannot be told so.
    std::optional<std::vector<int>> orderWithNewRowsPlaced() const;
    void discardPending();
    QString quotedBase() const;

    bool m_open = false;
    bool m_readOnly = false;
    QString m_sql;
    QString m_querySql;
    std::vector<Value> m_params;
    std::shared_ptr<detail::ConnectionState> m_connection;
    // The tables the query reads and what they held as the copy was read: a requery while
    // they are unchanged keeps the copy.
    detail::ReadTables m_readTables;
    std::optional<detail::DataVersion> m_readVersion;
    // The copy holds the query's rows but rows it stored itself not yet in their place.
    bool m_orderPending = false;
    // Bookmarks below this one follow the query's order; rows stored since have the later ones.
    qint64 m_firstNewId = 1;
    std::vector<Field> m_fields;
    QHash<QString, int> m_fieldByName;
    QString m_baseTable;
    bool m_baseIsView = false;
    bool m_hasRowId = false;
    bool m_withoutRowId = false;  // a base table without a usable rowid: read-only
    std::unique_ptr<detail::RecordsetRows> m_rows;
    std::vector<int> m_order;  // present order: physical row indexes
    int m_position = -1;  // index into m_order; -1 BOF, size() EOF
    bool m_onDeleted = false;
    std::optional<Pending> m_pending;
    QString m_sort;
};

}
