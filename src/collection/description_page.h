#pragma once

#include "data/item_values.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tessarine::data {
class ShownItem;
}

namespace tessarine::db {
class Recordset;
}

namespace tessarine::ui {
class ComboBox;
class NullableDatePicker;
}

namespace tessarine::collection {

// The Description tab of the main window: the shown item's fields, each under its caption,
// and the hidden boxes that show the shown item's key and the largest key.
class DescriptionPage : public QWidget {
    Q_OBJECT
public:
    // The key box follows the shown item.
    DescriptionPage(QWidget* parent, const data::ShownItem& shownItem);

    // Shows the fields of the items' current row, none of them as a write: a missing value
    // gives the control's empty state, a missing appraisal date a clear picker that offers
    // today's date. Fails with the row's own failure when a column cannot be read.
    void showItem(const db::Recordset& items);
    // The fields as the tab shows them, which the shown item keeps as its loaded values.
    data::ItemValues shownValues() const;
    // No item is left: every field is emptied and the picker cleared.
    void clearItem();

    ui::ComboBox* manufacturerCombo() const { return m_manufacturer; }
    ui::ComboBox* importerCombo() const { return m_importer; }
    ui::ComboBox* modelCombo() const { return m_model; }
    ui::ComboBox* typeCombo() const { return m_type; }
    ui::ComboBox* calibreCombo() const { return m_calibre; }
    QLineEdit* serialNumberBox() const { return m_serialNumber; }
    QCheckBox* candRBox() const { return m_candR; }
    QLineEdit* appraisedValueBox() const { return m_appraisedValue; }
    ui::NullableDatePicker* appraisalDatePicker() const { return m_appraisalDate; }
    ui::ComboBox* appraiserCombo() const { return m_appraiser; }
    ui::ComboBox* conditionCombo() const { return m_condition; }
    QPlainTextEdit* conditionCommentsBox() const { return m_conditionComments; }
    QPlainTextEdit* commentsBox() const { return m_comments; }
    QLabel* conditionCommentsCaption() const { return m_conditionCommentsCaption; }
    QLabel* commentsCaption() const { return m_commentsCaption; }
    // The hidden box txtMaxSeqKey, which every rebuild of the item selector rewrites.
    QLineEdit* largestKeyBox() const { return m_largestKey; }
    // The item's fields, which a read-only user may not change.
    std::vector<QWidget*> readOnlyControls() const;

private:
    ui::ComboBox* m_manufacturer;
    ui::ComboBox* m_importer;
    ui::ComboBox* m_model;
    ui::ComboBox* m_type;
    ui::ComboBox* m_calibre;
    QLineEdit* m_serialNumber;
    QCheckBox* m_candR;
    QLineEdit* m_appraisedValue;
    ui::NullableDatePicker* m_appraisalDate;
    ui::ComboBox* m_appraiser;
    ui::ComboBox* m_condition;
    QPlainTextEdit* m_conditionComments;
    QPlainTextEdit* m_comments;
    QLabel* m_conditionCommentsCaption;
    QLabel* m_commentsCaption;
    // txtSeqKey: the shown item's key, for the user's eyes only.
    QLineEdit* m_key;
    QLineEdit* m_largestKey;
};

}
