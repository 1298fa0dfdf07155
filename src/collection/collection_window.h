#pragma once

#include "core/security_gating.h"
#include "core/show_main_window.h"
#include "data/collection_data.h"
#include "data/shown_item.h"
#include "platform/ui/twips_geometry.h"
#include "platform/ui/window_twips.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QTabBar;

namespace tessarine::data {
class Session;
}

namespace tessarine::ui {
class ComboBox;
}

namespace tessarine::reports {
class StatisticsPage;
}

namespace tessarine::transactions {
class DispositionPage;
class ReceiptPage;
}

namespace tessarine::collection {

class DescriptionPage;
class ItemCommands;
class ItemSelection;
class ItemSelector;
class ItemWriteBack;
class ListEditsPage;
class PicturesPage;
class TabSwitch;

// The main window "frmCollection": the item selector and the item buttons over the tab
// control SSTab1 and its six pages. It is loaded when built (the set-up runs in the
// constructor) and unloaded when closed: it saves its position and its tab, runs the
// close-down and deletes itself, so a new one can be built in the same run. Closed while
// its code waits in a box or a dialog, it unloads at once and is deleted once that code has
// gone on and stopped.
class CollectionWindow : public QMainWindow, public core::ShowableMainWindow {
    Q_OBJECT
public:
    // The handle is what the start-up hands the main window it builds; the windows that
    // close it or read its copies get it from here.
    CollectionWindow(data::Session& session, const core::MainWindowHandle& handle);
    ~CollectionWindow() override;

    // Builds and loads a main window; null when it was closed during its own set-up.
    static CollectionWindow* load(data::Session& session, const core::MainWindowHandle& handle);

    // The run's login and databases, which the window and its pages work on.
    data::Session& session() const { return m_session; }
    // The collection's copies the window opened, which its pages work on.
    data::CollectionData& collectionData() const override { return *m_data; }
    // The item the window shows, which its pages and commands follow.
    data::ShownItem& shownItem() { return m_shownItem; }

    // The window has run its unload: code that waited in a nested loop stops using it.
    bool isUnloaded() const { return m_unloaded; }

    static constexpr int tabCount = 6;

    // SSTab1 itself: its current index is the current tab, its tab texts the captions.
    QTabBar* tabControl() const { return m_tabs; }
    // The page widget of a tab; its controls are placed in the tab control's coordinates.
    QWidget* tabPage(int index) const { return m_pages.at(std::size_t(index)); }

    // Where every named control is, in twips; the source of truth for the layout.
    const ui::TwipsGeometry& controlGeometry() const { return m_geometry; }
    ui::WindowTwips& windowTwips() { return m_twips; }

    DescriptionPage& descriptionPage() const { return *m_descriptionPage; }
    PicturesPage& picturesPage() const { return *m_picturesPage; }
    transactions::ReceiptPage& receiptPage() const { return *m_receiptPage; }
    transactions::DispositionPage& dispositionPage() const { return *m_dispositionPage; }
    ListEditsPage& listEditsPage() const { return *m_listEditsPage; }
    reports::StatisticsPage& statisticsPage() const { return *m_statisticsPage; }
    ItemSelector& itemSelector() const { return *m_itemSelector; }
    TabSwitch& tabSwitch() const { return *m_tabSwitch; }
    const ItemCommands& itemCommands() const { return *m_itemCommands; }
    // The item selector and the item buttons, which follow the tab and the access level.
    core::ItemNavigation itemNavigation() const;

    void openTab(int index) override;
    void focusDescriptionField() override;

    // Saves the field that holds the focus as if the focus had left it; tab switches and
    // item selection run it first, so no typed value is lost to a reload.
    void commitFocusedEditor();

signals:
    // The current tab changed, whether the user or code changed it; the new tab is the tab
    // control's current index. Qt reports only the new index, so the window keeps the old.
    void tabSwitched(int previousTab);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildTopRow(QWidget* client);
    void buildTabs(QWidget* client);
    // Ctrl+Tab and Ctrl+PageDown go to the next tab, Ctrl+Shift+Tab and Ctrl+PageUp to the
    // one before, round from the last to the first.
    void addTabKeys();

    void setUp();
    void openCollection();
    void unload();
    // Writes the caption of the current tab to System.defaultTab.
    void saveCurrentTab();
    void switchTab(int index);
    void toggleSecurity();
    void manageUsers();
    void editLicenceData();
    void showHelpInstructions();
    void showAbout();
    void showCandRReference();
    void showDatabaseUtilities();

    // What the access level disables: the Utilities and Security menus and every control of
    // the top row and the pages that changes the data.
    core::GatedControls gatedControls() const;

    // Runs the resize layout for the present outer size and places the controls.
    void arrangeControls();
    void placeControls();

    data::Session& m_session;
    const core::MainWindowHandle m_handle;
    const std::unique_ptr<data::CollectionData> m_data;
    ui::WindowTwips m_twips;
    ui::TwipsGeometry m_geometry;
    std::vector<std::pair<QString, QWidget*>> m_controls;

    data::ShownItem m_shownItem;
    ui::ComboBox* m_itemSelectCombo = nullptr;
    QPushButton* m_addItemButton = nullptr;
    QPushButton* m_duplicateItemButton = nullptr;
    QPushButton* m_deleteItemButton = nullptr;
    QTabBar* m_tabs = nullptr;
    QFrame* m_tabPane = nullptr;
    std::array<QWidget*, tabCount> m_pages{};
    PicturesPage* m_picturesPage = nullptr;
    DescriptionPage* m_descriptionPage = nullptr;
    ListEditsPage* m_listEditsPage = nullptr;
    ItemSelector* m_itemSelector = nullptr;
    std::unique_ptr<TabSwitch> m_tabSwitch;
    std::unique_ptr<ItemSelection> m_itemSelection;
    std::unique_ptr<ItemCommands> m_itemCommands;
    // Gone before the pages, so no focus loss during their deletion saves a field.
    std::unique_ptr<ItemWriteBack> m_itemWriteBack;
    transactions::ReceiptPage* m_receiptPage = nullptr;
    transactions::DispositionPage* m_dispositionPage = nullptr;
    reports::StatisticsPage* m_statisticsPage = nullptr;
    QMenu* m_utilitiesMenu = nullptr;
    QMenu* m_securityMenu = nullptr;
    QAction* m_securityEnabledItem = nullptr;

    int m_currentTab = 0;
    bool m_loading = true;
    bool m_unloaded = false;
};

}
