#include "collection/item_selection.h"

#include "collection/collection_window.h"
#include "collection/description_page.h"
#include "collection/item_selector.h"
#include "collection/list_edits_page.h"
#include "collection/pictures_page.h"
#include "collection/tab_switch.h"
#include "data/item_display_text.h"
#include "data/collection_data.h"
#include "data/session.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/text/regional.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/nullable_date_picker.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "reports/statistics_page.h"
#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

// Walks the items from their first row to the row of the entry's key while that row's display
// text is still the entry's; without one it ends past the last row.
bool findItemRow(db::Recordset& items, const ItemEntry& entry)
{
    const data::ItemTextColumns columns = data::ItemTextColumns::of(items);
    if (items.recordCount() > 0)
        items.moveFirst();
    while (!items.eof()) {
        if (entry.key && items.field(columns.seqKey).toInt64() == *entry.key
            && data::itemDisplayText(items, columns) == entry.text)
            return true;
        items.moveNext();
    }
    return false;
}

db::Recordset& itemsOf(data::CollectionData& data)
{
    if (!data.items)
        throw db::DbError::objectClosed();
    return *data.items;
}

void showText(ui::ComboBox* combo, const db::Value& value)
{
    combo->setShownText(value.toString());
}

void showItem(DescriptionPage& page, const db::Recordset& item)
{
    page.txtSeqKey()->setText(item.field(u"SeqKey"_s).toString());
    showText(page.ComboManufacturer(), item.field(u"Manufacturer"_s));
    showText(page.ComboImporter(), item.field(u"Importer"_s));
    showText(page.ComboModel(), item.field(u"Model"_s));
    page.txtSerialNumber()->setText(item.field(u"SerialNo"_s).toString());
    showText(page.ComboType(), item.field(u"Type"_s));
    showText(page.ComboCalOrGauge(), item.field(u"CalOrGauge"_s));
    showText(page.comboCondition(), item.field(u"ConditionCode"_s));
    page.txtConditionComments()->setPlainText(item.field(u"CondComments"_s).toString());
    page.txtComments()->setPlainText(item.field(u"Comments"_s).toString());
    const db::Value candR = item.field(u"CandR"_s);
    page.ChkCandR()->setChecked(!candR.isNull() && candR.toBool());
    page.txtAppraisedValue()->setText(item.field(u"curValue"_s).toString());
    showText(page.comboAppraisedBy(), item.field(u"appraisedBy"_s));
    const db::Value appraised = item.field(u"dateCurValue"_s);
    if (appraised.isNull())
        page.dtAppraised()->clearToNow();
    else
        page.dtAppraised()->setValue(appraised.toDateTime());
}

void rememberItem(DescriptionPage& page)
{
    ItemValues& values = page.loadedValues();
    values.Manufacturer = page.ComboManufacturer()->shownText();
    values.Importer = page.ComboImporter()->shownText();
    values.Model = page.ComboModel()->shownText();
    values.Type = page.ComboType()->shownText();
    values.CondComments = page.txtConditionComments()->toPlainText();
    values.dateCurValue = page.dtAppraised()->value().value_or(transactions::rememberedNoDate());
    values.CalOrGauge = page.ComboCalOrGauge()->shownText();
    values.ConditionCode = page.comboCondition()->shownText();
    values.SerialNo = page.txtSerialNumber()->text();
    values.CandR = page.ChkCandR()->isChecked() ? 1 : 0;
    values.curValue = page.txtAppraisedValue()->text();
    values.appraisedBy = page.comboAppraisedBy()->shownText();
    values.Comments = page.txtComments()->toPlainText();
}

// The item's key as the receipt and disposition views take it: none without an item or for
// a key beyond their 16-bit key, and then neither tab is loaded.
std::optional<qint16> viewKey(const std::optional<int>& key)
{
    return key ? text::toInt16(*key) : std::nullopt;
}

// Closes the item's editable rows and opens them again on the item; without a key they
// stay closed.
void reopenItemRows(data::Session& session, data::RecordsetPtr& rows, const QString& sql,
                    const std::optional<int>& key)
{
    if (!rows)
        rows = std::make_unique<db::Recordset>();
    if (rows->isOpen())
        rows->close();
    if (!key)
        throw db::DbError::noCurrentRow();
    rows->open(session.main(), sql, {db::Value(*key)});
}

}

void selectItem(CollectionWindow& window, const ItemEntry& entry)
{
    data::CollectionData& data = window.collectionData();
    DescriptionPage& page = window.descriptionPage();
    ui::Pointer::hourglass();
    window.itemSelector().setNewItemAdded(false);
    window.receiptPage().changed() = false;
    window.dispositionPage().changed() = false;

    bool found = false;
    ui::step([&] { found = findItemRow(itemsOf(data), entry); });
    std::optional<int> key;
    if (found) {
        ui::step([&] { showItem(page, *data.items); });
        ui::step([&] { rememberItem(page); });
        ui::step([&] { key = data.items->field(u"SeqKey"_s).toInt(); });
    }
    if (key)
        ui::step([&] { window.picturesPage().showItemPictures(*key); });
    // Closed while a box of the pictures was open: the close-down has released the rows.
    if (window.isUnloaded()) {
        ui::Pointer::normal();
        return;
    }
    if (const std::optional<qint16> shown = viewKey(key)) {
        ui::step([&] { transactions::LoadReceipt(window.receiptPage(), *shown); });
        ui::step([&] { transactions::LoadDisposition(window.dispositionPage(), *shown); });
    }
    ui::step([&] { window.tabSwitch().switchFrom(0); });
    // Both sides follow the item, so neither tab's Remove is stale for the other's saves.
    ui::step([&] { window.tabSwitch().setReceiptButtons(); });
    ui::step([&] { window.tabSwitch().setDispositionButtons(); });
    ui::step([&] {
        reopenItemRows(window.session(), data.receipts,
                       u"Select * from Receipt Where Receipt.ItemSeqKey = ?"_s, key);
    });
    ui::step([&] {
        reopenItemRows(window.session(), data.dispositions,
                       u"Select * from Disposition Where Disposition.ItemSeqKey = ?"_s, key);
    });
    FocusTabDefaultControl(window);
    ui::Pointer::normal();
}

void FocusTabDefaultControl(CollectionWindow& window)
{
    QWidget* target = nullptr;
    switch (window.tabControl()->currentIndex()) {
    case 2:
        target = window.receiptPage().cmdNew();
        break;
    case 3:
        target = window.dispositionPage().cmdNew();
        break;
    case 4:
        target = window.listEditsPage().listPicker();
        break;
    case 5:
        target = window.statisticsPage().criteriaCommand();
        break;
    default:
        return;
    }
    if (target && target->isEnabled() && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

}
