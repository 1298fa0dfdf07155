#pragma once

#include "data/collection_data.h"

#include <QDialog>

class QLineEdit;

namespace tessarine::data {
class Session;
}

namespace tessarine::transactions {

// "frmNewName": the entry of a person or business not yet on file. OK checks that a name
// or business name and a first street line or licence number are given and that no stored
// person matches, then appends the row to the persons and hides; Cancel, Escape and the close box
// hide it cancelled. The caller reads blnCanceled and the boxes, then destroys the dialog.
class NewNameDialog : public QDialog {
    Q_OBJECT
public:
    NewNameDialog(QWidget* parent, data::Session& session, const data::RecordsetPtr& persons);

    bool blnCanceled() const { return m_blnCanceled; }
    QLineEdit* txtFirstName() const { return m_txtFirstName; }
    QLineEdit* txtMI() const { return m_txtMI; }
    QLineEdit* txtLastName() const { return m_txtLastName; }
    QLineEdit* txtBusName() const { return m_txtBusName; }
    QLineEdit* txtStreet1() const { return m_txtStreet1; }
    QLineEdit* txtLicNo() const { return m_txtLicNo; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    // Stores the entry as a new Person row; false, after telling the user, when it cannot.
    bool storeNewPerson();

    data::Session& m_session;
    const data::RecordsetPtr& m_persons;
    QLineEdit* m_txtFirstName;
    QLineEdit* m_txtMI;
    QLineEdit* m_txtLastName;
    QLineEdit* m_txtBusName;
    QLineEdit* m_txtStreet1;
    QLineEdit* m_txtLicNo;
    bool m_blnCanceled = false;
};

}
