#pragma once

#include <QString>

#include <functional>

class QComboBox;

namespace tessarine::db {
class Recordset;
}

namespace tessarine::collection::comboLoads {

// Offers a value typed into a pick-list combo to its list: when no entry is selected and no
// row's key is the combo's text exactly, appends a row holding only that key (a row the
// table refuses is dropped), requeries the list and reloads every combo that shows it, so
// the text stays shown and is listed in the list's order. Reports nothing; a failing step
// is skipped.
void AddToLookupList(QComboBox& combo, db::Recordset& list, const QString& keyColumn,
                     const std::function<void()>& reloadCombos);

}
