#pragma once

#include <QAbstractListModel>
#include <QString>

#include <array>
#include <vector>

namespace tessarine::data {

class CollectionData;

// The persons as the Receipt and Disposition tabs list them: one row per person, in the
// persons' order (last name, first name, business name), each with the name entry and the
// business name it gives. A refill takes again, by its stamp, every person whose stored texts
// did not change, and moves just the rows that did, unless many did.
class PersonListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The entries a person gives: the display and edit roles give the name entry.
    enum class Entry { Name, BusinessName };
    static constexpr int BusinessNameRole = Qt::UserRole + 2;

    explicit PersonListModel(CollectionData& data, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // An entry the person does not give reads as no value.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Entries are chosen, never edited in a list, and have no children.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Reads the persons as they stand (not read again from the database), from their first row
    // wherever they stand, and leaves them past their last row (a move first stores a change
    // pending on the copy). Traps nothing: on a failure the rows stay as they were.
    void refill();

    // The entry the person of a row gives; null when it gives none.
    const QString& entryAt(int row, Entry entry) const
    {
        return m_rows[std::size_t(row)].entries[std::size_t(entry)];
    }

private:
    struct Person {
        std::array<QString, 2> entries;
        // The stamp of the stored row the texts were read from.
        quint64 stamp = 0;
    };
    // A run of rows the refill changes, at its place in the rows as they stand by then.
    struct Edit {
        enum Kind { Insert, Remove, Change } kind;
        int row;
        int count;
    };

    void apply(const std::vector<Edit>& edits, std::vector<Person>& next);

    CollectionData& m_data;
    std::vector<Person> m_rows;
};

}
