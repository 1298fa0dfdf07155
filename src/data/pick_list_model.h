#pragma once

#include "data/entry_list.h"
#include "data/pick_lists.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace tessarine::data {

class CollectionData;

// One pick list's keys as its combos show them, read from the list's copy in the collection
// data. The model reaches the copy through the data each time, so a copy opened anew is read
// by the next refill.
class PickListModel : public EntryList {
    Q_OBJECT
public:
    PickListModel(PickList list, CollectionData& data, QObject* parent = nullptr);

    PickList list() const { return m_list; }

    // Reads every row's key from the copy as it stands, whatever row it is on, and leaves it
    // past its last row (a move first stores a change pending on the copy). Traps nothing: on a
    // failure the keys read so far stay listed, unreadable() is emitted and the failure passes.
    void refill();
    // Offers a typed text to the list: when no row's key is exactly the text (letter case and
    // blanks count, Null equals nothing), a row holding only that key is appended, or dropped
    // without a message when the table refuses it; the copy is then requeried, also after a
    // refusal, and the list refilled, so the text is listed in its place. Reports nothing.
    void offer(const QString& typed);
    // For a list of codes: the description of the first row, in the copy's order, that holds
    // exactly this code and a description; nullopt when none does. It moves the copy: to that
    // row, else past its last.
    std::optional<QString> descriptionOf(const QString& code);
    // For a list of codes: the description of the last row the refill listed with exactly this
    // code and a description, as a combo showing the code describes it after a refill; nullopt
    // when none has one.
    std::optional<QString> listedDescriptionOf(const QString& code) const;

signals:
    // A refill ended, whether it changed rows or not and also when it failed part-way.
    void refilled();

private:
    db::Recordset& rows() const;

    PickList m_list;
    CollectionData& m_data;
    // The codes listed with a description, in the copy's order.
    std::vector<std::pair<QString, QString>> m_descriptions;
};

}
