/*
 * Writes a data set as text lines, one per row, each row's cells joined by the separator; RowLine
 * writes each line and checks every field. exportRecordset reads a recordset by the layout's field
 * names, and exportBoundBookFirearms steps a query whose columns stand in the layout's order. Both
 * write the headings line first, turn each row into stored cells, and stop at the first row that
 * RowLine reports, naming that row in a RefusedText. The progress callback hears only every 512th
 * row and the last. refusedTextMessage then turns a RefusedText into the window's message.
 */
#include "exchange/export_core.h"

#include "data/item_display_text.h"
#include "exchange/value_text.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/files/line_writer.h"

#include <QIODevice>

#include <string_view>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {

namespace {

// Progress fires when the rows done are a multiple of this or reach the total; 1300 rows give
// calls at 512, 1024 and 1300.
constexpr qsizetype progressEvery = 512;

// A column of a row whose text would not read back, and what it holds.
struct BrokenField {
    // An index into the set's layout columns, later used to find the column's heading.
    std::size_t column;
    FieldBreak holds;
};

// Writes one row's stored cells as a line; a single-column list writes Null as the word, as
// its files always held. Every text is searched for a line break, and only a line cut at the
// separator for the separator.
class RowLine {
public:
    // Two searches are kept because the last column has no separator after it, which the bool
    // marks. A set that is not cut at the separator passes an empty one.
    RowLine(files::LineWriter& writer, const DataSet& set, const QString& separator,
            std::vector<db::ColumnKind> kinds)
        : m_writer(writer)
        , m_set(set)
        , m_separator(separator)
        , m_search(set.splits() ? separator : QString(), true)
        , m_searchLast(set.splits() ? separator : QString(), false)
        , m_kinds(std::move(kinds))
    {
    }

    // The first of the layout's columns whose text would not read back, none when every one
    // does.
    std::optional<BrokenField> write(const std::vector<db::StoredCell>& cells)
    {
        // Only the first broken field is kept, but writing goes on to the end of the row.
        std::optional<BrokenField> broken;
        if (m_set.shape == SetShape::SingleColumnList
            && cells.front().type == db::StoredCell::Type::Null) {
            m_writer.append(u"Null");
        } else {
            for (std::size_t column = 0; column < m_set.columns.size(); ++column) {
                // The separator goes only between fields, so n columns give n - 1 separators.
                if (column > 0)
                    m_writer.append(m_separator);
                const bool lastColumn = column + 1 == m_set.columns.size();
                const FieldBreak holds = appendExportText(m_writer, cells[column], m_kinds[column],
                                                          m_set.columns[column].kind,
                                                          lastColumn ? m_searchLast : m_search);
                if (holds != FieldBreak::None && !broken)
                    broken = BrokenField{column, holds};
            }
        }
        // The line is ended even for a refused row, before the caller stops.
        m_writer.endLine();
        return broken;
    }

private:
    files::LineWriter& m_writer;
    const DataSet& m_set;
    // A reference, so the separator must outlive this RowLine; both callers pass
    // options.separator, which does.
    const QString& m_separator;
    FieldBreakSearch m_search;  // in a field the separator follows
    FieldBreakSearch m_searchLast;
    std::vector<db::ColumnKind> m_kinds;
};

// A person as the name lists show one, "last, first"; one without a name by its business name.
QString personName(const QString& lastName, const QString& firstName, const QString& busName)
{
    // ("Smith", "", "Acme") gives "Smith, "; ("", "", "Acme") gives "Acme".
    if (lastName.isEmpty() && firstName.isEmpty())
        return busName;
    return lastName + u", " + firstName;
}

// A row of a set's recordset as the program names it.
QString rowName(const DataSet& set, const db::Recordset& rows, int row)
{
    const auto text = [&](const QString& field) {
        return rows.valueAt(row, rows.fieldIndex(field)).toString();
    };
    switch (set.shape) {
    case SetShape::Items: {
        std::vector<db::Value> values;
        // Items are named by the same display text the program builds from their item text
        // columns.
        rows.valuesAt(row, data::ItemTextColumns::of(rows).all(), values);
        return data::itemDisplayText(values);
    }
    case SetShape::Persons:
        return personName(text(u"lastName"_s), text(u"firstName"_s), text(u"BusName"_s));
    case SetShape::SingleColumnList:
    case SetShape::TwoColumnList:
    case SetShape::BoundBookItems:
        break;
    }
    // Lists and bound-book items are named by their first layout column's text.
    return text(set.columns.front().field);
}

RefusedText refusedIn(const DataSet& set, const BrokenField& broken, QString row)
{
    // Always a field of a row here, never the separator, so isSeparator is false.
    return {broken.holds, false, std::move(row), set.columns[broken.column].heading};
}

// A value as a query gives it stored, as a cell whose text lies in `utf8`.
db::StoredCell storedCell(const db::Value& stored, QByteArray& utf8)
{
    // A Null value leaves the cell as it was default-built.
    db::StoredCell cell;
    switch (stored.type()) {
    case db::Value::Type::Null:
        break;
    case db::Value::Type::Integer:
        cell.type = db::StoredCell::Type::Integer;
        cell.integer = stored.toInt64();
        break;
    case db::Value::Type::Double:
        cell.type = db::StoredCell::Type::Double;
        cell.real = stored.toDouble();
        break;
    default:
        // The cell's view points into `utf8`, so that array must live until the row is written;
        // the next call for the same column overwrites it. Every type but Null, Integer and Double
        // goes through this text branch.
        utf8 = stored.toString().toUtf8();
        cell.type = db::StoredCell::Type::Text;
        cell.text = std::string_view(utf8.constData(), size_t(utf8.size()));
        break;
    }
    return cell;
}

// Writes the headings line when asked, unless the separator holds a line break and would cut
// it and every other line of a set that is cut at it; such a separator is refused.
std::optional<RefusedText> writeHeadings(files::LineWriter& writer, const DataSet& set,
                                         const ExportOptions& options)
{
    // This check comes before any write, so a refused separator leaves the device empty; with a
    // separator of "\n" in a set cut at it, row and heading stay empty.
    if (set.splits() && holdsLineBreak(options.separator))
        return RefusedText{FieldBreak::LineBreak, true, {}, {}};
    // The headings go out joined by the separator even in a set that is not cut at it.
    if (options.headings)
        writer.writeLine(set.headings().join(options.separator));
    return std::nullopt;
}

void report(const ExchangeProgress& progress, qsizetype done, qsizetype total)
{
    // An empty std::function tests false, so no callback means no calls.
    if (progress && (done % progressEvery == 0 || done == total))
        progress(done, total);
}

}

ExportResult exportRecordset(QIODevice& out, const DataSet& set, const db::Recordset& rows,
                             const ExportOptions& options, const ExchangeProgress& progress)
{
    files::LineWriter writer(out);
    ExportResult result;
    result.refusedText = writeHeadings(writer, set, options);
    if (result.refusedText)
        return result;

    // Field indexes are looked up once; a missing field throws after the headings line may already
    // be written.
    std::vector<int> fields;
    std::vector<db::ColumnKind> kinds;
    for (const LayoutColumn& column : set.columns) {
        const int index = rows.fieldIndex(column.field);
        if (index < 0)
            throw db::DbError::fieldNotFound();
        fields.push_back(index);
        kinds.push_back(rows.fieldKind(index));
    }

    RowLine line(writer, set, options.separator, std::move(kinds));
    const qsizetype total = rows.recordCount();
    std::vector<db::StoredCell> cells;
    for (int row = 0; row < total; ++row) {
        // The same cells vector is refilled for every row.
        rows.storedCellsAt(row, fields, cells);
        if (const std::optional<BrokenField> broken = line.write(cells)) {
            // The row's name is only built for the row that is refused.
            result.refusedText = refusedIn(set, *broken, rowName(set, rows, row));
            return result;
        }
        ++result.rows;
        report(progress, result.rows, total);
    }
    // Only an export that reaches the end flushes and reports unmappable characters; a refused one
    // returns with unmappable at 0.
    writer.flush();
    result.unmappable = writer.unmappable();
    return result;
}

ExportResult exportBoundBookFirearms(QIODevice& out, db::Connection& main,
                                     const ExportOptions& options, const ExchangeProgress& progress)
{
    const DataSet& set = *findDataSet(u"BoundBookFirearm"_s);
    files::LineWriter writer(out);
    db::Statement query = main.prepare(boundBookFirearmQuery());
    ExportResult result;
    result.refusedText = writeHeadings(writer, set, options);
    if (result.refusedText)
        return result;

    std::vector<db::ColumnKind> kinds;
    // Kinds are taken by position, so the query's columns must stand in the layout's order.
    for (std::size_t column = 0; column < set.columns.size(); ++column)
        kinds.push_back(query.columnKind(int(column)));
    RowLine line(writer, set, options.separator, std::move(kinds));
    // texts[column] holds the UTF-8 that cells[column] views, both sized once and reused per row.
    std::vector<db::StoredCell> cells(set.columns.size());
    std::vector<QByteArray> texts(set.columns.size());
    while (query.step()) {
        for (std::size_t column = 0; column < cells.size(); ++column)
            cells[column] = storedCell(query.column(int(column)), texts[column]);
        if (const std::optional<BrokenField> broken = line.write(cells)) {
            const auto text = [&](int column) { return query.column(column).toString(); };
            // The display text's order: Manufacturer, Importer, Model, Type, CalOrGauge, SerialNo.
            const QString item =
                data::itemDisplayText({text(0), text(1), text(2), text(4), text(5), text(3)},
                                      text(boundBookFirearmKeyColumn));
            result.refusedText = refusedIn(set, *broken, item);
            return result;
        }
        ++result.rows;
        // The total is passed as 0 and rows is at least 1, so done never equals total; calls come
        // only at multiples of 512.
        report(progress, result.rows, 0);
    }
    writer.flush();
    result.unmappable = writer.unmappable();
    return result;
}

QString refusedTextMessage(const DataSet& set, const RefusedText& found, const QString& separator)
{
    // The two trailing spaces part this sentence from the advice that follows.
    const QString noFile = u", so no file was written.  "_s;
    const QString chooseAnother = u"Choose another field separator."_s;
    if (found.isSeparator)
        return u"The field separator holds a line break"_s + noFile + chooseAnother;
    QString row;
    switch (set.shape) {
    case SetShape::Items:
    case SetShape::BoundBookItems:
        // A line break in heading "Serial" of item "X" gives: The field "Serial" of the item "X"
        // holds a line break, so no file was written.  Remove the line break from that field
        // before the export.
        row = u"the item \""_s + found.row + u'"';
        break;
    case SetShape::Persons:
        row = u"the person \""_s + found.row + u'"';
        break;
    case SetShape::SingleColumnList:
    case SetShape::TwoColumnList:
        row = u"the "_s + set.name + u" entry \""_s + found.row + u'"';
        break;
    }
    const QString field = u"The field \""_s + found.heading + u"\" of "_s + row;
    if (found.holds == FieldBreak::LineBreak)
        return field + u" holds a line break"_s + noFile
            + u"Remove the line break from that field before the export."_s;
    // With separator ";" the message ends: holds the field separator ";", so no file was written.
    // Choose another field separator.
    return field + u" holds the field separator \""_s + separator + u'"' + noFile + chooseAnother;
}

}
