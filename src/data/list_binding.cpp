/*
 * Connects combos to lists: bindCombo shows an EntryList and blanks the combo's text when the list
 * reports it is unreadable; offerTypedText offers unlisted typed text.
 */
#include "data/list_binding.h"

#include "data/entry_list.h"
#include "data/pick_list_model.h"
#include "platform/ui/combo_box.h"

namespace tessarine::data {

void bindCombo(ui::ComboBox& combo, EntryList& list)
{
    combo.bind(list);
    QObject::connect(&list, &EntryList::unreadable, &combo,
                     [&combo] { combo.setShownText(QString()); });
}

void offerTypedText(const ui::ComboBox& combo, PickListModel& list)
{
    if (combo.currentIndex() < 0)
        list.offer(combo.shownText());
}

}
