/*
 * Loads a Receipt or Disposition tab from its view. First the view is reopened with the item key
 * bound. With no row the tab is cleared. Otherwise the tab shows the first row's price, date and
 * person, and the shown values are copied into the tab's snapshot. Last, the page's person
 * position is set from the view's PersonSeqKey. The snapshot's price, date and name feed the
 * side's remembered values, which the save handlers compare with before writing.
 */
#include "transactions/receipt_views.h"

#include "data/session.h"
#include "platform/db/recordset.h"
#include "platform/text/blanks.h"
#include "transactions/disposition_page.h"
#include "transactions/field_states.h"
#include "transactions/person_lookups.h"
#include "transactions/receipt_page.h"
#include "transactions/tab_side.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

// Reopens a view on the item's rows; the key is bound, the views have no qualified names.
db::Recordset& openView(data::Session& session, data::RecordsetPtr& view, const QString& sql,
                        qint64 itemKey)
{
    // The recordset is created on first use and reused by every later load.
    if (!view)
        view = std::make_unique<db::Recordset>();
    // An open view is closed first, so the reopen runs the query again for the new item key.
    if (view->isOpen())
        view->close();
    // The single ? in the query is bound to the item key.
    view->open(session.main(), sql, {db::Value(itemKey)});
    return *view;
}

QString text(const db::Recordset& view, const QString& field)
{
    return view.field(field).toString();
}

// A missing date leaves the picker empty with now underneath, as clearing it does.
void showDate(ui::NullableDatePicker* picker, const db::Value& stored)
{
    // A Null stored date leaves the picker empty, the way clearing it by hand does.
    if (stored.isNull())
        picker->clearToNow();
    else
        picker->setValue(stored.toDateTime());
}

QDateTime remembered(const ui::NullableDatePicker* picker)
{
    // An empty picker is remembered as rememberedNoDate(), the same value the snapshots use
    // elsewhere for "no date".
    return picker->value().value_or(rememberedNoDate());
}

// A name part that is blank counts as missing.
QString namePart(const db::Value& stored)
{
    const QString part = stored.toString();
    // A part of only blanks, such as "   ", gives an empty string. Any other part is kept as
    // stored, without trimming.
    return text::trimBlanks(part).isEmpty() ? QString() : part;
}

// Reopens the side's view on the item's rows and, when it has one, shows the first row's
// price and date. False when the item has no row: the side is then cleared.
template <class Page>
bool showRow(Page& page, data::RecordsetPtr& view, const QString& sql, qint64 itemKey,
             void (*clear)(Page&), void (*enable)(Page&), const QString& priceField)
{
    db::Recordset& rows = openView(page.session(), view, sql, itemKey);
    // With no row, the side's clear function runs and the snapshot and person position keep their
    // old values.
    if (rows.recordCount() == 0) {
        clear(page);
        return false;
    }
    // Fields are enabled only for a user who may change data. Otherwise they stay as the clear or
    // earlier state left them.
    if (page.session().mayChangeData())
        enable(page);
    rows.moveFirst();
    const db::Value price = rows.field(priceField);
    // A Null price is shown as "0", so the snapshot's price is then "0" as well.
    page.priceBox()->setText(price.isNull() ? u"0"_s : price.toString());
    showDate(page.datePicker(), rows.field(u"Date"_s));
    return true;
}

// Shows the row's person on the tab and remembers what the tab shows; the part both
// sides share.
void fillPersonFields(PersonTabPage& page, const db::Recordset& view, TabSnapshot& snapshot)
{
    const QString last = namePart(view.field(u"lastName"_s));
    const QString first = namePart(view.field(u"firstName"_s));
    // If both parts are missing the name is empty. Last "Smith" with no first name shows "Smith,
    // ".
    page.nameCombo()->setShownText(last.isEmpty() && first.isEmpty() ? QString()
                                                                     : last + u", " + first);
    page.street1Box()->setText(text(view, u"Street1"_s));
    page.street2Box()->setText(text(view, u"Street2"_s));
    page.cityCombo()->setShownText(text(view, u"City"_s));
    page.stateCombo()->setShownText(text(view, u"State"_s));
    page.zipCombo()->setShownText(text(view, u"Zip"_s));
    page.licenceNumberBox()->setText(text(view, u"LicenseNo"_s));
    page.businessNameCombo()->setShownText(text(view, u"BusName"_s));

    // The remembered name is the shown text trimmed of blanks, the value the name combo is put
    // back to when it is left.
    snapshot.name = text::trimBlanks(page.nameCombo()->shownText());
    snapshot.licenceNumber = page.licenceNumberBox()->text();
    snapshot.businessName = page.businessNameCombo()->shownText();
    snapshot.street1 = page.street1Box()->text();
    snapshot.street2 = page.street2Box()->text();
    snapshot.city = page.cityCombo()->shownText();
    snapshot.state = page.stateCombo()->shownText();
    snapshot.zip = page.zipCombo()->shownText();
    // The date is read back from the picker that showRow just set, so a Null date is remembered as
    // rememberedNoDate().
    snapshot.date = remembered(page.datePicker());
}

qint16 shownPersonPosition(const data::CollectionData& data, const data::RecordsetPtr& view)
{
    const std::optional<qint64> key = viewPersonKey(view);
    // When the view has no person key, the position is -1.
    return key ? personPositionOfKey(data.persons, *key) : qint16(-1);
}

}

QDateTime rememberedNoDate()
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

void loadReceipt(ReceiptPage& page, qint64 itemKey)
{
    if (!showRow(page, page.collectionData().receiptView,
                 u"Select * from qryReceipts Where ItemSeqKey = ?"_s, itemKey, &clearReceiptFields,
                 &enableReceiptFields, u"purchPrice"_s))
        return;
    const db::Recordset& view = *page.collectionData().receiptView;
    ReceiptSnapshot& snapshot = page.snapshot();
    fillPersonFields(page, view, snapshot);
    // The price is taken from the box after showRow, so a Null price is snapshotted as "0".
    // savePrice compares typed text against this value.
    snapshot.price = page.priceBox()->text();
    findReceiptPerson(page);
}

void loadDisposition(DispositionPage& page, qint64 itemKey)
{
    if (!showRow(page, page.collectionData().dispositionView,
                 u"Select * from qryDispositions Where ItemSeqKey = ?"_s, itemKey,
                 &clearDispositionFields, &enableDispositionFields, u"salePrice"_s))
        return;
    const db::Recordset& view = *page.collectionData().dispositionView;
    // The disposition-only fields are shown before the shared snapshot step, so all of the tab is
    // filled before anything is remembered.
    showDate(page.dateOfBirthPicker(), view.field(u"nonLicenseDOB"_s));
    page.identificationCombo()->setShownText(text(view, u"nonlicenseID"_s));
    page.alienDocumentCombo()->setShownText(text(view, u"AlienResidenceDoc"_s));

    DispositionSnapshot& snapshot = page.snapshot();
    fillPersonFields(page, view, snapshot);
    snapshot.price = page.priceBox()->text();
    snapshot.identification = page.identificationCombo()->shownText();
    snapshot.alienDocument = page.alienDocumentCombo()->shownText();
    // The box is never loaded: what it shows is what is remembered.
    snapshot.known = page.knownBox()->checkState() != Qt::Unchecked;
    // As with the row's date, an empty birth date is remembered as rememberedNoDate().
    snapshot.dateOfBirth = remembered(page.dateOfBirthPicker());
    findDispositionPerson(page);
}

// The person is read from the view as currently open; the view is not reopened here.
void findReceiptPerson(ReceiptPage& page)
{
    const data::CollectionData& data = page.collectionData();
    page.setPersonPosition(shownPersonPosition(data, data.receiptView));
}

void findDispositionPerson(DispositionPage& page)
{
    const data::CollectionData& data = page.collectionData();
    page.setPersonPosition(shownPersonPosition(data, data.dispositionView));
}

}
