/*
 * Orders the recordset's rows for display. sortedOrder takes every row still in the copy in
 * bookmark order, then, for a sort text such as "Name DESC, Price", decodes each key column once
 * per row and stable-sorts by the keys in turn, so rows equal on every key keep bookmark order.
 * setSort stores a pending edit and builds the new order before changing any state, so a bad sort
 * text throws with the old order intact; only then does it swap the order and put the cursor on
 * the first row.
 */
#include "platform/db/recordset.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset_rows.h"

#include <QStringList>

#include <algorithm>

namespace tessarine::db {

namespace {

// Puts Null before any value, compares numbers (Bool counting as one) as doubles and two DateTimes
// by time, puts numbers before non-numbers and compares the rest as case-insensitive text. Example
// order: Null, 2, 10, "apple", "Banana".
int compareValues(const Value& a, const Value& b)
{
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    if (aNull || bNull)
        return int(bNull) - int(aNull);
    const auto numeric = [](const Value& v) {
        return v.type() == Value::Type::Integer || v.type() == Value::Type::Double
            || v.type() == Value::Type::Bool;
    };
    if (numeric(a) && numeric(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.type() == Value::Type::DateTime && b.type() == Value::Type::DateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (numeric(a) != numeric(b))
        return numeric(a) ? -1 : 1;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

}

std::vector<int> Recordset::sortedOrder(const QString& sort, const detail::RecordsetRows& data,
                                        const std::vector<Field>& fields,
                                        const QHash<QString, int>& byName)
{
    const auto& rows = data.rows;
    std::vector<int> order;
    order.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows with id 0 have left the copy; sorting by bookmark restores the order in which rows
        // were added.
        if (rows[i].id > 0)
            order.push_back(int(i));
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return rows[a].id < rows[b].id; });
    if (sort.isEmpty())
        return order;
    std::vector<std::pair<int, bool>> keys;
    for (const QString& part : sort.split(u',', Qt::SkipEmptyParts)) {
        // Each term is a field name and an optional ASC or DESC, as in "Price desc"; the name is
        // looked up lower-cased.
        const QStringList words = part.simplified().split(u' ');
        bool descending = false;
        if (words.size() > 2)
            throw DbError::badArgument();
        if (words.size() == 2) {
            if (words[1].compare(u"DESC", Qt::CaseInsensitive) == 0)
                descending = true;
            else if (words[1].compare(u"ASC", Qt::CaseInsensitive) != 0)
                throw DbError::badArgument();
        }
        const int index = byName.value(words[0].toLower(), -1);
        if (index < 0)
            throw DbError::fieldNotFound();
        keys.emplace_back(index, descending);
    }
    // Decode the sort columns once, not in every comparison.
    std::vector<std::vector<Value>> sortValues(rows.size());
    for (int r : order) {
        sortValues[size_t(r)].reserve(keys.size());
        for (const auto& key : keys)
            sortValues[size_t(r)].push_back(
                Value::fromStorage(data.stored(r, key.first), fields[size_t(key.first)].kind));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = compareValues(sortValues[size_t(a)][k], sortValues[size_t(b)][k]);
            if (c != 0)
                return keys[k].second ? c > 0 : c < 0;
        }
        return false;
    });
    return order;
}

void Recordset::setSort(const QString& sort)
{
    requireOpen();
    storePendingBeforeMove();
    const QString trimmed = sort.trimmed();
    std::vector<int> order = sortedOrder(trimmed, *m_rows, m_fields, m_fieldByName);
    m_sort = trimmed;
    emit aboutToReset();
    m_order = std::move(order);
    // The cursor goes to the first row; with no rows the empty order makes it both BOF and EOF.
    m_position = 0;
    m_onDeleted = false;
    emit reset();
    emit moveComplete();
}

QString Recordset::sort() const
{
    requireOpen();
    return m_sort;
}

}
