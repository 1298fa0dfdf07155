#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace tessarine::db {
class Recordset;
}

namespace tessarine::ui {
class DataGrid;
}

namespace tessarine::data {
class Session;
}

namespace tessarine::reports {

// What the Statistics tab reaches of the main window: its statistics query texts, the item
// selector and the tab control.
struct StatisticsLinks {
    std::function<QString()> defaultStatisticsSQL;
    std::function<void(const QString&)> setStatisticsSQL;
    // Selects the first item selector entry equal to the text, which loads that item; when
    // no entry is equal, the selection stays as it was.
    std::function<void(const QString&)> selectItem;
    // Makes a tab of SSTab1 current, which runs the tab switch.
    std::function<void(int)> openTab;
};

// The Statistics tab of the main window: the statistics rows in a grid with their totals,
// the criteria, refresh and report commands, and the jump to a row's item.
class StatisticsPage : public QWidget {
    Q_OBJECT
public:
    StatisticsPage(QWidget* parent, data::Session& session);
    ~StatisticsPage() override;

    void setLinks(StatisticsLinks links) { m_links = std::move(links); }

    QComboBox* tabChoice() const { return m_tabChoice; }
    ui::DataGrid* grid() const { return m_grid; }
    // The command the tab puts the focus on when it is entered: Criteria.
    QWidget* criteriaCommand() const { return m_criteriaButton; }

    // Binds the grid to the statistics rows as they were just read and fills the eight boxes;
    // with no rows it only says so. Leaves the rows after their last row. Traps nothing: a failure,
    // an amount that is not a number among them, leaves every box as it was.
    void showTotals();

    // The statistics rows the tab shows; fails while there are none.
    db::Recordset& statisticsRows() const;
    // Puts new, unopened statistics rows in place of the old ones, which close.
    db::Recordset& renewStatisticsRows();
    // Closes the statistics rows and drops them; a failing close is skipped.
    void releaseStatisticsRows();

private:
    // The commands (statistics_commands.cpp).
    void chooseCriteria();
    void refreshStatistics();
    void printStatistics();
    void goToRowItem();
    void reopenDefaultStatistics();

    data::Session& m_session;
    QComboBox* m_tabChoice;
    QWidget* m_criteriaButton;
    QLineEdit* m_itemCountBox;
    QLineEdit* m_totalCostBox;
    QLineEdit* m_cumulativeValueBox;
    QLineEdit* m_cumulativeNetValueBox;
    QLineEdit* m_totalValueBox;
    QLineEdit* m_netValueBox;
    QLineEdit* m_totalProceedsBox;
    QLineEdit* m_netProceedsBox;
    ui::DataGrid* m_grid;
    StatisticsLinks m_links;
    std::unique_ptr<db::Recordset> m_statisticsRows;
};

}
