#pragma once

#include <QString>
#include <QStringView>

namespace tessarine::db {
class Recordset;
}

namespace tessarine::ui {
class ComboBox;
}

namespace tessarine::collection::comboLoads {

// The pick-list loaders: each refills one combo from the list recordset it is given, one
// entry per row's key in the recordset's order, and keeps the text the combo showed. A
// loader starts from the first row wherever the recordset stands and leaves it past its
// last row. They trap nothing: a failure ends the loader with the entries added so far and
// no text shown, and goes to the caller.
void loadList(ui::ComboBox& combo, db::Recordset& rows, QStringView keyColumn);
// The condition list, keyed by ConditionCode; also shows, as the combo's tooltip, the
// description of the code it shows, when a row holds that very code and a description.
void loadConditionList(ui::ComboBox& combo, db::Recordset& conditions);

// The description of the first row, in the condition list's order, that holds exactly this
// code and a description; "" when there is none. The recordset stays on that row, else
// past its last. Traps nothing.
QString conditionDescription(db::Recordset& conditions, const QString& code);

}
