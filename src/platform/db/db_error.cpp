/*
 * Builds DbError values. The two constructors set the number, description and category; the second
 * also sets the write refusal and the file path. The static functions give the fixed number, text
 * and category for each failure.
 */
#include "platform/db/db_error.h"

namespace tessarine::db {

// The description, as UTF-8, also becomes the what() text of std::runtime_error.
DbError::DbError(int number, const QString& description, Category category)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
    , m_category(category)
{
}

// Delegates first, so a refused write keeps the same what() text. This is the only constructor
// that sets the refusal or the path; the other leaves them at None and empty.
DbError::DbError(int number, const QString& description, Category category, WriteRefusal refusal,
                 const QString& path)
    : DbError(number, description, category)
{
    m_writeRefusal = refusal;
    m_path = path;
}

DbError DbError::noCurrentRow()
{
    return {NoCurrentRowNumber,
            QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                           "Requested operation requires a current record."),
            Category::NoCurrentRow};
}

DbError DbError::objectClosed()
{
    return {ObjectClosedNumber,
            QStringLiteral("Operation is not allowed when the object is closed."),
            Category::ObjectClosed};
}

DbError DbError::objectOpen()
{
    return {ObjectOpenNumber, QStringLiteral("Operation is not allowed when the object is open."),
            Category::ObjectOpen};
}

DbError DbError::fieldNotFound()
{
    return {FieldNotFoundNumber,
            QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                           "name or ordinal."),
            Category::NotFound};
}

DbError DbError::conversion()
{
    return {ConversionNumber,
            QStringLiteral("Application uses a value of the wrong type for the current operation."),
            Category::Conversion};
}

DbError DbError::notUpdatable()
{
    return {NotUpdatableNumber,
            QStringLiteral("Current Recordset does not support updating. This may be a limitation "
                           "of the provider, or of the selected locktype."),
            Category::NotUpdatable};
}

// Shares notUpdatable's number and category, so callers testing either cannot tell the two apart;
// only the description, which names the table, differs.
DbError DbError::noRowId(const QString& table)
{
    return {NotUpdatableNumber,
            u"The rows of " + table
                + u" cannot be written through this recordset: the table has no rowid to find "
                  u"them by, so they can only be read.",
            Category::NotUpdatable};
}

DbError DbError::rowGone()
{
    return {RowGoneNumber,
            QStringLiteral("Row cannot be located for updating. Some values may have been changed "
                           "since it was last read."),
            Category::RowGone};
}

// No category is passed, so this error gets the General default.
DbError DbError::badArgument()
{
    return {BadArgumentNumber,
            QStringLiteral("Arguments are of the wrong type, are out of acceptable range, "
                           "or are in conflict with one another.")};
}

}
