#pragma once

#include <QString>

#include <stdexcept>

namespace tessarine::db {

// A failed database operation: a number and a description for the user (built from
// SQLite's message and the file path only, never from a setting) and a category the
// callers can test without parsing texts.
class DbError : public std::runtime_error {
public:
    enum class Category {
        General,
        PermissionDenied,
        NoCurrentRow,  // BOF, EOF or a deleted row
        ObjectClosed,  // an operation on a recordset or connection that is not open
        ObjectOpen,  // opening what is already open
        NotFound,  // a field name or index the recordset does not have
        Conversion,  // a value the column's kind cannot take
        NotUpdatable,  // a write to a read-only recordset or column
        RowGone,  // the row to update or delete is no longer in the table
    };

    // Why SQLite could not write a database on a connection opened for writing.
    enum class WriteRefusal {
        None,
        CannotWrite,  // the file or its folder cannot be written
        DiskFull,
    };

    DbError(int number, const QString& description, Category category = Category::General);
    // A refused write to the database file at path.
    DbError(int number, const QString& description, Category category, WriteRefusal refusal,
            const QString& path);

    int number() const { return m_number; }
    QString description() const { return m_description; }
    Category category() const { return m_category; }
    bool isPermissionDenied() const { return m_category == Category::PermissionDenied; }
    WriteRefusal writeRefusal() const { return m_writeRefusal; }
    // The database file of a refused write; empty for any other failure.
    const QString& path() const { return m_path; }

    // The fixed numbers and texts of these failures, which the windows test and show.
    static DbError noCurrentRow();
    static DbError objectClosed();
    static DbError objectOpen();
    static DbError fieldNotFound();
    static DbError conversion();
    static DbError notUpdatable();
    // A write to the copy of a table whose rows have no rowid to be found by.
    static DbError noRowId(const QString& table);
    static DbError rowGone();
    static DbError badArgument();

    static constexpr int NoCurrentRowNumber = 3021;
    static constexpr int ObjectClosedNumber = 3704;
    static constexpr int ObjectOpenNumber = 3705;
    static constexpr int FieldNotFoundNumber = 3265;
    static constexpr int ConversionNumber = 3421;
    static constexpr int NotUpdatableNumber = 3251;
    static constexpr int RowGoneNumber = -2147217864;
    static constexpr int BadArgumentNumber = 3001;

private:
    int m_number;
    QString m_description;
    Category m_category;
    WriteRefusal m_writeRefusal = WriteRefusal::None;
    QString m_path;
};

}
