/*
 * Builds the Receipt tab by handing the shared person tab page the receipt's object names and
 * captions, the receipt name list and the session's receipt person table.
 */
#include "transactions/receipt_page.h"

#include "data/session.h"

namespace tessarine::transactions {

namespace {

// These are the object names of the Receipt controls and the Purchase Price caption. personNames
// points at the receipt name list of PersonLists. The tab gets its new-person enable setting from
// newPersonEnabled.
constexpr PersonTabNames kReceiptNames = {
    .addButton = u"cmdNewRec",
    .removeButton = u"cmdRemoveRec",
    .dateLabel = u"lblRecDate",
    .datePicker = u"DTPickerRecDate",
    .priceLabel = u"lblPurchPrice",
    .priceCaption = u"Purchase Price",
    .priceBox = u"txtPurchPrice",
    .selectPersonLabel = u"lblRecSelectPerson",
    .lineToName = u"Line3",
    .lineToBusinessName = u"Line4",
    .nameLabel = u"lblRecName",
    .nameCombo = u"ComboRecName",
    .personNames = &data::PersonLists::receiptNames,
    .businessNameLabel = u"lblRecBusName",
    .businessNameCombo = u"ComboRecBusName",
    .personFrame = u"FrameAddress",
    .licenceNumberLabel = u"lblRecLic",
    .licenceNumberBox = u"txtRecLic",
    .newPersonButton = u"cmdRecNewPerson",
    .newPersonEnabled = false,
    .licenseeFrame = u"Frame3",
    .street1Label = u"lblRecStreet1",
    .street1Box = u"txtRecStreet1",
    .street2Label = u"lblRecStreet2",
    .street2Box = u"txtRecStreet2",
    .cityLabel = u"lblRecCity",
    .cityCombo = u"ComboRecCity",
    .stateLabel = u"lblRecState",
    .stateCombo = u"ComboRecState",
    .zipLabel = u"lblRecZip",
    .zipCombo = u"ComboRecZip",
};

}

// The Receipt tab works on the receipt person table held by the session, not on a table of its
// own.
ReceiptPage::ReceiptPage(QWidget* parent, data::Session& session, data::CollectionData& collection,
                         const data::ShownItem& shownItem)
    : PersonTabPage(kReceiptNames, parent, session, collection, shownItem,
                    session.receiptPersonTable())
{
}

}
