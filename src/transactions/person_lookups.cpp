#include "transactions/person_lookups.h"

#include "data/session.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/text/blanks.h"
#include "platform/text/upper_case.h"
#include "platform/ui/step.h"
#include "platform/ui/window_use.h"
#include "transactions/choose_person_dialog.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

// Positions are 16-bit: rows beyond this one cannot be named and are not scanned.
constexpr int lastPosition = std::numeric_limits<qint16>::max();

// A text of the row a scan stands on: the copy's UTF-8 bytes in place where the row stores
// a plain text, else the text the field reads as. Rows that cannot match are never decoded.
class RowText {
public:
    static RowText inPlace(std::string_view utf8)
    {
        RowText text;
        text.m_utf8 = utf8;
        return text;
    }
    static RowText read(QString value)
    {
        RowText text;
        text.m_read = std::move(value);
        return text;
    }

    // Whether the text upper-cases to upperWanted.
    bool equalsUpper(const QString& upperWanted) const
    {
        if (m_read)
            return text::upperCaseEquals(m_read->unicode(), m_read->size(), upperWanted,
                                         [this] { return *m_read; });
        return text::upperCaseEquals(m_utf8.data(), qsizetype(m_utf8.size()), upperWanted,
                                     [this] { return text(); });
    }
    bool isBlank() const { return m_read ? text::isBlank(*m_read) : text::isBlank(m_utf8); }
    QString text() const
    {
        return m_read ? *m_read : QString::fromUtf8(m_utf8.data(), qsizetype(m_utf8.size()));
    }

private:
    std::string_view m_utf8;
    std::optional<QString> m_read;
};

struct PersonRow {
    RowText lastName;
    RowText firstName;
    RowText busName;
    RowText street1;
    RowText licenseNo;
};

// One scan's replacement stores: a refusal is logged once for the scan, and its row is
// remembered as refused for the run, so a database that refuses the writes costs one
// try per row.
class ReplacementStores {
public:
    ReplacementStores(db::Recordset& persons, QSet<qint64>& refused)
        : m_persons(persons)
        , m_refused(refused)
        , m_key(persons.fieldIndex(u"SeqKey"_s))
    {
    }

    // A move that a refused pending change blocks drops that change and moves all the
    // same, as every failed update does, so the scan's positions stay those of the rows.
    void move(const std::function<void()>& moveTo)
    {
        const bool moved = ui::onRunTimeError(moveTo, [this](const std::exception& e) {
            if (!m_refusalLogged)
                ui::noteSkippedStep(e);
            m_refusalLogged = true;
        });
        if (moved)
            return;
        if (const std::optional<qint64> key = currentKey())
            m_refused.insert(*key);
        ui::step([&] { m_persons.cancelUpdate(); });
        ui::step(moveTo);
    }

    // Stands on the row at the 1-based position, storing the replacements of the row left.
    void standOn(int position)
    {
        move([&] { m_persons.setAbsolutePosition(position); });
    }

    // Puts "" in place of the Null in a field of the row at position, stored when the scan
    // moves on, unless this run already found that row's store refused.
    void replaceNull(int position, int field)
    {
        standOn(position);
        const std::optional<qint64> key = currentKey();
        if (!key || !m_refused.contains(*key))
            ui::step([&] { m_persons.setField(field, db::Value(QString())); });
    }

private:
    std::optional<qint64> currentKey() const
    {
        if (m_key < 0)
            return std::nullopt;
        try {
            return m_persons.field(m_key).toInt64();
        } catch (const db::DbError&) {
            return std::nullopt;
        }
    }

    db::Recordset& m_persons;
    QSet<qint64>& m_refused;
    int m_key;
    bool m_refusalLogged = false;
};

// The five texts of the row at the 1-based position, each Null replaced by "": only a row
// with a Null among them is stood on. Texts the row stores as texts are taken in place
// unless inPlace is false; cells holds them.
PersonRow rowAt(int position, db::Recordset& persons, ReplacementStores& stores,
                const std::vector<int>& fields, bool inPlace, std::vector<db::StoredCell>& cells)
{
    const int row = position - 1;
    std::array<std::optional<QString>, 5> read;
    if (inPlace)
        persons.storedCellsAt(row, fields, cells);
    bool replaced = false;
    for (std::size_t part = 0; part < read.size(); ++part) {
        if (inPlace && cells[part].type == db::StoredCell::Type::Text)
            continue;
        db::Value value;
        ui::step([&] { value = persons.valueAt(row, fields[part]); });
        if (value.isNull()) {
            stores.replaceNull(position, fields[part]);
            replaced = true;
        }
        read[part] = value.toString();
    }
    // A replacement writes the row anew in the copy: the texts are taken from there.
    if (inPlace && replaced)
        persons.storedCellsAt(row, fields, cells);
    const auto part = [&](std::size_t index) {
        return read[index] ? RowText::read(*read[index]) : RowText::inPlace(cells[index].text);
    };
    return {part(0), part(1), part(2), part(3), part(4)};
}

// Re-reads the persons and calls visit with each row's position and texts, from the first
// row, until visit returns true; the recordset then stands on that row, else after the last.
// The texts stay valid while the scan goes on. The Null replacements of one scan are stored
// in one transaction when one can be begun.
template <class Visit>
void scanPersons(data::Session& session, const data::RecordsetPtr& shared, const Visit& visit)
{
    if (!shared)
        return;
    db::Recordset& persons = *shared;
    ui::step([&] { persons.requery(); });
    int count = 0;
    if (!ui::step([&] { count = persons.recordCount(); }) || count == 0)
        return;

    std::optional<db::Transaction> batch;
    if (session.isMainOpen())
        ui::step([&] { batch.emplace(session.main()); });

    const std::vector<int> fields = {
        persons.fieldIndex(u"lastName"_s), persons.fieldIndex(u"firstName"_s),
        persons.fieldIndex(u"BusName"_s), persons.fieldIndex(u"Street1"_s),
        persons.fieldIndex(u"LicenseNo"_s)};
    // A stored text reads as itself unless its field reads texts as dates.
    const bool inPlace = std::all_of(fields.begin(), fields.end(), [&](int field) {
        return field >= 0 && persons.fieldKind(field) != db::ColumnKind::DateTime;
    });
    std::vector<db::StoredCell> cells;
    ReplacementStores stores(persons, session.refusedNullReplacements());
    const int last = std::min(count, lastPosition);
    int found = 0;
    for (int position = 1; position <= last && found == 0; ++position) {
        if (visit(qint16(position), rowAt(position, persons, stores, fields, inPlace, cells)))
            found = position;
    }
    if (found > 0) {
        stores.standOn(found);
    } else {
        stores.standOn(last);
        stores.move([&] { persons.moveNext(); });
    }
    if (batch)
        ui::step([&] { batch->commit(); });
}

// The name lookups: every matching row is listed; the user chooses when there are several.
template <class Matches>
qint16 findWithChoice(data::Session& session, const data::RecordsetPtr& persons,
                      const Matches& matches)
{
    ChoosePersonDialog dialog;
    int found = 0;
    qint16 result = -1;
    scanPersons(session, persons, [&](qint16 position, const PersonRow& row) {
        if (matches(row)) {
            ++found;
            result = position;
            dialog.addEntry(position,
                            QString::number(position) + u", " + row.firstName.text() + u' '
                                + row.lastName.text() + u", " + row.busName.text() + u", "
                                + row.licenseNo.text() + u", " + row.street1.text());
        }
        return false;
    });
    if (found == 0)
        return -1;
    if (found >= 2) {
        const ui::AllWindowsInUse held;
        result = dialog.exec() == QDialog::Accepted ? dialog.chosenPosition() : qint16(-1);
        // The main window was closed meanwhile: its close-down has released the persons.
        if (held.closed())
            return -1;
    }
    if (result >= 1)
        ui::step([&] { persons->setAbsolutePosition(result); });
    return result;
}

}

qint16 findPerson(data::Session& session, const data::RecordsetPtr& persons,
                  const QString& lastName, const QString& firstName, const QString& businessName,
                  const QString& street1, const QString& licenseNo, data::BlankParts blankParts)
{
    const data::WantedPerson wanted({lastName, firstName, businessName, street1, licenseNo},
                                    blankParts);
    qint16 result = -1;
    scanPersons(session, persons, [&](qint16 position, const PersonRow& row) {
        if (!wanted.isStoredAs(row))
            return false;
        result = position;
        return true;
    });
    return result;
}

qint16 findPersonByName(data::Session& session, const data::RecordsetPtr& persons,
                        const QString& lastName, const QString& firstName)
{
    const QString wantedLast = text::upperEachCharacter(lastName);
    const QString wantedFirst = text::upperEachCharacter(firstName);
    return findWithChoice(session, persons, [&](const PersonRow& row) {
        return row.lastName.equalsUpper(wantedLast) && row.firstName.equalsUpper(wantedFirst);
    });
}

qint16 findPersonByBusinessName(data::Session& session, const data::RecordsetPtr& persons,
                                const QString& businessName)
{
    const QString wanted = text::upperEachCharacter(businessName);
    return findWithChoice(session, persons,
                          [&](const PersonRow& row) { return row.busName.equalsUpper(wanted); });
}

qint16 personPositionOfKey(const data::RecordsetPtr& persons, qint64 key)
{
    if (!persons || !persons->isOpen())
        return -1;
    const int keyField = persons->fieldIndex(u"SeqKey"_s);
    if (keyField < 0)
        return -1;
    const int count = std::min(persons->recordCount(), lastPosition);
    for (int row = 0; row < count; ++row) {
        const db::Value stored = persons->valueAt(row, keyField);
        if (!stored.isNull() && stored.toInt64() == key)
            return qint16(row + 1);
    }
    return -1;
}

}
