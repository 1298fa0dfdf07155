#include "exchange/import_core.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/files/line_file.h"

#include <QIODevice>
#include <QSet>

#include <limits>
#include <memory>
#include <optional>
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
    return main.prepare(u"INSERT INTO "_s + quoted(table) + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
                        + marks.join(u", "_s) + u')');
}

// Runs an insert; false when the database refused the row, which is then not stored.
bool store(db::Statement& insert, const std::vector<db::Value>& values)
{
    insert.reset();
    insert.bindAll(values);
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

// Reads the fields of a joined layout: all but the last cut at the separator, the last the rest.
std::vector<db::Value> splitFields(QStringView line, const QString& separator, const std::vector<LayoutColumn>& columns)
{
    FieldSplitter splitter(line, separator);
    std::vector<QStringView> fields;
    for (std::size_t i = 0; i + 1 < columns.size(); ++i)
        fields.push_back(splitter.next());
    fields.push_back(splitter.rest());
    // Conversion happens for the whole line before anything is stored.
    std::vector<db::Value> values;
    for (std::size_t i = 0; i < columns.size(); ++i)
        values.push_back(importValue(fields[i], columns[i].kind));
    return values;
}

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
    virtual void importLine(QStringView line, ImportResult& result) = 0;
};

// A pick list: an entry equal to a stored one (exactly; Null equals nothing) is skipped.
class ListImporter final : public LineImporter {
public:
    ListImporter(db::Connection& main, const DataSet& set, const QString& separator)
        : m_set(set)
        , m_separator(separator)
        , m_insert(prepareInsert(main, set.table, fieldNames(set.columns)))
    {
        const QString code = quoted(set.columns.front().field);
        db::Statement stored =
            main.prepare(u"SELECT "_s + code + u" FROM "_s + quoted(set.table) + u" WHERE "_s + code + u" IS NOT NULL"_s);
        while (stored.step())
            m_codes.insert(stored.column(0).toString());
    }

    void importLine(QStringView line, ImportResult& result) override
    {
        std::vector<db::Value> values;
        if (m_set.shape == SetShape::SingleColumnList) {
            values.push_back(db::Value(trimSpaces(line).toString()));
        } else {
            FieldSplitter splitter(line, m_separator);
            values.push_back(db::Value(splitter.next().toString()));
            values.push_back(db::Value(splitter.rest().toString()));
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
    // Blanks only: tabs and other white space stay part of the entry.
    static QStringView trimSpaces(QStringView text)
    {
        while (text.startsWith(u' '))
            text = text.sliced(1);
        while (text.endsWith(u' '))
            text.chop(1);
        return text;
    }

    const DataSet& m_set;
    const QString& m_separator;
    db::Statement m_insert;
    QSet<QString> m_codes;
};

// Item keys come from the database, each larger than any it gave before.
class ItemKeys {
public:
    explicit ItemKeys(db::Connection& main)
        : m_main(main)
        , m_last(std::max(scalarInteger(main, u"SELECT seq FROM sqlite_sequence WHERE name = 'Firearm'"_s),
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
    ItemImporter(db::Connection& main, const DataSet& set, const QString& separator)
        : m_set(set)
        , m_separator(separator)
        , m_keys(main)
        , m_insert(prepareInsert(main, set.table, fieldNames(set.columns)))
    {
    }

    void importLine(QStringView line, ImportResult& result) override
    {
        const std::vector<db::Value> values = splitFields(line, m_separator, m_set.columns);
        m_keys.requireRoom();
        if (!store(m_insert, values)) {
            ++result.refused;
            return;
        }
        m_keys.stored();
        ++result.stored;
    }

private:
    const DataSet& m_set;
    const QString& m_separator;
    ItemKeys m_keys;
    db::Statement m_insert;
};

// Items with their receipt and disposition dates; an empty date adds no row for its side.
class BoundBookItemImporter final : public LineImporter {
public:
    BoundBookItemImporter(db::Connection& main, const DataSet& set, const QString& separator)
        : m_set(set)
        , m_separator(separator)
        , m_keys(main)
        , m_item(prepareInsert(main, u"Firearm"_s, fieldNames({set.columns.begin(), set.columns.begin() + 6})))
        , m_receipt(prepareInsert(main, u"Receipt"_s, {u"ItemSeqKey"_s, u"Date"_s}))
        , m_disposition(prepareInsert(main, u"Disposition"_s, {u"ItemSeqKey"_s, u"Date"_s}))
    {
    }

    void importLine(QStringView line, ImportResult& result) override
    {
        std::vector<db::Value> values = splitFields(line, m_separator, m_set.columns);
        const db::Value dispositionDate = values.at(7);
        const db::Value receiptDate = values.at(6);
        values.resize(6);
        m_keys.requireRoom();
        if (!store(m_item, values)) {
            ++result.refused;
            return;
        }
        const db::Value key(m_keys.stored());
        ++result.stored;
        if (!receiptDate.isNull() && !store(m_receipt, {key, receiptDate}))
            ++result.refused;
        if (!dispositionDate.isNull() && !store(m_disposition, {key, dispositionDate}))
            ++result.refused;
    }

private:
    const DataSet& m_set;
    const QString& m_separator;
    ItemKeys m_keys;
    db::Statement m_item;
    db::Statement m_receipt;
    db::Statement m_disposition;
};

// Persons: a line that names a stored person by the person lookup's rules (the same
// non-blank licence number, or the same last, first and business name and first street
// line, letter case ignored, Null as empty) is skipped. The stored rows are only read.
class PersonImporter final : public LineImporter {
public:
    PersonImporter(db::Connection& main, const DataSet& set, const QString& separator)
        : m_set(set)
        , m_separator(separator)
        , m_lastKey(scalarInteger(main, u"SELECT max(SeqKey) FROM Person"_s))
        , m_insert(prepareInsert(main, set.table, QStringList{u"SeqKey"_s} + fieldNames(set.columns)))
    {
        db::Statement stored = main.prepare(u"SELECT lastName, firstName, BusName, Street1, LicenseNo FROM Person"_s);
        while (stored.step()) {
            remember(stored.column(0).toString(), stored.column(1).toString(), stored.column(2).toString(),
                     stored.column(3).toString(), stored.column(4).toString());
        }
    }

    void importLine(QStringView line, ImportResult& result) override
    {
        const std::vector<db::Value> values = splitFields(line, m_separator, m_set.columns);
        const auto text = [&](std::size_t field) { return values.at(field).toString(); };
        const QString lastName = text(m_lastName);
        const QString firstName = text(m_firstName);
        const QString busName = text(m_busName);
        const QString street1 = text(m_street1);
        const QString licenseNo = text(m_licenseNo);
        if (m_licences.contains(upper(licenseNo)) || m_names.contains(nameKey(lastName, firstName, busName, street1))) {
            ++result.skipped;
            return;
        }
        if (m_lastKey >= largestKey)
            keyLimitReached(u"No more persons can be added: person keys end at 32767."_s);
        std::vector<db::Value> row{db::Value(m_lastKey + 1)};
        row.insert(row.end(), values.begin(), values.end());
        if (!store(m_insert, row)) {
            ++result.refused;
            return;
        }
        ++m_lastKey;
        remember(lastName, firstName, busName, street1, licenseNo);
        ++result.stored;
    }

private:
    // Upper case is taken of each character alone, so the joined text in upper case is the
    // join of the upper-case parts.
    static QString nameKey(const QString& lastName, const QString& firstName, const QString& busName,
                           const QString& street1)
    {
        constexpr QChar between(0x1F);
        return upper(lastName + between + firstName + between + busName + between + street1);
    }

    // QString::toUpper, with plain ASCII texts (nearly every name) done in place.
    static QString upper(QString text)
    {
        for (const QChar c : std::as_const(text)) {
            if (c.unicode() >= 0x80)
                return text.toUpper();
        }
        for (QChar& c : text) {
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - (u'a' - u'A'));
        }
        return text;
    }

    void remember(const QString& lastName, const QString& firstName, const QString& busName,
                  const QString& street1, const QString& licenseNo)
    {
        m_names.insert(nameKey(lastName, firstName, busName, street1));
        if (!licenseNo.trimmed().isEmpty())
            m_licences.insert(upper(licenseNo));
    }

    std::size_t fieldAt(const QString& name) const
    {
        for (std::size_t i = 0; i < m_set.columns.size(); ++i) {
            if (m_set.columns[i].field == name)
                return i;
        }
        throw db::DbError::fieldNotFound();
    }

    const DataSet& m_set;
    const QString& m_separator;
    qint64 m_lastKey;
    db::Statement m_insert;
    QSet<QString> m_names;
    QSet<QString> m_licences;
    const std::size_t m_lastName = fieldAt(u"lastName"_s);
    const std::size_t m_firstName = fieldAt(u"firstName"_s);
    const std::size_t m_busName = fieldAt(u"BusName"_s);
    const std::size_t m_street1 = fieldAt(u"Street1"_s);
    const std::size_t m_licenseNo = fieldAt(u"LicenseNo"_s);
};

std::unique_ptr<LineImporter> importerFor(db::Connection& main, const DataSet& set, const QString& separator)
{
    switch (set.shape) {
    case SetShape::SingleColumnList:
    case SetShape::TwoColumnList:
        return std::make_unique<ListImporter>(main, set, separator);
    case SetShape::Items:
        return std::make_unique<ItemImporter>(main, set, separator);
    case SetShape::BoundBookItems:
        return std::make_unique<BoundBookItemImporter>(main, set, separator);
    case SetShape::Persons:
        return std::make_unique<PersonImporter>(main, set, separator);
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

}

ImportResult importFile(QIODevice& in, db::Connection& main, const DataSet& set, const ImportOptions& options,
                        const ExchangeProgress& progress)
{
    ImportResult result;
    if (set.splits() && !usableSeparator(options.separator)) {
        fail(result, ImportFailure::Separator, u"The field separator is empty or holds a line end"_s);
        return result;
    }
    // A failing line ends the import with everything before it committed all the same.
    std::optional<db::Transaction> transaction;
    try {
        const QStringList lines = files::decodeLines(in.readAll());
        const std::unique_ptr<LineImporter> importer = importerFor(main, set, options.separator);
        for (const QString& line : lines) {
            if (!transaction)
                transaction.emplace(main);
            ++result.lines;
            importer->importLine(line, result);
            if (result.lines % batchLines == 0)
                commitBatch(transaction);
            if (progress && (result.lines % progressEvery == 0 || result.lines == lines.size()))
                progress(result.lines, lines.size());
        }
    } catch (const ImportLineError& error) {
        fail(result, error.kind(), error.detail());
    } catch (const std::exception& error) {
        fail(result, ImportFailure::General, QString::fromUtf8(error.what()));
    }
    if (transaction) {
        try {
            commitBatch(transaction);
        } catch (const std::exception& error) {
            fail(result, ImportFailure::General, QString::fromUtf8(error.what()));
        }
    }
    return result;
}

}
