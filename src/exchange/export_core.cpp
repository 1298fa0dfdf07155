#include "exchange/export_core.h"

#include "exchange/value_text.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/files/line_writer.h"

#include <QIODevice>

#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {

namespace {

constexpr qsizetype progressEvery = 512;

// Joins one row's values; a single-column list writes Null as the word, as its files always held.
class RowLine {
public:
    RowLine(const DataSet& set, const QString& separator)
        : m_set(set)
        , m_separator(separator)
    {
    }

    // The line of the row's values, in the layout's column order; valid until the next call.
    QStringView operator()(const std::vector<db::Value>& values)
    {
        m_line.resize(0);
        if (m_set.shape == SetShape::SingleColumnList) {
            const db::Value& value = values.front();
            m_line += value.isNull() ? u"Null"_s : exportText(value, ValueKind::Text);
            return m_line;
        }
        for (std::size_t column = 0; column < m_set.columns.size(); ++column) {
            if (column > 0)
                m_line += m_separator;
            m_line += exportText(values[column], m_set.columns[column].kind);
        }
        return m_line;
    }

private:
    const DataSet& m_set;
    const QString& m_separator;
    QString m_line;
};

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
    for (const LayoutColumn& column : set.columns) {
        const int index = rows.fieldIndex(column.field);
        if (index < 0)
            throw db::DbError::fieldNotFound();
        fields.push_back(index);
    }

    RowLine line(set, options.separator);
    ExportResult result;
    const qsizetype total = rows.recordCount();
    std::vector<db::Value> values;
    for (int row = 0; row < total; ++row) {
        rows.valuesAt(row, fields, values);
        writer.writeLine(line(values));
        ++result.rows;
        report(progress, result.rows, total);
    }
    writer.flush();
    result.unmappable = writer.unmappable();
    return result;
}

ExportResult exportBoundBookFirearms(QIODevice& out, db::Connection& main, const ExportOptions& options,
                                     const ExchangeProgress& progress)
{
    const DataSet& set = *findDataSet(u"BoundBookFirearm"_s);
    files::LineWriter writer(out);
    db::Statement query = main.prepare(boundBookFirearmQuery());
    writeHeadings(writer, set, options);

    RowLine line(set, options.separator);
    ExportResult result;
    std::vector<db::Value> values(set.columns.size());
    while (query.step()) {
        for (std::size_t column = 0; column < values.size(); ++column)
            values[column] = query.typedColumn(int(column));
        writer.writeLine(line(values));
        ++result.rows;
        report(progress, result.rows, 0);
    }
    writer.flush();
    result.unmappable = writer.unmappable();
    return result;
}

}
