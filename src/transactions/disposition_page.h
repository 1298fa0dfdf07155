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

    ui::ComboBox* comboID() const { return m_comboID; }
    ui::NullableDatePicker* dtDOB() const { return m_dtDOB; }
    ui::ComboBox* comboAlienRes() const { return m_comboAlienRes; }
    QCheckBox* checkKnown() const { return m_checkKnown; }
    std::vector<QWidget*> readOnlyControls() const override;

    // What the tab showed after its last load.
    DispositionSnapshot& snapshot() { return m_snapshot; }

private:
    DispositionSnapshot m_snapshot;
    ui::ComboBox* m_comboID;
    ui::NullableDatePicker* m_dtDOB;
    ui::ComboBox* m_comboAlienRes;
    QCheckBox* m_checkKnown;
};

}
