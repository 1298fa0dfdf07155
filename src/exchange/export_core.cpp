#include "exchange/export_core.h"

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

constexpr qsizetype progressEvery = 512;

// Writes one row's stored cells as a line; a single-column list writes Null as the word, as
// its files always held.
class RowLine {
public:
    RowLine(files::LineWriter& writer, const DataSet& set, const QString& separator,
            std::vector<db::ColumnKind> kinds)
        : m_writer(writer)
        , m_set(set)
        , m_separator(separator)
        , m_kinds(std::move(kinds))
    {
    }

    void write(const std::vector<db::StoredCell>& cells)
    {
        if (m_set.shape == SetShape::SingleColumnList
            && cells.front().type == db::StoredCell::Type::Null) {
            m_writer.append(u"Null");
        } else {
            for (std::size_t column = 0; column < cells.size(); ++column) {
                if (column > 0)
                    m_writer.append(m_separator);
                appendExportText(m_writer, cells[column], m_kinds[column],
                                 m_set.columns[column].kind);
            }
        }
        m_writer.endLine();
    }

private:
    files::LineWriter& m_writer;
    const DataSet& m_set;
    const QString& m_separator;
    std::vector<db::ColumnKind> m_kinds;
};

// A value as a query gives it stored, as a cell whose text lies in `utf8`.
db::StoredCell storedCell(const db::Value& stored, QByteArray& utf8)
{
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
        utf8 = stored.toString().toUtf8();
        cell.type = db::StoredCell::Type::Text;
        cell.text = std::string_view(utf8.constData(), size_t(utf8.size()));
        break;
    }
    return cell;
}

void writeHeadings(files::LineWriter& writer, const DataSet& set, const ExportOptions& options)
{
    if (options.headings)
        writer.writeLine(set.headings().join(options.separator));
}

void report(const ExchangeProgress& progress, qsizetype done, qsizetype total)
{
    if (progress && (done % progressEvery == 0 || done == total))
        progress(done, total);
}

}

ExportResult exportRecordset(QIODevice& out, const DataSet& set, const db::Recordset& rows,
                             const ExportOptions& options, const ExchangeProgress& progress)
{
    files::LineWriter writer(out);
    writeHeadings(writer, set, options);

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
    ExportResult result;
    const qsizetype total = rows.recordCount();
    std::vector<db::StoredCell> cells;
    for (int row = 0; row < total; ++row) {
        rows.storedCellsAt(row, fields, cells);
        line.write(cells);
        ++result.rows;
        report(progress, result.rows, total);
    }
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
    writeHeadings(writer, set, options);

    std::vector<db::ColumnKind> kinds;
    for (std::size_t column = 0; column < set.columns.size(); ++column)
        kinds.push_back(query.columnKind(int(column)));
    RowLine line(writer, set, options.separator, std::move(kinds));
    ExportResult result;
    std::vector<db::StoredCell> cells(set.columns.size());
    std::vector<QByteArray> texts(set.columns.size());
    while (query.step()) {
        for (std::size_t column = 0; column < cells.size(); ++column)
            cells[column] = storedCell(query.column(int(column)), texts[column]);
        line.write(cells);
        ++result.rows;
        report(progress, result.rows, 0);
    }
    writer.flush();
    result.unmappable = writer.unmappable();
    return result;
}

}
