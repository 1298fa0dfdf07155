#pragma once

#include "transactions/person_tab_page.h"

class QCheckBox;

namespace tessarine::transactions {

// The Disposition tab of the main window: the current item's disposition and the person or
// business it went to, with a non-licensee's identification.
class DispositionPage : public PersonTabPage {
    Q_OBJECT
public:
    explicit DispositionPage(QWidget* parent);

    QComboBox* comboID() const { return m_comboID; }
    QDateEdit* dtDOB() const { return m_dtDOB; }
    // The non-licensee's date of birth; nothing while the picker shows no date.
    std::optional<QDateTime> birthDate() const { return pickerValue(m_dtDOB); }
    void setBirthDate(const std::optional<QDateTime>& value) { setPickerValue(m_dtDOB, value); }
    void clearBirthDate() { clearPicker(m_dtDOB); }
    QComboBox* comboAlienRes() const { return m_comboAlienRes; }
    QCheckBox* checkKnown() const { return m_checkKnown; }

private:
    QComboBox* m_comboID;
    QDateEdit* m_dtDOB;
    QComboBox* m_comboAlienRes;
    QCheckBox* m_checkKnown;
};

}
