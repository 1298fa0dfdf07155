#pragma once

#include "data/person_lists.h"
#include "data/person_table.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/nullable_date_picker.h"

#include <QStringView>
#include <QWidget>

#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tessarine::data {
class CollectionData;
class Session;
class ShownItem;
}

namespace tessarine::transactions {

// The names and texts that tell the Receipt tab and the Disposition tab apart.
struct PersonTabNames {
    QStringView addButton;
    QStringView removeButton;
    QStringView dateLabel;
    QStringView datePicker;
    QStringView priceLabel;
    QStringView priceCaption;
    QStringView priceBox;
    QStringView selectPersonLabel;
    QStringView lineToName;
    QStringView lineToBusinessName;
    QStringView nameLabel;
    QStringView nameCombo;
    // The persons' names as the tab lists them.
    data::PersonEntries data::PersonLists::*personNames;
    QStringView businessNameLabel;
    QStringView businessNameCombo;
    QStringView personFrame;
    QStringView licenceNumberLabel;
    QStringView licenceNumberBox;
    QStringView newPersonButton;
    bool newPersonEnabled;
    QStringView licenseeFrame;
    QStringView street1Label;
    QStringView street1Box;
    QStringView street2Label;
    QStringView street2Box;
    QStringView cityLabel;
    QStringView cityCombo;
    QStringView stateLabel;
    QStringView stateCombo;
    QStringView zipLabel;
    QStringView zipCombo;
};

// What the Receipt and the Disposition tab share, one layout for both: the row's date and
// price, the choice of the person by name or business name, and the person's licence and
// address in their frames. Its combos show the persons' lists and the pick lists of the
// collection data.
class PersonTabPage : public QWidget {
    Q_OBJECT
public:
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    ui::NullableDatePicker* datePicker() const { return m_date; }
    QLineEdit* priceBox() const { return m_price; }
    ui::ComboBox* nameCombo() const { return m_name; }
    ui::ComboBox* businessNameCombo() const { return m_businessName; }
    QLineEdit* licenceNumberBox() const { return m_licenceNumber; }
    QPushButton* newPersonButton() const { return m_newPersonButton; }
    QLineEdit* street1Box() const { return m_street1; }
    QLineEdit* street2Box() const { return m_street2; }
    ui::ComboBox* cityCombo() const { return m_city; }
    ui::ComboBox* stateCombo() const { return m_state; }
    ui::ComboBox* zipCombo() const { return m_zip; }
    // The row's and the person's fields, which a read-only user may not change. The tab's
    // Add and Remove follow the tab switch instead.
    virtual std::vector<QWidget*> readOnlyControls() const;

    // The run's login and databases, which the tab's handlers work on.
    data::Session& session() const { return m_session; }
    // The main window's copies: the persons, the pick lists, the item's rows and views.
    data::CollectionData& collectionData() const { return m_data; }
    // The item on show, whose receipt or disposition the tab shows and changes.
    const data::ShownItem& shownItem() const { return m_shownItem; }

    // The position in the persons of the person the tab shows; -1 for none.
    qint16 personPosition() const { return m_personPosition; }
    void setPersonPosition(qint16 position) { m_personPosition = position; }
    // The tab's person table, one row per person in the persons' order, behind its name lists.
    data::PersonTable& personTable() { return m_personTable; }
    // A saved field of the tab changed what the other tab shows; the other tab is loaded
    // again when this one is left.
    bool& changed() { return m_changed; }

protected:
    // personTable is the tab's own person table, which the session keeps for the run.
    PersonTabPage(const PersonTabNames& names, QWidget* parent, data::Session& session,
                  data::CollectionData& collection, const data::ShownItem& shownItem,
                  data::PersonTable& personTable);

    // The inner frame "Optional for Licensee", where the Disposition tab adds its rows.
    QGroupBox* licenseeFrame() const { return m_licenseeFrame; }
    // A person field's combo, disabled until the tab switch enables what the row allows.
    static ui::ComboBox* personCombo(QWidget* parent, QStringView name);

private:
    data::Session& m_session;
    data::CollectionData& m_data;
    const data::ShownItem& m_shownItem;
    qint16 m_personPosition = 0;
    data::PersonTable& m_personTable;
    bool m_changed = false;
    QGroupBox* m_licenseeFrame;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    ui::NullableDatePicker* m_date;
    QLineEdit* m_price;
    ui::ComboBox* m_name;
    ui::ComboBox* m_businessName;
    QLineEdit* m_licenceNumber;
    QPushButton* m_newPersonButton;
    QLineEdit* m_street1;
    QLineEdit* m_street2;
    ui::ComboBox* m_city;
    ui::ComboBox* m_state;
    ui::ComboBox* m_zip;
};

}
