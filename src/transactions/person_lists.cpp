#include "transactions/person_lists.h"

#include "data/run_state.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

struct PersonLists {
    data::PersonTable table;
    QStringList names;
    QStringList busNames;
};

// One pass over adoPersonRS from its first row.
PersonLists readPersonLists()
{
    const data::RecordsetPtr& shared = data::runState().adoPersonRS;
    if (!shared)
        throw db::DbError::objectClosed();
    db::Recordset& persons = *shared;
    const int count = persons.recordCount();
    if (count > 0)
        persons.moveFirst();
    const int fields[] = {persons.fieldIndex(u"lastName"_s), persons.fieldIndex(u"firstName"_s),
                          persons.fieldIndex(u"BusName"_s), persons.fieldIndex(u"Street1"_s),
                          persons.fieldIndex(u"LicenseNo"_s)};
    PersonLists lists;
    lists.table.resize(std::size_t(count) + 1);
    for (int row = 1; row <= count; ++row) {
        auto& texts = lists.table[std::size_t(row)];
        for (int column = 1; column <= 5; ++column)
            texts[std::size_t(column)] = persons.field(fields[column - 1]).toString();
        // A first name of blanks is still a name; a last name of blanks is not.
        if (!texts[1].trimmed().isEmpty() || !texts[2].isEmpty())
            lists.names.append(texts[1] + u", " + texts[2]);
        if (!texts[3].trimmed().isEmpty())
            lists.busNames.append(texts[3]);
        persons.moveNext();
    }
    return lists;
}

enum class Order { AsAdded, Sorted };

// Replaces the combo's entries without selecting one; a sorted combo orders them without
// regard to letter case, equal texts as they came.
void refill(QComboBox* combo, QStringList entries, Order order)
{
    if (order == Order::Sorted)
        std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
}

// Refills the tab's person combos and table; returns the texts the tab showed before, the
// name first, for locating its person again.
std::array<QString, 4> refillPersonLists(PersonTabPage& page, data::PersonTable& table, Order nameOrder)
{
    std::array<QString, 4> shown = {page.comboName()->currentText(),
                                    page.comboBusName()->currentText(),
                                    page.txtStreet1()->text(), page.txtLic()->text()};
    PersonLists lists = readPersonLists();
    refill(page.comboName(), std::move(lists.names), nameOrder);
    refill(page.comboBusName(), std::move(lists.busNames), Order::Sorted);
    table = std::move(lists.table);
    page.comboName()->setEditText(shown[0]);
    page.comboBusName()->setEditText(shown[1]);
    return shown;
}

}

void LoadRecPersonLists(ReceiptPage& page)
{
    auto shown = refillPersonLists(page, data::runState().gstrRecPersons, Order::AsAdded);
    FindReceiptPerson(shown[0], shown[1], shown[2], shown[3]);
}

void LoadDispPersonLists(DispositionPage& page)
{
    auto shown = refillPersonLists(page, data::runState().gstrDispPersons, Order::Sorted);
    FindDispositionPerson(shown[0], shown[1], shown[2], shown[3]);
}

}
