#pragma once

#include "collection/collection_window.h"
#include "collection/collection_window_fixture.h"
#include "collection/item_selector.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/ui/combo_box.h"
#include "transactions/disposition_page.h"
#include "transactions/field_states.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include <functional>

namespace tessarine::transactions::testing {

// The main window over a folder holding the given rows, with an item chosen as the item
// selection chooses it, so the Receipt and Disposition tabs run their real handlers.
class PersonTabsFixture : public collection::testing::CollectionWindowFixture {
protected:
    void loadWith(const QString& sql)
    {
        if (!sql.isEmpty())
            onMain(sql);
        load();
        m_receipt = m_window->findChild<ReceiptPage*>();
        m_disposition = m_window->findChild<DispositionPage*>();
        ASSERT_NE(m_receipt, nullptr);
        ASSERT_NE(m_disposition, nullptr);
    }

    // The item is chosen in the item selector: it becomes current, both tabs show its rows,
    // its editable rows are open and the tabs' buttons follow them.
    void selectItem(int key)
    {
        collection::ItemSelector& selector = m_window->itemSelector();
        const QString ending = u'(' + QString::number(key) + u')';
        const int index =
            selector.findEntry([&](const QString& entry) { return entry.endsWith(ending); });
        ASSERT_GE(index, 0) << key;
        selector.select(index);
    }

    // Shows the window on the tab, active, so its controls can take the focus.
    void showTab(int index)
    {
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        m_window->tabControl()->setCurrentIndex(index);
    }

    // The user enters the control, changes it and moves on to another control of the tab.
    static void editAndLeave(QWidget* control, const std::function<void()>& edit, QWidget* next)
    {
        control->setFocus(Qt::MouseFocusReason);
        edit();
        next->setFocus(Qt::TabFocusReason);
    }

    // The rows of a query, each row's columns joined by "|", Null as "(Null)".
    QStringList rows(const QString& sql)
    {
        db::Statement statement = m_session.main().prepare(sql);
        QStringList found;
        while (statement.step()) {
            QStringList columns;
            for (int column = 0; column < statement.columnCount(); ++column) {
                const db::Value value = statement.column(column);
                columns.append(value.isNull() ? QStringLiteral("(Null)") : value.toString());
            }
            found.append(columns.join(u'|'));
        }
        return found;
    }

    void sql(const QString& statement) { m_session.main().execute(statement); }

    ReceiptPage* m_receipt = nullptr;
    DispositionPage* m_disposition = nullptr;
};

}
