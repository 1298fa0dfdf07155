#include "data/person_list_model.h"

#include "data/collection_data.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/text/blanks.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::data {

namespace {

// More changed persons than this cost less as one reset than row by row, and a person is
// looked for this far ahead when the rows part.
constexpr int kMostChangedInPlace = 64;

// A person gives a name entry unless the last name is blank and the first name empty (a first
// name of blanks is still a name), and a business name unless it is blank.
template <class Text> bool givesName(const Text& lastName, const Text& firstName)
{
    return !text::isBlank(lastName) || firstName.size() != 0;
}

// Reads the entries persons give, one row at a time. Texts stored as text are taken in place,
// so a person costs a string for each entry alone; a row holding anything else, or columns
// that read as other kinds, is read as texts. The entries are lastName, ", " and firstName, a
// missing part adding nothing, and BusName, as stored.
class EntryReader {
public:
    EntryReader(const db::Recordset& persons, std::vector<int> fields)
        : m_persons(persons)
        , m_fields(std::move(fields))
    {
        m_asStored = std::all_of(m_fields.begin(), m_fields.end(), [&](int field) {
            const db::ColumnKind kind = persons.fieldKind(field);
            return kind == db::ColumnKind::Untyped || kind == db::ColumnKind::Text;
        });
    }

    void read(int row, std::array<QString, 2>& entries)
    {
        if (m_asStored && readStored(row, entries))
            return;
        m_persons.textsAt(row, m_fields, m_texts);
        const QString& busName = m_texts[2];
        entries = {givesName(m_texts[0], m_texts[1]) ? m_texts[0] + u", " + m_texts[1] : QString(),
                   text::isBlank(busName) ? QString() : busName};
    }

private:
    bool readStored(int row, std::array<QString, 2>& entries)
    {
        m_persons.storedCellsAt(row, m_fields, m_cells);
        std::array<std::string_view, 3> texts;
        for (std::size_t index = 0; index < texts.size(); ++index) {
            const db::StoredCell& cell = m_cells[index];
            if (cell.type == db::StoredCell::Type::Text)
                texts[index] = cell.text;
            else if (cell.type != db::StoredCell::Type::Null)
                return false;
        }
        entries[0].clear();
        if (givesName(texts[0], texts[1])) {
            m_name.assign(texts[0]);
            m_name.append(", ");
            m_name.append(texts[1]);
            entries[0] = QString::fromUtf8(m_name);
        }
        entries[1] = text::isBlank(texts[2]) ? QString() : QString::fromUtf8(texts[2]);
        return true;
    }

    const db::Recordset& m_persons;
    std::vector<int> m_fields;
    bool m_asStored = false;
    std::vector<db::StoredCell> m_cells;
    std::vector<QString> m_texts;
    std::string m_name;
};

}

PersonListModel::PersonListModel(CollectionData& data, QObject* parent)
    : QAbstractListModel(parent)
    , m_data(data)
{
}

int PersonListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PersonListModel::data(const QModelIndex& index, int role) const
{
    // Qt's combo asks for the icon of no entry.
    if (!index.isValid() || !checkIndex(index))
        return {};
    Entry entry = Entry::Name;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        break;
    case BusinessNameRole:
        entry = Entry::BusinessName;
        break;
    default:
        return {};
    }
    const QString& text = entryAt(index.row(), entry);
    return text.isNull() ? QVariant() : QVariant(text);
}

Qt::ItemFlags PersonListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

// The rows listed and the persons' rows are walked side by side by their stamps. Where they
// part, the listed person is looked for a little further on among the persons (the persons
// between are new), and the person among the rows listed (the rows between went); a person
// found neither way took the listed row's place with new texts.
void PersonListModel::refill()
{
    if (!m_data.persons)
        throw db::DbError::objectClosed();
    db::Recordset& persons = *m_data.persons;
    const int count = persons.recordCount();
    if (count > 0)
        persons.moveFirst();
    const std::vector<int> fields = {persons.fieldIndex(u"lastName"_s),
                                     persons.fieldIndex(u"firstName"_s),
                                     persons.fieldIndex(u"BusName"_s)};
    if (count > 0 && std::find(fields.begin(), fields.end(), -1) != fields.end())
        throw db::DbError::fieldNotFound();

    std::vector<Person> next(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row)
        next[std::size_t(row)].stamp = persons.rowStampAt(row);
    EntryReader reader(persons, fields);
    const auto read = [&](int row) { reader.read(row, next[std::size_t(row)].entries); };
    // For each person, the row listed whose texts it takes again; -1 for one read anew.
    std::vector<int> listedAs(std::size_t(count), -1);
    std::vector<Edit> edits;
    int changed = 0;
    const auto note = [&](Edit::Kind kind, int row, int rows) {
        changed += rows;
        if (!edits.empty() && edits.back().kind == kind
            && (kind == Edit::Remove ? edits.back().row : edits.back().row + edits.back().count)
                == row)
            edits.back().count += rows;
        else
            edits.push_back({kind, row, rows});
    };

    const int listed = int(m_rows.size());
    const auto stampOfListed = [&](int row) { return m_rows[std::size_t(row)].stamp; };
    const auto stampOfPerson = [&](int row) { return next[std::size_t(row)].stamp; };
    int old = 0;
    int row = 0;
    while (old < listed || row < count) {
        if (old < listed && row < count && stampOfListed(old) == stampOfPerson(row)) {
            listedAs[std::size_t(row++)] = old++;
        } else if (old == listed) {
            read(row);
            note(Edit::Insert, row++, 1);
        } else if (row == count) {
            note(Edit::Remove, row, 1);
            ++old;
        } else {
            int further = row + 1;
            while (further < std::min(count, row + 1 + kMostChangedInPlace)
                   && stampOfPerson(further) != stampOfListed(old))
                ++further;
            int earlier = old + 1;
            while (earlier < std::min(listed, old + 1 + kMostChangedInPlace)
                   && stampOfListed(earlier) != stampOfPerson(row))
                ++earlier;
            const bool listedLater =
                further < count && stampOfPerson(further) == stampOfListed(old);
            const bool personEarlier =
                earlier < listed && stampOfListed(earlier) == stampOfPerson(row);
            if (listedLater && (!personEarlier || further - row <= earlier - old)) {
                for (int added = row; added < further; ++added)
                    read(added);
                note(Edit::Insert, row, further - row);
                row = further;
            } else if (personEarlier) {
                note(Edit::Remove, row, earlier - old);
                old = earlier;
            } else {
                read(row);
                note(Edit::Change, row++, 1);
                ++old;
            }
        }
    }

    if (changed > kMostChangedInPlace) {
        beginResetModel();
        for (std::size_t person = 0; person < next.size(); ++person) {
            if (listedAs[person] >= 0)
                next[person] = std::move(m_rows[std::size_t(listedAs[person])]);
        }
        m_rows = std::move(next);
        endResetModel();
    } else {
        apply(edits, next);
    }
    if (count > 0) {
        persons.moveLast();
        persons.moveNext();
    }
}

void PersonListModel::apply(const std::vector<Edit>& edits, std::vector<Person>& next)
{
    for (const Edit& edit : edits) {
        const auto at = m_rows.begin() + edit.row;
        const auto from = std::make_move_iterator(next.begin() + edit.row);
        const int last = edit.row + edit.count - 1;
        switch (edit.kind) {
        case Edit::Insert:
            beginInsertRows({}, edit.row, last);
            m_rows.insert(at, from, from + edit.count);
            endInsertRows();
            break;
        case Edit::Remove:
            beginRemoveRows({}, edit.row, last);
            m_rows.erase(at, at + edit.count);
            endRemoveRows();
            break;
        case Edit::Change:
            std::move(from, from + edit.count, at);
            emit dataChanged(index(edit.row), index(last));
            break;
        }
    }
}

}
