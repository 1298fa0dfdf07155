#include "collection/tab_switch.h"

#include "collection/collection_window.h"
#include "collection/description_page.h"
#include "collection/item_selection.h"
#include "collection/list_edits_page.h"
#include "collection/pick_lists.h"
#include "core/security_gating.h"
#include "data/collection_data.h"
#include "data/session.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/text/regional.h"
#include "platform/ui/step.h"
#include "reports/report_query.h"
#include "reports/statistics_page.h"
#include "transactions/disposition_page.h"
#include "transactions/field_states.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

enum Tab { Pictures, Description, Receipt, Disposition, ListEdits, Statistics };

// The reload flags are in the order of the pick lists.
static_assert(ListEditsPage::reloadListCount == int(PickList::AlienRes) + 1);

// The current item's key for reloading a view; none when the key does not fit the views'
// 16-bit key, and then the view is not reloaded. Fails without a current item.
std::optional<qint16> currentItemKey(const data::CollectionData& data)
{
    const data::RecordsetPtr& items = data.items;
    if (!items)
        throw db::DbError::objectClosed();
    return text::toInt16(double(items->field(u"SeqKey"_s).toInt64()));
}

// A side has a row when its view, opened for the current item, holds one.
bool viewHasRow(const data::RecordsetPtr& view)
{
    if (!view || !view->isOpen())
        throw db::DbError::objectClosed();
    return view->recordCount() > 0;
}

void setCommentsShown(DescriptionPage& page, bool shown)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{page.txtComments(), page.txtConditionComments(),
                                         page.lblComments(), page.lblConditionComments()})
        control->setVisible(shown);
}

template <class Page>
void setSideButtons(Page& page, const data::RecordsetPtr& view, void (*enable)(Page&),
                    void (*clear)(Page&))
{
    // Read-only: nothing can be added or removed, whether or not a view is open.
    if (!page.session().mayChangeData()) {
        page.cmdNew()->setEnabled(false);
        page.cmdRemove()->setEnabled(false);
        return;
    }
    const bool hasRow = viewHasRow(view);
    page.cmdNew()->setEnabled(!hasRow);
    page.cmdRemove()->setEnabled(hasRow);
    hasRow ? enable(page) : clear(page);
}

}

TabSwitch::TabSwitch(CollectionWindow& window)
    : m_window(window)
{
}

void TabSwitch::switchFrom(int previousTab)
{
    // The Pictures controls live on their own page, which shows only while it is current.
    ui::step([&] { setCommentsShown(m_window.descriptionPage(), false); });
    refreshLeftTab(previousTab);
    setUpTab(m_window.tabControl()->currentIndex());
    // Closed during a box of the statistics' first visit: nothing more is set up.
    if (m_window.isUnloaded())
        return;
    FocusTabDefaultControl(m_window);
}

void TabSwitch::refreshLeftTab(int previousTab)
{
    const data::CollectionData& data = m_window.collectionData();
    transactions::ReceiptPage& receipt = m_window.receiptPage();
    transactions::DispositionPage& disposition = m_window.dispositionPage();
    switch (previousTab) {
    case Receipt:
        if (receipt.changed()) {
            ui::step([&] {
                if (const std::optional<qint16> key = currentItemKey(data))
                    transactions::LoadDisposition(disposition, *key);
            });
            receipt.changed() = false;
        }
        break;
    case Disposition:
        if (disposition.changed()) {
            ui::step([&] {
                if (const std::optional<qint16> key = currentItemKey(data))
                    transactions::LoadReceipt(receipt, *key);
            });
            disposition.changed() = false;
        }
        break;
    case ListEdits:
        ui::step([&] { m_window.listEditsPage().saveEdits(); });
        reloadEditedLists();
        break;
    default:
        break;
    }
}

void TabSwitch::reloadEditedLists()
{
    auto& flags = m_window.listEditsPage().listReloadNeeded();
    for (std::size_t list = 0; list < flags.size(); ++list) {
        if (!flags[list])
            continue;
        // Cleared first, so a loader that fails is not tried again.
        flags[list] = false;
        reloadEveryComboOf(m_window, PickList(list));
    }
}

void TabSwitch::setUpTab(int tab)
{
    const auto navigate = [this](bool enable) {
        core::enableItemNavigation(m_window.itemNavigation(), enable,
                                   m_window.session().accessLevel());
    };
    switch (tab) {
    case Pictures:
        ui::step([&] { navigate(true); });
        break;
    case Description:
        ui::step([&] { setCommentsShown(m_window.descriptionPage(), true); });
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
        if (m_StatisticsFirstVisit) {
            m_StatisticsFirstVisit = false;
            ui::step([&] { openDefaultStatistics(); });
        }
        break;
    default:
        break;
    }
}

void TabSwitch::setReceiptButtons()
{
    setSideButtons(m_window.receiptPage(), m_window.collectionData().receiptView,
                   &transactions::EnableReceiptFields, &transactions::ClearReceiptFields);
}

void TabSwitch::setDispositionButtons()
{
    setSideButtons(m_window.dispositionPage(), m_window.collectionData().dispositionView,
                   &transactions::EnableDispositionFields, &transactions::ClearDispositionFields);
}

void TabSwitch::openDefaultStatistics()
{
    reports::StatisticsPage& page = m_window.statisticsPage();
    db::Recordset& rows = page.renewStatisticsRows();
    // The trailing blank belongs to the text: the statistics criteria are appended to it.
    m_StatisticsSQL = reports::reportBaseQuery(reports::StatisticsCaller) + u' ';
    rows.open(m_window.session().main(), m_StatisticsSQL, {}, true);
    m_DefaultStatisticsSQL = m_StatisticsSQL;
    ui::step([&] { page.showTotals(); });
    // The close-down ran during its box and released the rows.
    if (m_window.isUnloaded())
        return;
    if (rows.recordCount() > 0)
        rows.moveFirst();
}

}
