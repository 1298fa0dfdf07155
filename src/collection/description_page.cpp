/*
 * Builds the Description tab's controls, each under the object name the window's design table
 * places, and moves an item's fields between a recordset row and those controls. showItem writes a
 * row's columns into the controls, shownValues reads them back as data::ItemValues, and clearItem
 * empties them when no item is left. The hidden key box follows data::ShownItem through its shown
 * signal, not through showItem.
 */
#include "collection/description_page.h"

#include "data/shown_item.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/named_control.h"
#include "platform/ui/nullable_date_picker.h"
#include "transactions/receipt_views.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

using ui::namedControl;

ui::ComboBox* pickList(QWidget* parent, QStringView name)
{
    return namedControl<ui::ComboBox>(parent, name);
}

QPlainTextEdit* commentBox(QWidget* parent, QStringView name)
{
    auto* box = namedControl<QPlainTextEdit>(parent, name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Like every other field of the tab, Tab moves on rather than typing a tab character.
    box->setTabChangesFocus(true);
    return box;
}

QLineEdit* hiddenBox(QWidget* parent, QStringView name)
{
    auto* box = namedControl<QLineEdit>(parent, name);
    box->hide();
    return box;
}

}

// Captions are made with their text and, apart from the two comment captions, not kept. The combos
// and boxes kept in members are the ones showItem, shownValues, clearItem and readOnlyControls
// work on.
DescriptionPage::DescriptionPage(QWidget* parent, const data::ShownItem& shownItem)
    : QWidget(parent)
{
    namedControl<QLabel>(this, u"lblManufacturer", u"Manufacturer"_s);
    m_manufacturer = pickList(this, u"ComboManufacturer");
    namedControl<QLabel>(this, u"lblImporter", u"Importer"_s);
    m_importer = pickList(this, u"ComboImporter");
    namedControl<QLabel>(this, u"lblModel", u"Model"_s);
    m_model = pickList(this, u"ComboModel");

    namedControl<QLabel>(this, u"lblType", u"Type"_s);
    m_type = pickList(this, u"ComboType");
    namedControl<QLabel>(this, u"lblCalOrGauge", u"Caliber Or Gauge"_s);
    m_calibre = pickList(this, u"ComboCalOrGauge");
    namedControl<QLabel>(this, u"lblSerialNumber", u"Serial No."_s);
    m_serialNumber = namedControl<QLineEdit>(this, u"txtSerialNumber");
    // Only the box shows; its caption is the label beside it.
    m_candR = namedControl<QCheckBox>(this, u"ChkCandR");
    namedControl<QLabel>(this, u"lblCandR", u"C and R?"_s);

    namedControl<QLabel>(this, u"lblAppraisedValue", u"Appraised Value"_s);
    m_appraisedValue = namedControl<QLineEdit>(this, u"txtAppraisedValue");
    namedControl<QLabel>(this, u"lblAppraised", u"Appraisal Date"_s);
    m_appraisalDate = namedControl<ui::NullableDatePicker>(this, u"dtAppraised");
    namedControl<QLabel>(this, u"lblAppraisedBy", u"Appraised By"_s);
    m_appraiser = pickList(this, u"comboAppraisedBy");

    namedControl<QLabel>(this, u"lblCondition", u"Condition"_s);
    m_condition = pickList(this, u"comboCondition");
    m_conditionCommentsCaption = namedControl<QLabel>(
        this, u"lblConditionComments",
        u"Condition Comments (for successful exports and imports, do not force carriage returns)"_s);
    m_conditionComments = commentBox(this, u"txtConditionComments");
    m_commentsCaption = namedControl<QLabel>(
        this, u"lblComments",
        u"Notes (for successful exports and imports, do not force carriage returns)"_s);
    m_comments = commentBox(this, u"txtComments");

    // The key box reads "Text2" until the first item is shown, and is empty once none is left.
    m_key = hiddenBox(this, u"txtSeqKey");
    m_key->setText(u"Text2"_s);
    // Runs each time shownItem emits shown. An item with key 42 makes the box read "42", and no
    // key leaves it empty. The page is the connection's context object, so the connection ends
    // when the page is destroyed.
    connect(&shownItem, &data::ShownItem::shown, this, [this, &shownItem] {
        const std::optional<qint64> key = shownItem.key();
        m_key->setText(key ? QString::number(*key) : QString());
    });
    m_largestKey = hiddenBox(this, u"txtMaxSeqKey");
    // Made with its caption, wrapped to fit the 1210-twip width the design table gives it, and
    // hidden; nothing else here refers to it again.
    auto* armorPiercing = namedControl<QLabel>(this, u"Label12", u"Armor Piercing Ammo?"_s);
    armorPiercing->setWordWrap(true);
    armorPiercing->hide();
}

void DescriptionPage::showItem(const db::Recordset& item)
{
    // Reads the named column from the row's current position. Each call writes a different
    // control, so the order of the calls below does not change the result.
    const auto show = [&](ui::ComboBox* combo, const char16_t* column) {
        combo->setShownText(item.field(QString::fromUtf16(column)).toString());
    };
    show(m_manufacturer, u"Manufacturer");
    show(m_importer, u"Importer");
    show(m_model, u"Model");
    m_serialNumber->setText(item.field(u"SerialNo"_s).toString());
    show(m_type, u"Type");
    show(m_calibre, u"CalOrGauge");
    show(m_condition, u"ConditionCode");
    m_conditionComments->setPlainText(item.field(u"CondComments"_s).toString());
    m_comments->setPlainText(item.field(u"Comments"_s).toString());
    const db::Value candR = item.field(u"CandR"_s);
    // A null CandR leaves the box unchecked instead of being converted with toBool.
    m_candR->setChecked(!candR.isNull() && candR.toBool());
    m_appraisedValue->setText(item.field(u"curValue"_s).toString());
    show(m_appraiser, u"appraisedBy");
    const db::Value appraised = item.field(u"dateCurValue"_s);
    // A null appraisal date clears the picker, as clearItem also does, so both no-date paths leave
    // the picker in the same state.
    if (appraised.isNull())
        m_appraisalDate->clearToNow();
    else
        m_appraisalDate->setValue(appraised.toDateTime());
}

data::ItemValues DescriptionPage::shownValues() const
{
    // An empty picker is read as transactions::rememberedNoDate(). ItemCommands' copy treats that
    // value as no date and leaves dateCurValue unwritten. The check box becomes 1 or 0.
    return {
        .manufacturer = m_manufacturer->shownText(),
        .importer = m_importer->shownText(),
        .model = m_model->shownText(),
        .type = m_type->shownText(),
        .conditionComments = m_conditionComments->toPlainText(),
        .appraisalDate = m_appraisalDate->value().value_or(transactions::rememberedNoDate()),
        .calibre = m_calibre->shownText(),
        .conditionCode = m_condition->shownText(),
        .serialNumber = m_serialNumber->text(),
        .candR = qint16(m_candR->isChecked() ? 1 : 0),
        .appraisedValue = m_appraisedValue->text(),
        .appraisedBy = m_appraiser->shownText(),
        .comments = m_comments->toPlainText(),
    };
}

// Leaves both hidden key boxes as they are; the key box changes only through ShownItem's shown
// signal.
void DescriptionPage::clearItem()
{
    for (ui::ComboBox* combo :
         {m_manufacturer, m_importer, m_model, m_type, m_calibre, m_condition, m_appraiser})
        combo->setShownText(QString());
    for (QLineEdit* box : {m_serialNumber, m_appraisedValue})
        box->setText(QString());
    m_conditionComments->setPlainText(QString());
    m_comments->setPlainText(QString());
    m_appraisalDate->clearToNow();
    m_candR->setChecked(false);
}

std::vector<QWidget*> DescriptionPage::readOnlyControls() const
{
    // Lists the thirteen item fields. The captions and the two hidden key boxes are left out, so a
    // read-only user's restrictions do not reach them.
    return {m_manufacturer, m_importer,     m_model,          m_candR,         m_type,
            m_calibre,      m_serialNumber, m_appraisedValue, m_appraisalDate, m_conditionComments,
            m_comments,     m_appraiser,    m_condition};
}

}
