#pragma once

#include "data/collection_data.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace tessarine::transactions {

class DispositionPage;
class PersonTabPage;
class ReceiptPage;

// What a handler of the Receipt or the Disposition tab works on, so that the twins of both
// tabs share one body: the page, the persons, the item's editable rows and view, the loads and
// field states of the side, and what the side remembers.
struct TabSide {
    PersonTabPage& page;
    data::RecordsetPtr& persons;
    data::RecordsetPtr& rows;
    data::RecordsetPtr& view;
    bool& changed;
    QString& rememberedName;
    QString& rememberedPrice;
    QDateTime& rememberedDate;
    QString priceField;
    std::function<void(qint64)> load;
    std::function<void()> enableFields;
    std::function<void()> clearFields;
};

TabSide receiptSide(ReceiptPage& page);
TabSide dispositionSide(DispositionPage& page);

// The shown item's SeqKey. Throws when no item is shown.
qint64 shownItemKey(const PersonTabPage& page);

// Reloads the side's view with the shown item's key; a failure is skipped.
void reloadSide(const TabSide& side);

// The SeqKey of the person a view shows, its first row's PersonSeqKey; nullopt when the view
// is not open, has no row or names no person.
std::optional<qint64> viewPersonKey(const data::RecordsetPtr& view);
std::optional<qint64> shownPersonKey(const TabSide& side);

// The open recordset a variable holds; throws the data layer's "closed" error otherwise.
db::Recordset& openRecordset(const data::RecordsetPtr& recordset);

}
