#include "transactions/person_tabs.h"

#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"
#include "transactions/row_commands.h"
#include "transactions/tab_side.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

PersonTabs::PersonTabs(ReceiptPage& receipt, DispositionPage& disposition, QObject* parent)
    : QObject(parent)
    , m_receipt(receipt)
    , m_disposition(disposition)
{
    wireRowCommands();
}

TabSide PersonTabs::receiptSide() const
{
    return transactions::receiptSide(m_receipt);
}

TabSide PersonTabs::dispositionSide() const
{
    return transactions::dispositionSide(m_disposition);
}

void PersonTabs::wireRowCommands()
{
    connect(m_receipt.cmdNew(), &QPushButton::clicked, this, [this] {
        AddRow(receiptSide(),
               u"Database error.  There is already a Receipt record for this item."_s);
    });
    connect(m_disposition.cmdNew(), &QPushButton::clicked, this, [this] {
        AddRow(dispositionSide(),
               u"Database error.  There is already a Disposition record for this item."_s);
    });
    connect(m_receipt.cmdRemove(), &QPushButton::clicked, this,
            [this] { RemoveRow(receiptSide()); });
    connect(m_disposition.cmdRemove(), &QPushButton::clicked, this,
            [this] { RemoveRow(dispositionSide()); });
}

}
