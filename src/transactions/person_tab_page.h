#pragma once

#include <QDateTime>
#include <QStringView>
#include <QWidget>

#include <optional>
#include <utility>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tessarine::transactions {

// The names and texts that tell the Receipt tab and the Disposition tab apart.
struct PersonTabNames {
    QStringView cmdNew;
    QStringView cmdRemove;
    QStringView lblDate;
    QStringView dtDate;
    QStringView lblPrice;
    QStringView priceCaption;
    QStringView txtPrice;
    QStringView lblSelectPerson;
    QStringView lineToName;
    QStringView lineToBusName;
    QStringView lblName;
    QStringView comboName;
    QStringView lblBusName;
    QStringView comboBusName;
    QStringView frameAddress;
    QStringView lblLic;
    QStringView txtLic;
    QStringView cmdNewPerson;
    bool newPersonEnabled;
    QStringView frameLicensee;
    QStringView lblStreet1;
    QStringView txtStreet1;
    QStringView lblStreet2;
    QStringView txtStreet2;
    QStringView lblCity;
    QStringView comboCity;
    QStringView lblState;
    QStringView comboState;
    QStringView lblZip;
    QStringView comboZip;
};

// What the Receipt and the Disposition tab share, one layout for both: the row's date and
// price, the choice of the person by name or business name, and the person's licence and
// address in their frames.
class PersonTabPage : public QWidget {
    Q_OBJECT
public:
    QPushButton* cmdNew() const { return m_cmdNew; }
    QPushButton* cmdRemove() const { return m_cmdRemove; }
    QDateEdit* dtDate() const { return m_dtDate; }
    // The row's date and time; nothing while the picker shows no date.
    std::optional<QDateTime> date() const;
    void setDate(const std::optional<QDateTime>& value);
    // Shows no date; underneath the picker holds now, the date it offers when next set.
    void clearDate() { clearPicker(m_dtDate); }
    QLineEdit* txtPrice() const { return m_txtPrice; }
    QComboBox* comboName() const { return m_comboName; }
    QComboBox* comboBusName() const { return m_comboBusName; }
    QLineEdit* txtLic() const { return m_txtLic; }
    QPushButton* cmdNewPerson() const { return m_cmdNewPerson; }
    QLineEdit* txtStreet1() const { return m_txtStreet1; }
    QLineEdit* txtStreet2() const { return m_txtStreet2; }
    QComboBox* comboCity() const { return m_comboCity; }
    QComboBox* comboState() const { return m_comboState; }
    QComboBox* comboZip() const { return m_comboZip; }

protected:
    PersonTabPage(const PersonTabNames& names, QWidget* parent);

    // The inner frame "Optional for Licensee", where the Disposition tab adds its rows.
    QGroupBox* licenseeFrame() const { return m_licenseeFrame; }
    // A person field's combo: editable, adding nothing by itself, disabled until the tab
    // switch enables what the row allows.
    static QComboBox* personCombo(QWidget* parent, QStringView name);
    // A date picker's value, nothing while it shows no date.
    static std::optional<QDateTime> pickerValue(const QDateEdit* picker);
    static void setPickerValue(QDateEdit* picker, const std::optional<QDateTime>& value);
    static void clearPicker(QDateEdit* picker);

private:
    QGroupBox* m_licenseeFrame;
    QPushButton* m_cmdNew;
    QPushButton* m_cmdRemove;
    QDateEdit* m_dtDate;
    QLineEdit* m_txtPrice;
    QComboBox* m_comboName;
    QComboBox* m_comboBusName;
    QLineEdit* m_txtLic;
    QPushButton* m_cmdNewPerson;
    QLineEdit* m_txtStreet1;
    QLineEdit* m_txtStreet2;
    QComboBox* m_comboCity;
    QComboBox* m_comboState;
    QComboBox* m_comboZip;
};

// A control of a tab page with its system name as objectName; the window places it.
template <class Control, class... Args>
Control* namedControl(QWidget* parent, QStringView name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name.toString());
    return control;
}

}
