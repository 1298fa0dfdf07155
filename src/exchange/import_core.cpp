#include "exchange/import_core.h"

#include "data/person_identity.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/files/line_file.h"
#include "platform/files/text_encoding.h"
#include "platform/text/blanks.h"

#include <QIODevice>
#include <QSet>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {

namespace {

constexpr qsizetype progressEvery = 512;
// Few commits, since each waits for the disk; a disk failure rolls back one batch at most.
constexpr qsizetype batchLines = 8192;
// Item and person keys are 16-bit in the program.
constexpr qint64 largestKey = std::numeric_limits<qint16>::max();

constexpr int sqliteFull = 13;
constexpr int sqliteTooBig = 18;
constexpr int sqliteConstraint = 19;
constexpr int sqliteMismatch = 20;

// A row the database refuses to store, as opposed to a database that fails.
bool isRefusal(const db::DbError& error)
{
    const int primary = error.number() & 0xff;
    return primary == sqliteConstraint || primary == sqliteMismatch || primary == sqliteTooBig;
}

QString quoted(const QString& identifier)
{
    return u'"' + identifier + u'"';
}

// INSERT INTO table (columns) VALUES (?, ...); names come from the fixed set descriptors.
db::Statement prepareInsert(db::Connection& main, const QString& table, const QStringList& columns)
{
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        names << quoted(column);
        marks << u"?"_s;
    }
    return main.prepare(u"INSERT INTO "_s + quoted(table) + u" ("_s + names.join(u", "_s)
                        + u") VALUES ("_s + marks.join(u", "_s) + u')');
}

// Runs an insert whose values are bound; false when the database refused the row, which is
// then not stored. The insert is left reset, its bindings cleared.
bool stepInsert(db::Statement& insert)
{
    try {
        insert.step();
        insert.reset();
        return true;
    } catch (const db::DbError& error) {
        insert.reset();
        if (!isRefusal(error))
            throw;
        return false;
    }
}

bool store(db::Statement& insert, const std::vector<db::Value>& values)
{
    insert.reset();
    insert.bindAll(values);
    return stepInsert(insert);
}

qint64 scalarInteger(db::Connection& main, const QString& sql)
{
    db::Statement query = main.prepare(sql);
    if (!query.step() || query.column(0).isNull())
        return 0;
    return query.column(0).toInt64();
}

[[noreturn]] void keyLimitReached(const QString& message)
{
    throw ImportLineError(ImportFailure::KeyLimit, message);
}

// The fields of one line of a joined layout, all but the last cut at the separator, the
// last what remains (a line with more or fewer fields fails), each read as its column's
// kind before anything is stored: a text as the UTF-8 it is bound as, every other kind as
// its value.
class LineFields {
public:
    explicit LineFields(const std::vector<LayoutColumn>& columns)
        : m_columns(columns)
        , m_fields(columns.size())
        , m_spans(columns.size())
        , m_values(columns.size())
    {
    }

    void read(QByteArrayView line, const LineForm& form)
    {
        FieldSplitter splitter(line, form);
        for (std::size_t i = 0; i + 1 < m_columns.size(); ++i)
            m_fields[i] = splitter.next();
        m_fields.back() = splitter.last();
        m_utf8.clear();
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i].kind == ValueKind::Text) {
                const std::size_t from = m_utf8.size();
                files::appendUtf8(m_utf8, m_fields[i], form.encoding);
                m_spans[i] = {from, m_utf8.size() - from};
            } else {
                m_values[i] = importValue(form.text(m_fields[i]), m_columns[i].kind);
            }
        }
    }

    // The field as the file holds it.
    QByteArrayView field(std::size_t i) const { return m_fields[i]; }
    // The value of a field that is not a text.
    const db::Value& value(std::size_t i) const { return m_values[i]; }

    // Binds `count` fields from `first` on to the parameters from `parameter` on; the texts
    // stay valid until the next line is read.
    void bind(db::Statement& insert, int parameter, std::size_t first, std::size_t count) const
    {
        for (std::size_t i = first; i < first + count; ++i, ++parameter) {
            if (m_columns[i].kind == ValueKind::Text)
                insert.bindText(
                    parameter,
                    std::string_view(m_utf8).substr(m_spans[i].first, m_spans[i].second));
            else
                insert.bind(parameter, m_values[i]);
        }
    }
    void bind(db::Statement& insert, int parameter = 1) const
    {
        bind(insert, parameter, 0, m_columns.size());
    }

private:
    const std::vector<LayoutColumn>& m_columns;
    std::vector<QByteArrayView> m_fields;
    std::string m_utf8;
    std::vector<std::pair<std::size_t, std::size_t>> m_spans;  // where each text lies in m_utf8
    std::vector<db::Value> m_values;
};

QStringList fieldNames(const std::vector<LayoutColumn>& columns)
{
    QStringList names;
    for (const LayoutColumn& column : columns)
        names << column.field;
    return names;
}

class LineImporter {
public:
    virtual ~LineImporter() = default;
    virtual void importLine(QByteArrayView line, ImportResult& result) = 0;
};

// A pick list: an entry equal to a stored one (exactly; Null equals nothing) is skipped.
class ListImporter final : public LineImporter {
public:
    ListImporter(db::Connection& main, const DataSet& set, const LineForm& form)
        : m_set(set)
        , m_form(form)
        , m_insert(prepareInsert(main, set.table, fieldNames(set.columns)))
    {
        const QString code = quoted(set.columns.front().field);
        db::Statement stored = main.prepare(u"SELECT "_s + code + u" FROM "_s + quoted(set.table)
                                            + u" WHERE "_s + code + u" IS NOT NULL"_s);
        while (stored.step())
            m_codes.insert(stored.column(0).toString());
    }

    void importLine(QByteArrayView line, ImportResult& result) override
    {
        std::vector<db::Value> values;
        if (m_set.shape == SetShape::SingleColumnList) {
            values.push_back(db::Value(m_form.text(text::trimBlanks(line))));
        } else {
            FieldSplitter splitter(line, m_form);
            values.push_back(db::Value(m_form.text(splitter.next())));
            values.push_back(db::Value(m_form.text(splitter.last())));
        }
        const QString code = values.front().toString();
        if (m_codes.contains(code)) {
            ++result.skipped;
            return;
        }
        if (!store(m_insert, values)) {
            ++result.refused;
            return;
        }
        m_codes.insert(code);
        ++result.stored;
    }

private:
    const DataSet& m_set;
    const LineForm& m_form;
    db::Statement m_insert;
    QSet<QString> m_codes;
};

// Item keys come from the database, each larger than any it gave before.
class ItemKeys {
public:
    explicit ItemKeys(db::Connection& main)
        : m_main(main)
        , m_last(std::max(
              scalarInteger(main, u"SELECT seq FROM sqlite_sequence WHERE name = 'Firearm'"_s),
              scalarInteger(main, u"SELECT max(SeqKey) FROM Firearm"_s)))
    {
    }

    void requireRoom() const
    {
        if (m_last >= largestKey)
            keyLimitReached(u"No more items can be added: item keys end at 32767."_s);
    }
    qint64 stored()
    {
        m_last = m_main.lastInsertRowId();
        return m_last;
    }

private:
    db::Connection& m_main;
    qint64 m_last;
};

// Items, every line a new one: there is no duplicate test.
class ItemImporter final : public LineImporter {
public:
    ItemImporter(db::Connection& main, const DataSet& set, const LineForm& form)
        : m_set(set)
        , m_form(form)
        , m_keys(main)
        , m_insert(prepareInsert(main, set.table, fieldNames(set.columns)))
    {
    }

    void importLine(QByteArrayView line, ImportResult& result) override
    {
        m_fields.read(line, m_form);
        m_keys.requireRoom();
        m_fields.bind(m_insert);
        if (!stepInsert(m_insert)) {
            ++result.refused;
            return;
        }
        m_keys.stored();
        ++result.stored;
    }

private:
    const DataSet& m_set;
    const LineForm& m_form;
    ItemKeys m_keys;
    db::Statement m_insert;
    LineFields m_fields{m_set.columns};
};

// Items with their receipt and disposition dates; an empty date adds no row for its side.
class BoundBookItemImporter final : public LineImporter {
public:
    BoundBookItemImporter(db::Connection& main, const DataSet& set, const LineForm& form)
        : m_set(set)
        , m_form(form)
        , m_keys(main)
        , m_item(prepareInsert(main, u"Firearm"_s,
                               fieldNames({set.columns.begin(), set.columns.begin() + 6})))
        , m_receipt(prepareInsert(main, u"Receipt"_s, {u"ItemSeqKey"_s, u"Date"_s}))
        , m_disposition(prepareInsert(main, u"Disposition"_s, {u"ItemSeqKey"_s, u"Date"_s}))
    {
    }

    void importLine(QByteArrayView line, ImportResult& result) override
    {
        m_fields.read(line, m_form);
        const db::Value& receiptDate = m_fields.value(6);
        const db::Value& dispositionDate = m_fields.value(7);
        m_keys.requireRoom();
        m_fields.bind(m_item, 1, 0, 6);
        if (!stepInsert(m_item)) {
            ++result.refused;
            return;
        }
        const qint64 key = m_keys.stored();
        ++result.stored;
        if (!receiptDate.isNull() && !store(m_receipt, {db::Value(key), receiptDate}))
            ++result.refused;
        if (!dispositionDate.isNull() && !store(m_disposition, {db::Value(key), dispositionDate}))
            ++result.refused;
    }

private:
    const DataSet& m_set;
    const LineForm& m_form;
    ItemKeys m_keys;
    db::Statement m_item;
    db::Statement m_receipt;
    db::Statement m_disposition;
    LineFields m_fields{m_set.columns};
};

// Persons: a line that names a person stored or imported before, by the one rule of who is
// the same person (Null as empty), is skipped. The stored rows are only read.
class PersonImporter final : public LineImporter {
public:
    PersonImporter(db::Connection& main, const DataSet& set, const LineForm& form)
        : m_set(set)
        , m_form(form)
        , m_lastKey(scalarInteger(main, u"SELECT max(SeqKey) FROM Person"_s))
        , m_insert(
              prepareInsert(main, set.table, QStringList{u"SeqKey"_s} + fieldNames(set.columns)))
    {
        db::Statement stored =
            main.prepare(u"SELECT lastName, firstName, BusName, Street1, LicenseNo FROM Person"_s);
        while (stored.step()) {
            m_known.add({stored.column(0).toString(), stored.column(1).toString(),
                         stored.column(2).toString(), stored.column(3).toString(),
                         stored.column(4).toString()});
        }
    }

    void importLine(QByteArrayView line, ImportResult& result) override
    {
        m_fields.read(line, m_form);
        const auto text = [&](std::size_t field) { return m_form.text(m_fields.field(field)); };
        const data::PersonTexts person{text(m_lastName), text(m_firstName), text(m_busName),
                                       text(m_street1), text(m_licenseNo)};
        if (m_known.contains(data::WantedPerson(person))) {
            ++result.skipped;
            return;
        }
        if (m_lastKey >= largestKey)
            keyLimitReached(u"No more persons can be added: person keys end at 32767."_s);
        m_insert.bind(1, db::Value(m_lastKey + 1));
        m_fields.bind(m_insert, 2);
        if (!stepInsert(m_insert)) {
            ++result.refused;
            return;
        }
        ++m_lastKey;
        m_known.add(person);
        ++result.stored;
    }

private:
    std::size_t fieldAt(const QString& name) const
    {
        for (std::size_t i = 0; i < m_set.columns.size(); ++i) {
            if (m_set.columns[i].field == name)
                return i;
        }
        throw db::DbError::fieldNotFound();
    }

    const DataSet& m_set;
    const LineForm& m_form;
    qint64 m_lastKey;
    db::Statement m_insert;
    data::KnownPersons m_known;
    const std::size_t m_lastName = fieldAt(u"lastName"_s);
    const std::size_t m_firstName = fieldAt(u"firstName"_s);
    const std::size_t m_busName = fieldAt(u"BusName"_s);
    const std::size_t m_street1 = fieldAt(u"Street1"_s);
    const std::size_t m_licenseNo = fieldAt(u"LicenseNo"_s);
    LineFields m_fields{m_set.columns};
};

std::unique_ptr<LineImporter> importerFor(db::Connection& main, const DataSet& set,
                                          const LineForm& form)
{
    switch (set.shape) {
    case SetShape::SingleColumnList:
    case SetShape::TwoColumnList:
        return std::make_unique<ListImporter>(main, set, form);
    case SetShape::Items:
        return std::make_unique<ItemImporter>(main, set, form);
    case SetShape::BoundBookItems:
        return std::make_unique<BoundBookItemImporter>(main, set, form);
    case SetShape::Persons:
        return std::make_unique<PersonImporter>(main, set, form);
    }
    return nullptr;
}

// A batch that cannot be committed is rolled back as the transaction ends.
void commitBatch(std::optional<db::Transaction>& transaction)
{
    try {
        transaction->commit();
    } catch (...) {
        transaction.reset();
        throw;
    }
    transaction.reset();
}

void fail(ImportResult& result, ImportFailure kind, const QString& detail)
{
    result.failure = kind;
    result.detail = detail;
}

ImportFailure failureOf(const db::DbError& error)
{
    return (error.number() & 0xff) == sqliteFull ? ImportFailure::DiskFull : ImportFailure::General;
}

// Whether the first line is the headings line the export writes for the set and separator.
bool isHeadingsLine(QByteArrayView line, const DataSet& set, const QString& separator,
                    const LineForm& form)
{
    return form.text(line) == set.headings().join(separator);
}

}

ImportResult importFile(QIODevice& in, db::Connection& main, const DataSet& set,
                        const ImportOptions& options, const ExchangeProgress& progress)
{
    ImportResult result;
    if (set.splits() && !usableSeparator(options.separator)) {
        fail(result, ImportFailure::Separator,
             u"The field separator is empty or holds a line end"_s);
        return result;
    }
    // A failing line ends the import with everything before it committed all the same; a
    // batch the database cannot commit is rolled back, and the counts are those committed.
    ImportResult committed;
    std::optional<db::Transaction> transaction;
    const auto commit = [&] {
        try {
            commitBatch(transaction);
        } catch (...) {
            result.stored = committed.stored;
            result.refused = committed.refused;
            result.skipped = committed.skipped;
            throw;
        }
        committed = result;
    };
    try {
        const files::FileText text = files::readFileText(in.readAll());
        const std::vector<QByteArrayView> lines = files::splitLines(text.bytes);
        const LineForm form(options.separator, text.encoding);
        const std::unique_ptr<LineImporter> importer = importerFor(main, set, form);
        const bool headingsFirst = options.headings && !lines.empty()
            && isHeadingsLine(lines.front(), set, options.separator, form);
        for (const QByteArrayView line : lines) {
            if (!transaction)
                transaction.emplace(main);
            ++result.lines;
            if (result.lines > 1 || !headingsFirst)
                importer->importLine(line, result);
            if (result.lines % batchLines == 0)
                commit();
            if (progress
                && (result.lines % progressEvery == 0 || result.lines == qsizetype(lines.size())))
                progress(result.lines, qsizetype(lines.size()));
        }
    } catch (const ImportLineError& error) {
        fail(result, error.kind(), error.detail());
    } catch (const db::DbError& error) {
        fail(result, failureOf(error), QString::fromUtf8(error.what()));
    }
    if (transaction) {
        try {
            commit();
        } catch (const db::DbError& error) {
            if (result.failure != ImportFailure::DiskFull)
                fail(result, failureOf(error), QString::fromUtf8(error.what()));
        }
    }
    if (result.failure == ImportFailure::DiskFull)
        result.detail = u"The disk is full."_s;
    return result;
}

QString importStopText(const ImportResult& result, const QString& file)
{
    const QString where =
        result.lines == 0 ? u"before line 1"_s : u"at line %1"_s.arg(result.lines);
    const QString stored = result.stored == 0 ? u"no lines were stored"_s
        : result.stored == 1                  ? u"1 line was stored"_s
                                              : u"%1 lines were stored"_s.arg(result.stored);
    return u"The import stopped "_s + where + u" of "_s + file + u": "_s + stored + u'.';
}

}
