#pragma once

#include <QStringView>
#include <QWidget>

#include <utility>

class QComboBox;
class QGroupBox;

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
protected:
    PersonTabPage(const PersonTabNames& names, QWidget* parent);

    // The inner frame "Optional for Licensee", where the Disposition tab adds its rows.
    QGroupBox* licenseeFrame() const { return m_licenseeFrame; }
    // A person field's combo: editable, adding nothing by itself, disabled until the tab
    // switch enables what the row allows.
    static QComboBox* personCombo(QWidget* parent, QStringView name);

private:
    QGroupBox* m_licenseeFrame;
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
