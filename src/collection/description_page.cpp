#include "collection/description_page.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/named_control.h"
#include "platform/ui/nullable_date_picker.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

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

DescriptionPage::DescriptionPage(QWidget* parent)
    : QWidget(parent)
{
    namedControl<QLabel>(this, u"lblManufacturer", u"Manufacturer"_s);
    m_ComboManufacturer = pickList(this, u"ComboManufacturer");
    namedControl<QLabel>(this, u"lblImporter", u"Importer"_s);
    m_ComboImporter = pickList(this, u"ComboImporter");
    namedControl<QLabel>(this, u"lblModel", u"Model"_s);
    m_ComboModel = pickList(this, u"ComboModel");

    namedControl<QLabel>(this, u"lblType", u"Type"_s);
    m_ComboType = pickList(this, u"ComboType");
    namedControl<QLabel>(this, u"lblCalOrGauge", u"Caliber Or Gauge"_s);
    m_ComboCalOrGauge = pickList(this, u"ComboCalOrGauge");
    namedControl<QLabel>(this, u"lblSerialNumber", u"Serial No."_s);
    m_txtSerialNumber = namedControl<QLineEdit>(this, u"txtSerialNumber");
    // Only the box shows; its caption is the label beside it.
    m_ChkCandR = namedControl<QCheckBox>(this, u"ChkCandR");
    namedControl<QLabel>(this, u"lblCandR", u"C and R?"_s);

    namedControl<QLabel>(this, u"lblAppraisedValue", u"Appraised Value"_s);
    m_txtAppraisedValue = namedControl<QLineEdit>(this, u"txtAppraisedValue");
    namedControl<QLabel>(this, u"lblAppraised", u"Appraisal Date"_s);
    m_dtAppraised = namedControl<ui::NullableDatePicker>(this, u"dtAppraised");
    namedControl<QLabel>(this, u"lblAppraisedBy", u"Appraised By"_s);
    m_comboAppraisedBy = pickList(this, u"comboAppraisedBy");

    namedControl<QLabel>(this, u"lblCondition", u"Condition"_s);
    m_comboCondition = pickList(this, u"comboCondition");
    m_lblConditionComments = namedControl<QLabel>(
        this, u"lblConditionComments",
        u"Condition Comments (for successful exports and imports, do not force carriage returns)"_s);
    m_txtConditionComments = commentBox(this, u"txtConditionComments");
    m_lblComments = namedControl<QLabel>(
        this, u"lblComments",
        u"Notes (for successful exports and imports, do not force carriage returns)"_s);
    m_txtComments = commentBox(this, u"txtComments");

    // The key box reads "Text2" until the first item is loaded.
    m_txtSeqKey = hiddenBox(this, u"txtSeqKey");
    m_txtSeqKey->setText(u"Text2"_s);
    m_txtMaxSeqKey = hiddenBox(this, u"txtMaxSeqKey");
    auto* armorPiercing = namedControl<QLabel>(this, u"Label12", u"Armor Piercing Ammo?"_s);
    armorPiercing->setWordWrap(true);
    armorPiercing->hide();
}

std::vector<QWidget*> DescriptionPage::readOnlyControls() const
{
    return {m_ComboManufacturer, m_ComboImporter,        m_ComboModel,      m_ChkCandR,
            m_ComboType,         m_ComboCalOrGauge,      m_txtSerialNumber, m_txtAppraisedValue,
            m_dtAppraised,       m_txtConditionComments, m_txtComments,     m_comboAppraisedBy,
            m_comboCondition};
}

}
