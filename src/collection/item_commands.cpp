#include "collection/item_commands.h"

#include "collection/collection_window.h"
#include "collection/description_page.h"
#include "data/item_display_text.h"
#include "collection/item_selection.h"
#include "collection/item_selector.h"
#include "collection/pictures_page.h"
#include "collection/shown_item.h"
#include "collection/item_values.h"
#include "data/session.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/text/regional.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"
#include "platform/ui/nullable_date_picker.h"
#include "platform/ui/step.h"
#include "transactions/disposition_page.h"
#include "transactions/field_states.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <array>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

const QString NewItemMarker = u"0 New Item"_s;

db::Recordset& items(CollectionWindow& window)
{
    const data::RecordsetPtr& shared = window.collectionData().items;
    if (!shared)
        throw db::DbError::objectClosed();
    return *shared;
}

// A new item's entry is selected: it must get its manufacturer before another is added.
bool refusedWhileNewItemShown(CollectionWindow& window)
{
    const QString shown = window.itemSelector().combo().currentText();
    qsizetype start = 0;
    while (start < shown.size() && shown.at(start) == u' ')
        ++start;
    if (!QStringView(shown).mid(start).startsWith(NewItemMarker))
        return false;
    ui::msgBox(u"Please complete the last added item before adding another (at least change "
               u"the manufacturer :)."_s,
               u"TARVEX Notice"_s);
    return true;
}

// Stores the appended row, or drops it when the table refuses it.
void storeNewRow(db::Recordset& rows)
{
    if (!ui::step([&] { rows.update(); }))
        ui::step([&] { rows.cancelUpdate(); });
}

// Rebuilds the selector with the current row's position as the fallback entry; a position
// beyond the selector's 16-bit index rebuilds nothing.
void reloadAtCurrentPosition(CollectionWindow& window)
{
    ui::step([&] {
        std::optional<qint16> fallback = text::toInt16(items(window).absolutePosition() - 1);
        if (fallback)
            window.itemSelector().LoadItemSelector(*fallback);
    });
}

void selectFirstEntry(CollectionWindow& window, const std::function<bool(const QString&)>& accepts)
{
    ItemSelector& selector = window.itemSelector();
    const int found = selector.findEntry(accepts);
    if (found >= 0)
        ui::step([&] { selector.select(found); });
}

void writeCopy(db::Recordset& rows, const ItemValues& remembered)
{
    const auto write = [&](const char16_t* field, const db::Value& value) {
        ui::step([&] { rows.setField(QString::fromUtf16(field), value); });
    };
    write(u"Manufacturer", db::Value(remembered.Manufacturer));
    write(u"Importer", db::Value(remembered.Importer));
    write(u"Model", db::Value(remembered.Model));
    write(u"SerialNo", db::Value(remembered.SerialNo));
    write(u"Type", db::Value(remembered.Type));
    write(u"CalOrGauge", db::Value(remembered.CalOrGauge));
    write(u"ConditionCode", db::Value(remembered.ConditionCode));
    write(u"CondComments", db::Value(remembered.CondComments));
    write(u"Comments", db::Value(remembered.Comments));
    write(u"CandR", db::Value(int(remembered.CandR)));
    write(u"curValue", db::Value(remembered.curValue));
    write(u"appraisedBy", db::Value(remembered.appraisedBy));
    // The copy of an item without an appraisal date has none either.
    if (remembered.dateCurValue != transactions::rememberedNoDate())
        write(u"dateCurValue", db::Value(remembered.dateCurValue));
}

// No item is left: nothing of the deleted item stays on any tab.
void emptyWindow(CollectionWindow& window)
{
    window.CommandDeleteRecord()->setEnabled(false);
    DescriptionPage& description = window.descriptionPage();
    for (ui::ComboBox* combo :
         {description.ComboManufacturer(), description.ComboImporter(), description.ComboModel(),
          description.ComboType(), description.ComboCalOrGauge(), description.comboCondition(),
          description.comboAppraisedBy()})
        combo->setShownText(QString());
    for (QLineEdit* box :
         {description.txtSerialNumber(), description.txtAppraisedValue(), description.txtSeqKey()})
        box->setText(QString());
    description.txtConditionComments()->setPlainText(QString());
    description.txtComments()->setPlainText(QString());
    description.dtAppraised()->clearToNow();
    description.ChkCandR()->setChecked(false);

    PicturesPage& pictures = window.picturesPage();
    ui::step([&] { pictures.ShowNoPicture(pictures.picPicture(), u"No Pictures"_s); });
    pictures.datePicker().clearToNow();

    transactions::ClearReceiptFields(window.receiptPage());
    transactions::ClearDispositionFields(window.dispositionPage());
    window.dispositionPage().checkKnown()->setChecked(false);
}

// After the delete or the refusal to delete: the first item by manufacturer, or none.
void showFirstItemOrNone(CollectionWindow& window)
{
    if (items(window).recordCount() >= 1) {
        qint16 index = 0;
        window.itemSelector().LoadItemSelector(index);
    } else {
        emptyWindow(window);
    }
}

void deleteShownItem(CollectionWindow& window)
{
    db::Recordset& rows = items(window);
    if (!moveToShownItem(window.collectionData().items, *window.descriptionPage().txtSeqKey()))
        throw db::DbError::noCurrentRow();
    rows.deleteCurrent();
    rows.requery();
    showFirstItemOrNone(window);
}

}

void addNewItem(CollectionWindow& window)
{
    if (!window.session().mayChangeData() || refusedWhileNewItemShown(window))
        return;
    ui::step([&] { window.tabControl()->setCurrentIndex(1); });
    ui::step([&] {
        db::Recordset& rows = items(window);
        rows.addNew();
        ui::step([&] { rows.setField(u"Manufacturer"_s, db::Value(NewItemMarker)); });
        storeNewRow(rows);
    });
    ui::step([&] { items(window).requery(); });
    ui::step([&] { items(window).moveLast(); });
    window.CommandDeleteRecord()->setEnabled(true);
    window.itemSelector().setNewItemAdded(true);
    reloadAtCurrentPosition(window);
    selectFirstEntry(window, [](const QString& entry) { return entry.startsWith(NewItemMarker); });
    FocusTabDefaultControl(window);
}

void duplicateItem(CollectionWindow& window)
{
    if (!window.session().mayChangeData() || refusedWhileNewItemShown(window))
        return;
    ui::step([&] { window.tabControl()->setCurrentIndex(1); });
    const ItemValues remembered = window.descriptionPage().loadedValues();
    ui::step([&] {
        db::Recordset& rows = items(window);
        rows.addNew();
        writeCopy(rows, remembered);
        storeNewRow(rows);
    });
    // The copy's entry, formed before the reload replaces the remembered values.
    const std::array<QString, 6> displayFields = {remembered.Manufacturer, remembered.Importer,
                                                  remembered.Model,        remembered.Type,
                                                  remembered.CalOrGauge,   remembered.SerialNo};
    ui::step([&] { items(window).requery(); });
    window.CommandDeleteRecord()->setEnabled(true);
    reloadAtCurrentPosition(window);
    // The database gives a new row a key above every other, which the reload recorded.
    const QString copyText =
        data::itemDisplayText(displayFields, window.descriptionPage().txtMaxSeqKey()->text());
    selectFirstEntry(window, [&](const QString& entry) { return entry == copyText; });
    FocusTabDefaultControl(window);
}

void deleteItem(CollectionWindow& window)
{
    if (!window.session().mayChangeData())
        return;
    int count = -1;
    ui::step([&] { count = items(window).recordCount(); });
    if (count == 1) {
        ui::msgBox(u"Can not delete last item!"_s, u"TARVEX No Items to Delete"_s);
        return;
    }
    const ui::MsgAnswer answer =
        ui::msgBox(u"Preparing to delete the current item.  Do you want to continue?"_s,
                   u"Delete Item?"_s, ui::MsgButtons::YesNo);
    if (answer != ui::MsgAnswer::Yes) {
        ui::step([&] { items(window).requery(); });
        ui::step([&] { showFirstItemOrNone(window); });
        return;
    }
    try {
        deleteShownItem(window);
    } catch (const db::DbError& error) {
        ui::msgBox(QString::number(error.number()) + u"\r\n" + error.description(),
                   u"TARV Delete Error"_s);
    }
}

}
