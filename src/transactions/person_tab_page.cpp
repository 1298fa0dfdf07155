#include "transactions/person_tab_page.h"

#include "data/collection_data.h"
#include "data/list_binding.h"
#include "platform/ui/named_control.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

using ui::namedControl;

// Every person field starts disabled; the tab switch enables what the row allows.
QLineEdit* personBox(QWidget* parent, QStringView name)
{
    auto* box = namedControl<QLineEdit>(parent, name);
    box->setEnabled(false);
    return box;
}

void addressLabel(QWidget* parent, QStringView name, const QString& caption)
{
    namedControl<QLabel>(parent, name, caption)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void joiningLine(QWidget* parent, QStringView name, QFrame::Shape shape)
{
    auto* line = namedControl<QFrame>(parent, name);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
}

QGroupBox* personFrame(QWidget* parent, QStringView name, const QString& caption)
{
    auto* frame = namedControl<QGroupBox>(parent, name, caption);
    // The caption stands on the frame's top edge, the controls' rows begin right under it.
    // The rules name this frame alone, so only its caption is bold; a style sheet resolves
    // the frame's font from the application's, so the frame takes the window's font again.
    const QString self = u"QGroupBox#"_s + name;
    frame->setStyleSheet(
        self + u" { font-weight: bold; border: 1px solid palette(mid); margin-top: 6px; }"_s + self
        + u"::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"_s);
    frame->setFont(parent->window()->font());
    return frame;
}

}

ui::ComboBox* PersonTabPage::personCombo(QWidget* parent, QStringView name)
{
    auto* combo = ui::namedControl<ui::ComboBox>(parent, name);
    combo->setEnabled(false);
    return combo;
}

PersonTabPage::PersonTabPage(const PersonTabNames& names, QWidget* parent, data::Session& session,
                             data::CollectionData& collection, const data::ShownItem& shownItem,
                             data::PersonTable& personTable)
    : QWidget(parent)
    , m_session(session)
    , m_data(collection)
    , m_shownItem(shownItem)
    , m_personTable(personTable)
{
    m_cmdNew = namedControl<QPushButton>(this, names.cmdNew, u"Add"_s);
    m_cmdRemove = namedControl<QPushButton>(this, names.cmdRemove, u"Remove"_s);
    namedControl<QLabel>(this, names.lblDate, u"Date"_s);
    m_dtDate = namedControl<ui::NullableDatePicker>(this, names.dtDate);
    namedControl<QLabel>(this, names.lblPrice, names.priceCaption.toString());
    m_txtPrice = personBox(this, names.txtPrice);

    auto* selectPerson = namedControl<QLabel>(this, names.lblSelectPerson, u"Select Person By"_s);
    selectPerson->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setBold(selectPerson);
    joiningLine(this, names.lineToName, QFrame::HLine);
    joiningLine(this, names.lineToBusName, QFrame::VLine);
    namedControl<QLabel>(this, names.lblName, u"Name"_s);
    m_comboName = personCombo(this, names.comboName);
    namedControl<QLabel>(this, names.lblBusName, u"or  Business Name"_s);
    m_comboBusName = personCombo(this, names.comboBusName);

    QGroupBox* address = personFrame(this, names.frameAddress, u"Person Data"_s);
    namedControl<QLabel>(address, names.lblLic, u"License Number"_s);
    m_txtLic = personBox(address, names.txtLic);
    m_cmdNewPerson = namedControl<QPushButton>(address, names.cmdNewPerson, u"New Person"_s);
    m_cmdNewPerson->setEnabled(names.newPersonEnabled);

    m_licenseeFrame = personFrame(address, names.frameLicensee, u"Optional for Licensee"_s);
    addressLabel(m_licenseeFrame, names.lblStreet1, u"Street1"_s);
    m_txtStreet1 = personBox(m_licenseeFrame, names.txtStreet1);
    addressLabel(m_licenseeFrame, names.lblStreet2, u"Street2"_s);
    m_txtStreet2 = personBox(m_licenseeFrame, names.txtStreet2);
    addressLabel(m_licenseeFrame, names.lblCity, u"City"_s);
    m_comboCity = personCombo(m_licenseeFrame, names.comboCity);
    addressLabel(m_licenseeFrame, names.lblState, u"State"_s);
    m_comboState = personCombo(m_licenseeFrame, names.comboState);
    addressLabel(m_licenseeFrame, names.lblZip, u"Zip"_s);
    m_comboZip = personCombo(m_licenseeFrame, names.comboZip);

    data::PersonLists& persons = collection.personLists();
    m_comboName->bind(persons.*names.names);
    m_comboBusName->bind(persons.businessNames);
    data::PickListModels& lists = collection.pickLists();
    data::bindCombo(*m_comboCity, lists[data::PickList::City]);
    data::bindCombo(*m_comboState, lists[data::PickList::State]);
    data::bindCombo(*m_comboZip, lists[data::PickList::Zip]);
}

std::vector<QWidget*> PersonTabPage::readOnlyControls() const
{
    return {m_dtDate,     m_comboName,  m_comboBusName, m_txtPrice, m_comboCity,   m_txtLic,
            m_comboState, m_txtStreet1, m_txtStreet2,   m_comboZip, m_cmdNewPerson};
}

}
