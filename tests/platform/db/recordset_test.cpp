/*
 * Tests Recordset as a copy of a query's rows held in memory. It covers reading, moving, typed
 * fields, sorting, editing through setField, update and cancelUpdate, appends, deletes, row
 * stamps, and which queries may write back. Each RecordsetTest gets a fresh temporary database
 * built from ItemSchema and an unopened recordset, with the locale set for the test and cleared
 * after it. Failures are checked through a helper that turns a thrown DbError into its category.
 * Calls follow a pattern: open, then moves or setField, then update or cancelUpdate; a pending
 * edit is stored before a move, and if it was refused, it blocks moves and requeries.
 */
#include "db_fixture.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/text/regional.h"

#include <QSignalSpy>

#include <functional>
#include <map>
#include <set>

namespace tessarine::db {
namespace {

using testing::DbFixture;

// AUTOINCREMENT stops keys from being reused. The CHECK refuses the code 'bad'. MONEY, DATETIME
// and BOOLEAN are the declared types that fields read as a number, a date and time, and a bool.
// Pick's two rows share the code 'x'.
const char ItemSchema[] = R"SQL(
CREATE TABLE Item (
    SeqKey INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT COLLATE NOCASE,
    Code TEXT COLLATE NOCASE CHECK (Code IS NULL OR Code <> 'bad'),
    Price MONEY,
    Bought DATETIME,
    Flag BOOLEAN
);
INSERT INTO Item (Name, Code, Price, Bought, Flag) VALUES
    ('colt', 'a', 250, '2001-02-03 04:05:06', 1),
    ('Zeiss', 'b', 12.5, NULL, 0),
    ('Beretta', NULL, NULL, NULL, NULL);
CREATE TABLE Pick (Code TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE);
INSERT INTO Pick VALUES ('x', 'first'), ('x', 'second');
)SQL";

// Names are NOCASE, so this order gives Beretta, colt, Zeiss, and SeqKey breaks any tie.
const QString ByName = QStringLiteral("Select * From Item Order By Name, SeqKey");

QString text(const Value& v)
{
    return v.toString();
}

// The Name column of every row in the copy's present order, joined by commas.
QString names(Recordset& rs)
{
    QStringList result;
    for (int row = 0; row < rs.recordCount(); ++row)
        result << rs.valueAt(row, rs.fieldIndex(QStringLiteral("Name"))).toString();
    return result.join(u',');
}

// When the operation throws nothing, the result is General, and the write-back test reads General
// as success. Exceptions other than DbError are passed on.
template <typename F> DbError::Category failure(F&& operation)
{
    try {
        operation();
    } catch (const DbError& e) {
        return e.category();
    }
    return DbError::Category::General;
}

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override { text::Regional::setLocaleForTesting(QStringLiteral("en_US")); }
    void TearDown() override { text::Regional::setLocaleForTesting({}); }

    DbFixture db{QString::fromUtf8(ItemSchema)};
    Recordset rs;
};

TEST_F(RecordsetTest, SnapshotIsReadWholeAndHoldsNoLock)
{
    rs.open(db.connection(), ByName);
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(names(rs), QStringLiteral("Beretta,colt,Zeiss"));

    // A writer on another connection must not wait for this snapshot.
    Connection other = db.openSecond();
    // An exclusive transaction on another connection commits, which shows the open copy holds no
    // read lock on the file.
    other.execute(
        QStringLiteral("BEGIN EXCLUSIVE; INSERT INTO Item (Name) VALUES ('Astra'); COMMIT;"));
    // The copy keeps its three rows until a requery reads the table again.
    EXPECT_EQ(rs.recordCount(), 3);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 4);
    // After the requery Astra sorts first and is the current row.
    EXPECT_EQ(text(rs.field(QStringLiteral("Name"))), QStringLiteral("Astra"));
}

TEST_F(RecordsetTest, RequerySeesEveryChangeSinceTheCopyWasRead)
{
    rs.open(db.connection(), ByName);
    // The current row is the last one, yet the requery returns to position 1.
    rs.moveLast();
    rs.requery();
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(names(rs), QStringLiteral("Beretta,colt,Zeiss"));

    // The changes are, in turn: a write on this connection, a write on another connection, and a
    // write inside a transaction that a requery reads before the rollback.
    const std::function<void()> changes[] = {
        [&] {
            db.connection().execute(
                QStringLiteral("UPDATE Item SET Name = 'Astra' WHERE Name = 'Zeiss'"));
        },
        [&] {
            db.openSecond().execute(
                QStringLiteral("UPDATE Item SET Name = 'Zeiss' WHERE Name = 'Astra'"));
        },
        [&] {
            db.connection().execute(
                QStringLiteral("BEGIN; UPDATE Item SET Name = 'Astra' WHERE Name = 'Zeiss'"));
            rs.requery();
            db.connection().execute(QStringLiteral("ROLLBACK"));
        },
    };
    // Astra takes Zeiss's place and sorts first. The second change puts Zeiss back. After the
    // third change's rollback the final requery shows the original names, even though the requery
    // inside the transaction had seen Astra.
    const char* expected[] = {"Astra,Beretta,colt", "Beretta,colt,Zeiss", "Beretta,colt,Zeiss"};
    for (std::size_t index = 0; index < std::size(changes); ++index) {
        changes[index]();
        rs.requery();
        EXPECT_EQ(names(rs), QString::fromLatin1(expected[index])) << index;
    }
}

TEST_F(RecordsetTest, PositionsOnAFilledSet)
{
    // Every successful move emits moveComplete, and opening counts as one.
    QSignalSpy moves(&rs, &Recordset::moveComplete);
    rs.open(db.connection(), ByName);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), 3);
    const Recordset::Bookmark last = rs.bookmark();
    EXPECT_GT(last, 0);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), Recordset::PosEOF);
    // Moving past EOF is an error, not a no-op, and reading a field there fails the same way.
    EXPECT_EQ(failure([&] { rs.moveNext(); }), DbError::Category::NoCurrentRow);
    EXPECT_EQ(failure([&] { rs.field(0); }), DbError::Category::NoCurrentRow);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), Recordset::PosBOF);
    EXPECT_EQ(failure([&] { rs.movePrevious(); }), DbError::Category::NoCurrentRow);
    // Returning to a bookmark makes Zeiss current again, even though the last move left the copy
    // before its first row.
    rs.setBookmark(last);
    EXPECT_EQ(text(rs.field(QStringLiteral("Name"))), QStringLiteral("Zeiss"));
    rs.setAbsolutePosition(2);
    EXPECT_EQ(text(rs.field(QStringLiteral("Name"))), QStringLiteral("colt"));
    // open, moveLast, moveNext, moveFirst, movePrevious, bookmark, position
    EXPECT_EQ(moves.count(), 7);
}

TEST_F(RecordsetTest, AnEmptySetHasNoRowToMoveTo)
{
    // A query that returns no rows is at BOF and EOF at once, but still reports the table's six
    // columns.
    rs.open(db.connection(), QStringLiteral("Select * From Item Where 1 = 0"));
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_LT(rs.absolutePosition(), 0);
    EXPECT_EQ(failure([&] { rs.moveFirst(); }), DbError::Category::NoCurrentRow);
    EXPECT_EQ(failure([&] { rs.moveLast(); }), DbError::Category::NoCurrentRow);
    EXPECT_EQ(failure([&] { rs.field(QStringLiteral("Name")); }), DbError::Category::NoCurrentRow);
    EXPECT_EQ(rs.fieldCount(), 6);
}

TEST_F(RecordsetTest, ANewUnopenedRecordsetRefusesEverything)
{
    // Every call on an unopened recordset throws ObjectClosed, including close, eof and
    // recordCount.
    const auto refusesAll = [](Recordset& unopened) {
        EXPECT_FALSE(unopened.isOpen());
        for (const auto& operation : std::vector<std::function<void()>>{
                 [&] { unopened.recordCount(); }, [&] { unopened.moveFirst(); },
                 [&] { unopened.moveNext(); }, [&] { unopened.field(QStringLiteral("Name")); },
                 [&] { unopened.bookmark(); }, [&] { unopened.setBookmark(1); },
                 [&] { unopened.absolutePosition(); }, [&] { unopened.addNew(); },
                 [&] { unopened.deleteCurrent(); },
                 [&] { unopened.setSort(QStringLiteral("Name")); }, [&] { unopened.eof(); },
                 [&] { unopened.close(); }})
            EXPECT_EQ(failure(operation), DbError::Category::ObjectClosed);
    };
    refusesAll(rs);
    rs.open(db.connection(), ByName);
    // A second open without a close is refused with ObjectOpen.
    EXPECT_EQ(failure([&] { rs.open(db.connection(), ByName); }), DbError::Category::ObjectOpen);
    rs.close();
    // After close, the recordset refuses everything in the same way as one that was never opened.
    refusesAll(rs);
}

// Leaving a deleted row always moves, so the window following the move sees no row left.
TEST_F(RecordsetTest, DeletingTheOnlyRowLeavesItOnTheNextMove)
{
    rs.open(db.connection(), QStringLiteral("Select * From Item Where Name = 'colt'"));
    // After the delete the copy still stands on the removed row, and the next move is what leaves
    // it.
    rs.deleteCurrent();
    QSignalSpy moves(&rs, &Recordset::moveComplete);
    rs.moveNext();
    EXPECT_EQ(moves.count(), 1);
    EXPECT_TRUE(rs.eof());
    // With no rows left, the one move lands at BOF and EOF at once, and there is nowhere further
    // to move.
    EXPECT_TRUE(rs.bof());
    EXPECT_LT(rs.absolutePosition(), 0);
    EXPECT_EQ(failure([&] { rs.moveLast(); }), DbError::Category::NoCurrentRow);
    EXPECT_EQ(failure([&] { rs.moveNext(); }), DbError::Category::NoCurrentRow);
}

TEST_F(RecordsetTest, FieldsByNameIgnoreCaseAndAreTypedByKind)
{
    rs.open(db.connection(), ByName);
    rs.moveNext();  // colt
    EXPECT_EQ(rs.field(QStringLiteral("name")), rs.field(QStringLiteral("NAME")));
    EXPECT_EQ(rs.field(QStringLiteral("seqkey")), Value(1));
    // The MONEY value 250 reads as the double 250.0, the DATETIME text reads as a QDateTime, and
    // the BOOLEAN 1 reads as true.
    EXPECT_EQ(rs.field(QStringLiteral("Price")), Value(250.0));
    EXPECT_EQ(rs.field(QStringLiteral("Bought")),
              Value(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))));
    EXPECT_EQ(rs.field(QStringLiteral("Flag")), Value(true));
    EXPECT_EQ(rs.fieldName(1), QStringLiteral("Name"));
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("CODE")), 2);
    // An unknown field name is NotFound, not a Null value.
    EXPECT_EQ(failure([&] { rs.field(QStringLiteral("Nope")); }), DbError::Category::NotFound);
}

TEST_F(RecordsetTest, AWholeRowReadsAsItsFieldsOneByOne)
{
    rs.open(db.connection(), ByName);
    rs.moveLast();
    // A longer code and an accented name make the edited row and the appended row different from
    // the rows as first read.
    rs.setField(QStringLiteral("Code"), Value(QStringLiteral("a longer code than before")));
    rs.update();
    rs.addNew();
    rs.setField(QStringLiteral("Name"), Value(QStringLiteral("\u00c4stra")));
    rs.update();
    // Any columns in any order or ascending, an edited row and an appended one among them.
    std::vector<Value> values;
    std::vector<StoredCell> cells;
    std::vector<QString> texts;
    for (const std::vector<int>& columns :
         {std::vector<int>{5, 0, 3, 2, 4, 1, 2}, std::vector<int>{1, 1, 3, 5}}) {
        for (int row = 0; row < rs.recordCount(); ++row) {
            rs.valuesAt(row, columns, values);
            rs.storedCellsAt(row, columns, cells);
            rs.textsAt(row, columns, texts);
            ASSERT_EQ(values.size(), columns.size());
            ASSERT_EQ(cells.size(), columns.size());
            ASSERT_EQ(texts.size(), columns.size());
            for (std::size_t i = 0; i < columns.size(); ++i) {
                EXPECT_EQ(values[i], rs.valueAt(row, columns[i])) << row << " " << columns[i];
                // A stored cell, converted by its column's kind, gives back the same value that
                // valuesAt reads.
                EXPECT_EQ(Value::fromStorage(storedValue(cells[i]), rs.fieldKind(columns[i])),
                          values[i])
                    << row << " " << columns[i];
                EXPECT_EQ(texts[i], values[i].toString()) << row << " " << columns[i];
                // Whether the text is null must also match, so a Null Code does not come back as
                // empty text.
                EXPECT_EQ(texts[i].isNull(), values[i].toString().isNull())
                    << row << " " << columns[i];
            }
        }
    }
    // Column 6 is past the six columns 0 to 5, and row 4 is past the four rows 0 to 3.
    EXPECT_THROW(rs.valuesAt(0, {6}, values), DbError);
    EXPECT_THROW(rs.valuesAt(4, {0}, values), DbError);
    EXPECT_THROW(rs.storedCellsAt(0, {6}, cells), DbError);
    EXPECT_THROW(rs.storedCellsAt(4, {0}, cells), DbError);
}

// A row keeps its stamp through moves, a sort and a requery that keeps the copy or reads its
// cells as they were, and takes one that no row of any recordset had whenever its cells are
// written or read otherwise.
TEST_F(RecordsetTest, ARowsStampChangesWithItsCellsAlone)
{
    // Every new stamp seen in the test is collected here, so a stamp handed out twice fails the
    // insert check.
    std::set<quint64> seen;
    const auto stamps = [&](Recordset& of) {
        // Rows are keyed by SeqKey in column 0, because sorting changes their positions but not
        // their keys.
        std::map<qint64, quint64> byKey;
        for (int row = 0; row < of.recordCount(); ++row)
            byKey[of.valueAt(row, 0).toInt64()] = of.rowStampAt(row);
        return byKey;
    };
    // Every stamp of the rows given new ones is one not seen before; the others stay.
    const auto expectNew = [&](const std::map<qint64, quint64>& now,
                               const std::map<qint64, quint64>& before, std::set<qint64> changed,
                               const char* what) {
        for (const auto& [key, stamp] : now) {
            if (changed.contains(key)) {
                // No row is ever given the stamp 0.
                EXPECT_NE(stamp, 0u) << what << " " << key;
                EXPECT_TRUE(seen.insert(stamp).second) << what << " " << key;
            } else {
                EXPECT_EQ(stamp, before.at(key)) << what << " " << key;
            }
        }
    };

    rs.open(db.connection(), ByName);
    const std::map<qint64, quint64> opened = stamps(rs);
    expectNew(opened, {}, {1, 2, 3}, "opened");
    // Sorting, moving and a requery that finds nothing changed must leave all three stamps as they
    // were.
    rs.setSort(QStringLiteral("Name DESC"));
    rs.moveLast();
    rs.requery();
    expectNew(stamps(rs), opened, {}, "sorted and requeried unchanged");

    rs.moveFirst();  // Zeiss
    rs.setField(QStringLiteral("Code"), Value(QStringLiteral("c")));
    // Assigning a field without storing it already gives the row a new stamp.
    expectNew(stamps(rs), opened, {2}, "assigned");
    rs.update();
    const std::map<qint64, quint64> stored = stamps(rs);
    // Storing the edit keeps the stamps of the untouched rows 1 and 3.
    EXPECT_EQ(stored.at(1), opened.at(1));
    EXPECT_EQ(stored.at(3), opened.at(3));
    // The stamp after update is added to the seen set without being checked, so only stamps given
    // later are checked against it.
    seen.insert(stored.at(2));
    rs.setField(QStringLiteral("Code"), Value(QStringLiteral("d")));
    expectNew(stamps(rs), stored, {2}, "assigned again");
    // Cancelling restores the stored cells but gives the row yet another new stamp.
    rs.cancelUpdate();
    const std::map<qint64, quint64> cancelled = stamps(rs);
    expectNew(cancelled, stored, {2}, "cancelled");
    rs.addNew();
    rs.setField(QStringLiteral("Name"), Value(QStringLiteral("Astra")));
    rs.update();
    expectNew(stamps(rs), cancelled, {4}, "appended");

    Recordset other;
    other.open(db.connection(), ByName);
    // Rows with the same cells in another recordset still get stamps that no other row has had.
    expectNew(stamps(other), {}, {1, 2, 3, 4}, "another recordset");
    // Read again, a row keeps its stamp while its cells read the same, and its columns too.
    const std::map<qint64, quint64> appended = stamps(rs);
    // Row 1 changes, row 2 goes, and row 5 is added. After the requery only 1 and 5 get new
    // stamps, while 3 and 4 keep theirs.
    db.connection().execute(QStringLiteral("UPDATE Item SET Flag = 0 WHERE SeqKey = 1; "
                                           "DELETE FROM Item WHERE SeqKey = 2; "
                                           "INSERT INTO Item (SeqKey, Name) VALUES (5, 'Colt')"));
    rs.requery();
    const std::map<qint64, quint64> readAgain = stamps(rs);
    expectNew(readAgain, appended, {1, 5}, "read again");
    // Renaming a column changes every row's columns, so every row gets a new stamp even though no
    // cell value changed.
    db.connection().execute(QStringLiteral("ALTER TABLE Item RENAME COLUMN Code TO Kind"));
    rs.requery();
    expectNew(stamps(rs), readAgain, {1, 3, 4, 5}, "a column renamed");

    // Rows outside the range, or on an unopened recordset, throw instead of returning a stamp.
    EXPECT_THROW(rs.rowStampAt(-1), DbError);
    EXPECT_THROW(rs.rowStampAt(rs.recordCount()), DbError);
    EXPECT_THROW(Recordset().rowStampAt(0), DbError);
}

TEST_F(RecordsetTest, NullAndEmptyTextRoundTripDistinctly)
{
    rs.open(db.connection(), ByName);
    // An empty QString is stored as empty text and an empty Value as Null, and typeof shows text
    // and null.
    rs.setField(QStringLiteral("Name"), Value(QString()));
    rs.setField(QStringLiteral("Code"), Value());
    rs.update();
    rs.requery();
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT typeof(Name) || typeof(Code) FROM Item WHERE SeqKey = 3")),
        Value(QStringLiteral("textnull")));
    // The requeried Name reads back as empty text, which is not Null.
    EXPECT_EQ(rs.field(QStringLiteral("Name")), Value(QString()));
    EXPECT_FALSE(rs.field(QStringLiteral("Name")).isNull());
    EXPECT_TRUE(rs.field(QStringLiteral("Code")).isNull());
}

TEST_F(RecordsetTest, AnAppendedRowStaysLastUntilRequery)
{
    rs.open(db.connection(), ByName);
    QSignalSpy moves(&rs, &Recordset::moveComplete);
    // addNew appends the new row last, moves to it at position 4, and counts as one move.
    rs.addNew();
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.absolutePosition(), 4);
    EXPECT_TRUE(rs.field(QStringLiteral("Price")).isNull());
    rs.setField(QStringLiteral("Name"), Value(QStringLiteral("Astra")));
    // The text 12.50 is converted to the number 12.5 for the MONEY column.
    rs.setField(QStringLiteral("Price"), Value(QStringLiteral("12.50")));
    rs.update();
    EXPECT_FALSE(rs.editPending());
    EXPECT_EQ(names(rs), QStringLiteral("Beretta,colt,Zeiss,Astra"));
    // The database's new key is read back into the copy.
    EXPECT_EQ(rs.field(QStringLiteral("SeqKey")), Value(4));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Price FROM Item WHERE Name = 'Astra'")),
              Value(12.5));
    rs.requery();
    // Only a requery puts the appended row in name order, first, and the copy returns to position
    // 1.
    EXPECT_EQ(names(rs), QStringLiteral("Astra,Beretta,colt,Zeiss"));
    EXPECT_EQ(rs.absolutePosition(), 1);
}

TEST_F(RecordsetTest, KeysAreNotReusedAfterTheLargestIsDeleted)
{
    rs.open(db.connection(), QStringLiteral("Select * From Item Order By SeqKey"));
    rs.moveLast();
    // This deletes the row with the largest key, 3. Because of AUTOINCREMENT the next insert still
    // gets 4.
    rs.deleteCurrent();
    rs.addNew();
    rs.setField(QStringLiteral("Name"), Value(QStringLiteral("Astra")));
    rs.update();
    EXPECT_EQ(rs.field(QStringLiteral("SeqKey")), Value(4));
}

TEST_F(RecordsetTest, SortReordersTheCopyAndSurvivesRequery)
{
    rs.open(db.connection(), ByName);
    // The sort names its column in any case, and sort() returns the text as it was given.
    rs.setSort(QStringLiteral("seqKey DESC"));
    EXPECT_EQ(rs.sort(), QStringLiteral("seqKey DESC"));
    // Descending keys 3, 2, 1 give Beretta, Zeiss, colt.
    EXPECT_EQ(names(rs), QStringLiteral("Beretta,Zeiss,colt"));
    EXPECT_EQ(rs.absolutePosition(), 1);
    db.connection().execute(QStringLiteral("INSERT INTO Item (Name) VALUES (?)"),
                            {Value(QStringLiteral("Astra"))});
    rs.requery();
    // The sort is reapplied after the requery, so the new row with key 4 comes first.
    EXPECT_EQ(names(rs), QStringLiteral("Astra,Beretta,Zeiss,colt"));
    // Astra and Beretta have Null prices and sort first, by name. Zeiss at 12.5 comes before colt
    // at 250.
    rs.setSort(QStringLiteral("Price, Name"));
    // Nulls first, then by number; equal prices keep order by name without case.
    EXPECT_EQ(names(rs), QStringLiteral("Astra,Beretta,Zeiss,colt"));
    // An empty sort returns the copy to the query's own order by name.
    rs.setSort(QString());
    EXPECT_EQ(names(rs), QStringLiteral("Astra,Beretta,colt,Zeiss"));
    // An unknown sort column throws NotFound, and the sort still reads empty afterwards.
    EXPECT_EQ(failure([&] { rs.setSort(QStringLiteral("Nope")); }), DbError::Category::NotFound);
    EXPECT_EQ(rs.sort(), QString());
}

TEST_F(RecordsetTest, ARefusedUpdateStaysPendingUntilCancelled)
{
    rs.open(db.connection(), ByName);
    rs.moveNext();  // colt, code 'a'
    rs.setField(QStringLiteral("Code"), Value(QStringLiteral("bad")));
    // The CHECK refuses 'bad', so update throws and the edit, with its value, stays pending.
    EXPECT_THROW(rs.update(), DbError);
    EXPECT_TRUE(rs.editPending());
    EXPECT_EQ(text(rs.field(QStringLiteral("Code"))), QStringLiteral("bad"));
    // Neither a requery nor a move gets past it.
    EXPECT_THROW(rs.requery(), DbError);
    EXPECT_THROW(rs.moveNext(), DbError);
    // The refused move leaves the copy on colt, at position 2.
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_TRUE(rs.editPending());
    rs.cancelUpdate();
    EXPECT_FALSE(rs.editPending());
    EXPECT_EQ(text(rs.field(QStringLiteral("Code"))), QStringLiteral("a"));
    // A second cancel with nothing pending does not throw.
    rs.cancelUpdate();
    // With nothing pending, the requery goes through, and the table still holds 'a'.
    rs.requery();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Code FROM Item WHERE SeqKey = 1")),
              Value(QStringLiteral("a")));
}

TEST_F(RecordsetTest, ARefusedConversionLeavesTheOtherAssignmentsStorable)
{
    rs.open(db.connection(), ByName);
    rs.moveNext();  // colt, price 250
    rs.setField(QStringLiteral("Name"), Value(QStringLiteral("Colt")));
    // Empty text is not accepted as a MONEY value, nor as a DATETIME. Each refusal throws
    // Conversion.
    EXPECT_EQ(failure([&] { rs.setField(QStringLiteral("Price"), Value(QString())); }),
              DbError::Category::Conversion);
    EXPECT_EQ(failure([&] { rs.setField(QStringLiteral("Price"), Value(QStringLiteral("abc"))); }),
              DbError::Category::Conversion);
    EXPECT_EQ(failure([&] { rs.setField(QStringLiteral("Bought"), Value(QString())); }),
              DbError::Category::Conversion);
    rs.setField(QStringLiteral("Flag"), Value(0));
    // The refused assignments leave Price at its stored 250.
    EXPECT_EQ(rs.field(QStringLiteral("Price")), Value(250.0));
    rs.update();
    // Only the accepted assignments, Name and Flag, are stored, next to the unchanged Price.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT Name || '/' || Price || '/' || Flag FROM Item WHERE SeqKey = 1")),
              Value(QStringLiteral("Colt/250/0")));
}

TEST_F(RecordsetTest, MovingOffAPendingChangeStoresItFirst)
{
    rs.open(db.connection(), ByName);
    // The copy is on Beretta, its first row. The move that follows stores this pending Price
    // before it leaves the row.
    rs.setField(QStringLiteral("Price"), Value(QStringLiteral("99.5")));
    rs.moveNext();
    EXPECT_FALSE(rs.editPending());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Price FROM Item WHERE Name = 'Beretta'")),
              Value(99.5));
    rs.setField(QStringLiteral("Code"), Value(QStringLiteral("c")));
    // addNew also stores the pending edit on colt first.
    rs.addNew();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Code FROM Item WHERE Name = 'colt'")),
              Value(QStringLiteral("c")));
}

TEST_F(RecordsetTest, CancellingANewRowRemovesItAndReturns)
{
    rs.open(db.connection(), ByName);
    rs.moveNext();
    rs.addNew();
    rs.setField(QStringLiteral("Name"), Value(QStringLiteral("Astra")));
    // Cancelling the new row removes it from the copy and returns to colt, where the copy stood
    // before addNew. Nothing reaches the table.
    rs.cancelUpdate();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(text(rs.field(QStringLiteral("Name"))), QStringLiteral("colt"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Item")), Value(3));
}

TEST_F(RecordsetTest, DeleteRemovesTheRowAndReadsFailUntilAMove)
{
    rs.open(db.connection(), ByName);
    rs.moveNext();  // colt
    rs.deleteCurrent();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Item WHERE Name = 'colt'")), Value(0));
    // The copy still stands on the deleted row, so it is not at EOF, but that row can be neither
    // read nor written.
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(failure([&] { rs.field(QStringLiteral("Name")); }), DbError::Category::NoCurrentRow);
    EXPECT_EQ(failure([&] { rs.setField(QStringLiteral("Name"), Value(QStringLiteral("x"))); }),
              DbError::Category::NoCurrentRow);
    // The next move goes to Zeiss, the row after the deleted one.
    rs.moveNext();
    EXPECT_EQ(text(rs.field(QStringLiteral("Name"))), QStringLiteral("Zeiss"));
    // This moves past the last row, so the delete that follows has no current row.
    rs.moveNext();
    try {
        rs.deleteCurrent();
        ADD_FAILURE() << "deleted at EOF";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), DbError::NoCurrentRowNumber);
        EXPECT_FALSE(e.description().isEmpty());
    }
}

TEST_F(RecordsetTest, ARowGoneFromTheTableRefusesItsUpdate)
{
    rs.open(db.connection(), ByName);
    // The row is deleted on the same connection, without the copy knowing, after the copy was
    // read.
    db.connection().execute(QStringLiteral("DELETE FROM Item WHERE Name = 'Beretta'"));
    rs.setField(QStringLiteral("Code"), Value(QStringLiteral("z")));
    // The update finds that its row no longer exists, throws RowGone, and keeps the edit pending.
    EXPECT_EQ(failure([&] { rs.update(); }), DbError::Category::RowGone);
    EXPECT_TRUE(rs.editPending());
}

TEST_F(RecordsetTest, ANarrowSelectWritesTheRightRowByRowId)
{
    // The bound value X matches 'x' through NOCASE, and the two rows come back as first, then
    // second.
    rs.open(db.connection(),
            QStringLiteral("Select Description From Pick Where Code = ? Order By Description"),
            {Value(QStringLiteral("X"))});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.fieldCount(), 1);
    rs.moveNext();
    rs.setField(0, Value(QStringLiteral("changed")));
    // The query never selects the rowid, yet only the second row of the two that share Code 'x' is
    // written.
    rs.update();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Description, ',') FROM Pick")),
              Value(QStringLiteral("first,changed")));
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(RecordsetTest, AReadOnlyRecordsetRefusesWrites)
{
    // The fourth argument opens the copy read-only, so every write throws NotUpdatable.
    rs.open(db.connection(), ByName, {}, true);
    EXPECT_EQ(failure([&] { rs.setField(QStringLiteral("Name"), Value(QStringLiteral("x"))); }),
              DbError::Category::NotUpdatable);
    EXPECT_EQ(failure([&] { rs.addNew(); }), DbError::Category::NotUpdatable);
    EXPECT_EQ(failure([&] { rs.deleteCurrent(); }), DbError::Category::NotUpdatable);
}

// A write could not find its row again, so the copy only reads: the refusal says why, and the
// table keeps its rows (here the two rows share the value of the column named rowid).
TEST(RecordsetWithoutRowId, ATableWhoseRowsHaveNoUsableRowIdIsReadOnly)
{
    // Coded has no rowid. Shadow declares a column named rowid, which hides the real one, and both
    // of its rows hold 7.
    DbFixture db{
        QStringLiteral("CREATE TABLE Coded (Code TEXT PRIMARY KEY, Name TEXT) WITHOUT ROWID;"
                       "INSERT INTO Coded VALUES ('b', 'second'), ('a', 'first');"
                       "CREATE TABLE Shadow (rowid INTEGER, Name TEXT);"
                       "INSERT INTO Shadow VALUES (7, 'second'), (7, 'first');")};
    for (const char* table : {"Coded", "Shadow"}) {
        SCOPED_TRACE(table);
        const QString sql =
            QStringLiteral("Select * From %1 Order By Name").arg(QLatin1StringView(table));
        // This lists the stored names in query order, to check that the table kept both rows
        // unchanged.
        const QString stored = QStringLiteral("Select group_concat(Name) From (%1)").arg(sql);
        Recordset rs;
        rs.open(db.connection(), sql);
        EXPECT_TRUE(rs.isReadOnly());
        ASSERT_EQ(rs.recordCount(), 2);
        EXPECT_EQ(rs.field(QStringLiteral("Name")), Value(QStringLiteral("first")));
        try {
            rs.setField(QStringLiteral("Name"), Value(QStringLiteral("changed")));
            ADD_FAILURE() << "the write was taken";
        } catch (const DbError& e) {
            EXPECT_EQ(e.category(), DbError::Category::NotUpdatable);
            EXPECT_TRUE(e.description().contains(QLatin1StringView(table)))
                << e.description().toStdString();
        }
        // The refused setField left nothing pending, so this update does not throw.
        rs.update();
        EXPECT_EQ(failure([&] { rs.addNew(); }), DbError::Category::NotUpdatable);
        EXPECT_EQ(failure([&] { rs.deleteCurrent(); }), DbError::Category::NotUpdatable);
        EXPECT_EQ(db.scalar(stored), Value(QStringLiteral("first,second")));
    }
}

// Write-back needs result rows that are rows of one base table; every other query is read-only.
TEST(RecordsetWriteBack, OnlyRowsOfOneBaseTableAreWritten)
{
    // Each case gives a query and whether a first-column write, an append and a delete of the
    // first row go through.
    const struct {
        const char* sql;
        bool fieldWrite;  // of the first column
        bool addNew;
        bool deletes;
    } cases[] = {
        {"Select * From Item", true, true, true},
        {"Select Name From Item i Where i.SeqKey > 0 Order By Name", true, true, true},
        {"Select * From Named", false, true, false},
        {"Select Item.Name, Pick.Code From Item, Pick", false, false, false},
        {"Select Item.Name From Item Left Join Pick On Pick.Code = Item.Code", false, false, false},
        {"Select Code, count(*) From Item Group By Code", false, false, false},
        {"Select Distinct Code From Item", false, false, false},
        {"Select Name From Item Union Select Code From Pick", false, false, false},
        {"Select Max(SeqKey) as maxSeqKey from Item", false, false, false},
        {"Select Name, Max(SeqKey) From Item", false, false, false},
        {"Select count(*) From Item Where Name > 'a'", false, false, false},
        {"Select coalesce(sum(Price), 0) As total From Item", false, false, false},
        {"Select 1 As one From Item", false, false, false},
        {"Select 'x' As constant", false, false, false},
        {"Select Name || '!' As loud From Item", false, false, false},
        {"Select Name, Price * 2 As twice From Item", true, true, true},
        {"Select Name, max(SeqKey, 2) As atLeastTwo From Item", true, true, true},
        {"Select Name, 'max(' As text From Item", true, true, true},
    };
    // failure returns General only when nothing was thrown, so General means the operation
    // succeeded.
    const auto succeeded = [](auto&& operation) {
        return failure(operation) == DbError::Category::General;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Each case gets a fresh database, because a successful delete changes the count the next
        // case expects.
        DbFixture fresh{QString::fromUtf8(ItemSchema)};
        fresh.connection().execute(QStringLiteral(
            "CREATE VIEW Named AS SELECT Item.Name AS Name, Pick.Description AS Description "
            "FROM Item LEFT JOIN Pick ON Pick.Code = Item.Code;"
            "CREATE TRIGGER NamedInsert INSTEAD OF INSERT ON Named BEGIN "
            "INSERT INTO Item (Name) VALUES (NEW.Name); END;"));
        Recordset query;
        query.open(fresh.connection(), QString::fromLatin1(c.sql));
        EXPECT_EQ(succeeded([&] { query.setField(0, Value(7)); }), c.fieldWrite);
        // The cancel clears any pending write, so addNew is tested on its own.
        query.cancelUpdate();
        EXPECT_EQ(succeeded([&] { query.addNew(); }), c.addNew);
        query.cancelUpdate();
        query.moveFirst();
        EXPECT_EQ(succeeded([&] { query.deleteCurrent(); }), c.deletes);
        // Item loses one row only when the delete went through, and Pick is never touched.
        EXPECT_EQ(fresh.scalar(QStringLiteral("SELECT count(*) FROM Item")),
                  Value(c.deletes ? 2 : 3));
        EXPECT_EQ(fresh.scalar(QStringLiteral("SELECT count(*) FROM Pick")), Value(2));
    }
}

TEST_F(RecordsetTest, AWriteToAFileThatIsNotWritableIsPermissionDenied)
{
    // The second argument opens the file read-only, so the copy can be read, but storing an edit
    // fails.
    Connection readOnly = Connection::open(db.path(), true);
    rs.open(readOnly, ByName);
    rs.setField(QStringLiteral("Flag"), Value(true));
    try {
        rs.update();
        ADD_FAILURE() << "stored through a read-only file";
    } catch (const DbError& e) {
        // The failure is reported as permission denied, and the edit stays pending until it is
        // cancelled.
        EXPECT_TRUE(e.isPermissionDenied());
    }
    EXPECT_TRUE(rs.editPending());
    rs.cancelUpdate();
    // Beretta's Flag was Null, and cancelling gives it back.
    EXPECT_TRUE(rs.field(QStringLiteral("Flag")).isNull());
}

TEST_F(RecordsetTest, AppendsThroughAViewGoThroughItsTrigger)
{
    db.connection().execute(
        QStringLiteral("CREATE VIEW Named AS SELECT Item.SeqKey AS SeqKey, Item.Name AS Name, "
                       "Pick.Description AS Description "
                       "FROM Item LEFT JOIN Pick ON Pick.Code = Item.Code;"
                       "CREATE TRIGGER NamedInsert INSTEAD OF INSERT ON Named BEGIN "
                       "INSERT INTO Item (Name) VALUES (NEW.Name); END;"));
    rs.open(db.connection(), QStringLiteral("Select * From Named Where Name = ?"),
            {Value(QStringLiteral("colt"))});
    // A field of the view cannot be written, since its rows come from a join.
    EXPECT_EQ(failure([&] { rs.setField(QStringLiteral("Name"), Value(QStringLiteral("x"))); }),
              DbError::Category::NotUpdatable);
    rs.addNew();
    rs.setField(QStringLiteral("Name"), Value(QStringLiteral("Astra")));
    // The append goes through the view's trigger into Item, and the copy holds both rows.
    rs.update();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Item WHERE Name = 'Astra'")),
              Value(1));
}

TEST_F(RecordsetTest, WritesFailOnceTheConnectionIsClosed)
{
    rs.open(db.connection(), ByName);
    db.connection().close();
    // The copy keeps its rows after the connection closes, so reading still works.
    EXPECT_EQ(text(rs.field(QStringLiteral("Name"))), QStringLiteral("Beretta"));
    rs.setField(QStringLiteral("Name"), Value(QStringLiteral("x")));
    // Storing and reading again both need the connection, so each throws ObjectClosed.
    EXPECT_EQ(failure([&] { rs.update(); }), DbError::Category::ObjectClosed);
    EXPECT_EQ(failure([&] { rs.requery(); }), DbError::Category::ObjectClosed);
}

}
}
