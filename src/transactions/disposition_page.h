#pragma once

#include "transactions/person_tab_page.h"
#include "transactions/tab_snapshots.h"

class QCheckBox;

namespace tessarine::transactions {

// The Disposition tab of the main window: the current item's disposition and the person or
// business it went to, with a non-licensee's identification.
class DispositionPage : public PersonTabPage {
    Q_OBJECT
public:
    DispositionPage(QWidget* parent, data::Session& session, data::CollectionData& collection,
                    const data::ShownItem& shownItem);

    ui::ComboBox* identificationCombo() const { return m_identification; }
    ui::NullableDatePicker* dateOfBirthPicker() const { return m_dateOfBirth; }
    ui::ComboBox* alienDocumentCombo() const { return m_alienDocument; }
    QCheckBox* knownBox() const { return m_known; }
    std::vector<QWidget*> readOnlyControls() const override;

    // What the tab showed after its last load.
    DispositionSnapshot& snapshot() { return m_snapshot; }

private:
    DispositionSnapshot m_snapshot;
    ui::ComboBox* m_identification;
    ui::NullableDatePicker* m_dateOfBirth;
    ui::ComboBox* m_alienDocument;
    QCheckBox* m_known;
};

}
