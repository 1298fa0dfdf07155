#include "transactions/price_date_saves.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/step.h"
#include "transactions/person_tab_page.h"
#include "transactions/receipt_views.h"
#include "transactions/tab_side.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

// Sets the field; a text the price column cannot take is refused as the save expects, without
// a word, and any other failure is a skipped step.
bool assign(db::Recordset& rows, const QString& field, const db::Value& value)
{
    return ui::onRunTimeError([&] { rows.setField(field, value); },
                              [](const std::exception& failure) {
                                  const auto* refused = dynamic_cast<const db::DbError*>(&failure);
                                  if (!refused
                                      || refused->category() != db::DbError::Category::Conversion)
                                      ui::noteSkippedStep(failure);
                              });
}

// Re-reads the item's row, sets the field and stores it; true when the row took the value.
bool writeRow(const TabSide& side, const QString& field, const db::Value& value)
{
    db::Recordset* rows = nullptr;
    if (!ui::step([&] {
            rows = &openRecordset(side.rows);
            rows->requery();
            rows->moveFirst();
        }))
        return false;
    if (!assign(*rows, field, value))
        return false;
    if (ui::step([&] { rows->update(); }))
        return true;
    ui::step([&] { rows->cancelUpdate(); });
    return false;
}

}

void savePrice(const TabSide& side)
{
    const QString typed = side.page.priceBox()->text();
    if (typed == side.rememberedPrice)
        return;
    writeRow(side, side.priceField, db::Value(typed));
    reloadSide(side);
}

void saveDate(const TabSide& side)
{
    const std::optional<QDateTime> chosen = side.page.datePicker()->value();
    if (chosen && *chosen == side.rememberedDate)
        return;
    const bool written = writeRow(side, u"Date"_s, chosen ? db::Value(*chosen) : db::Value());
    ui::step([&] { openRecordset(side.view).requery(); });
    // A date set back to the remembered one later must be written again.
    if (written)
        side.rememberedDate = chosen.value_or(rememberedNoDate());
}

}
