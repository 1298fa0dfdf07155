#include "collection/list_edits_page.h"

#include "data/collection_data.h"
#include "data/session.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/focus_leave.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_control.h"
#include "platform/ui/pointer.h"
#include "platform/ui/entry_order.h"
#include "platform/ui/step.h"
#include "transactions/person_lists.h"

#include <QLabel>
#include <QStringListModel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

using ui::namedControl;

struct EditList {
    QStringView caption;
    data::RecordsetPtr data::CollectionData::*recordset;
    // Index of the list's reload flag; the persons have none.
    int reloadFlag;
};

constexpr int personList = 7;

// In the save order.
const std::array<EditList, ListEditsPage::listCount> editLists{{
    {u"Appraiser", &data::CollectionData::appraisers, 0},
    {u"Caliber Or Gauge", &data::CollectionData::calibres, 1},
    {u"City", &data::CollectionData::cities, 2},
    {u"Importer", &data::CollectionData::importers, 3},
    {u"Manufacturer", &data::CollectionData::manufacturers, 4},
    {u"Model", &data::CollectionData::models, 5},
    {u"NRA Condition", &data::CollectionData::conditions, 6},
    {u"Person", &data::CollectionData::persons, -1},
    {u"State", &data::CollectionData::states, 7},
    {u"Type", &data::CollectionData::types, 8},
    {u"Zip", &data::CollectionData::zips, 9},
    {u"Disposition ID", &data::CollectionData::dispositionIds, 10},
    {u"Disposition Alien Residence", &data::CollectionData::alienDocuments, 11},
}};

int listOfCaption(const QString& caption)
{
    const auto it = std::find_if(editLists.begin(), editLists.end(),
                                 [&](const EditList& list) { return list.caption == caption; });
    return it == editLists.end() ? -1 : int(it - editLists.begin());
}

// The captions the list picker offers, sorted as the sorted pick lists are.
QStringList pickerCaptions()
{
    QStringList captions;
    for (const EditList& list : editLists)
        captions.append(list.caption.toString());
    std::stable_sort(captions.begin(), captions.end(), [](const QString& a, const QString& b) {
        return ui::compareIgnoringCase(a, b) < 0;
    });
    return captions;
}

db::Recordset& listRecordset(data::CollectionData& data, int list)
{
    const data::RecordsetPtr& recordset = data.*editLists[size_t(list)].recordset;
    if (!recordset)
        throw db::DbError::objectClosed();
    return *recordset;
}

}

ListEditsPage::ListEditsPage(QWidget* parent, transactions::ReceiptPage& receiptPage,
                             transactions::DispositionPage& dispositionPage, data::Session& session,
                             data::CollectionData& collection)
    : QWidget(parent)
    , m_session(session)
    , m_data(collection)
    , m_receiptPage(receiptPage)
    , m_dispositionPage(dispositionPage)
{
    namedControl<QLabel>(this, u"Label33", u"Edit which list?"_s);
    m_listPicker = namedControl<ui::ComboBox>(this, u"cmbSelectTable");
    m_listPicker->bind(*new QStringListModel(pickerCaptions(), m_listPicker));
    auto* hint = namedControl<QLabel>(
        this, u"lblHint1",
        u"To Delete a row, select the row and press delete button.  To insert a row, type in "
        u"the row marked with an asterisk (*)"_s);
    hint->setWordWrap(true);
    // The hint's lines start at its top, so the grid that the resize layout moves up under
    // the list's name leaves them clear.
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_grid = namedControl<ui::DataGrid>(this, u"DataGridTableEdits");
    m_grid->setAllowDelete(true);
    m_grid->setDeleteCheck([this](int row) { return mayDeleteRow(row); });
    // Every list's key is its first column; the persons' is hidden and the program's own.
    m_grid->setRequiredField(0);

    connect(m_listPicker, &QComboBox::activated, this, &ListEditsPage::showChosenList);
    connect(m_grid, &ui::DataGrid::cellEdited, this, &ListEditsPage::markShownListChanged);
    connect(m_grid, &ui::DataGrid::rowsEdited, this, &ListEditsPage::markShownListChanged);
    connect(m_grid, &ui::DataGrid::lostFocus, this, &ListEditsPage::saveEdits);
    // After the editor that was refused has closed, not inside its commit.
    connect(m_grid, &ui::DataGrid::editRefused, this, &ListEditsPage::showRefusal,
            Qt::QueuedConnection);
    connect(m_grid, &ui::DataGrid::requiredFieldMissing, this, &ListEditsPage::showKeyMissing);
}

QWidget* ListEditsPage::listPicker() const
{
    return m_listPicker;
}

void ListEditsPage::showChosenList()
{
    if (!m_session.mayChangeData())
        return;
    // The grid's save runs at its focus loss before the picker is used; should an edit still
    // be open, it is saved before the choice clears the flags.
    saveOpenEdits();

    m_listsChanged.fill(false);
    m_grid->setAllowAddNew(true);
    m_grid->setColumnVisible(0, true);
    const QString chosen = m_listPicker->shownText();
    const int list = listOfCaption(chosen);
    if (list < 0)
        return;
    m_grid->setCaption(chosen);
    ui::step([&] {
        db::Recordset& recordset = listRecordset(m_data, list);
        m_grid->bind(&recordset);
        recordset.requery();
    });
    if (list == personList) {
        // The program gives every person its key; the grid adds no persons.
        m_grid->setAllowAddNew(false);
        m_grid->setColumnVisible(0, false);
    }
    m_grid->fitColumnsToContents();
}

void ListEditsPage::markShownListChanged()
{
    const int list = listOfCaption(m_grid->caption());
    if (list >= 0)
        m_listsChanged[size_t(list)] = true;
}

void ListEditsPage::saveOpenEdits()
{
    // With the focus still in the grid no focus loss runs: its leave is reported now.
    ui::FocusLeave::of(m_grid)->commit();
    m_grid->commitEditor();
    if (std::any_of(m_listsChanged.begin(), m_listsChanged.end(),
                    [](bool changed) { return changed; }))
        saveEdits();
}

void ListEditsPage::saveEdits()
{
    m_grid->commitEditor();
    ui::Pointer::hourglass();
    for (int list = 0; list < listCount; ++list) {
        if (!m_listsChanged[size_t(list)])
            continue;
        // A change the database refuses is dropped, so the grid and the combos show what is
        // stored rather than a value that was never kept.
        try {
            listRecordset(m_data, list).update();
        } catch (const db::DbError& error) {
            ui::step([&] { listRecordset(m_data, list).cancelUpdate(); });
            ui::msgBox(error.description(), ui::applicationTitle(), ui::MsgButtons::Ok);
        }
        ui::step([&] { listRecordset(m_data, list).requery(); });
        const EditList& edited = editLists[size_t(list)];
        if (edited.reloadFlag >= 0)
            m_listsToReload[size_t(edited.reloadFlag)] = true;
        m_listsChanged[size_t(list)] = false;
        if (list == personList) {
            transactions::PersonListing listing;
            ui::step([&] { listing.listOn(m_receiptPage); });
            ui::step([&] { listing.listOn(m_dispositionPage); });
        }
    }
    ui::Pointer::normal();
}

void ListEditsPage::showRefusal(const QString& reason)
{
    db::Recordset* recordset = m_grid->recordset();
    if (!recordset)
        return;
    ui::step([&] { recordset->cancelUpdate(); });
    ui::step([&] { recordset->requery(); });
    ui::msgBox(reason, ui::applicationTitle(), ui::MsgButtons::Ok);
}

void ListEditsPage::showKeyMissing(int column)
{
    const QString key = m_grid->model().headerData(column, Qt::Horizontal).toString();
    ui::msgBox(u"A row cannot be saved without its "_s + key + u"."_s, ui::applicationTitle(),
               ui::MsgButtons::Ok);
}

bool ListEditsPage::mayDeleteRow(int row) const
{
    if (!m_session.mayChangeData())
        return false;
    if (listOfCaption(m_grid->caption()) != personList)
        return true;
    bool named = true;
    ui::step([&] {
        db::Recordset& persons = listRecordset(m_data, personList);
        db::Statement check = m_session.main().prepare(
            u"SELECT EXISTS (SELECT 1 FROM Receipt WHERE PersonSeqKey = ?1) "
            u"OR EXISTS (SELECT 1 FROM Disposition WHERE PersonSeqKey = ?1)"_s);
        check.bind(1, persons.valueAt(row, persons.fieldIndex(u"SeqKey"_s)));
        named = check.step() && check.column(0).toBool();
    });
    if (named)
        ui::msgBox(u"This person is named on a receipt or disposition and cannot be deleted."_s,
                   ui::applicationTitle(), ui::MsgButtons::Ok);
    return !named;
}

}
