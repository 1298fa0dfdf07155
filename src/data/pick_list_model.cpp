/*
 * Binds one pick list to its copy in the collection data. refill walks the copy with readListKeys,
 * gathering every key and, for a list with a description column, each non-Null key's description.
 * It then hands the keys to the EntryList base and keeps the descriptions for listedDescriptionOf.
 * offer and descriptionOf pass the work to the shared walks of pick_lists, and offer gives refill
 * as the last step, so an appended key is listed once the copy has been requeried.
 */
#include "data/pick_list_model.h"

#include "data/collection_data.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include <QStringList>

namespace tessarine::data {

PickListModel::PickListModel(PickList list, CollectionData& data, QObject* parent)
    : EntryList(pickListSource(list).order, parent)
    , m_list(list)
    , m_data(data)
{
}

db::Recordset& PickListModel::rows() const
{
    const RecordsetPtr& rows = m_data.*pickListSource(m_list).rows;
    // An empty pointer in the collection data throws objectClosed, so refill and descriptionOf
    // fail rather than dereference null.
    if (!rows)
        throw db::DbError::objectClosed();
    return *rows;
}

void PickListModel::refill()
{
    const PickListSource& source = pickListSource(m_list);
    db::Recordset& copy = rows();
    const QString descriptionColumn = source.descriptionColumn.toString();
    QStringList keys;
    std::vector<std::pair<QString, QString>> descriptions;
    // Publishes what was gathered and emits refilled. It runs on both the success and the failure
    // path, so a walk that fails part-way still lists the keys read before it failed.
    const auto list = [&] {
        m_descriptions = std::move(descriptions);
        replaceAll(std::move(keys));
        emit refilled();
    };
    try {
        readListKeys(copy, source.keyColumn, [&](const db::Value& key) {
            keys.append(key.toString());
            // A Null key is listed but never described, and with no description column no
            // description field is read.
            if (descriptionColumn.isEmpty() || key.isNull())
                return;
            const db::Value description = copy.field(descriptionColumn);
            if (!description.isNull())
                descriptions.emplace_back(key.toString(), description.toString());
        });
    } catch (...) {
        list();
        emit unreadable();
        throw;
    }
    list();
}

void PickListModel::offer(const QString& typed)
{
    const RecordsetPtr& copy = m_data.*pickListSource(m_list).rows;
    // Unlike rows(), a closed copy makes offer return quietly instead of throwing.
    if (!copy)
        return;
    offerToList(*copy, pickListSource(m_list).keyColumn, typed, [this] { refill(); });
}

std::optional<QString> PickListModel::descriptionOf(const QString& code)
{
    const PickListSource& source = pickListSource(m_list);
    return codeDescription(rows(), source.keyColumn, source.descriptionColumn, code);
}

std::optional<QString> PickListModel::listedDescriptionOf(const QString& code) const
{
    // Searching from the back makes a code listed more than once answer with its last description,
    // as it was the last row the refill read.
    for (auto listed = m_descriptions.rbegin(); listed != m_descriptions.rend(); ++listed) {
        if (listed->first == code)
            return listed->second;
    }
    return std::nullopt;
}

}
