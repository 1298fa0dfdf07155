#pragma once

#include <QString>

class QWidget;

namespace tessarine::db {
class Value;
}

namespace tessarine::collection::comboLoads {

// The pick-list loaders: each refills one combo of the main window (found by name in
// window) from its shared list recordset, one entry per row in the recordset's order,
// and keeps the text the combo showed. A loader starts from the first row wherever the
// recordset stands and leaves it past its last row. They trap nothing: a failure ends the
// loader with the entries added so far and no text shown, and goes to the caller.
void LoadManufacturerList(QWidget& window);
void LoadImporterList(QWidget& window);
void LoadModelList(QWidget& window);
void LoadTypeList(QWidget& window);
void LoadCalOrGaugeList(QWidget& window);
// Also shows, as the combo's tooltip, the description of the code it shows, when a row
// holds that very code and a description.
void LoadConditionList(QWidget& window);
void LoadAppraiserList(QWidget& window);
void LoadRecCityList(QWidget& window);
void LoadDispCityList(QWidget& window);
void LoadRecStateList(QWidget& window);
void LoadDispStateList(QWidget& window);
void LoadRecZipList(QWidget& window);
void LoadDispZipList(QWidget& window);
void LoadDispIDList(QWidget& window);
void LoadAlienResList(QWidget& window);

// The description of the first row, in the condition list's order, that holds exactly this
// code and a description; "" when there is none. The recordset stays on that row, else
// past its last. Traps nothing.
QString GetConditionDescription(const QString& code);

// Whether a list key is this very text: letter case and blanks count, Null equals nothing.
bool keyEquals(const db::Value& key, const QString& text);

}
