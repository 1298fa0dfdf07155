#include "transactions/person_lists.h"

#include "data/collection_data.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/text/blanks.h"
#include "transactions/disposition_page.h"
#include "transactions/receipt_page.h"
#include "transactions/receipt_views.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

// One pass over the persons from their first row; it ends past the last row, as a walk does.
// A row that still has the stamp of the previous table's next row (or of the one after,
// when that one changed or left) shares that row's texts, so a pass after one person more,
// or one changed, makes the texts of that person alone.
PersonLists readPersonLists(const data::RecordsetPtr& shared, const data::PersonTable& previous)
{
    if (!shared)
        throw db::DbError::objectClosed();
    db::Recordset& persons = *shared;
    const int count = persons.recordCount();
    if (count > 0)
        persons.moveFirst();
    const std::vector<int> fields = {
        persons.fieldIndex(u"lastName"_s), persons.fieldIndex(u"firstName"_s),
        persons.fieldIndex(u"BusName"_s), persons.fieldIndex(u"Street1"_s),
        persons.fieldIndex(u"LicenseNo"_s)};
    if (count > 0 && std::find(fields.begin(), fields.end(), -1) != fields.end())
        throw db::DbError::fieldNotFound();
    PersonLists lists;
    lists.table.resize(std::size_t(count) + 1);
    lists.names.reserve(count);
    std::vector<QString> values;
    // The previous row this one is first compared with; a row changed or gone is passed by.
    std::size_t next = 1;
    const auto isPrevious = [&](quint64 stamp, std::size_t at) {
        return at < previous.size() && previous[at].stamp() == stamp;
    };
    for (int row = 1; row <= count; ++row) {
        auto& entry = lists.table[std::size_t(row)];
        const quint64 stamp = persons.rowStampAt(row - 1);
        if (isPrevious(stamp, next)) {
            entry = previous[next++];
        } else if (isPrevious(stamp, next + 1)) {
            entry = previous[next + 1];
            next += 2;
        } else {
            persons.textsAt(row - 1, fields, values);
            data::PersonTableRow::Texts texts;
            std::move(values.begin(), values.end(), texts.begin() + 1);
            // A first name of blanks is still a name; a last name of blanks is not.
            QString name;
            if (!text::trimBlanks(texts[1]).isEmpty() || !texts[2].isEmpty())
                name = texts[1] + u", " + texts[2];
            entry = data::PersonTableRow(std::move(texts), stamp, std::move(name));
        }
        if (!entry.listedName().isNull())
            lists.names.append(entry.listedName());
        if (!text::trimBlanks(entry[3]).isEmpty())
            lists.busNames.append(entry[3]);
    }
    if (count > 0) {
        persons.moveLast();
        persons.moveNext();
    }
    return lists;
}

// The pass kept in read when there is one, else a pass of its own that read then keeps.
PersonLists readOnceForTwo(const data::RecordsetPtr& shared, std::optional<PersonLists>& read,
                           const data::PersonTable& previous)
{
    if (!read) {
        read = readPersonLists(shared, previous);
        return *read;
    }
    PersonLists lists = std::move(*read);
    read.reset();
    if (!shared)
        throw db::DbError::objectClosed();
    if (shared->recordCount() > 0) {
        shared->moveLast();
        shared->moveNext();
    }
    return lists;
}

// Refills the tab's person combos and table, keeping the texts the combos showed.
void refillPersonLists(PersonTabPage& page, data::PersonTable& table, PersonLists lists)
{
    const QString name = page.comboName()->shownText();
    const QString busName = page.comboBusName()->shownText();
    page.comboName()->setEntries(std::move(lists.names));
    page.comboBusName()->setEntries(std::move(lists.busNames));
    table = std::move(lists.table);
    page.comboName()->setShownText(name);
    page.comboBusName()->setShownText(busName);
}

}

void LoadRecPersonLists(ReceiptPage& page)
{
    data::PersonTable& table = page.personTable();
    refillPersonLists(page, table, readPersonLists(page.collectionData().persons, table));
    FindReceiptPerson(page);
}

void LoadDispPersonLists(DispositionPage& page)
{
    data::PersonTable& table = page.personTable();
    refillPersonLists(page, table, readPersonLists(page.collectionData().persons, table));
    FindDispositionPerson(page);
}

void LoadRecPersonLists(ReceiptPage& page, std::optional<PersonLists>& read)
{
    data::PersonTable& table = page.personTable();
    refillPersonLists(page, table, readOnceForTwo(page.collectionData().persons, read, table));
    FindReceiptPerson(page);
}

void LoadDispPersonLists(DispositionPage& page, std::optional<PersonLists>& read)
{
    data::PersonTable& table = page.personTable();
    refillPersonLists(page, table, readOnceForTwo(page.collectionData().persons, read, table));
    FindDispositionPerson(page);
}

void LoadPersonLists(ReceiptPage& receipt, DispositionPage& disposition)
{
    PersonLists lists = readPersonLists(receipt.collectionData().persons, receipt.personTable());
    // The receipt's copy shares its texts with the disposition's.
    refillPersonLists(receipt, receipt.personTable(), lists);
    FindReceiptPerson(receipt);
    refillPersonLists(disposition, disposition.personTable(), std::move(lists));
    FindDispositionPerson(disposition);
}

}
