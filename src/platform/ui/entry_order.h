#pragma once

#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tessarine::ui {

// The order of a sorted list: each character folded as QChar::toCaseFolded folds it (so
// letter case does not order), then unit by unit. Less than, equal to or more than 0.
int compareIgnoringCase(QStringView a, QStringView b);

// Texts folded as compareIgnoringCase folds them, one after another in one buffer, so that a
// sort of many texts compares plain units and makes no string for each text.
class FoldedTexts {
public:
    // Room for count texts of units units in all.
    FoldedTexts(qsizetype count, qsizetype units);

    // Folds the next text.
    void append(QStringView text);
    // The text appended at index, folded: these compare unit by unit as compareIgnoringCase
    // compares the texts.
    std::u16string_view at(qsizetype index) const
    {
        const qsizetype start = index == 0 ? 0 : m_ends[std::size_t(index - 1)];
        return {m_units.get() + start, std::size_t(m_ends[std::size_t(index)] - start)};
    }

private:
    std::unique_ptr<char16_t[]> m_units;
    char16_t* m_end;
    // Where each text's folded units end.
    std::vector<qsizetype> m_ends;
};

// Where a refill moves rows: first the rows removed, at their places before the refill, then
// the rows inserted, at their places after it; both ascending.
struct EntryRowChanges {
    std::vector<qsizetype> removed;
    std::vector<qsizetype> inserted;
};

// The entries a list was last given, with the keys they carry, and the order it shows them
// in: sorted, equal entries in the order they came, or as given. A refill that changes a few
// entries in one run of the list is placed from the order before, at about what those entries
// cost.
class EntryOrder {
public:
    // keys[i] is the key of entries[i]; entries past the end of keys carry none.
    EntryOrder(QStringList entries, std::vector<qint64> keys, bool sorted);

    // The entries in the order shown.
    QStringList shown() const;
    // The entry shown at a place.
    const QString& shownAt(qsizetype place) const
    {
        return m_entries[m_shownFrom[std::size_t(place)]];
    }
    // The key of the entry shown at a place; nullopt when it carries none.
    std::optional<qint64> keyAt(qsizetype place) const;

    // Takes entries and their keys in place of the ones given before when the entries differ
    // from those by at most a few in one run, and says how the shown rows move; otherwise
    // changes nothing and gives nullopt.
    std::optional<EntryRowChanges> refill(const QStringList& entries,
                                          const std::vector<qint64>& keys);

private:
    bool before(qsizetype a, qsizetype b, const QStringList& entries) const;

    QStringList m_entries;
    std::vector<qint64> m_keys;
    // For each place shown, the index of its entry in m_entries.
    std::vector<qsizetype> m_shownFrom;
    bool m_sorted;
};

}
