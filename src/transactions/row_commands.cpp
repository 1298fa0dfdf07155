/*
 * Adds and removes an item's receipt or disposition row and keeps the Add and Remove buttons in
 * step with the view. addRow counts the side's rows and refuses when there is already one or they
 * cannot be counted. Otherwise it stores a new row dated now, reloads the tab and resets the
 * buttons from what the view shows. removeRow runs its steps inside one try block, so any database
 * error stops it and is reported in a box.
 */
#include "transactions/row_commands.h"

#include "data/session.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/text/regional.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "transactions/person_tab_page.h"
#include "transactions/tab_side.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

void setButtons(const TabSide& side, bool hasRow)
{
    // Add and Remove are always set opposite to each other.
    side.page.addButton()->setEnabled(!hasRow);
    side.page.removeButton()->setEnabled(hasRow);
}

bool viewShowsRow(const TabSide& side)
{
    int count = 0;
    // A failed count leaves 0, so a view that cannot be read counts as showing no row.
    ui::step([&] { count = openRecordset(side.view).recordCount(); });
    return count > 0;
}

}

void addRow(const TabSide& side, const QString& refusal)
{
    if (!side.page.session().mayChangeData())
        return;
    int count = -1;
    // count starts at -1. Both a failed count and an existing row lead to the refusal.
    if (!ui::step([&] { count = openRecordset(side.rows).recordCount(); }) || count > 0) {
        ui::msgBox(refusal);
        return;
    }
    // The buttons flip before the insert. The viewShowsRow check at the end corrects them if the
    // row was not stored.
    setButtons(side, true);

    db::Recordset& rows = *side.rows;
    const QDateTime now = text::currentDateTime();
    // The row is stored whole or not at all: a row without its item would belong to none.
    if (!ui::step([&] {
            rows.addNew();
            rows.setField(u"Date"_s, db::Value(now));
            rows.setField(u"ItemSeqKey"_s, db::Value(shownItemKey(side.page)));
            rows.update();
        }))
        ui::step([&] { rows.cancelUpdate(); });
    ui::step([&] { openRecordset(side.view).requery(); });
    // The picker and the remembered date both become now, so the save when the picker is left sees
    // no change and writes nothing.
    side.page.datePicker()->setValue(now);
    side.rememberedDate = now;
    ui::step([&] { side.enableFields(); });
    reloadSide(side);
    // A row the database refused leaves nothing to remove.
    setButtons(side, viewShowsRow(side));
    // Add, disabled, gave the focus away: it goes on to the new row's first field, the
    // person's name.
    if (side.page.nameCombo()->isEnabled())
        side.page.nameCombo()->setFocus(Qt::OtherFocusReason);
}

void removeRow(const TabSide& side)
{
    if (!side.page.session().mayChangeData())
        return;
    try {
        db::Recordset& rows = openRecordset(side.rows);
        rows.requery();
        // After the requery the cursor may sit before or after the rows. It is moved to the first
        // row before the key is read.
        if (rows.bof() || rows.eof())
            rows.moveFirst();
        // The first row is deleted only when its ItemSeqKey is the shown item's. Otherwise nothing
        // is deleted and the tab is still cleared.
        if (rows.recordCount() > 0
            && rows.field(u"ItemSeqKey"_s).toInt64() == shownItemKey(side.page))
            rows.deleteCurrent();
        rows.requery();
        openRecordset(side.view).requery();
        setButtons(side, false);
        side.clearFields();
        // The reload shows whatever row the view still returns, or clears the tab again when none
        // is left.
        side.load(shownItemKey(side.page));
    } catch (const db::DbError& error) {
        ui::msgBox(QString::number(error.number()) + u"\r\n" + error.description(),
                   u"TARV Delete Error"_s);
    }
}

}
