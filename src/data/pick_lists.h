#pragma once

#include "data/list_order.h"

#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tessarine::db {
class Recordset;
class Value;
}

namespace tessarine::data {

class CollectionData;

// The main window's pick lists, in the order of the List Edits reload flags. Each is one copy
// with its key column, shown by one combo or, for city, state and zip, by one combo on each
// transaction tab.
enum class PickList {
    Appraiser,
    CalOrGauge,
    City,
    Importer,
    Manufacturer,
    Model,
    Condition,
    State,
    Type,
    Zip,
    DispID,
    AlienRes,
};

inline constexpr std::size_t pickListCount = std::size_t(PickList::AlienRes) + 1;

// Where a list comes from: its copy in the collection data, the query that copy is opened on,
// the key column its entries are read from and the order they are shown in. A list whose keys
// are codes names the column that describes them.
struct PickListSource {
    std::unique_ptr<db::Recordset> CollectionData::*rows;
    QStringView sql;
    QStringView keyColumn;
    ListOrder order;
    QStringView descriptionColumn = {};
};

const PickListSource& pickListSource(PickList list);

// The order in which the set-up opens and fills the lists; the persons come between Model and
// City.
inline constexpr std::array<PickList, pickListCount> setUpOrder = {
    PickList::Manufacturer, PickList::Importer,  PickList::Type,   PickList::CalOrGauge,
    PickList::Appraiser,    PickList::Condition, PickList::Model,  PickList::City,
    PickList::State,        PickList::Zip,       PickList::DispID, PickList::AlienRes,
};

// Whether a list key is this very text: letter case and blanks count, Null equals nothing.
bool listKeyEquals(const db::Value& key, const QString& text);

// Hands every row's key to take while that row is current, from the first row wherever the
// copy stands, and leaves the copy past its last row. Traps nothing: a failure ends the walk,
// and what take was handed stays handed.
void readListKeys(db::Recordset& rows, QStringView keyColumn,
                  const std::function<void(const db::Value& key)>& take);

// Offers a typed text to a list: when no row's key is exactly the text (a row that cannot be
// read counts as holding it, so nothing is added on a guess), appends a row holding only that
// key, dropping it when the table refuses it; then requeries the list, also after a refusal,
// and runs refill. Reports nothing; a failing step is skipped.
void offerToList(db::Recordset& rows, QStringView keyColumn, const QString& typed,
                 const std::function<void()>& refill);

// The description of the first row, in the list's order, that holds exactly this code and a
// description; nullopt when there is none. The copy stays on that row, else past its last.
// Traps nothing.
std::optional<QString> codeDescription(db::Recordset& rows, QStringView keyColumn,
                                       QStringView descriptionColumn, const QString& code);

}
