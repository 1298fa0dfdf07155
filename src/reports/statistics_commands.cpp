#include "reports/statistics_page.h"

#include "data/item_display_text.h"
#include "data/session.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/text/regional.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "reports/open_report_recordset.h"
#include "reports/report_menus.h"
#include "reports/report_query.h"
#include "reports/statistics_totals.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

const QString noData = u"No data to display"_s;

enum Tab { Pictures, Description, Receipt, Disposition };

// The tab that the Go To Item choice names; without a choice, the Description tab.
int tabNamed(const QString& choice)
{
    if (choice == u"Pictures")
        return Pictures;
    if (choice == u"Receipt")
        return Receipt;
    if (choice == u"Disposition")
        return Disposition;
    return Description;
}

void moveToFirstRow(db::Recordset& rows)
{
    if (rows.recordCount() > 0)
        rows.moveFirst();
}

}

void StatisticsPage::showTotals()
{
    db::Recordset& rows = statisticsRows();
    if (rows.recordCount() < 1) {
        ui::msgBox(u"No data to display.  Please adjust criteria."_s);
        return;
    }
    m_grid->bind(&rows);
    m_grid->fitColumnsToContents();
    // Every caller has just read the rows from the database (the first visit and Criteria
    // open them, Refresh re-reads them), so they are summed as read. Every sum is taken before
    // any box is written, so a row that cannot be read leaves the boxes as they were.
    const StatisticsTotals totals = sumStatisticsRows(rows);
    rows.moveLast();
    rows.moveNext();

    using text::Regional;
    m_itemCountBox->setText(QString::number(totals.count));
    m_totalCostBox->setText(Regional::generalNumber(totals.totalCost()));
    m_totalValueBox->setText(Regional::generalNumber(totals.valueHeld));
    m_netValueBox->setText(Regional::generalNumber(totals.netValue()));
    m_totalProceedsBox->setText(Regional::generalNumber(totals.proceeds));
    m_netProceedsBox->setText(Regional::generalNumber(totals.netProceeds()));
    m_cumulativeValueBox->setText(Regional::generalNumber(totals.cumulativeValue()));
    m_cumulativeNetValueBox->setText(Regional::generalNumber(totals.cumulativeNetValue()));
}

void StatisticsPage::chooseCriteria()
{
    m_links.setStatisticsSQL(m_links.defaultStatisticsSQL());
    const auto openCriteriaRows = [this] {
        db::Recordset& rows = statisticsRows();
        openReportRows(m_session, rows, StatisticsCaller);
        if (!rows.isOpen())
            throw db::DbError::objectClosed();
        if (rows.recordCount() <= 0) {
            ui::msgBox(noData);
            return;
        }
        showTotals();
        rows.moveFirst();
    };
    ui::onRunTimeError(openCriteriaRows, [this](const std::exception& e) {
        ui::noteSkippedStep(e);
        ui::msgBox(u"Invalid criteria entered.  Please try again."_s);
        reopenDefaultStatistics();
    });
}

// The failure path of the criteria: the default rows again, the boxes as they were.
void StatisticsPage::reopenDefaultStatistics()
{
    m_links.setStatisticsSQL(m_links.defaultStatisticsSQL());
    ui::step([this] {
        db::Recordset& rows = statisticsRows();
        if (rows.isOpen())
            rows.close();
    });
    ui::step([this] {
        statisticsRows().open(m_session.main(), m_links.defaultStatisticsSQL(), {}, true);
    });
}

void StatisticsPage::refreshStatistics()
{
    // The query in force is re-run with the values it was bound to, so the criteria stay.
    const auto refresh = [this] {
        db::Recordset& rows = statisticsRows();
        rows.requery();
        showTotals();
        moveToFirstRow(rows);
    };
    ui::onRunTimeError(refresh, [](const std::exception& e) {
        ui::noteSkippedStep(e);
        ui::msgBox(u"The statistics could not be refreshed."_s, u"Tessarine"_s);
    });
}

void StatisticsPage::printStatistics()
{
    int count = 0;
    ui::step([&] { count = statisticsRows().recordCount(); });
    if (count <= 0) {
        ui::msgBox(noData);
        return;
    }
    ui::step([this] {
        previewReport(m_session, u"rptStatistics"_s, report::Orientation::Landscape,
                      statisticsRows());
    });
}

void StatisticsPage::goToRowItem()
{
    const auto goToItem = [this] {
        // The grid's current row is the rows' current row.
        const QString itemText = data::itemDisplayText(statisticsRows());
        m_links.selectItem(itemText);
        m_links.openTab(tabNamed(m_tabChoice->currentText()));
    };
    ui::onRunTimeError(goToItem, [](const std::exception& e) {
        ui::noteSkippedStep(e);
        ui::msgBox(u"Please select an item to go to then click Go To Item."_s, u"TARVEX Notice"_s);
    });
}

}
