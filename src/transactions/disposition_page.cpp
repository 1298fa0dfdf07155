/*
 * Builds the Disposition tab on the shared person-tab layout, which is driven by the names in
 * kDispositionNames. It then adds the licensee frame's extra controls: an identification combo and
 * an alien-document combo bound to their pick lists, a date-of-birth picker, and a check box. The
 * picker and the check box start disabled, and the check box with its label is hidden.
 * field_states enables these controls once a name shows. readOnlyControls adds the four extras to
 * the base class's list, so they are handled with the shared controls.
 */
#include "transactions/disposition_page.h"

#include "data/collection_data.h"
#include "data/list_binding.h"
#include "data/session.h"
#include "platform/ui/named_control.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

using ui::namedControl;

// Object names, captions and the person-list member the base class uses to build and name this
// tab's shared controls.
constexpr PersonTabNames kDispositionNames = {
    .addButton = u"cmdNewDisp",
    .removeButton = u"cmdRemoveDisp",
    .dateLabel = u"lblDispDate",
    .datePicker = u"DTPickerDispDate",
    .priceLabel = u"lblSalesPrice",
    .priceCaption = u"Sales Price",
    .priceBox = u"txtSalesPrice",
    .selectPersonLabel = u"lblDispSelectPerson",
    .lineToName = u"Line1",
    .lineToBusinessName = u"Line2",
    .nameLabel = u"lblDispName",
    .nameCombo = u"ComboDispName",
    .personNames = &data::PersonLists::dispositionNames,
    .businessNameLabel = u"lblDispBusName",
    .businessNameCombo = u"ComboDispBusName",
    .personFrame = u"Frame1",
    .licenceNumberLabel = u"lblDispLic",
    .licenceNumberBox = u"txtDispLic",
    .newPersonButton = u"cmdDispNewPers",
    .newPersonEnabled = true,
    .licenseeFrame = u"Frame2",
    .street1Label = u"lblDispStreet1",
    .street1Box = u"txtDispStreet1",
    .street2Label = u"lblDispStreet2",
    .street2Box = u"txtDispStreet2",
    .cityLabel = u"lblDispCity",
    .cityCombo = u"ComboDispCity",
    .stateLabel = u"lblDispState",
    .stateCombo = u"ComboDispState",
    .zipLabel = u"lblDispZip",
    .zipCombo = u"ComboDispZip",
};

}

DispositionPage::DispositionPage(QWidget* parent, data::Session& session,
                                 data::CollectionData& collection, const data::ShownItem& shownItem)
    : PersonTabPage(kDispositionNames, parent, session, collection, shownItem,
                    session.dispositionPersonTable())
{
    QGroupBox* licensee = licenseeFrame();
    namedControl<QLabel>(licensee, u"lblDispID", u"I. D."_s)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_identification = personCombo(licensee, u"ComboDispID");
    namedControl<QLabel>(licensee, u"lblDispDOB", u"D. O. B."_s)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dateOfBirth = namedControl<ui::NullableDatePicker>(licensee, u"DTPickerDispDOB");
    // The frames' style sheets would give the picker the application's font, not the window's.
    m_dateOfBirth->setFont(window()->font());
    // Starts disabled; enableDispositionFields opens it only once a name or business name shows.
    m_dateOfBirth->setEnabled(false);
    namedControl<QLabel>(licensee, u"lblDispAlienRes", u"Alien Residency Documentation"_s);
    m_alienDocument = personCombo(licensee, u"ComboDispAlienRes");
    data::PickListModels& lists = collection.pickLists();
    // Binding ties each combo to its pick-list model; person_field_saves later offers typed text
    // to the same models through offerTypedText.
    data::bindCombo(*m_identification, lists[data::PickList::DispID]);
    data::bindCombo(*m_alienDocument, lists[data::PickList::AlienRes]);

    // A named control the window keeps, never shown and never loaded.
    m_known = namedControl<QCheckBox>(licensee, u"CheckKnown", u"C&R?"_s);
    m_known->setEnabled(false);
    m_known->hide();
    namedControl<QLabel>(licensee, u"lblKnown", u"Known To You?"_s)->hide();
}

std::vector<QWidget*> DispositionPage::readOnlyControls() const
{
    // Appends the four licensee extras after the base controls, so whatever the caller does with
    // the read-only controls covers these too.
    std::vector<QWidget*> controls = PersonTabPage::readOnlyControls();
    controls.insert(controls.end(), {m_dateOfBirth, m_known, m_identification, m_alienDocument});
    return controls;
}

}
