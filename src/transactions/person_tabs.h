#pragma once

#include "transactions/person_field_saves.h"

#include <QObject>

namespace tessarine::transactions {

class DispositionPage;
class ReceiptPage;
struct TabSide;

// Wires the handlers of the Receipt and Disposition tabs to their controls. The main window
// makes one for its two pages; it lives as the window's child.
class PersonTabs : public QObject {
    Q_OBJECT
public:
    PersonTabs(ReceiptPage& receipt, DispositionPage& disposition, data::PickListModels& lists,
               QObject* parent);

    TabSide receiptSide() const;
    TabSide dispositionSide() const;

private:
    void wireRowCommands();
    void wirePriceDateSaves();
    void wirePersonFieldSaves();
    void wirePersonChoice();
    void wireNewPerson();
    void chooseByName(bool receipt);
    void chooseByBusinessName(bool receipt);
    void newPerson(bool receipt);
    // Runs the handler with this tab's side when the control loses the focus.
    void onLeave(QWidget* control, void (*handler)(const TabSide&), bool receipt);

    ReceiptPage& m_receipt;
    DispositionPage& m_disposition;
    PersonFieldSaves m_personFields;
};

}
