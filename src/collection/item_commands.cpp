/*
 * Carries out the window's New, Duplicate and Delete item commands against the collection's items
 * recordset, using the parts handed in at construction. Adding and duplicating append a row
 * through addNew, setField and update, then requery, rebuild the selector and select the new entry
 * before focusing the tab's first control. Deleting asks first, removes the row the shown item
 * points at, then shows the first item or empties every tab. Each command returns at once when the
 * session may not change data.
 */
#include "collection/item_commands.h"

#include "collection/description_page.h"
#include "collection/item_selector.h"
#include "collection/pictures_page.h"
#include "collection/tab_switch.h"
#include "data/collection_data.h"
#include "data/item_display_text.h"
#include "data/session.h"
#include "data/shown_item.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"
#include "platform/ui/nullable_date_picker.h"
#include "platform/ui/step.h"
#include "transactions/disposition_page.h"
#include "transactions/field_states.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>

#include <functional>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

// The Manufacturer text a new row starts with. A selector entry beginning with it marks an item
// that still has to be completed.
const QString NewItemMarker = u"0 New Item"_s;

// Throws objectClosed when the items recordset is absent, so every caller fails through the db
// error path instead of dereferencing null.
db::Recordset& itemsOf(data::CollectionData& data)
{
    if (!data.items)
        throw db::DbError::objectClosed();
    return *data.items;
}

// Stores the appended row, or drops it when the table refuses it.
void storeNewRow(db::Recordset& rows)
{
    // When step reports that the update failed, the pending row is cancelled so the recordset is
    // not left in the middle of an edit.
    if (!ui::step([&] { rows.update(); }))
        ui::step([&] { rows.cancelUpdate(); });
}

void selectFirstEntry(ItemSelector& selector, const std::function<bool(const QString&)>& accepts)
{
    // A negative index means no entry matched, and then the selection is left as it is.
    const int found = selector.findEntry(accepts);
    if (found >= 0)
        ui::step([&] { selector.select(found); });
}

void writeCopy(db::Recordset& rows, const data::ItemValues& loaded)
{
    const auto write = [&](const char16_t* field, const db::Value& value) {
        ui::step([&] { rows.setField(QString::fromUtf16(field), value); });
    };
    write(u"Manufacturer", db::Value(loaded.manufacturer));
    write(u"Importer", db::Value(loaded.importer));
    write(u"Model", db::Value(loaded.model));
    write(u"SerialNo", db::Value(loaded.serialNumber));
    write(u"Type", db::Value(loaded.type));
    write(u"CalOrGauge", db::Value(loaded.calibre));
    write(u"ConditionCode", db::Value(loaded.conditionCode));
    write(u"CondComments", db::Value(loaded.conditionComments));
    write(u"Comments", db::Value(loaded.comments));
    write(u"CandR", db::Value(int(loaded.candR)));
    write(u"curValue", db::Value(loaded.appraisedValue));
    write(u"appraisedBy", db::Value(loaded.appraisedBy));
    // The copy of an item without an appraisal date has none either.
    if (loaded.appraisalDate != transactions::rememberedNoDate())
        write(u"dateCurValue", db::Value(loaded.appraisalDate));
}

}

ItemCommands::ItemCommands(const Parts& parts)
    : m_parts(parts)
{
}

// A new item's entry is selected: it must get its manufacturer before another is added.
bool ItemCommands::refusedWhileNewItemShown() const
{
    const QString shown = m_parts.selector.combo().currentText();
    qsizetype start = 0;
    // Leading spaces are skipped before the comparison, so "  0 New Item" still counts as the
    // marker.
    while (start < shown.size() && shown.at(start) == u' ')
        ++start;
    if (!QStringView(shown).mid(start).startsWith(NewItemMarker))
        return false;
    ui::msgBox(u"Please complete the last added item before adding another (at least change "
               u"the manufacturer :)."_s,
               u"TARVEX Notice"_s);
    return true;
}

// Rebuilds the selector with the current row's position as the fallback entry.
void ItemCommands::reloadAtCurrentPosition() const
{
    ui::step(
        [&] { m_parts.selector.refillAndSelect(itemsOf(m_parts.data).absolutePosition() - 1); });
}

// No item is left: nothing of the deleted item stays on any tab.
void ItemCommands::emptyWindow() const
{
    m_parts.deleteButton.setEnabled(false);
    m_parts.description.clearItem();
    m_parts.shownItem.showNone();

    PicturesPage& pictures = m_parts.pictures;
    ui::step([&] { pictures.showNoPicture(pictures.naturalSizeBox(), u"No Pictures"_s); });
    pictures.datePicker().clearToNow();

    transactions::clearReceiptFields(m_parts.receipt);
    transactions::clearDispositionFields(m_parts.disposition);
    m_parts.disposition.knownBox()->setChecked(false);
}

// After the delete or the refusal to delete: the first item by manufacturer, or none.
void ItemCommands::showFirstItemOrNone() const
{
    // Counted after the requery that follows a delete or a refusal. Zero rows empties the window;
    // any other count selects entry 0.
    if (itemsOf(m_parts.data).recordCount() >= 1) {
        m_parts.selector.refillAndSelect(0);
    } else {
        emptyWindow();
    }
}

void ItemCommands::deleteShownItem() const
{
    db::Recordset& rows = itemsOf(m_parts.data);
    // Positions the recordset on the shown item's row. If that fails, noCurrentRow reaches
    // deleteItem's DbError handler and is shown as a message.
    if (!data::moveToShownItem(m_parts.data.items, m_parts.shownItem))
        throw db::DbError::noCurrentRow();
    rows.deleteCurrent();
    // The requery comes before showFirstItemOrNone so the count and the rebuilt list no longer
    // include the deleted row.
    rows.requery();
    showFirstItemOrNone();
}

void ItemCommands::addItem() const
{
    if (!m_parts.session.mayChangeData() || refusedWhileNewItemShown())
        return;
    ui::step([&] { m_parts.tabs.setCurrentIndex(1); });
    ui::step([&] {
        db::Recordset& rows = itemsOf(m_parts.data);
        rows.addNew();
        ui::step([&] { rows.setField(u"Manufacturer"_s, db::Value(NewItemMarker)); });
        storeNewRow(rows);
    });
    ui::step([&] { itemsOf(m_parts.data).requery(); });
    // Moving to the last row makes reloadAtCurrentPosition's fallback entry the last row's
    // position.
    ui::step([&] { itemsOf(m_parts.data).moveLast(); });
    m_parts.deleteButton.setEnabled(true);
    // Set before the reload so the rebuild already knows a new item is present.
    m_parts.selector.setNewItemAdded(true);
    reloadAtCurrentPosition();
    selectFirstEntry(m_parts.selector,
                     [](const QString& entry) { return entry.startsWith(NewItemMarker); });
    m_parts.tabSwitch.focusFirstControl();
}

void ItemCommands::duplicateItem() const
{
    if (!m_parts.session.mayChangeData() || refusedWhileNewItemShown())
        return;
    ui::step([&] { m_parts.tabs.setCurrentIndex(1); });
    // The copy's fields and its entry, formed before the reload shows another item.
    const data::ItemValues loaded = m_parts.shownItem.loadedValues();
    ui::step([&] {
        db::Recordset& rows = itemsOf(m_parts.data);
        rows.addNew();
        writeCopy(rows, loaded);
        storeNewRow(rows);
    });
    ui::step([&] { itemsOf(m_parts.data).requery(); });
    m_parts.deleteButton.setEnabled(true);
    reloadAtCurrentPosition();
    // The database gives a new row a key above every other, which the reload recorded.
    const QString copyText = data::itemDisplayText(
        loaded.displayFields(), QString::number(m_parts.data.itemList().largestKey()));
    // Only an exact match is selected. When the key or the display text differs, no entry is
    // selected and the reload's fallback stays.
    selectFirstEntry(m_parts.selector, [&](const QString& entry) { return entry == copyText; });
    m_parts.tabSwitch.focusFirstControl();
}

void ItemCommands::deleteItem() const
{
    if (!m_parts.session.mayChangeData())
        return;
    // Stays -1 when the count cannot be read; that skips the last-item refusal, and the question
    // is still asked.
    int count = -1;
    ui::step([&] { count = itemsOf(m_parts.data).recordCount(); });
    if (count == 1) {
        ui::msgBox(u"Can not delete last item!"_s, u"TARVEX No Items to Delete"_s);
        return;
    }
    const ui::MsgAnswer answer =
        ui::msgBox(u"Preparing to delete the current item.  Do you want to continue?"_s,
                   u"Delete Item?"_s, ui::MsgButtons::YesNo);
    // Any answer but Yes requeries and shows the first item, the same end state as after a delete.
    if (answer != ui::MsgAnswer::Yes) {
        ui::step([&] { itemsOf(m_parts.data).requery(); });
        ui::step([&] { showFirstItemOrNone(); });
        return;
    }
    try {
        deleteShownItem();
    } catch (const db::DbError& error) {
        // Reports the error number and description on two lines; the window keeps whatever state
        // the failed delete left.
        ui::msgBox(QString::number(error.number()) + u"\r\n" + error.description(),
                   u"TARV Delete Error"_s);
    }
}

}
