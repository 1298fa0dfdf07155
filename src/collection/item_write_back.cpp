#include "collection/item_write_back.h"

#include "collection/collection_window.h"
#include "collection/description_page.h"
#include "collection/item_selector.h"
#include "collection/pick_lists.h"
#include "collection/shown_item.h"
#include "data/collection_data.h"
#include "data/list_binding.h"
#include "data/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_leave.h"
#include "platform/ui/nullable_date_picker.h"
#include "platform/ui/step.h"
#include "transactions/receipt_views.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

// A field of the tab that holds text: its control, the column it writes, its remembered
// value, the list of a combo, and what its write-back does besides writing.
struct TextField {
    const char16_t* control;
    const char16_t* column;
    QString ItemValues::*remembered;
    std::optional<PickList> list = std::nullopt;
    // A field of the item display text: the selector shows the new text afterwards.
    bool rebuildsSelector = false;
    // An item always keeps a manufacturer: an emptied one is put back.
    bool refusesEmpty = false;
    // A condition code, typed or picked, shows its description as the combo's tooltip.
    bool describesCode = false;
};

const TextField kTextFields[] = {
    {.control = u"ComboManufacturer",
     .column = u"Manufacturer",
     .remembered = &ItemValues::Manufacturer,
     .list = PickList::Manufacturer,
     .rebuildsSelector = true,
     .refusesEmpty = true},
    {.control = u"ComboImporter",
     .column = u"Importer",
     .remembered = &ItemValues::Importer,
     .list = PickList::Importer,
     .rebuildsSelector = true},
    {.control = u"ComboModel",
     .column = u"Model",
     .remembered = &ItemValues::Model,
     .list = PickList::Model,
     .rebuildsSelector = true},
    {.control = u"ComboType",
     .column = u"Type",
     .remembered = &ItemValues::Type,
     .list = PickList::Type,
     .rebuildsSelector = true},
    {.control = u"ComboCalOrGauge",
     .column = u"CalOrGauge",
     .remembered = &ItemValues::CalOrGauge,
     .list = PickList::CalOrGauge,
     .rebuildsSelector = true},
    {.control = u"txtSerialNumber",
     .column = u"SerialNo",
     .remembered = &ItemValues::SerialNo,
     .rebuildsSelector = true},
    // The column takes only a number; "12.50" differs from a remembered "12.5" and is written.
    {.control = u"txtAppraisedValue", .column = u"curValue", .remembered = &ItemValues::curValue},
    {.control = u"comboAppraisedBy",
     .column = u"appraisedBy",
     .remembered = &ItemValues::appraisedBy,
     .list = PickList::Appraiser},
    {.control = u"comboCondition",
     .column = u"ConditionCode",
     .remembered = &ItemValues::ConditionCode,
     .list = PickList::Condition,
     .describesCode = true},
    {.control = u"txtConditionComments",
     .column = u"CondComments",
     .remembered = &ItemValues::CondComments},
    {.control = u"txtComments", .column = u"Comments", .remembered = &ItemValues::Comments},
};

QString shownText(const QWidget& control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(&control))
        return line->text();
    return static_cast<const QPlainTextEdit&>(control).toPlainText();
}

// Writes the value to the shown item's column; true when the row took it. A value the row
// refuses is dropped, and the row keeps what it held.
bool writeShownItem(data::CollectionData& data, const DescriptionPage& page, const QString& column,
                    const db::Value& value)
{
    bool located = false;
    ui::step([&] { located = moveToShownItem(data.items, *page.txtSeqKey()); });
    if (!located)
        return false;
    const data::RecordsetPtr& items = data.items;
    if (ui::step([&] {
            items->setField(column, value);
            items->update();
        }))
        return true;
    ui::step([&] { items->cancelUpdate(); });
    return false;
}

// Rebuilds the selector, which selects the current item's entry again and so reloads the
// item as stored and records its remembered values afresh.
void rebuildSelector(CollectionWindow& window)
{
    ui::step([&] { window.itemSelector().refillAndSelect(0); });
}

void writeBack(CollectionWindow& window, const TextField& field, QWidget& control)
{
    if (!window.session().mayChangeData())
        return;
    DescriptionPage& page = window.descriptionPage();
    const QString text = shownText(control);
    QString& remembered = page.loadedValues().*field.remembered;
    if (text == remembered)
        return;
    auto* combo = qobject_cast<ui::ComboBox*>(&control);
    if (field.refusesEmpty && text.isEmpty()) {
        combo->setShownText(remembered);
        return;
    }

    if (writeShownItem(window.collectionData(), page, QString::fromUtf16(field.column),
                       db::Value(text)))
        remembered = text;

    if (combo && field.list) {
        data::PickListModel& list = window.collectionData().pickLists()[*field.list];
        if (field.describesCode)
            ui::step([&] { combo->setToolTip(list.descriptionOf(text).value_or(QString())); });
        data::offerTypedText(*combo, list);
    }
    if (field.rebuildsSelector)
        rebuildSelector(window);
}

template <class Control> Control& namedOn(QWidget& page, const char16_t* name)
{
    auto* control = page.findChild<Control*>(QString::fromUtf16(name));
    if (!control)
        throw std::logic_error("the Description tab has no control "
                               + QString::fromUtf16(name).toStdString());
    return *control;
}

}

ItemWriteBack::ItemWriteBack(CollectionWindow& window)
    : m_window(window)
{
    wireTextFields();
    DescriptionPage& page = window.descriptionPage();
    connect(page.ChkCandR(), &QCheckBox::clicked, this, &ItemWriteBack::writeCandR);
    connect(ui::FocusLeave::of(page.ChkCandR()), &ui::FocusLeave::lostFocus, this,
            &ItemWriteBack::writeCandR);
    connect(page.dtAppraised(), &ui::NullableDatePicker::clicked, this,
            &ItemWriteBack::writeAppraisalDate);
    connect(ui::FocusLeave::of(page.dtAppraised()), &ui::FocusLeave::lostFocus, this,
            &ItemWriteBack::writeAppraisalDate);
}

void ItemWriteBack::wireTextFields()
{
    for (const TextField& field : kTextFields) {
        auto& control = namedOn<QWidget>(m_window.descriptionPage(), field.control);
        const auto save = [this, &field, &control] { writeBack(m_window, field, control); };
        connect(ui::FocusLeave::of(&control), &ui::FocusLeave::lostFocus, this, save);
        // A pick from the list saves at once, and the leave that follows finds nothing new.
        if (auto* combo = qobject_cast<QComboBox*>(&control))
            connect(combo, &QComboBox::activated, this, save);
    }
}

void ItemWriteBack::writeCandR()
{
    if (!m_window.session().mayChangeData())
        return;
    DescriptionPage& page = m_window.descriptionPage();
    const qint16 ticked = page.ChkCandR()->isChecked() ? 1 : 0;
    qint16& remembered = page.loadedValues().CandR;
    if (ticked == remembered)
        return;
    writeShownItem(m_window.collectionData(), page, u"CandR"_s, db::Value(int(ticked)));
    // The box is remembered even when the row refused it.
    remembered = ticked;
}

void ItemWriteBack::writeAppraisalDate()
{
    if (!m_window.session().mayChangeData())
        return;
    DescriptionPage& page = m_window.descriptionPage();
    // An emptied picker stores no date, so the item shows none when it is loaded again.
    const std::optional<QDateTime> chosen = page.dtAppraised()->value();
    const QDateTime shown = chosen.value_or(transactions::rememberedNoDate());
    QDateTime& remembered = page.loadedValues().dateCurValue;
    if (shown == remembered)
        return;
    if (writeShownItem(m_window.collectionData(), page, u"dateCurValue"_s,
                       chosen ? db::Value(*chosen) : db::Value()))
        remembered = shown;
}

}
