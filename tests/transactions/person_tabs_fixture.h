#pragma once

#include "collection/collection_window.h"
#include "collection/collection_window_fixture.h"
#include "data/run_state.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/ui/combo_box.h"
#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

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

    // The item becomes current, both tabs show its rows and its editable rows are open.
    void selectItem(int key)
    {
        auto& state = data::runState();
        db::Recordset& items = *state.adoFirearmRS;
        items.moveFirst();
        while (!items.eof() && items.field(QStringLiteral("SeqKey")).toInt() != key)
            items.moveNext();
        state.gblnRecChanged = false;
        state.gblnDispChanged = false;
        LoadReceipt(*m_receipt, qint16(key));
        LoadDisposition(*m_disposition, qint16(key));
        reopen(state.adoReceiptRS, QStringLiteral("Select * from Receipt Where ItemSeqKey = ?"), key);
        reopen(state.adoDispositionRS,
               QStringLiteral("Select * from Disposition Where ItemSeqKey = ?"), key);
    }

    // The rows of a query, each row's columns joined by "|", Null as "(Null)".
    QStringList rows(const QString& sql)
    {
        db::Statement statement = data::runState().gdbMain->prepare(sql);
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

    void sql(const QString& statement) { data::runState().gdbMain->execute(statement); }

    ReceiptPage* m_receipt = nullptr;
    DispositionPage* m_disposition = nullptr;

private:
    static void reopen(data::RecordsetPtr& rows, const QString& sql, int key)
    {
        if (rows->isOpen())
            rows->close();
        rows->open(data::runState().gdbMain.value(), sql, {db::Value(key)});
    }
};

}
