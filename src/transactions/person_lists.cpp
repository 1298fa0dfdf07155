#include "transactions/person_lists.h"

#include "data/collection_data.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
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
// when that one changed or left) takes that row's texts, so a pass after one person more,
// or one changed, reads the texts of that person alone.
data::PersonTable readPersonTable(const data::RecordsetPtr& shared,
                                  const data::PersonTable& previous)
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
    data::PersonTable table(qsizetype(count) + 1);
    std::vector<QString> values;
    // The previous row this one is first compared with; a row changed or gone is passed by.
    qsizetype next = 1;
    const auto isPrevious = [&](quint64 stamp, qsizetype at) {
        return at < previous.size() && previous[at].stamp() == stamp;
    };
    for (int row = 1; row <= count; ++row) {
        auto& entry = table[row];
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
            entry = data::PersonTableRow(std::move(texts), stamp);
        }
    }
    if (count > 0) {
        persons.moveLast();
        persons.moveNext();
    }
    return table;
}

}

template <class Page> void PersonListing::list(Page& page, void (*locate)(Page&))
{
    data::CollectionData& data = page.collectionData();
    if (!m_table) {
        data.personLists().persons.refill();
        data::PersonTable table = readPersonTable(data.persons, page.personTable());
        page.personTable() = table;
        m_table = std::move(table);
    } else {
        if (!data.persons)
            throw db::DbError::objectClosed();
        if (data.persons->recordCount() > 0) {
            data.persons->moveLast();
            data.persons->moveNext();
        }
        page.personTable() = std::move(*m_table);
        m_table.reset();
    }
    locate(page);
}

void PersonListing::listOn(ReceiptPage& page)
{
    list(page, &findReceiptPerson);
}

void PersonListing::listOn(DispositionPage& page)
{
    list(page, &findDispositionPerson);
}

void listPersons(ReceiptPage& receipt, DispositionPage& disposition)
{
    PersonListing listing;
    listing.listOn(receipt);
    listing.listOn(disposition);
}

}
