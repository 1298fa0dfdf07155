#pragma once

#include "data/list_order.h"
#include "platform/ui/entry_order.h"

#include <QAbstractListModel>
#include <QStringList>

#include <optional>
#include <vector>

namespace tessarine::data {

// An ordered list of texts that combos show, each text maybe carrying the key of what it
// names: sorted ignoring letter case (equal texts in the order they came) or as given. A
// refill that changes a few texts in one run of the list removes and inserts just those rows,
// so the rows kept stay where views follow them; any other refill resets the list.
class EntryList : public QAbstractListModel {
    Q_OBJECT
public:
    // The key a text carries, when it carries one.
    static constexpr int KeyRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The text for the display and edit roles (an editable combo reads the edit role).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Entries are chosen, never edited in a list, and have no children.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const QString& textAt(int row) const { return m_texts[row]; }
    std::optional<qint64> keyAt(int row) const { return m_keys[std::size_t(row)]; }

signals:
    // A refill failed part-way: the rows read so far stay listed.
    void unreadable();

protected:
    EntryList(ListOrder order, QObject* parent);

    // Takes these texts in place of the ones listed; keys[i] is the key of texts[i], and texts
    // past the end of keys carry none.
    void replaceAll(QStringList texts, std::vector<qint64> keys = {});
    // Gives a row another text and moves it to its place: after every other text that does
    // not follow it. The row stays the same row for the views that follow it.
    void changeText(int row, const QString& text);

private:
    void takeShown();
    void placeChanges(const ui::EntryRowChanges& changes);

    bool m_sorted;
    // What the last replaceAll took, which places the next one; none once a row has changed
    // on its own.
    std::optional<ui::EntryOrder> m_order;
    // The rows as listed.
    QStringList m_texts;
    std::vector<std::optional<qint64>> m_keys;
};

}
