#include "collection/combo_loads.h"

#include "data/run_state.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"

#include <QStringList>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::collection::comboLoads {

namespace {

using ListRecordset = data::RecordsetPtr data::RunState::*;

struct PickList {
    QStringView combo;
    ListRecordset rows;
    QStringView key;
};

ui::ComboBox& comboOf(QWidget& window, QStringView name)
{
    auto* combo = window.findChild<ui::ComboBox*>(name.toString());
    if (!combo)
        throw std::logic_error("the main window has no pick list " + name.toString().toStdString());
    return *combo;
}

db::Recordset& recordsetOf(ListRecordset rows)
{
    const data::RecordsetPtr& recordset = data::runState().*rows;
    if (!recordset)
        throw db::DbError::objectClosed();
    return *recordset;
}

bool hasRows(const db::Recordset& rows)
{
    return !(rows.bof() && rows.eof());
}

void setTooltipIfShown(ui::ComboBox& combo, const db::Recordset& rows, const QString& shown)
{
    if (!keyEquals(rows.field(u"ConditionCode"_s), shown))
        return;
    const db::Value description = rows.field(u"Description"_s);
    if (!description.isNull())
        combo.setToolTip(description.toString());
}

void loadList(QWidget& window, const PickList& list, bool conditionTooltip = false)
{
    ui::ComboBox& combo = comboOf(window, list.combo);
    db::Recordset& rows = recordsetOf(list.rows);
    const QString key = list.key.toString();
    const QString shown = combo.shownText();
    combo.clearEntries();
    QStringList entries;
    entries.reserve(rows.recordCount());
    if (hasRows(rows))
        rows.moveFirst();
    const int keyColumn = rows.fieldIndex(key);
    try {
        while (!rows.eof()) {
            entries.append(rows.field(keyColumn).toString());
            if (conditionTooltip)
                setTooltipIfShown(combo, rows, shown);
            rows.moveNext();
        }
    } catch (...) {
        // The entries read so far stay listed, with no text shown.
        combo.setEntries(std::move(entries));
        throw;
    }
    combo.setEntries(std::move(entries));
    combo.setShownText(shown);
}

}

bool keyEquals(const db::Value& key, const QString& text)
{
    return !key.isNull() && key.toString() == text;
}

void LoadManufacturerList(QWidget& window)
{
    loadList(window, {u"ComboManufacturer", &data::RunState::adoManufacturerRS, u"MFGCode"});
}

void LoadImporterList(QWidget& window)
{
    loadList(window, {u"ComboImporter", &data::RunState::adoImporterRS, u"IMPCode"});
}

void LoadModelList(QWidget& window)
{
    loadList(window, {u"ComboModel", &data::RunState::adoModelRS, u"Model"});
}

void LoadTypeList(QWidget& window)
{
    loadList(window, {u"ComboType", &data::RunState::adoTypeRS, u"Type"});
}

void LoadCalOrGaugeList(QWidget& window)
{
    loadList(window, {u"ComboCalOrGauge", &data::RunState::adoCalOrGaugeRS, u"CalOrGauge"});
}

void LoadConditionList(QWidget& window)
{
    loadList(window, {u"comboCondition", &data::RunState::adoNRAConditionsRS, u"ConditionCode"},
             true);
}

void LoadAppraiserList(QWidget& window)
{
    loadList(window, {u"comboAppraisedBy", &data::RunState::adoAppraiserRS, u"appraiser"});
}

void LoadRecCityList(QWidget& window)
{
    loadList(window, {u"ComboRecCity", &data::RunState::adoCityRS, u"City"});
}

void LoadDispCityList(QWidget& window)
{
    loadList(window, {u"ComboDispCity", &data::RunState::adoCityRS, u"City"});
}

void LoadRecStateList(QWidget& window)
{
    loadList(window, {u"ComboRecState", &data::RunState::adoStateRS, u"State"});
}

void LoadDispStateList(QWidget& window)
{
    loadList(window, {u"ComboDispState", &data::RunState::adoStateRS, u"State"});
}

void LoadRecZipList(QWidget& window)
{
    loadList(window, {u"ComboRecZip", &data::RunState::adoZipRS, u"Zip"});
}

void LoadDispZipList(QWidget& window)
{
    loadList(window, {u"ComboDispZip", &data::RunState::adoZipRS, u"Zip"});
}

void LoadDispIDList(QWidget& window)
{
    loadList(window, {u"ComboDispID", &data::RunState::adoDispIDRS, u"DispID"});
}

void LoadAlienResList(QWidget& window)
{
    loadList(window, {u"ComboDispAlienRes", &data::RunState::adoAlienRS, u"ResDOC"});
}

QString GetConditionDescription(const QString& code)
{
    db::Recordset& rows = recordsetOf(&data::RunState::adoNRAConditionsRS);
    if (!hasRows(rows))
        return {};
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (!keyEquals(rows.field(u"ConditionCode"_s), code))
            continue;
        const db::Value description = rows.field(u"Description"_s);
        if (!description.isNull())
            return description.toString();
    }
    return {};
}

}
