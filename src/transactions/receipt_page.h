#pragma once

#include "transactions/person_tab_page.h"
#include "transactions/tab_snapshots.h"

namespace tessarine::transactions {

// The Receipt tab of the main window: the current item's acquisition and the person or
// business it came from.
class ReceiptPage : public PersonTabPage {
    Q_OBJECT
public:
    ReceiptPage(QWidget* parent, data::Session& session, data::CollectionData& collection,
                const data::ShownItem& shownItem);

    // What the tab showed after its last load.
    ReceiptSnapshot& snapshot() { return m_snapshot; }

private:
    ReceiptSnapshot m_snapshot;
};

}
