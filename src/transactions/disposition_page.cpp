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

constexpr PersonTabNames kDispositionNames = {
    .cmdNew = u"cmdNewDisp",
    .cmdRemove = u"cmdRemoveDisp",
    .lblDate = u"lblDispDate",
    .dtDate = u"DTPickerDispDate",
    .lblPrice = u"lblSalesPrice",
    .priceCaption = u"Sales Price",
    .txtPrice = u"txtSalesPrice",
    .lblSelectPerson = u"lblDispSelectPerson",
    .lineToName = u"Line1",
    .lineToBusName = u"Line2",
    .lblName = u"lblDispName",
    .comboName = u"ComboDispName",
    .names = &data::PersonLists::dispositionNames,
    .lblBusName = u"lblDispBusName",
    .comboBusName = u"ComboDispBusName",
    .frameAddress = u"Frame1",
    .lblLic = u"lblDispLic",
    .txtLic = u"txtDispLic",
    .cmdNewPerson = u"cmdDispNewPers",
    .newPersonEnabled = true,
    .frameLicensee = u"Frame2",
    .lblStreet1 = u"lblDispStreet1",
    .txtStreet1 = u"txtDispStreet1",
    .lblStreet2 = u"lblDispStreet2",
    .txtStreet2 = u"txtDispStreet2",
    .lblCity = u"lblDispCity",
    .comboCity = u"ComboDispCity",
    .lblState = u"lblDispState",
    .comboState = u"ComboDispState",
    .lblZip = u"lblDispZip",
    .comboZip = u"ComboDispZip",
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
    m_comboID = personCombo(licensee, u"ComboDispID");
    namedControl<QLabel>(licensee, u"lblDispDOB", u"D. O. B."_s)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dtDOB = namedControl<ui::NullableDatePicker>(licensee, u"DTPickerDispDOB");
    // The frames' style sheets would give the picker the application's font, not the window's.
    m_dtDOB->setFont(window()->font());
    m_dtDOB->setEnabled(false);
    namedControl<QLabel>(licensee, u"lblDispAlienRes", u"Alien Residency Documentation"_s);
    m_comboAlienRes = personCombo(licensee, u"ComboDispAlienRes");
    data::PickListModels& lists = collection.pickLists();
    data::bindCombo(*m_comboID, lists[data::PickList::DispID]);
    data::bindCombo(*m_comboAlienRes, lists[data::PickList::AlienRes]);

    // A named control the window keeps, never shown and never loaded.
    m_checkKnown = namedControl<QCheckBox>(licensee, u"CheckKnown", u"C&R?"_s);
    m_checkKnown->setEnabled(false);
    m_checkKnown->hide();
    namedControl<QLabel>(licensee, u"lblKnown", u"Known To You?"_s)->hide();
}

std::vector<QWidget*> DispositionPage::readOnlyControls() const
{
    std::vector<QWidget*> controls = PersonTabPage::readOnlyControls();
    controls.insert(controls.end(), {m_dtDOB, m_checkKnown, m_comboID, m_comboAlienRes});
    return controls;
}

}
