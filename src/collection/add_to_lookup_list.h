#pragma once

#include <QString>

#include <initializer_list>

class QComboBox;
class QWidget;

namespace tessarine::db {
class Recordset;
}

namespace tessarine::collection::comboLoads {

using ListLoader = void (*)(QWidget& window);

// Offers a value typed into a pick-list combo to its list: when no entry is selected and no
// row's key is the combo's text exactly, appends a row holding only that key (a row the
// table refuses is dropped), requeries the list and runs the loaders of every combo that
// shows it, so the text stays shown and is listed in the list's order. Reports nothing;
// a failing step is skipped.
void AddToLookupList(QComboBox& combo, db::Recordset& list, const QString& keyColumn,
                     std::initializer_list<ListLoader> loaders);

}
