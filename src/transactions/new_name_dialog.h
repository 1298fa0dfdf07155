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
// hide it cancelled. The caller reads cancelled() and the boxes, then destroys the dialog.
class NewNameDialog : public QDialog {
    Q_OBJECT
public:
    NewNameDialog(QWidget* parent, data::Session& session, const data::RecordsetPtr& persons);

    bool cancelled() const { return m_cancelled; }
    QLineEdit* firstNameBox() const { return m_firstName; }
    QLineEdit* middleInitialBox() const { return m_middleInitial; }
    QLineEdit* lastNameBox() const { return m_lastName; }
    QLineEdit* businessNameBox() const { return m_businessName; }
    QLineEdit* street1Box() const { return m_street1; }
    QLineEdit* licenceNumberBox() const { return m_licenceNumber; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    // Stores the entry as a new Person row; false, after telling the user, when it cannot.
    bool storeNewPerson();

    data::Session& m_session;
    const data::RecordsetPtr& m_persons;
    QLineEdit* m_firstName;
    QLineEdit* m_middleInitial;
    QLineEdit* m_lastName;
    QLineEdit* m_businessName;
    QLineEdit* m_street1;
    QLineEdit* m_licenceNumber;
    bool m_cancelled = false;
};

}
