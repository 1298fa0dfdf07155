#pragma once

#include "core/security_gating.h"
#include "data/pick_lists.h"

#include <QString>

#include <functional>

class QTabBar;

namespace tessarine::data {
class CollectionData;
class Session;
}

namespace tessarine::reports {
class StatisticsPage;
}

namespace tessarine::transactions {
class DispositionPage;
class ReceiptPage;
}

namespace tessarine::collection {

class DescriptionPage;
class ListEditsPage;

// The tab switch, run once SSTab1 shows another tab: refreshes what the tab left made stale,
// sets up the tab entered (its controls, the item navigation, the Add and Remove buttons of
// both transaction tabs, the statistics rows on the first visit) and focuses its first
// control.
// It never sets the current tab itself. It keeps the window's statistics query texts.
class TabSwitch {
public:
    // What the switch works on: the tab control, the pages it sets up and the copies.
    struct Parts {
        const QTabBar& tabs;
        data::Session& session;
        data::CollectionData& data;
        DescriptionPage& description;
        transactions::ReceiptPage& receipt;
        transactions::DispositionPage& disposition;
        ListEditsPage& listEdits;
        reports::StatisticsPage& statistics;
        core::ItemNavigation navigation;
        // The window ran its unload during a box of a step: nothing more is set up.
        std::function<bool()> windowUnloaded;
    };

    explicit TabSwitch(Parts parts);

    void switchFrom(int previousTab);

    // Puts the focus on the current tab's first control: Add on the Receipt and Disposition
    // tabs, the list picker on List Edits, Criteria on Statistics, nothing on the others. A
    // control that cannot take the focus (disabled at level 1 or when its side has a row)
    // leaves the focus where it was, silently: that is the expected case, not a fault.
    void focusFirstControl() const;

    // The set-up makes the next visit of the Statistics tab its first.
    void resetStatistics() { m_statisticsFirstVisit = true; }
    const QString& statisticsSQL() const { return m_statisticsSQL; }
    void setStatisticsSQL(const QString& sql) { m_statisticsSQL = sql; }
    const QString& defaultStatisticsSQL() const { return m_defaultStatisticsSQL; }

    // Add and Remove of the Receipt (Disposition) tab by whether its view holds a row and
    // the access level; the side's fields are enabled or cleared to match above level 1.
    void setReceiptButtons();
    void setDispositionButtons();

private:
    void refreshLeftTab(int previousTab);
    void reloadEditedLists();
    void setUpTab(int tab);
    void openDefaultStatistics();

    Parts m_parts;
    bool m_statisticsFirstVisit = true;
    QString m_statisticsSQL;
    QString m_defaultStatisticsSQL;
};

}
