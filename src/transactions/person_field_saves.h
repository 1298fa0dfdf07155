#pragma once

namespace tessarine::data {
class PickListModels;
}

namespace tessarine::transactions {

class DispositionPage;
class ReceiptPage;

// The write-back of the person fields of the Receipt and Disposition tabs: each field is
// written to the Person row that the tab's receipt or disposition names by its
// PersonSeqKey, then the tab is reloaded. A typed pick-list value is offered to its list, and
// a new licence number or first street line follows to the other tab when that tab shows
// the same person on a row of its own.
class PersonFieldSaves {
public:
    enum class Field {
        City,
        State,
        Zip,
        Identification,
        AlienDocument,
        DateOfBirth,
        Known,
        LicenceNumber,
        Street1,
        Street2
    };

    PersonFieldSaves(ReceiptPage& receipt, DispositionPage& disposition,
                     data::PickListModels& lists);

    // The save of one field of one tab; a field the tab lacks does nothing.
    void save(bool receipt, Field field);

private:
    void copyToOtherTab(bool fromReceipt, Field field);

    ReceiptPage& m_receipt;
    DispositionPage& m_disposition;
    data::PickListModels& m_lists;
    int m_copyDepth = 0;
};

}
