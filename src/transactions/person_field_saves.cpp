/*
 * Writes one edited field of the Receipt or Disposition tab back to its person row. save first
 * builds a FieldSave for the field: its column and value, whether it differs from the tab's
 * last-load snapshot, and the side effects to run. It skips the write when no name shows or
 * nothing changed. Otherwise it locates the person by key in the re-read persons, writes and
 * updates, reloads the tab, marks the side changed and offers combo text to its pick list. Street
 * 1 and licence number are then copied to the other tab when that tab shows the same person, and
 * m_copyDepth bounds that copying back and forth.
 */
#include "transactions/person_field_saves.h"

#include "data/list_binding.h"
#include "data/pick_list_models.h"
#include "platform/db/recordset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "transactions/disposition_page.h"
#include "transactions/field_states.h"
#include "transactions/person_lookups.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"
#include "transactions/tab_side.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

using Field = PersonFieldSaves::Field;

// One field's save as the tab stands now.
struct FieldSave {
    QString column;
    db::Value value;
    // True when the value equals the one remembered at the last load; save then writes nothing.
    bool unchanged = false;
    // When set, the save is skipped unless the tab shows a name or business name.
    bool nameGuard = true;
    // The message shown when the person cannot be located; when empty, the save gives up silently.
    QString notFound;
    // Whether a successful save marks the side as changed.
    bool setsFlag = true;
    // The person-table column that also takes the value: 4 for street 1, 5 for licence number, 0
    // for none. A non-zero column also triggers the copy to the other tab.
    int tableColumn = 0;
    // A combo's typed value joins the combo's pick list.
    ui::ComboBox* listCombo = nullptr;
    data::PickList list = {};
};

const QString kNotFound = u"Error finding current person"_s;
const QString kNotFoundFullStop = u"Error finding current person."_s;

FieldSave textSave(const QString& column, const QString& text, const QString& remembered)
{
    FieldSave save;
    save.column = column;
    save.value = db::Value(text);
    // An exact comparison with no trimming, so adding a trailing space counts as a change.
    save.unchanged = text == remembered;
    return save;
}

FieldSave comboSave(const QString& column, ui::ComboBox* combo, data::PickList list,
                    const QString& remembered)
{
    FieldSave save = textSave(column, combo->shownText(), remembered);
    save.listCombo = combo;
    save.list = list;
    return save;
}

// The fields both tabs have.
std::optional<FieldSave> sharedFieldSave(PersonTabPage& page, const TabSnapshot& snapshot,
                                         Field field)
{
    switch (field) {
    case Field::City:
        return comboSave(u"City"_s, page.cityCombo(), data::PickList::City, snapshot.city);
    case Field::State:
        return comboSave(u"State"_s, page.stateCombo(), data::PickList::State, snapshot.state);
    case Field::Zip:
        return comboSave(u"Zip"_s, page.zipCombo(), data::PickList::Zip, snapshot.zip);
    case Field::LicenceNumber: {
        FieldSave save =
            textSave(u"LicenseNo"_s, page.licenceNumberBox()->text(), snapshot.licenceNumber);
        save.notFound = kNotFound;
        save.tableColumn = 5;
        return save;
    }
    case Field::Street1: {
        FieldSave save = textSave(u"Street1"_s, page.street1Box()->text(), snapshot.street1);
        save.notFound = kNotFound;
        save.tableColumn = 4;
        return save;
    }
    case Field::Street2:
        return textSave(u"Street2"_s, page.street2Box()->text(), snapshot.street2);
    // Fields that only the Disposition tab has give nothing here, so a Receipt save of them does
    // nothing.
    default:
        return std::nullopt;
    }
}

std::optional<FieldSave> dispositionFieldSave(DispositionPage& page, Field field)
{
    const DispositionSnapshot& snapshot = page.snapshot();
    switch (field) {
    case Field::Identification: {
        FieldSave save = comboSave(u"nonlicenseID"_s, page.identificationCombo(),
                                   data::PickList::DispID, snapshot.identification);
        save.notFound = kNotFoundFullStop;
        save.setsFlag = false;
        return save;
    }
    case Field::AlienDocument: {
        FieldSave save = comboSave(u"AlienResidenceDoc"_s, page.alienDocumentCombo(),
                                   data::PickList::AlienRes, snapshot.alienDocument);
        save.notFound = kNotFoundFullStop;
        save.setsFlag = false;
        return save;
    }
    case Field::DateOfBirth: {
        // A date of birth is a day: an empty picker is never written, so it is never cleared.
        const std::optional<QDateTime> chosen = page.dateOfBirthPicker()->value();
        // Only the day is kept; it is stored at midnight.
        const QDate day = chosen ? chosen->date() : QDate();
        return FieldSave{.column = u"nonLicenseDOB"_s,
                         .value = db::Value(QDateTime(day, QTime(0, 0))),
                         .unchanged = !chosen || day == snapshot.dateOfBirth.date(),
                         .nameGuard = false,
                         .notFound = kNotFoundFullStop,
                         .setsFlag = false};
    }
    case Field::Known: {
        // A partially checked box counts as known.
        const bool known = page.knownBox()->checkState() != Qt::Unchecked;
        FieldSave save;
        save.column = u"CheckKnown"_s;
        save.value = db::Value(known);
        save.unchanged = known == snapshot.known;
        save.nameGuard = false;
        return save;
    }
    default:
        return sharedFieldSave(page, snapshot, field);
    }
}

// Puts the persons, re-read, on the row of that key; false when there is none.
bool locatePerson(const data::RecordsetPtr& shared, qint64 key)
{
    db::Recordset& persons = openRecordset(shared);
    persons.requery();
    // A position below 1 means no row has that key; otherwise the position is passed straight to
    // setAbsolutePosition.
    const qint16 position = personPositionOfKey(shared, key);
    if (position < 1)
        return false;
    persons.setAbsolutePosition(position);
    return true;
}

// The tab's own person table row of its position, when the position names one.
void setTableText(data::PersonTable& table, qint16 position, int column, const QString& text)
{
    // Row 0 is never written, and a position at or past the table's size is ignored.
    if (position >= 1 && position < table.size())
        table[position].setText(std::size_t(column), text);
}

bool reloadFoundRow(const TabSide& side)
{
    bool loaded = false;
    ui::step([&] {
        // A failing load leaves loaded false, which also stops the copy to the other tab.
        side.load(shownItemKey(side.page));
        loaded = true;
    });
    // A reload that leaves no person shown also counts as failed.
    return loaded && shownPersonKey(side).has_value();
}

}

PersonFieldSaves::PersonFieldSaves(ReceiptPage& receipt, DispositionPage& disposition,
                                   data::PickListModels& lists)
    : m_receipt(receipt)
    , m_disposition(disposition)
    , m_lists(lists)
{
}

void PersonFieldSaves::save(bool receipt, Field field)
{
    const TabSide side = receipt ? receiptSide(m_receipt) : dispositionSide(m_disposition);
    const std::optional<FieldSave> member = receipt
        ? sharedFieldSave(m_receipt, m_receipt.snapshot(), field)
        : dispositionFieldSave(m_disposition, field);
    if (!member)
        return;
    if (member->nameGuard
        && !hasPersonName(side.page.nameCombo()->shownText(),
                          side.page.businessNameCombo()->shownText()))
        return;
    if (member->unchanged)
        return;

    // The person is located by key, not by the tab's position, because locatePerson re-reads the
    // persons first.
    const std::optional<qint64> key = shownPersonKey(side);
    bool found = false;
    if (key)
        ui::step([&] { found = locatePerson(side.persons, *key); });
    if (!found) {
        if (!member->notFound.isEmpty())
            ui::msgBox(member->notFound);
        return;
    }

    data::PersonTable& table = side.page.personTable();
    const qint16 position = side.page.personPosition();
    // Street 1 goes into the table before the write and the licence number after it; both use the
    // value being written.
    if (member->tableColumn == 4)
        setTableText(table, position, 4, member->value.toString());
    db::Recordset& persons = *side.persons;
    // A failed write cancels the pending edit so the persons recordset is not left mid-edit.
    if (!ui::step([&] {
            persons.setField(member->column, member->value);
            persons.update();
        }))
        ui::step([&] { persons.cancelUpdate(); });
    if (member->tableColumn == 5)
        setTableText(table, position, 5, member->value.toString());

    // The reload refreshes the tab's snapshot, so a later save compares against the value just
    // written.
    const bool reloaded = reloadFoundRow(side);
    if (member->setsFlag)
        side.changed = true;
    if (member->listCombo)
        data::offerTypedText(*member->listCombo, m_lists[member->list]);
    // The copy comes after the reload: the tab's remembered value is then the new one, so
    // the copy back finds it unchanged and the chain ends.
    if (member->tableColumn != 0 && reloaded)
        copyToOtherTab(receipt, field);
}

void PersonFieldSaves::copyToOtherTab(bool fromReceipt, Field field)
{
    PersonTabPage& from = fromReceipt ? static_cast<PersonTabPage&>(m_receipt) : m_disposition;
    PersonTabPage& to = fromReceipt ? static_cast<PersonTabPage&>(m_disposition) : m_receipt;
    const TabSide fromSide = fromReceipt ? receiptSide(m_receipt) : dispositionSide(m_disposition);
    const TabSide toSide = fromReceipt ? dispositionSide(m_disposition) : receiptSide(m_receipt);
    // The same person is the same key; the other tab's Remove says it has a row.
    if (m_copyDepth >= 2 || !to.removeButton()->isEnabled()
        || shownPersonKey(fromSide) != shownPersonKey(toSide))
        return;
    // Only street 1 and licence number reach this point, since only they have a table column.
    if (field == Field::Street1)
        to.street1Box()->setText(from.street1Box()->text());
    else
        to.licenceNumberBox()->setText(from.licenceNumberBox()->text());
    ++m_copyDepth;
    // The other side's save runs the full path, including its own reload and the check for a
    // changed value.
    save(!fromReceipt, field);
    --m_copyDepth;
}

}
