/*
 * Builds the TabSide for the Receipt or the Disposition page. Each side bundles the page, the
 * persons, the side's rows and view, the page's change flag, and the remembered name, price and
 * date from the page's snapshot. It also carries the side's load, enable and clear functions. The
 * helpers throw DbError when no item is shown or a recordset is missing or closed. Callers wrap
 * them in ui::step or a try block, which turns that into a skipped step or an error box.
 */
#include "transactions/tab_side.h"

#include "data/shown_item.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/step.h"
#include "transactions/disposition_page.h"
#include "transactions/field_states.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

TabSide receiptSide(ReceiptPage& page)
{
    data::CollectionData& data = page.collectionData();
    ReceiptSnapshot& snapshot = page.snapshot();
    return {
        .page = page,
        .persons = data.persons,
        .rows = data.receipts,
        .view = data.receiptView,
        .changed = page.changed(),
        .rememberedName = snapshot.name,
        .rememberedPrice = snapshot.price,
        .rememberedDate = snapshot.date,
        .priceField = u"purchPrice"_s,
        .load = [&page](qint64 key) { loadReceipt(page, key); },
        .enableFields = [&page] { enableReceiptFields(page); },
        .clearFields = [&page] { clearReceiptFields(page); },
    };
}

TabSide dispositionSide(DispositionPage& page)
{
    data::CollectionData& data = page.collectionData();
    DispositionSnapshot& snapshot = page.snapshot();
    return {
        .page = page,
        .persons = data.persons,
        .rows = data.dispositions,
        .view = data.dispositionView,
        .changed = page.changed(),
        .rememberedName = snapshot.name,
        .rememberedPrice = snapshot.price,
        .rememberedDate = snapshot.date,
        .priceField = u"salePrice"_s,
        .load = [&page](qint64 key) { loadDisposition(page, key); },
        .enableFields = [&page] { enableDispositionFields(page); },
        .clearFields = [&page] { clearDispositionFields(page); },
    };
}

qint64 shownItemKey(const PersonTabPage& page)
{
    const std::optional<qint64> key = page.shownItem().key();
    // With no item shown, the key is reported as a database error rather than a value.
    if (!key)
        throw db::DbError::noCurrentRow();
    return *key;
}

void reloadSide(const TabSide& side)
{
    // A failed load, including one with no shown item, ends as a skipped step.
    ui::step([&] { side.load(shownItemKey(side.page)); });
}

std::optional<qint64> viewPersonKey(const data::RecordsetPtr& view)
{
    // A missing view, a closed view and an empty view all give no key.
    if (!view || !view->isOpen() || view->recordCount() == 0)
        return std::nullopt;
    const int field = view->fieldIndex(u"PersonSeqKey"_s);
    if (field < 0)
        return std::nullopt;
    // The key is read from the first row by index, whatever the view's current position is.
    const db::Value key = view->valueAt(0, field);
    if (key.isNull())
        return std::nullopt;
    return key.toInt64();
}

std::optional<qint64> shownPersonKey(const TabSide& side)
{
    return viewPersonKey(side.view);
}

db::Recordset& openRecordset(const data::RecordsetPtr& recordset)
{
    // A null recordset and a closed one throw the same error, so callers handle both the same way.
    if (!recordset || !recordset->isOpen())
        throw db::DbError::objectClosed();
    return *recordset;
}

}
