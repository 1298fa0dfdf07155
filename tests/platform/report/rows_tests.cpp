/*
 * Tests Rows, the table layOut reads: copyOf takes a Recordset's rows in its current sort order
 * without moving its cursor or following later edits, column lookups ignore case, and rows of the
 * wrong width or a recordset that is not open are refused.
 */
#include "platform/report/rows.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/db_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessarine::db::Recordset;
using tessarine::db::Value;
using tessarine::db::testing::DbFixture;
using tessarine::report::Rows;

TEST(Rows, CopiesARecordsetInItsPresentOrderAndStaysAsCopied)
{
    DbFixture db(
        u"CREATE TABLE Firearm (SeqKey INTEGER PRIMARY KEY, Manufacturer TEXT, purchPrice MONEY);"
        "INSERT INTO Firearm VALUES (1, 'Colt', 100), (2, NULL, NULL), (3, 'Aston', 50.5);"_s);
    Recordset rs;
    rs.open(db.connection(), u"SELECT * FROM Firearm"_s);
    // Sorted descending, the null manufacturer comes last, which the expectations below rely on.
    rs.setSort(u"Manufacturer DESC"_s);
    rs.moveNext();

    const Rows rows = Rows::copyOf(rs);
    EXPECT_EQ(rs.absolutePosition(), 2);
    // Edited after the copy, so the copied rows must keep the old value.
    rs.setField(u"Manufacturer"_s, Value(u"Changed"_s));
    rs.update();
    rs.close();

    ASSERT_EQ(rows.rowCount(), 3);
    ASSERT_EQ(rows.columnCount(), 3);
    EXPECT_EQ(rows.columnIndex(u"MANUFACTURER"_s), 1);
    EXPECT_EQ(rows.columnIndex(u"Missing"_s), -1);
    const int price = rows.columnIndex(u"purchprice"_s);
    EXPECT_EQ(rows.value(0, 1), Value(u"Colt"_s));
    EXPECT_EQ(rows.value(1, 1), Value(u"Aston"_s));
    EXPECT_EQ(rows.value(1, price), Value(50.5));
    EXPECT_TRUE(rows.value(2, 1).isNull());
    EXPECT_TRUE(rows.value(2, price).isNull());
}

TEST(Rows, RefusesRowsWithTheWrongNumberOfValues)
{
    EXPECT_THROW(Rows({u"A"_s, u"B"_s}, {{Value(1), Value(2)}, {Value(3)}}), std::invalid_argument);
    EXPECT_THROW(Rows::copyOf(Recordset()), tessarine::db::DbError);
}
