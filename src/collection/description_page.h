#pragma once

#include "collection/item_values.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tessarine::ui {
class ComboBox;
class NullableDatePicker;
}

namespace tessarine::collection {

// The Description tab of the main window: the current item's fields, each under its caption,
// and the hidden boxes that hold the current item's key and the largest key.
class DescriptionPage : public QWidget {
    Q_OBJECT
public:
    explicit DescriptionPage(QWidget* parent);

    // The item's fields as the tab showed them after the item was loaded; a write-back
    // compares with them and keeps them current.
    ItemValues& loadedValues() { return m_loadedValues; }

    ui::ComboBox* ComboManufacturer() const { return m_ComboManufacturer; }
    ui::ComboBox* ComboImporter() const { return m_ComboImporter; }
    ui::ComboBox* ComboModel() const { return m_ComboModel; }
    ui::ComboBox* ComboType() const { return m_ComboType; }
    ui::ComboBox* ComboCalOrGauge() const { return m_ComboCalOrGauge; }
    QLineEdit* txtSerialNumber() const { return m_txtSerialNumber; }
    QCheckBox* ChkCandR() const { return m_ChkCandR; }
    QLineEdit* txtAppraisedValue() const { return m_txtAppraisedValue; }
    ui::NullableDatePicker* dtAppraised() const { return m_dtAppraised; }
    ui::ComboBox* comboAppraisedBy() const { return m_comboAppraisedBy; }
    ui::ComboBox* comboCondition() const { return m_comboCondition; }
    QPlainTextEdit* txtConditionComments() const { return m_txtConditionComments; }
    QPlainTextEdit* txtComments() const { return m_txtComments; }
    QLabel* lblConditionComments() const { return m_lblConditionComments; }
    QLabel* lblComments() const { return m_lblComments; }
    QLineEdit* txtSeqKey() const { return m_txtSeqKey; }
    QLineEdit* txtMaxSeqKey() const { return m_txtMaxSeqKey; }
    // The item's fields, which a read-only user may not change.
    std::vector<QWidget*> readOnlyControls() const;

private:
    ItemValues m_loadedValues;
    ui::ComboBox* m_ComboManufacturer;
    ui::ComboBox* m_ComboImporter;
    ui::ComboBox* m_ComboModel;
    ui::ComboBox* m_ComboType;
    ui::ComboBox* m_ComboCalOrGauge;
    QLineEdit* m_txtSerialNumber;
    QCheckBox* m_ChkCandR;
    QLineEdit* m_txtAppraisedValue;
    ui::NullableDatePicker* m_dtAppraised;
    ui::ComboBox* m_comboAppraisedBy;
    ui::ComboBox* m_comboCondition;
    QPlainTextEdit* m_txtConditionComments;
    QPlainTextEdit* m_txtComments;
    QLabel* m_lblConditionComments;
    QLabel* m_lblComments;
    QLineEdit* m_txtSeqKey;
    QLineEdit* m_txtMaxSeqKey;
};

}
