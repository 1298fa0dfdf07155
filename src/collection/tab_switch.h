#pragma once

#include <QString>

namespace tessarine::collection {

class CollectionWindow;

// The tab switch, run once SSTab1 shows another tab: refreshes what the tab left made stale,
// sets up the tab entered (its controls, the item navigation, the Add and Remove buttons of
// both transaction tabs, the statistics rows on the first visit) and focuses its first
// control.
// It never sets the current tab itself. It keeps the window's statistics query texts.
class TabSwitch {
public:
    explicit TabSwitch(CollectionWindow& window);

    void switchFrom(int previousTab);

    // The set-up makes the next visit of the Statistics tab its first.
    void resetStatistics() { m_StatisticsFirstVisit = true; }
    const QString& statisticsSQL() const { return m_StatisticsSQL; }
    void setStatisticsSQL(const QString& sql) { m_StatisticsSQL = sql; }
    const QString& defaultStatisticsSQL() const { return m_DefaultStatisticsSQL; }

    // Add and Remove of the Receipt (Disposition) tab by whether its view holds a row and
    // the access level; the side's fields are enabled or cleared to match above level 1.
    void setReceiptButtons();
    void setDispositionButtons();

private:
    void refreshLeftTab(int previousTab);
    void reloadEditedLists();
    void setUpTab(int tab);
    void openDefaultStatistics();

    CollectionWindow& m_window;
    bool m_StatisticsFirstVisit = true;
    QString m_StatisticsSQL;
    QString m_DefaultStatisticsSQL;
};

}
