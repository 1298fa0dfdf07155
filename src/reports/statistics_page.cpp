/*
 * Builds the Statistics tab's named controls and owns the recordset behind them. The constructor
 * creates each control, then wires the four buttons and the grid's double-click to the command
 * slots in statistics_commands.cpp. The rows live in a unique_ptr. renewStatisticsRows replaces
 * them, releaseStatisticsRows closes and drops them, and statisticsRows throws objectClosed while
 * there are none. A command run before the rows exist therefore fails inside its error trap
 * instead of dereferencing null.
 */
#include "reports/statistics_page.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/named_control.h"
#include "platform/ui/step.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

using ui::namedControl;

// A caption label with a plain horizontal line under it; both are named controls.
void heading(QWidget* parent, QStringView label, QStringView line, const QString& text)
{
    namedControl<QLabel>(parent, label, text);
    auto* underline = namedControl<QFrame>(parent, line);
    underline->setFrameShape(QFrame::HLine);
    underline->setFrameShadow(QFrame::Plain);
}

// The totals are shown, never typed.
QLineEdit* totalBox(QWidget* parent, QStringView label, const QString& caption, QStringView box)
{
    namedControl<QLabel>(parent, label, caption);
    auto* total = namedControl<QLineEdit>(parent, box);
    // Right-aligned so the amounts line up like numbers.
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setEnabled(false);
    return total;
}

}

StatisticsPage::StatisticsPage(QWidget* parent, data::Session& session)
    : QWidget(parent)
    , m_session(session)
{
    auto* criteria = namedControl<QPushButton>(this, u"cmdCriteria", u"Criteria"_s);
    // Kept so criteriaCommand can give the tab's entry focus to Criteria.
    m_criteriaButton = criteria;
    auto* refresh = namedControl<QPushButton>(this, u"cmdRefresh", u"Refresh"_s);
    // The frame only surrounds the Go To Item controls, which lie on the page above it.
    namedControl<QGroupBox>(this, u"Frame4", u"Go To Item"_s);
    m_tabChoice = namedControl<QComboBox>(this, u"comboItemSelection");
    m_tabChoice->addItems({u"Pictures"_s, u"Description"_s, u"Receipt"_s, u"Disposition"_s});
    // No tab is chosen at first, so Go to Item opens the Description tab until the user picks one.
    m_tabChoice->setCurrentIndex(-1);
    auto* go = namedControl<QPushButton>(this, u"Command3", u"Go"_s);
    auto* report = namedControl<QPushButton>(this, u"cmdPrintRpt", u"Report"_s);

    heading(this, u"lblCumulative", u"Line5", u"Cumulative"_s);
    m_itemCountBox = totalBox(this, u"lblItemCount", u"Count:"_s, u"txtItemCount");
    ui::setBold(m_itemCountBox);
    m_totalCostBox = totalBox(this, u"lblTotalCost", u"Cost:"_s, u"txtTotalCost");
    m_cumulativeValueBox = totalBox(this, u"lblTotCumValue", u"Value:"_s, u"txtTotCumValue");
    m_cumulativeNetValueBox =
        totalBox(this, u"lblTotCumNetValue", u"Net Value:"_s, u"txtTotCumNetValue");

    heading(this, u"lblCurrentValues", u"Line6", u"Current Values"_s);
    m_totalValueBox = totalBox(this, u"lblTotalValue", u"Total:"_s, u"txtTotalValue");
    m_netValueBox = totalBox(this, u"lblNetValue", u"Net:"_s, u"txtNetValue");

    heading(this, u"lblDispositionedValues", u"Line7", u"Dispositioned Values"_s);
    m_totalProceedsBox = totalBox(this, u"lblTotalProceeds", u"Total:"_s, u"txtTotalProceeds");
    m_netProceedsBox = totalBox(this, u"lblNetProceeds", u"Net:"_s, u"txtNetProceeds");

    m_grid = namedControl<ui::DataGrid>(this, u"DataGridStatistics");
    // The grid only shows and selects rows; the totals would not follow edits.
    m_grid->setReadOnly(true);

    connect(criteria, &QPushButton::clicked, this, &StatisticsPage::chooseCriteria);
    connect(refresh, &QPushButton::clicked, this, &StatisticsPage::refreshStatistics);
    connect(report, &QPushButton::clicked, this, &StatisticsPage::printStatistics);
    connect(go, &QPushButton::clicked, this, &StatisticsPage::goToRowItem);
    // Double-clicking a row makes the same jump as the Go button.
    connect(m_grid, &ui::DataGrid::dblClick, this, &StatisticsPage::goToRowItem);
}

StatisticsPage::~StatisticsPage() = default;

db::Recordset& StatisticsPage::statisticsRows() const
{
    // Throws instead of handing out a null reference.
    if (!m_statisticsRows)
        throw db::DbError::objectClosed();
    return *m_statisticsRows;
}

db::Recordset& StatisticsPage::renewStatisticsRows()
{
    // Assigning destroys any previous recordset.
    m_statisticsRows = std::make_unique<db::Recordset>();
    return *m_statisticsRows;
}

void StatisticsPage::releaseStatisticsRows()
{
    // The close runs in ui::step, so a failure is skipped; the pointer is reset either way.
    if (m_statisticsRows && m_statisticsRows->isOpen())
        ui::step([this] { m_statisticsRows->close(); });
    m_statisticsRows.reset();
}

}
