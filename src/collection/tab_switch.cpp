/*
 * Carries out a change of tab on the main window. It first hides the Description comments and
 * refreshes what the tab just left made stale: the other transaction side, or the pick lists
 * edited on List Edits. It then sets up the tab entered and focuses its first control. Each piece
 * of work runs as its own ui::step, so one that fails does not keep the later steps from running.
 * The statistics query texts and the first-visit flag are the only state kept between switches.
 */
#include "collection/tab_switch.h"

#include "collection/description_page.h"
#include "collection/list_edits_page.h"
#include "core/security_gating.h"
#include "data/collection_data.h"
#include "data/session.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/step.h"
#include "reports/report_query.h"
#include "reports/statistics_page.h"
#include "transactions/disposition_page.h"
#include "transactions/field_states.h"
#include "transactions/receipt_page.h"
#include "transactions/tab_side.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

// The values are compared with QTabBar indexes, so their order must match the order of the tabs.
enum Tab { Pictures, Description, Receipt, Disposition, ListEdits, Statistics };

// The reload flags are in the order of the pick lists.
static_assert(ListEditsPage::reloadListCount == int(data::PickList::AlienRes) + 1);

// A side has a row when its view, opened for the current item, holds one.
bool viewHasRow(const data::RecordsetPtr& view)
{
    // A missing or closed view raises the same error as a closed recordset rather than reading as
    // empty.
    if (!view || !view->isOpen())
        throw db::DbError::objectClosed();
    return view->recordCount() > 0;
}

void setCommentsShown(DescriptionPage& page, bool shown)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{page.commentsBox(), page.conditionCommentsBox(),
                                         page.commentsCaption(), page.conditionCommentsCaption()})
        control->setVisible(shown);
}

template <class Page>
void setSideButtons(Page& page, const data::RecordsetPtr& view, void (*enable)(Page&),
                    void (*clear)(Page&))
{
    // Read-only: nothing can be added or removed, whether or not a view is open.
    if (!page.session().mayChangeData()) {
        page.addButton()->setEnabled(false);
        page.removeButton()->setEnabled(false);
        return;
    }
    // A side holds at most one row, so Add is offered only while the view is empty and Remove only
    // while it holds a row; its fields are enabled with a row and cleared without one.
    const bool hasRow = viewHasRow(view);
    page.addButton()->setEnabled(!hasRow);
    page.removeButton()->setEnabled(hasRow);
    hasRow ? enable(page) : clear(page);
}

}

TabSwitch::TabSwitch(Parts parts)
    : m_parts(std::move(parts))
{
}

void TabSwitch::switchFrom(int previousTab)
{
    // The Pictures controls live on their own page, which shows only while it is current.
    ui::step([&] { setCommentsShown(m_parts.description, false); });
    // The tab left is refreshed before the new tab is set up, so a tab entered straight after an
    // edit already sees the reloaded data.
    refreshLeftTab(previousTab);
    setUpTab(m_parts.tabs.currentIndex());
    // Closed during a box of the statistics' first visit: nothing more is set up.
    if (m_parts.windowUnloaded())
        return;
    focusFirstControl();
}

void TabSwitch::focusFirstControl() const
{
    QWidget* target = nullptr;
    switch (m_parts.tabs.currentIndex()) {
    case Receipt:
        target = m_parts.receipt.addButton();
        break;
    case Disposition:
        target = m_parts.disposition.addButton();
        break;
    case ListEdits:
        target = m_parts.listEdits.listPicker();
        break;
    case Statistics:
        target = m_parts.statistics.criteriaCommand();
        break;
    default:
        return;
    }
    // A control that is disabled or hidden cannot usefully take the focus, so it is skipped and
    // the focus stays where it was.
    if (target && target->isEnabled() && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

void TabSwitch::refreshLeftTab(int previousTab)
{
    transactions::ReceiptPage& receipt = m_parts.receipt;
    transactions::DispositionPage& disposition = m_parts.disposition;
    switch (previousTab) {
    case Receipt:
        // A change saved on one transaction side makes the other side's data stale: leaving
        // Receipt after an edit reloads the Disposition side, and the reverse holds below. The
        // flag is cleared only after the reload has been started.
        if (receipt.changed()) {
            transactions::reloadSide(transactions::dispositionSide(disposition));
            receipt.changed() = false;
        }
        break;
    case Disposition:
        if (disposition.changed()) {
            transactions::reloadSide(transactions::receiptSide(receipt));
            disposition.changed() = false;
        }
        break;
    case ListEdits:
        // The edits are saved before the lists they touch are refilled; a failed save still lets
        // the refill go ahead.
        ui::step([&] { m_parts.listEdits.saveEdits(); });
        reloadEditedLists();
        break;
    default:
        break;
    }
}

void TabSwitch::reloadEditedLists()
{
    auto& flags = m_parts.listEdits.listsToReload();
    // The flag at index n belongs to data::PickList(n), which the static_assert above keeps in
    // line with the pick lists.
    for (std::size_t list = 0; list < flags.size(); ++list) {
        if (!flags[list])
            continue;
        // Cleared first, so a list that fails is not tried again.
        flags[list] = false;
        ui::step([&] { m_parts.data.pickLists()[data::PickList(list)].refill(); });
    }
}

void TabSwitch::setUpTab(int tab)
{
    // Item navigation follows the user's access level. It is turned off on List Edits and
    // Statistics, where the current item does not apply.
    const auto navigate = [this](bool enable) {
        core::enableItemNavigation(m_parts.navigation, enable, m_parts.session.accessLevel());
    };
    switch (tab) {
    case Pictures:
        ui::step([&] { navigate(true); });
        break;
    case Description:
        // The comments are shown here only, after switchFrom has hidden them on every switch, so
        // they appear on Description alone.
        ui::step([&] { setCommentsShown(m_parts.description, true); });
        ui::step([&] { navigate(true); });
        break;
    case Receipt:
        ui::step([&] { navigate(true); });
        ui::step([&] { setReceiptButtons(); });
        break;
    case Disposition:
        ui::step([&] { navigate(true); });
        ui::step([&] { setDispositionButtons(); });
        break;
    case ListEdits:
        ui::step([&] { navigate(false); });
        break;
    case Statistics:
        ui::step([&] { navigate(false); });
        // The flag is cleared before the open runs, so a failing first open is not tried again on
        // each later visit; resetStatistics sets it again.
        if (m_statisticsFirstVisit) {
            m_statisticsFirstVisit = false;
            ui::step([&] { openDefaultStatistics(); });
        }
        break;
    default:
        break;
    }
}

void TabSwitch::setReceiptButtons()
{
    setSideButtons(m_parts.receipt, m_parts.data.receiptView, &transactions::enableReceiptFields,
                   &transactions::clearReceiptFields);
}

void TabSwitch::setDispositionButtons()
{
    setSideButtons(m_parts.disposition, m_parts.data.dispositionView,
                   &transactions::enableDispositionFields, &transactions::clearDispositionFields);
}

void TabSwitch::openDefaultStatistics()
{
    reports::StatisticsPage& page = m_parts.statistics;
    db::Recordset& rows = page.renewStatisticsRows();
    // The trailing blank belongs to the text: the statistics criteria are appended to it.
    m_statisticsSQL = reports::reportBaseQuery(reports::StatisticsCaller) + u' ';
    // The base query with its trailing blank is also kept as the default, so the default text can
    // be restored after criteria have been appended to the working text.
    rows.open(m_parts.session.main(), m_statisticsSQL, {}, true);
    m_defaultStatisticsSQL = m_statisticsSQL;
    ui::step([&] { page.showTotals(); });
    // The close-down ran during its box and released the rows.
    if (m_parts.windowUnloaded())
        return;
    // moveFirst runs only when there is at least one row; an empty result is left as it is.
    if (rows.recordCount() > 0)
        rows.moveFirst();
}

}
