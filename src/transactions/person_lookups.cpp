#include "transactions/person_lookups.h"

#include "data/run_state.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/ui/step.h"
#include "transactions/choose_person_dialog.h"
#include "transactions/person_choice.h"

#include <array>
#include <functional>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

// Positions are 16-bit: rows beyond this one cannot be named and are not scanned.
constexpr int lastPosition = std::numeric_limits<qint16>::max();

struct PersonTexts {
    QString lastName;
    QString firstName;
    QString busName;
    QString street1;
    QString licenseNo;
};

// stored.toUpper() == upperWanted, without an upper-cased copy of each row's text: plain
// ASCII upper-cases letter for letter, so it is compared in place; a text with any other
// character takes the full conversion, whose length may differ.
bool sameText(const QString& stored, const QString& upperWanted)
{
    const qsizetype length = stored.size();
    for (qsizetype index = 0; index < length; ++index) {
        const char16_t character = stored[index].unicode();
        if (character >= 0x80)
            return stored.toUpper() == upperWanted;
        const char16_t upper =
            character >= u'a' && character <= u'z' ? char16_t(character - u'a' + u'A') : character;
        // The ASCII start maps one to one, so a difference there holds for the whole text.
        if (index >= upperWanted.size() || upperWanted[index].unicode() != upper)
            return false;
    }
    return length == upperWanted.size();
}

// One scan's replacement stores: a refusal is logged once for the scan, and its row is
// remembered as refused for the run, so a database that refuses the writes costs one
// try per row.
class ReplacementStores {
public:
    explicit ReplacementStores(db::Recordset& persons)
        : m_persons(persons), m_key(persons.fieldIndex(u"SeqKey"_s)) {}

    // A move that a refused pending change blocks drops that change and moves all the
    // same, as every failed update does, so the scan's positions stay those of the rows.
    void move(void (db::Recordset::*moveTo)())
    {
        try {
            (m_persons.*moveTo)();
            return;
        } catch (const std::exception& e) {
            if (!m_refusalLogged)
                ui::noteSkippedStep(e);
            m_refusalLogged = true;
        }
        if (const std::optional<qint64> key = currentKey())
            data::runState().refusedNullReplacements.insert(*key);
        ui::step([&] { m_persons.cancelUpdate(); });
        ui::step([&] { (m_persons.*moveTo)(); });
    }

    // The row's text in a field; a Null becomes "" in the row, stored when the scan moves
    // on, unless this run already found that row's store refused.
    QString text(int field)
    {
        db::Value value;
        ui::step([&] { value = m_persons.field(field); });
        if (value.isNull()) {
            const std::optional<qint64> key = currentKey();
            if (!key || !data::runState().refusedNullReplacements.contains(*key))
                ui::step([&] { m_persons.setField(field, db::Value(QString())); });
        }
        return value.toString();
    }

private:
    std::optional<qint64> currentKey() const
    {
        if (m_key < 0)
            return std::nullopt;
        try {
            return m_persons.field(m_key).toInt64();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    db::Recordset& m_persons;
    int m_key;
    bool m_refusalLogged = false;
};

// Re-reads adoPersonRS and calls visit with each row's position and texts, from the first
// row, until visit returns true; the recordset then stays on that row, else after the last.
// The Null replacements of one scan are stored in one transaction when one can be begun.
void scanPersons(const std::function<bool(qint16, const PersonTexts&)>& visit)
{
    auto& state = data::runState();
    if (!state.adoPersonRS)
        return;
    db::Recordset& persons = *state.adoPersonRS;
    ui::step([&] { persons.requery(); });
    int count = 0;
    if (!ui::step([&] { count = persons.recordCount(); }) || count == 0)
        return;

    std::optional<db::Transaction> batch;
    if (state.gdbMain && state.gdbMain->isOpen())
        ui::step([&] { batch.emplace(*state.gdbMain); });

    const std::array<int, 5> fields = {
        persons.fieldIndex(u"lastName"_s), persons.fieldIndex(u"firstName"_s),
        persons.fieldIndex(u"BusName"_s), persons.fieldIndex(u"Street1"_s),
        persons.fieldIndex(u"LicenseNo"_s)};
    ReplacementStores stores(persons);
    stores.move(&db::Recordset::moveFirst);
    for (int position = 1; position <= std::min(count, lastPosition); ++position) {
        const PersonTexts row = {stores.text(fields[0]), stores.text(fields[1]), stores.text(fields[2]),
                                 stores.text(fields[3]), stores.text(fields[4])};
        if (visit(qint16(position), row))
            break;
        stores.move(&db::Recordset::moveNext);
    }
    if (batch)
        ui::step([&] { batch->commit(); });
}

// The name lookups: every matching row is listed; the user chooses when there are several.
qint16 findWithChoice(const std::function<bool(const PersonTexts&)>& matches)
{
    ChoosePersonDialog dialog;
    int found = 0;
    qint16 result = -1;
    scanPersons([&](qint16 position, const PersonTexts& row) {
        if (matches(row)) {
            ++found;
            result = position;
            dialog.addEntry(QString::number(position) + u", " + row.firstName + u' ' + row.lastName
                            + u", " + row.busName + u", " + row.licenseNo + u", " + row.street1);
        }
        return false;
    });
    if (found == 0)
        return -1;
    if (found >= 2)
        result = dialog.exec() == QDialog::Accepted ? dialog.chosenPosition() : qint16(-1);
    if (result >= 1)
        ui::step([&] { data::runState().adoPersonRS->setAbsolutePosition(result); });
    return result;
}

}

qint16 FindPerson(const QString& lastName, const QString& firstName, const QString& busName,
                  const QString& street1, const QString& licenseNo, BlankParts blankParts)
{
    // A blank licence never matches anyway: only a non-blank stored one can.
    const auto takesPart = [&](const QString& given) {
        return blankParts == BlankParts::Match || !trimBlanks(given).isEmpty();
    };
    const bool byNameCan = takesPart(lastName) && takesPart(firstName) && takesPart(busName)
                           && takesPart(street1);
    const QString wantedLast = lastName.toUpper();
    const QString wantedFirst = firstName.toUpper();
    const QString wantedBusiness = busName.toUpper();
    const QString wantedStreet = street1.toUpper();
    const QString wantedLicence = licenseNo.toUpper();
    qint16 result = -1;
    scanPersons([&](qint16 position, const PersonTexts& row) {
        const bool byLicence = !trimBlanks(row.licenseNo).isEmpty()
                               && sameText(row.licenseNo, wantedLicence);
        const bool byName = byNameCan && sameText(row.lastName, wantedLast)
                            && sameText(row.firstName, wantedFirst)
                            && sameText(row.busName, wantedBusiness)
                            && sameText(row.street1, wantedStreet);
        if (byLicence || byName)
            result = position;
        return byLicence || byName;
    });
    return result;
}

qint16 FindPersonByName(const QString& lastName, const QString& firstName)
{
    const QString wantedLast = lastName.toUpper();
    const QString wantedFirst = firstName.toUpper();
    return findWithChoice([&](const PersonTexts& row) {
        return sameText(row.lastName, wantedLast) && sameText(row.firstName, wantedFirst);
    });
}

qint16 FindPersonByBusName(const QString& busName)
{
    const QString wanted = busName.toUpper();
    return findWithChoice([&](const PersonTexts& row) { return sameText(row.busName, wanted); });
}

qint16 PersonPositionOfKey(qint64 key)
{
    const data::RecordsetPtr& persons = data::runState().adoPersonRS;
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
