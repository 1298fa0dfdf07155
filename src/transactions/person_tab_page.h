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
    // The persons' names as the tab lists them.
    data::PersonEntries data::PersonLists::*names;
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
// address in their frames. Its combos show the persons' lists and the pick lists of the
// collection data.
class PersonTabPage : public QWidget {
    Q_OBJECT
public:
    QPushButton* cmdNew() const { return m_cmdNew; }
    QPushButton* cmdRemove() const { return m_cmdRemove; }
    ui::NullableDatePicker* dtDate() const { return m_dtDate; }
    QLineEdit* txtPrice() const { return m_txtPrice; }
    ui::ComboBox* comboName() const { return m_comboName; }
    ui::ComboBox* comboBusName() const { return m_comboBusName; }
    QLineEdit* txtLic() const { return m_txtLic; }
    QPushButton* cmdNewPerson() const { return m_cmdNewPerson; }
    QLineEdit* txtStreet1() const { return m_txtStreet1; }
    QLineEdit* txtStreet2() const { return m_txtStreet2; }
    ui::ComboBox* comboCity() const { return m_comboCity; }
    ui::ComboBox* comboState() const { return m_comboState; }
    ui::ComboBox* comboZip() const { return m_comboZip; }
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
    qint16& personPosition() { return m_personPosition; }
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
    QPushButton* m_cmdNew;
    QPushButton* m_cmdRemove;
    ui::NullableDatePicker* m_dtDate;
    QLineEdit* m_txtPrice;
    ui::ComboBox* m_comboName;
    ui::ComboBox* m_comboBusName;
    QLineEdit* m_txtLic;
    QPushButton* m_cmdNewPerson;
    QLineEdit* m_txtStreet1;
    QLineEdit* m_txtStreet2;
    ui::ComboBox* m_comboCity;
    ui::ComboBox* m_comboState;
    ui::ComboBox* m_comboZip;
};

}
