/*
 * Builds the shared layout of a person tab: Add and Remove buttons, a date and price row, Name and
 * Business Name combos for picking a person, and a "Person Data" frame holding the licence number,
 * a New Person button and a nested licensee frame with the address fields. Every object name comes
 * from PersonTabNames, so each page built from this code gets its own names. The name combos bind
 * to the collection's person lists, and City, State and Zip bind to its pick lists. The page keeps
 * references to the session, collection data, shown item and person table it is given.
 */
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
    // The caption is right-aligned and vertically centred, so it sits flush against the box to its
    // right.
    namedControl<QLabel>(parent, name, caption)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// A plain, unshadowed line. The constructor draws a horizontal one toward the Name combo and a
// vertical one toward the Business Name combo.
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

// Combos start disabled like the boxes made by personBox.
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
    // The Add and Remove buttons are left enabled; only the person fields and combos start
    // disabled.
    m_addButton = namedControl<QPushButton>(this, names.addButton, u"Add"_s);
    m_removeButton = namedControl<QPushButton>(this, names.removeButton, u"Remove"_s);
    namedControl<QLabel>(this, names.dateLabel, u"Date"_s);
    m_date = namedControl<ui::NullableDatePicker>(this, names.datePicker);
    // The price caption varies with the names given, unlike the fixed captions around it.
    namedControl<QLabel>(this, names.priceLabel, names.priceCaption.toString());
    m_price = personBox(this, names.priceBox);

    auto* selectPerson = namedControl<QLabel>(this, names.selectPersonLabel, u"Select Person By"_s);
    selectPerson->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setBold(selectPerson);
    joiningLine(this, names.lineToName, QFrame::HLine);
    joiningLine(this, names.lineToBusinessName, QFrame::VLine);
    namedControl<QLabel>(this, names.nameLabel, u"Name"_s);
    m_name = personCombo(this, names.nameCombo);
    namedControl<QLabel>(this, names.businessNameLabel, u"or  Business Name"_s);
    m_businessName = personCombo(this, names.businessNameCombo);

    QGroupBox* address = personFrame(this, names.personFrame, u"Person Data"_s);
    namedControl<QLabel>(address, names.licenceNumberLabel, u"License Number"_s);
    m_licenceNumber = personBox(address, names.licenceNumberBox);
    // The New Person button is not disabled like the fields; it takes its starting state from
    // newPersonEnabled.
    m_newPersonButton = namedControl<QPushButton>(address, names.newPersonButton, u"New Person"_s);
    m_newPersonButton->setEnabled(names.newPersonEnabled);

    // The licensee frame is a child of the person frame, so the address labels, boxes and combos
    // below sit inside both frames.
    m_licenseeFrame = personFrame(address, names.licenseeFrame, u"Optional for Licensee"_s);
    addressLabel(m_licenseeFrame, names.street1Label, u"Street1"_s);
    m_street1 = personBox(m_licenseeFrame, names.street1Box);
    addressLabel(m_licenseeFrame, names.street2Label, u"Street2"_s);
    m_street2 = personBox(m_licenseeFrame, names.street2Box);
    addressLabel(m_licenseeFrame, names.cityLabel, u"City"_s);
    m_city = personCombo(m_licenseeFrame, names.cityCombo);
    addressLabel(m_licenseeFrame, names.stateLabel, u"State"_s);
    m_state = personCombo(m_licenseeFrame, names.stateCombo);
    addressLabel(m_licenseeFrame, names.zipLabel, u"Zip"_s);
    m_zip = personCombo(m_licenseeFrame, names.zipCombo);

    data::PersonLists& persons = collection.personLists();
    // personNames is a pointer to a member of PersonLists, so the names decide which person list
    // this Name combo shows. Every page binds the same businessNames list.
    m_name->bind(persons.*names.personNames);
    m_businessName->bind(persons.businessNames);
    data::PickListModels& lists = collection.pickLists();
    data::bindCombo(*m_city, lists[data::PickList::City]);
    data::bindCombo(*m_state, lists[data::PickList::State]);
    data::bindCombo(*m_zip, lists[data::PickList::Zip]);
}

// Lists the eleven field controls, including the New Person button. The Add and Remove buttons are
// not among them.
std::vector<QWidget*> PersonTabPage::readOnlyControls() const
{
    return {m_date,  m_name,    m_businessName, m_price, m_city,           m_licenceNumber,
            m_state, m_street1, m_street2,      m_zip,   m_newPersonButton};
}

}
