#include "transactions/receipt_page.h"

#include "data/session.h"

namespace tessarine::transactions {

namespace {

constexpr PersonTabNames kReceiptNames = {
    .cmdNew = u"cmdNewRec",
    .cmdRemove = u"cmdRemoveRec",
    .lblDate = u"lblRecDate",
    .dtDate = u"DTPickerRecDate",
    .lblPrice = u"lblPurchPrice",
    .priceCaption = u"Purchase Price",
    .txtPrice = u"txtPurchPrice",
    .lblSelectPerson = u"lblRecSelectPerson",
    .lineToName = u"Line3",
    .lineToBusName = u"Line4",
    .lblName = u"lblRecName",
    .comboName = u"ComboRecName",
    .names = &data::PersonLists::receiptNames,
    .lblBusName = u"lblRecBusName",
    .comboBusName = u"ComboRecBusName",
    .frameAddress = u"FrameAddress",
    .lblLic = u"lblRecLic",
    .txtLic = u"txtRecLic",
    .cmdNewPerson = u"cmdRecNewPerson",
    .newPersonEnabled = false,
    .frameLicensee = u"Frame3",
    .lblStreet1 = u"lblRecStreet1",
    .txtStreet1 = u"txtRecStreet1",
    .lblStreet2 = u"lblRecStreet2",
    .txtStreet2 = u"txtRecStreet2",
    .lblCity = u"lblRecCity",
    .comboCity = u"ComboRecCity",
    .lblState = u"lblRecState",
    .comboState = u"ComboRecState",
    .lblZip = u"lblRecZip",
    .comboZip = u"ComboRecZip",
};

}

ReceiptPage::ReceiptPage(QWidget* parent, data::Session& session, data::CollectionData& collection,
                         const data::ShownItem& shownItem)
    : PersonTabPage(kReceiptNames, parent, session, collection, shownItem,
                    session.receiptPersonTable())
{
}

}
