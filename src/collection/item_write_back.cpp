/*
 * Writes each Description tab field back to the shown item's row in the items recordset when the
 * user leaves the control, picks from a combo's list, clicks the C&R box or clicks the date
 * picker. The constructor builds the text-field table once and connects every field's focus leave,
 * and each combo's activation, to writeText; the C&R box and the appraisal date have their own
 * handlers. Each handler first checks that the session may change data. It then compares the
 * control's value with the shown item's loaded value and writes only on a difference, through
 * writeShownItem. A successful write makes the written value the loaded one, so a later leave
 * without an edit writes nothing.
 */
#include "collection/item_write_back.h"

#include "collection/description_page.h"
#include "collection/pick_lists.h"
#include "data/collection_data.h"
#include "data/list_binding.h"
#include "data/session.h"
#include "data/shown_item.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_leave.h"
#include "platform/ui/nullable_date_picker.h"
#include "platform/ui/step.h"
#include "transactions/receipt_views.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

using data::ItemValues;
using data::PickList;

// Reads what a control shows: a combo's current text or a line edit's text; any other control is
// taken to be a plain-text edit, as both comments boxes are.
QString shownText(const QWidget& control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(&control))
        return line->text();
    return static_cast<const QPlainTextEdit&>(control).toPlainText();
}

// Puts a value back into a combo through setShownText or into a line edit; only display-text
// fields reach this, and those are all combos or the serial number box.
void showText(QWidget& control, const QString& text)
{
    if (auto* combo = qobject_cast<ui::ComboBox*>(&control))
        combo->setShownText(text);
    else
        static_cast<QLineEdit&>(control).setText(text);
}

}

ItemWriteBack::ItemWriteBack(Parts parts)
    : m_parts(std::move(parts))
    , m_textFields(textFields())
{
    // The lambda keeps a reference into m_textFields, which is const and never resized after
    // construction, so the reference stays valid for this object's life.
    for (const TextField& field : m_textFields) {
        const auto save = [this, &field] { writeText(field); };
        connect(ui::FocusLeave::of(field.control), &ui::FocusLeave::lostFocus, this, save);
        // A pick from the list saves at once, and the leave that follows finds nothing new.
        if (auto* combo = qobject_cast<QComboBox*>(field.control))
            connect(combo, &QComboBox::activated, this, save);
    }
    DescriptionPage& page = m_parts.description;
    connect(page.candRBox(), &QCheckBox::clicked, this, &ItemWriteBack::writeCandR);
    connect(ui::FocusLeave::of(page.candRBox()), &ui::FocusLeave::lostFocus, this,
            &ItemWriteBack::writeCandR);
    connect(page.appraisalDatePicker(), &ui::NullableDatePicker::clicked, this,
            &ItemWriteBack::writeAppraisalDate);
    connect(ui::FocusLeave::of(page.appraisalDatePicker()), &ui::FocusLeave::lostFocus, this,
            &ItemWriteBack::writeAppraisalDate);
}

std::vector<ItemWriteBack::TextField> ItemWriteBack::textFields() const
{
    const DescriptionPage& page = m_parts.description;
    return {
        {.control = page.manufacturerCombo(),
         .column = u"Manufacturer",
         .loaded = &ItemValues::manufacturer,
         .list = PickList::Manufacturer,
         .inDisplayText = true,
         .refusesEmpty = true},
        {.control = page.importerCombo(),
         .column = u"Importer",
         .loaded = &ItemValues::importer,
         .list = PickList::Importer,
         .inDisplayText = true},
        {.control = page.modelCombo(),
         .column = u"Model",
         .loaded = &ItemValues::model,
         .list = PickList::Model,
         .inDisplayText = true},
        {.control = page.typeCombo(),
         .column = u"Type",
         .loaded = &ItemValues::type,
         .list = PickList::Type,
         .inDisplayText = true},
        {.control = page.calibreCombo(),
         .column = u"CalOrGauge",
         .loaded = &ItemValues::calibre,
         .list = PickList::CalOrGauge,
         .inDisplayText = true},
        {.control = page.serialNumberBox(),
         .column = u"SerialNo",
         .loaded = &ItemValues::serialNumber,
         .inDisplayText = true},
        // The column takes only a number; "12.50" differs from a loaded "12.5" and is written.
        {.control = page.appraisedValueBox(),
         .column = u"curValue",
         .loaded = &ItemValues::appraisedValue},
        {.control = page.appraiserCombo(),
         .column = u"appraisedBy",
         .loaded = &ItemValues::appraisedBy,
         .list = PickList::Appraiser},
        {.control = page.conditionCombo(),
         .column = u"ConditionCode",
         .loaded = &ItemValues::conditionCode,
         .list = PickList::Condition,
         .describesCode = true},
        {.control = page.conditionCommentsBox(),
         .column = u"CondComments",
         .loaded = &ItemValues::conditionComments},
        {.control = page.commentsBox(), .column = u"Comments", .loaded = &ItemValues::comments},
    };
}

// Writes the value to the shown item's column; true when the row took it. A value the row
// refuses is dropped, and the row keeps what it held.
bool ItemWriteBack::writeShownItem(const QString& column, const db::Value& value)
{
    const data::RecordsetPtr& items = m_parts.data.items;
    bool located = false;
    // If locating the shown item's row fails or throws inside the step, located stays false and no
    // column is touched.
    ui::step([&] { located = data::moveToShownItem(items, m_parts.shownItem); });
    if (!located)
        return false;
    // ui::step reports whether the whole step ran; when setField or update fails, the pending edit
    // is cancelled so the row keeps its stored values and false is returned.
    if (ui::step([&] {
            items->setField(column, value);
            items->update();
        }))
        return true;
    ui::step([&] { items->cancelUpdate(); });
    return false;
}

void ItemWriteBack::writeText(const TextField& field)
{
    if (!m_parts.session.mayChangeData())
        return;
    const QString text = shownText(*field.control);
    // The pointer to member picks this field's loaded value; for example, &ItemValues::model reads
    // loadedValues().model.
    const QString loaded = m_parts.shownItem.loadedValues().*field.loaded;
    if (text == loaded)
        return;
    auto* combo = qobject_cast<ui::ComboBox*>(field.control);
    // Only the manufacturer refuses empty text; for example, an emptied "Colt" shows "Colt" again
    // and nothing is written or offered to the list.
    if (field.refusesEmpty && text.isEmpty()) {
        combo->setShownText(loaded);
        return;
    }

    const bool written = writeShownItem(QString::fromUtf16(field.column), db::Value(text));
    if (written)
        m_parts.shownItem.setWritten(field.loaded, text);

    // Runs whether or not the row took the value, so a typed value is offered to its list even
    // after a refusal.
    if (combo && field.list) {
        data::PickListModel& list = m_parts.data.pickLists()[*field.list];
        // The condition combo's tooltip shows the description of the typed or picked code, or an
        // empty tooltip when the list has no such code.
        if (field.describesCode)
            ui::step([&] { combo->setToolTip(list.descriptionOf(text).value_or(QString())); });
        data::offerTypedText(*combo, list);
    }
    // A field of the item's display text shows what the item holds, as its entry does.
    if (!written && field.inDisplayText)
        showText(*field.control, loaded);
}

void ItemWriteBack::writeCandR()
{
    if (!m_parts.session.mayChangeData())
        return;
    // C&R is stored as 0 or 1, matching the qint16 loaded value it is compared with.
    const qint16 ticked = m_parts.description.candRBox()->isChecked() ? 1 : 0;
    if (ticked == m_parts.shownItem.loadedValues().candR)
        return;
    writeShownItem(u"CandR"_s, db::Value(int(ticked)));
    // The box is kept as loaded even when the row refused it.
    m_parts.shownItem.setWritten(&ItemValues::candR, ticked);
}

void ItemWriteBack::writeAppraisalDate()
{
    if (!m_parts.session.mayChangeData())
        return;
    // An emptied picker stores no date, so the item shows none when it is loaded again.
    const std::optional<QDateTime> chosen = m_parts.description.appraisalDatePicker()->value();
    // An empty picker compares as the remembered no-date value, so emptying the picker on an item
    // loaded without a date writes nothing; a real change writes a null value for no date.
    const QDateTime shown = chosen.value_or(transactions::rememberedNoDate());
    if (shown == m_parts.shownItem.loadedValues().appraisalDate)
        return;
    if (writeShownItem(u"dateCurValue"_s, chosen ? db::Value(*chosen) : db::Value()))
        m_parts.shownItem.setWritten(&ItemValues::appraisalDate, shown);
}

}
