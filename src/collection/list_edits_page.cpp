#include "collection/list_edits_page.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/named_control.h"

#include <QLabel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

using ui::namedControl;

ListEditsPage::ListEditsPage(QWidget* parent)
    : QWidget(parent)
{
    namedControl<QLabel>(this, u"Label33", u"Edit which list?"_s);
    auto* lists = namedControl<ui::ComboBox>(this, u"cmbSelectTable", ui::ComboBox::Order::Sorted);
    for (const QString& list :
         {u"Appraiser"_s, u"Caliber Or Guage"_s, u"City"_s, u"Disposition Alien Residence"_s,
          u"Disposition ID"_s, u"Importer"_s, u"Manufacturer"_s, u"Model"_s, u"NRA Condition"_s,
          u"Person"_s, u"State"_s, u"Type"_s, u"Zip"_s})
        lists->addEntry(list);
    auto* hint = namedControl<QLabel>(
        this, u"lblHint1",
        u"To Delete a row, select the row and press delete button.  To insert a row, type in "
        u"the row marked with an asterisk (*)"_s);
    hint->setWordWrap(true);
    namedControl<QTableView>(this, u"DataGridTableEdits");
}

}
