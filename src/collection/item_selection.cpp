#include "collection/item_selection.h"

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
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"

#include <optional>
#include <utility>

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

// Closes the item's editable rows and opens them again on the item; without a key they
// stay closed.
void reopenItemRows(data::Session& session, data::RecordsetPtr& rows, const QString& sql,
                    const std::optional<qint64>& key)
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

ItemSelection::ItemSelection(Parts parts)
    : m_parts(std::move(parts))
{
}

void ItemSelection::select(const ItemEntry& entry)
{
    data::CollectionData& data = m_parts.data;
    ui::Pointer::hourglass();
    m_parts.selector.setNewItemAdded(false);
    m_parts.receipt.changed() = false;
    m_parts.disposition.changed() = false;

    bool found = false;
    ui::step([&] { found = findItemRow(itemsOf(data), entry); });
    std::optional<qint64> key;
    if (found) {
        ui::step([&] { m_parts.description.showItem(*data.items); });
        ui::step([&] { key = data.items->field(u"SeqKey"_s).toInt64(); });
        if (key)
            ui::step([&] { m_parts.shownItem.show(*key, m_parts.description.shownValues()); });
    }
    if (key)
        ui::step([&] { m_parts.pictures.showItemPictures(*key); });
    // Closed while a box of the pictures was open: the close-down has released the rows.
    if (m_parts.windowUnloaded()) {
        ui::Pointer::normal();
        return;
    }
    if (key) {
        ui::step([&] { transactions::loadReceipt(m_parts.receipt, *key); });
        ui::step([&] { transactions::loadDisposition(m_parts.disposition, *key); });
    }
    TabSwitch& tabSwitch = m_parts.tabSwitch;
    ui::step([&] { tabSwitch.switchFrom(0); });
    // Both sides follow the item, so neither tab's Remove is stale for the other's saves.
    ui::step([&] { tabSwitch.setReceiptButtons(); });
    ui::step([&] { tabSwitch.setDispositionButtons(); });
    ui::step([&] {
        reopenItemRows(m_parts.session, data.receipts,
                       u"Select * from Receipt Where Receipt.ItemSeqKey = ?"_s, key);
    });
    ui::step([&] {
        reopenItemRows(m_parts.session, data.dispositions,
                       u"Select * from Disposition Where Disposition.ItemSeqKey = ?"_s, key);
    });
    tabSwitch.focusFirstControl();
    ui::Pointer::normal();
}

}
