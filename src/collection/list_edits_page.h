#pragma once

#include <QWidget>

#include <array>

namespace tessarine::transactions {
class DispositionPage;
class ReceiptPage;
}

namespace tessarine::ui {
class ComboBox;
class DataGrid;
}

namespace tessarine::data {
class CollectionData;
class Session;
}

namespace tessarine::collection {

// The List Edits tab of the main window: the list picker and the grid that edits the chosen
// pick list or the persons in place. The page keeps which lists the user changed, saves them
// when the grid loses the focus, and marks the saved pick lists whose combos the tab switch
// reloads.
class ListEditsPage : public QWidget {
    Q_OBJECT
public:
    // The lists in their save order; the reload flags leave out the Person list.
    static constexpr int listCount = 13;
    static constexpr int reloadListCount = 12;

    ListEditsPage(QWidget* parent, transactions::ReceiptPage& receiptPage,
                  transactions::DispositionPage& dispositionPage, data::Session& session,
                  data::CollectionData& collection);

    // The grid's save: stores and re-reads each changed list, marks its combos for reloading
    // and, for the persons, refills the person lists at once.
    void saveEdits();
    // Commits an open cell edit and saves when a list is marked changed.
    void saveOpenEdits();
    // The reload flags in the save order without Person: Appraiser, Caliber Or Gauge,
    // City, Importer, Manufacturer, Model, NRA Condition, State, Type, Zip, Disposition ID,
    // Disposition Alien Residence. The tab switch reads and clears them.
    std::array<bool, reloadListCount>& listsToReload() { return m_listsToReload; }
    const std::array<bool, listCount>& listsChanged() const { return m_listsChanged; }
    // The list picker, which a read-only user may not use.
    QWidget* listPicker() const;

private:
    void showChosenList();
    void markShownListChanged();
    void showRefusal(const QString& reason);
    void showKeyMissing(int column);
    bool mayDeleteRow(int row) const;

    data::Session& m_session;
    data::CollectionData& m_data;
    transactions::ReceiptPage& m_receiptPage;
    transactions::DispositionPage& m_dispositionPage;
    ui::ComboBox* m_listPicker;
    ui::DataGrid* m_grid;
    std::array<bool, listCount> m_listsChanged{};
    std::array<bool, reloadListCount> m_listsToReload{};
};

}
