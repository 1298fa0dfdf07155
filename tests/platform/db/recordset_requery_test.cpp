// When a requery keeps the copy and when it reads the rows again: a copy is kept only while
// nothing it reads changed, and whatever it keeps is what a fresh read gives.
#include "db_fixture.h"

#include "platform/db/connection_state.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include <sqlite3.h>

#include <cstring>
#include <functional>

namespace tessarine::db {
namespace {

using testing::DbFixture;

// Item has a generated column made from Code. Pick and Pair are tables no query below depends on
// unless named, and Coded has no rowid. The view joins Item and Pick. Both triggers fire when a
// row's Qty becomes 99 and add '!' to every other row's Name, so a single write changes rows the
// copy did not touch.
const char Schema[] = R"SQL(
CREATE TABLE Item (
    SeqKey INTEGER PRIMARY KEY,
    Name TEXT COLLATE NOCASE,
    Code TEXT COLLATE NOCASE,
    Qty NUMERIC,
    CodeUpper TEXT GENERATED ALWAYS AS (upper(Code)) VIRTUAL
);
INSERT INTO Item (SeqKey, Name, Code, Qty) VALUES (1, 'colt', 'a', 1), (2, 'Zeiss', 'b', 2), (3, 'Beretta', 'c', 3);
CREATE TABLE Pick (Code TEXT COLLATE NOCASE);
INSERT INTO Pick VALUES ('x'), ('y');
CREATE TABLE Pair (Code TEXT COLLATE NOCASE);
INSERT INTO Pair VALUES ('p'), ('q');
CREATE TABLE Coded (Code TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE VIEW ItemNames AS SELECT Item.Name AS Name, Pick.Code AS PickCode FROM Item, Pick;
CREATE TRIGGER ItemAdded AFTER INSERT ON Item WHEN NEW.Qty = 99 BEGIN
    UPDATE Item SET Name = Name || '!' WHERE SeqKey <> NEW.SeqKey;
END;
CREATE TRIGGER ItemLogged AFTER UPDATE OF Qty ON Item WHEN NEW.Qty = 99 BEGIN
    UPDATE Item SET Name = Name || '!' WHERE SeqKey <> NEW.SeqKey;
END;
)SQL";

// The order ends in the key SeqKey, so no two rows can tie.
const QString ByName = QStringLiteral("Select * From Item Order By Name, SeqKey");

// Every value of every row with its type, in the copy's present order.
std::vector<std::string> contents(Recordset& rs)
{
    // Each value is prefixed with its type number. For example, Qty stored as the number 12 gives
    // a different line from the text "12", so a copy that kept the wrong form does not match.
    std::vector<std::string> rows;
    for (int row = 0; row < rs.recordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < rs.fieldCount(); ++column) {
            const Value value = rs.valueAt(row, column);
            values << QString::number(int(value.type())) + u':' + value.toString();
        }
        rows.push_back(values.join(u", ").toStdString());
    }
    return rows;
}

class RecordsetRequeryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every statement run on the fixture's connection is passed to countRead, with this test
        // object as context, so reads can be counted.
        sqlite3_trace_v2(db.connection().state()->db, SQLITE_TRACE_STMT, &countRead, this);
    }

    // Opens the query and returns how many times a requery after the change read it.
    int readsAfter(const QString& sql, const std::function<void()>& change)
    {
        // Only statements containing the query's tail count as reads. For ByName the tail is "
        // From Item Order By Name, SeqKey".
        m_watched = sql.mid(sql.indexOf(u" From ", 0, Qt::CaseInsensitive)).toUtf8();
        rs.open(db.connection(), sql);
        // The count is reset after open, so the open's own read is not counted and only the
        // requery's reads are.
        m_reads = 0;
        change();
        rs.requery();
        return m_reads;
    }

    // What the copy holds is what opening the query afresh (and sorting it alike) gives.
    void expectSameAsFreshRead(const QString& sql, const QString& sort = {}, const char* what = "")
    {
        // The fresh read runs on the same connection after the change, so it sees what the
        // requeried copy should see.
        Recordset fresh;
        fresh.open(db.connection(), sql);
        fresh.setSort(sort);
        EXPECT_EQ(contents(rs), contents(fresh)) << what;
        EXPECT_EQ(rs.absolutePosition(), fresh.absolutePosition()) << what;
        // Bookmarks are compared only when the fresh read has rows, since an empty set has no
        // current row to mark.
        if (fresh.recordCount() > 0) {
            EXPECT_EQ(rs.bookmark(), fresh.bookmark()) << what;
        }
    }

    DbFixture db{QString::fromUtf8(Schema)};
    Recordset rs;

private:
    // This matches sqlite3_trace_v2's callback. For SQLITE_TRACE_STMT the third argument is the
    // prepared statement, and the return value is ignored.
    static int countRead(unsigned, void* test, void* statement, void*)
    {
        auto* self = static_cast<RecordsetRequeryTest*>(test);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        // A read of the rows selects every column ("*"); the order of a copy alone does not.
        if (sql && std::strstr(sql, self->m_watched.constData()) && std::strchr(sql, '*'))
            ++self->m_reads;
        // The order of every row, read for the copy's new rows when a few cannot be placed.
        if (sql && std::strstr(sql, ".rowid, ") && !std::strchr(sql, '*'))
            ++self->m_orderReads;
        return 0;
    }

    QByteArray m_watched;
    int m_reads = 0;

protected:
    // Protected, so the placement test can reset it before each case and check it afterwards.
    int m_orderReads = 0;
};

TEST_F(RecordsetRequeryTest, ACopyIsReadAgainOnlyWhenATableItReadsMayHaveChanged)
{
    const auto run = [&](const char* sql) { db.connection().execute(QString::fromUtf8(sql)); };
    struct Case {
        const char* what;
        QString query;
        std::function<void()> change;
        bool readAgain;
    };
    // Each case opens its query, makes one change, requeries, and states whether that requery must
    // read the rows again (exactly one counted read) or keep the copy (none).
    const Case cases[] = {
        {"nothing written", ByName, [] {}, false},
        {"a write to another table", ByName, [&] { run("INSERT INTO Pick VALUES ('z')"); }, false},
        {"a write to the table", ByName,
         [&] { run("UPDATE Item SET Code = 'q' WHERE SeqKey = 2"); }, true},
        {"a write to a view's base table",
         QStringLiteral("Select * From ItemNames Order By Name, PickCode"),
         [&] { run("UPDATE Item SET Name = 'Astra' WHERE Name = 'Zeiss'"); }, true},
        {"a write to a view's other base table",
         QStringLiteral("Select * From ItemNames Order By Name, PickCode"),
         [&] { run("DELETE FROM Pick WHERE Code = 'x'"); }, true},
        {"a new row under a count", QStringLiteral("Select count(*) AS n From Item"),
         [&] { run("INSERT INTO Item (Name) VALUES ('Astra')"); }, true},
        {"a table emptied whole", QStringLiteral("Select * From Item Order By SeqKey"),
         [&] { run("DELETE FROM Pick"); }, true},
        {"a table without rowid", ByName, [&] { run("INSERT INTO Coded VALUES ('k')"); }, true},
        {"another connection's commit", ByName,
         [&] { db.openSecond().execute(QStringLiteral("INSERT INTO Pick VALUES ('w')")); }, true},
        {"a schema change", ByName, [&] { run("CREATE TABLE Spare (x)"); }, true},
        {"a write rolled back", ByName,
         [&] { run("BEGIN; UPDATE Item SET Name = 'Astra' WHERE SeqKey = 1; ROLLBACK"); }, true},
        // The failed insert's rows are reported, then taken back; the emptied table's rows
        // are counted but not reported: together the counts come out even.
        {"a failed insert elsewhere, then the table emptied whole",
         QStringLiteral("Select * From Pair"),
         [&] {
             // The third row repeats key 1, so the whole insert fails with a DbError after rows 10
             // and 11 were tried.
             EXPECT_THROW(
                 run("INSERT INTO Item (SeqKey, Name) VALUES (10, 'a'), (11, 'b'), (1, 'c')"),
                 DbError);
             run("DELETE FROM Pair");
         },
         true},
        {"a table without rowid written", QStringLiteral("Select * From Coded"),
         [&] { run("INSERT INTO Coded VALUES ('m')"); }, true},
    };
    // Each case closes the recordset, because opening one that is already open throws ObjectOpen.
    for (const Case& c : cases) {
        EXPECT_EQ(readsAfter(c.query, c.change), c.readAgain ? 1 : 0) << c.what;
        expectSameAsFreshRead(c.query, {}, c.what);
        rs.close();
    }
}

TEST_F(RecordsetRequeryTest, AQueryReadInsideATransactionIsAlwaysReadAgain)
{
    // The copy is read while a transaction is open, and the requery reads it again even though
    // nothing was written.
    db.connection().execute(QStringLiteral("BEGIN"));
    EXPECT_EQ(readsAfter(ByName, [] {}), 1);
    // Rolling back undoes the write made after the read, and the next requery must match the table
    // as it is after the rollback.
    db.connection().execute(
        QStringLiteral("UPDATE Item SET Name = 'Astra' WHERE SeqKey = 1; ROLLBACK"));
    rs.requery();
    expectSameAsFreshRead(ByName);
}

TEST_F(RecordsetRequeryTest, TheCopysOwnWriteKeepsItCurrentOnlyWhenRowsAndOrderCannotChange)
{
    struct Case {
        const char* what;
        QString query;
        QString sort;
        const char* column;
        Value value;
        bool readAgain;
    };
    // Each case edits the last row of the copy and stores it. The copy is kept only when the
    // edited column cannot change which rows the query returns or their order.
    const Case cases[] = {
        {"a column the query does not name", ByName, {}, "Code", Value(QStringLiteral("q")), false},
        {"a value the column stores in its own form",
         ByName,
         {},
         "Qty",
         Value(QStringLiteral("12")),
         false},
        {"a column of the order", ByName, {}, "Name", Value(QStringLiteral("Astra")), true},
        {"a column of the order named by its number",
         QStringLiteral("Select * From Item Order By 2, 1"),
         {},
         "Name",
         Value(QStringLiteral("Astra")),
         true},
        {"a column of the order in an expression",
         QStringLiteral("Select * From Item Order By Code || Name, SeqKey"),
         {},
         "Name",
         Value(QStringLiteral("Astra")),
         true},
        {"a column of the filter",
         QStringLiteral("Select * From Item Where Code <> 'q' Order By SeqKey"),
         {},
         "Code",
         Value(QStringLiteral("q")),
         true},
        {"a column of the sort", ByName, QStringLiteral("Code DESC"), "Code",
         Value(QStringLiteral("q")), true},
        {"a column another one is made of",
         QStringLiteral("Select * From Item Order By CodeUpper, SeqKey"),
         {},
         "Code",
         Value(QStringLiteral("0")),
         true},
        {"a write that changes other rows too", ByName, {}, "Qty", Value(99), true},
    };
    for (const Case& c : cases) {
        // The change sets the case's sort, moves to the last row, writes one field and stores it;
        // the requery after it is what gets counted.
        const int reads = readsAfter(c.query, [&] {
            rs.setSort(c.sort);
            rs.moveLast();
            rs.setField(QString::fromUtf8(c.column), c.value);
            rs.update();
        });
        EXPECT_EQ(reads, c.readAgain ? 1 : 0) << c.what;
        expectSameAsFreshRead(c.query, c.sort, c.what);
        rs.close();
    }
}

TEST_F(RecordsetRequeryTest, ARowTheCopyStoredItselfTakesItsPlaceWithoutAReadWhenNoTwoRowsCanTie)
{
    struct Case {
        const char* what;
        QString query;
        QString sort;
        Value qty;
        Value code;
        bool readAgain;
    };
    const Value q(QStringLiteral("q"));
    // Each case appends one row (Astra, with Qty and Code from the case). It is placed without a
    // read only when the order ends in the key and the query returns every row.
    const Case cases[] = {
        {"an order ending in the key", ByName, {}, Value(5), q, false},
        {"a sort over that order", ByName, QStringLiteral("Code DESC"), Value(5), q, false},
        {"an order that may tie",
         QStringLiteral("Select * From Item Order By Name"),
         {},
         Value(5),
         q,
         true},
        {"columns named by number",
         QStringLiteral("Select * From Item Order By 2, 1"),
         {},
         Value(5),
         q,
         true},
        {"a row the filter leaves out",
         QStringLiteral("Select * From Item Where Code <> 'q' Order By Name, SeqKey"),
         {},
         Value(5),
         q,
         true},
        {"a new row that changes others", ByName, {}, Value(99), q, true},
    };
    for (const Case& c : cases) {
        const int reads = readsAfter(c.query, [&] {
            rs.setSort(c.sort);
            rs.addNew();
            rs.setField(QStringLiteral("Name"), Value(QStringLiteral("Astra")));
            rs.setField(QStringLiteral("Qty"), c.qty);
            rs.setField(QStringLiteral("Code"), c.code);
            rs.update();
        });
        EXPECT_EQ(reads, c.readAgain ? 1 : 0) << c.what;
        expectSameAsFreshRead(c.query, c.sort, c.what);
        // After every requery the copy stands on its first row, whether it read again or not.
        EXPECT_EQ(rs.absolutePosition(), 1) << c.what;
        rs.close();
        // Deleting the appended rows and stripping the triggers' '!' returns the table to its
        // three rows for the next case.
        db.connection().execute(QStringLiteral(
            "DELETE FROM Item WHERE SeqKey > 3; UPDATE Item SET Name = rtrim(Name, '!')"));
    }
}

// The copy's own new rows are put where the database orders them (its collation, Nulls
// first, the key between equal names), one by one while they are few, else by the order of
// every row; either way the copy is what a fresh read gives.
TEST_F(RecordsetRequeryTest, RowsTheCopyStoredItselfArePlacedAsTheDatabaseOrdersThem)
{
    // A default Value is Null, which must sort before every name.
    const Value null;
    const auto text = [](const char* name) { return Value(QString::fromUtf8(name)); };
    struct Case {
        const char* what;
        std::vector<Value> names;
        int orderReads;
    };
    // Astra sorts first and zz last, and BERETTA 2 goes between ignoring case. Two COLT rows that
    // differ only in case are ordered by key.
    const Case cases[] = {
        {"the first place", {text("Astra")}, 0},
        {"the last place", {text("zz")}, 0},
        {"between, letter case ignored", {text("BERETTA 2")}, 0},
        {"a Null name", {null}, 0},
        {"names equal but for letter case", {text("COLT"), text("colt")}, 0},
        {"several, each in its place", {text("m"), text("a"), text("Zeiss"), null}, 0},
        {"more than a few",
         {text("a"), text("b"), text("c"), text("d"), text("e"), text("f"), text("g"), text("h"),
          text("i")},
         1},
    };
    for (const Case& c : cases) {
        m_orderReads = 0;
        const int reads = readsAfter(ByName, [&] {
            for (const Value& name : c.names) {
                rs.addNew();
                rs.setField(QStringLiteral("Name"), name);
                rs.update();
            }
        });
        // In no case is the query itself read again; only the placement of the new rows differs.
        EXPECT_EQ(reads, 0) << c.what;
        EXPECT_EQ(m_orderReads, c.orderReads) << c.what;
        expectSameAsFreshRead(ByName, {}, c.what);
        rs.close();
        // Removing the rows above key 3 returns the table to its original three rows.
        db.connection().execute(QStringLiteral("DELETE FROM Item WHERE SeqKey > 3"));
    }
}

}
}
