/*
 * Checks that a RecordsetModel shows one Recordset as a Qt item model, and that edits, appends,
 * deletes and requeries pass both ways between the grid and the recordset. Each test gets a fresh
 * fixture: a temporary database with three cities, a recordset sorted by City, a model over it,
 * and a QAbstractItemModelTester that checks the model's contract on every change. Fields are
 * built in declaration order, so the model is created over the recordset before SetUp opens it,
 * and the tester sees the signals that open sends. The locale is set for each test and cleared
 * afterwards.
 */
#include "db_fixture.h"

#include "platform/db/recordset.h"
#include "platform/db/recordset_model.h"
#include "platform/text/regional.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace tessarine::db {
namespace {

using testing::DbFixture;

class RecordsetModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixing the locale makes number text such as "7.5" convert the same way on every machine.
        text::Regional::setLocaleForTesting(QStringLiteral("en_US"));
        // City is COLLATE NOCASE, so the rows read Austin, Boston, Chicago: row 0 is Austin and
        // row 2 is Chicago.
        rs.open(db.connection(), QStringLiteral("Select * From City Order By City"));
    }
    void TearDown() override { text::Regional::setLocaleForTesting({}); }

    // The CHECK refuses empty text but lets Null through, which the refused-edit and new-row tests
    // depend on. Pop is declared MONEY, and the model tests store numbers in it, such as 7.5 and
    // 9.
    DbFixture db{
        QStringLiteral("CREATE TABLE City (City TEXT COLLATE NOCASE CHECK (City <> ''), Pop MONEY);"
                       "INSERT INTO City VALUES ('Boston', 1), ('Austin', 2), ('Chicago', 3);")};
    Recordset rs;
    RecordsetModel model{&rs};
    // In Fatal mode, any broken index or signal contract during a change ends the test at once.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(RecordsetModelTest, ShowsTheRowsAndColumnsOfTheRecordset)
{
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("City"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Austin"));
    // Row 2, column 1 is Chicago's Pop of 3, and the model shows it as the text "3".
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("3"));
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(RecordsetModelTest, EditingACellEditsTheSameRecordset)
{
    // Row 1 is Boston. The edit moves the recordset to it (one-based position 2) and keeps the
    // change pending; nothing is stored yet.
    ASSERT_TRUE(model.setData(model.index(1, 0), QStringLiteral("Bozeman")));
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_TRUE(rs.editPending());
    EXPECT_EQ(rs.field(QStringLiteral("city")).toString(), QStringLiteral("Bozeman"));
    // Editing another row stores the first one.
    ASSERT_TRUE(model.setData(model.index(2, 1), QStringLiteral("7.5")));
    // The pending Pop edit on row 2 is not stored yet, but Bozeman already is, because leaving row
    // 1 stored it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM City WHERE City = 'Bozeman'")),
              Value(1));
    // Submit stores the pending Pop edit, with the text "7.5" converted to the number 7.5.
    EXPECT_TRUE(model.submit());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Pop FROM City WHERE City = 'Chicago'")), Value(7.5));
    // The text "many" does not convert to a number, so the MONEY column refuses it and setData
    // returns false.
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("many")));
}

TEST_F(RecordsetModelTest, ARefusedEditStaysPendingAndShown)
{
    // The empty text enters the pending edit. The CHECK refuses it only when it is stored, so
    // submit fails.
    ASSERT_TRUE(model.setData(model.index(0, 0), QString()));
    EXPECT_FALSE(model.submit());
    EXPECT_TRUE(rs.editPending());
    // Moving to another row would first store the refused edit, so an edit on row 1 is refused
    // while it is pending.
    EXPECT_FALSE(model.setData(model.index(1, 0), QStringLiteral("x")));
    // Revert cancels the pending edit, and the cell shows the recordset's stored value again.
    model.revert();
    EXPECT_FALSE(rs.editPending());
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Austin"));
}

TEST_F(RecordsetModelTest, AppendsRequeriesAndDeletesByCodeReachTheGrid)
{
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    rs.addNew();
    rs.setField(QStringLiteral("City"), Value(QStringLiteral("Albany")));
    // The appended row stays last until a requery, so the model signals one inserted row, at index
    // 3.
    rs.update();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(3, 0)).toString(), QStringLiteral("Albany"));
    // The requery re-sorts the rows and puts Albany first; the model signals this as a reset, not
    // as moves.
    rs.requery();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Albany"));
    // After the requery the rows are Albany, Austin, Boston, Chicago, so removing row 1 deletes
    // Austin from the table.
    ASSERT_TRUE(model.removeRows(1, 1));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM City WHERE City = 'Austin'")),
              Value(0));
    // Inserting at the end starts a new pending row. Revert cancels it and the count goes back to
    // 3.
    ASSERT_TRUE(model.insertRows(model.rowCount(), 1));
    EXPECT_EQ(model.rowCount(), 4);
    model.revert();
    EXPECT_EQ(model.rowCount(), 3);
    rs.close();
    EXPECT_EQ(model.rowCount(), 0);
}

// The Statistics grid's mode: rows shown, nothing editable, no new-row line, no removal.
TEST_F(RecordsetModelTest, AReadOnlyModelOffersNoEditing)
{
    // Add-new is turned on before read-only, to show that read-only wins: the row count stays 3,
    // with no new-row line.
    model.setAllowAddNew(true);
    model.setReadOnly(true);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("Bozeman")));
    EXPECT_FALSE(model.removeRows(0, 1));
    EXPECT_FALSE(model.insertRows(3, 1));
    // Moving is still allowed: row 2 becomes the recordset's position 3, and no edit starts.
    EXPECT_TRUE(model.moveToRow(2));
    EXPECT_EQ(rs.absolutePosition(), 3);
    EXPECT_FALSE(rs.editPending());
}

TEST_F(RecordsetModelTest, TheNewRowLineAppendsAndHiddenColumnsOutliveARequery)
{
    QSignalSpy rowsEdited(&model, &RecordsetModel::rowsEdited);
    model.setAllowAddNew(true);
    // With City hidden, column 0 of the model and its header now mean Pop.
    model.setColumnHidden(0, true);
    // The new-row line adds one row past the three records, and its vertical header is "*".
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(3, Qt::Vertical).toString(), QStringLiteral("*"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Pop"));
    // Empty text typed on the line gives nothing to append, so it is refused.
    EXPECT_FALSE(model.setData(model.index(3, 0), QString()));
    // Typing 9 into Pop on the line appends a record and emits rowsEdited once. A fresh line
    // follows it, so there are five rows.
    ASSERT_TRUE(model.setData(model.index(3, 0), QStringLiteral("9")));
    EXPECT_EQ(rowsEdited.count(), 1);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_TRUE(model.submit());
    // The appended record leaves City Null, which the CHECK lets through.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM City WHERE Pop = 9 AND City IS NULL")),
              Value(1));
    rs.requery();
    // Column 0 stays hidden after the requery, so only Pop is counted.
    EXPECT_EQ(model.columnCount(), 1);
    // An empty cell of a number column is no value, not a refused text.
    ASSERT_TRUE(model.setData(model.index(0, 0), QString()));
    EXPECT_TRUE(rs.field(QStringLiteral("Pop")).isNull());
}

// With a required field, what is typed into the line's other cells waits there and nothing
// is appended; typing the field appends the row with everything typed. A record's value of the
// field is kept when emptied.
TEST_F(RecordsetModelTest, ARequiredFieldKeepsTheLineWaitingAndRecordsHoldingIt)
{
    QSignalSpy rowsEdited(&model, &RecordsetModel::rowsEdited);
    QSignalSpy kept(&model, &RecordsetModel::requiredFieldKept);
    model.setAllowAddNew(true);
    // Column 0 is City: the line's other cells wait until City is typed.
    model.setRequiredField(0);
    const int line = 3;
    // Pop is typed with City still empty, so the model keeps the text on the line. No recordset
    // edit starts and no row is appended.
    ASSERT_TRUE(model.setData(model.index(line, 1), QStringLiteral("12")));
    EXPECT_TRUE(model.newRowLineWaits());
    EXPECT_EQ(model.data(model.index(line, 1)).toString(), QStringLiteral("12"));
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_FALSE(rs.editPending());
    EXPECT_EQ(rowsEdited.count(), 0);
    // Moving, submitting and requerying store nothing; the line keeps its text.
    EXPECT_TRUE(model.moveToRow(0));
    EXPECT_TRUE(model.submit());
    rs.requery();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM City")), Value(3));
    EXPECT_EQ(model.data(model.index(line, 1)).toString(), QStringLiteral("12"));

    // Typing City appends the waiting row together with its Pop of 12. The line becomes row 4 and
    // starts empty.
    ASSERT_TRUE(model.setData(model.index(line, 0), QStringLiteral("Denver")));
    EXPECT_FALSE(model.newRowLineWaits());
    EXPECT_EQ(rowsEdited.count(), 1);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(line + 1, 1)).toString(), QString());
    EXPECT_TRUE(model.submit());
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT count(*) FROM City WHERE City = 'Denver' AND Pop = 12")),
        Value(1));

    // Emptying the required field of an existing record is refused. requiredFieldKept reports
    // column 0, the cell still shows Austin, and no edit is left pending.
    EXPECT_FALSE(model.setData(model.index(0, 0), QString()));
    ASSERT_EQ(kept.count(), 1);
    EXPECT_EQ(kept.at(0).at(0).toInt(), 0);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Austin"));
    EXPECT_FALSE(rs.editPending());

    // An emptied cell of the line waits no more; another list's grid starts with an empty line.
    ASSERT_TRUE(model.setData(model.index(model.rowCount() - 1, 1), QStringLiteral("7")));
    ASSERT_TRUE(model.setData(model.index(model.rowCount() - 1, 1), QString()));
    EXPECT_FALSE(model.newRowLineWaits());
    ASSERT_TRUE(model.setData(model.index(model.rowCount() - 1, 1), QStringLiteral("7")));
    // Setting the same recordset again counts as a new list, so the waiting text on the line is
    // dropped.
    model.setRecordset(&rs);
    EXPECT_FALSE(model.newRowLineWaits());
}

}
}
