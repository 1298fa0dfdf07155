#pragma once

#include "platform/db/recordset.h"

#include <QString>

#include <array>
#include <vector>

namespace tessarine::data {

// The item display text, by which the whole system names an item: Manufacturer, Importer,
// Model, Type, CalOrGauge and SerialNo, each followed by one blank (a Null adds only the
// blank), then the key in parentheses. The item selector, the item commands and the
// statistics tab's jump all form it here.
inline QString itemDisplayText(const std::array<QString, 6>& fields, const QString& key)
{
    // Sized once: the selector forms a text for every item.
    qsizetype size = qsizetype(fields.size()) + key.size() + 2;
    for (const QString& field : fields)
        size += field.size();
    QString text;
    text.reserve(size);
    for (const QString& field : fields) {
        text += field;
        text += u' ';
    }
    text += u'(';
    text += key;
    text += u')';
    return text;
}

// Where the display fields are in a recordset over Firearm; found once for a walk.
struct ItemTextColumns {
    std::array<int, 6> fields{};
    int seqKey = -1;

    // The display fields, then the key, as a walk reads them at once.
    std::vector<int> all() const
    {
        std::vector<int> columns(fields.begin(), fields.end());
        columns.push_back(seqKey);
        return columns;
    }

    static ItemTextColumns of(const db::Recordset& rs)
    {
        ItemTextColumns columns;
        const char16_t* names[] = {u"Manufacturer", u"Importer",   u"Model",
                                   u"Type",         u"CalOrGauge", u"SerialNo"};
        for (std::size_t index = 0; index < columns.fields.size(); ++index)
            columns.fields[index] = rs.fieldIndex(QString::fromUtf16(names[index]));
        columns.seqKey = rs.fieldIndex(QStringLiteral("SeqKey"));
        return columns;
    }
};

// The display text of the recordset's current row; fails with the recordset's own failure
// when there is no current row.
inline QString itemDisplayText(const db::Recordset& rs, const ItemTextColumns& columns)
{
    std::array<QString, 6> fields;
    for (std::size_t index = 0; index < fields.size(); ++index)
        fields[index] = rs.field(columns.fields[index]).toString();
    return itemDisplayText(fields, rs.field(columns.seqKey).toString());
}

// The display text of a row read at once in the order of ItemTextColumns::all().
inline QString itemDisplayText(const std::vector<db::Value>& values)
{
    std::array<QString, 6> fields;
    for (std::size_t index = 0; index < fields.size(); ++index)
        fields[index] = values[index].toString();
    return itemDisplayText(fields, values[fields.size()].toString());
}

inline QString itemDisplayText(const db::Recordset& rs)
{
    return itemDisplayText(rs, ItemTextColumns::of(rs));
}

}
