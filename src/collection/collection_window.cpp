#include "collection/collection_window.h"

#include "collection/arrange_controls.h"
#include "collection/collection_window_controls.h"
#include "collection/description_page.h"
#include "collection/item_commands.h"
#include "collection/item_selection.h"
#include "collection/item_selector.h"
#include "collection/item_write_back.h"
#include "collection/list_edits_page.h"
#include "collection/pick_lists.h"
#include "collection/pictures_page.h"
#include "collection/tab_switch.h"
#include "collection/window_position.h"
#include "core/about_window.h"
#include "core/candr_reference_window.h"
#include "core/close_down.h"
#include "core/ffl_data.h"
#include "core/ffl_data_window.h"
#include "core/security_gating.h"
#include "core/security_switch.h"
#include "core/user_admin_window.h"
#include "data/databases.h"
#include "data/collection_data.h"
#include "data/session.h"
#include "exchange/utilities_window.h"
#include "platform/db/recordset.h"
#include "platform/ui/button_keys.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_leave.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_control.h"
#include "platform/ui/named_menu.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "platform/ui/tab_order.h"
#include "platform/ui/window_design.h"
#include "platform/ui/window_use.h"
#include "reports/report_menus.h"
#include "reports/statistics_page.h"
#include "transactions/disposition_page.h"
#include "transactions/person_lists.h"
#include "transactions/person_tabs.h"
#include "transactions/receipt_page.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

using ui::addNamedItem;
using ui::addNamedMenu;
using ui::namedControl;
using ui::setBold;

namespace {

constexpr float designOuterWidth = 9120;
constexpr float designOuterHeight = 6850;

// The tab strip stays lower than the pages' first row of controls (360 twips, 24 pixels).
constexpr int tabStripPixels = 22;

// SSTab1: a tab strip over the whole tab control, the pages below the strip. Only the strip
// switches tabs: wheel turns and keys that reach it from the pages' controls do not.
class TabControl : public QTabBar {
public:
    explicit TabControl(QWidget* parent)
        : QTabBar(parent)
    {
        setObjectName(u"SSTab1"_s);
        setExpanding(true);
        setDrawBase(false);
        setUsesScrollButtons(false);
        for (const QString& caption : {u"Pictures"_s, u"Description"_s, u"Receipt"_s,
                                       u"Disposition"_s, u"List Edits"_s, u"Statistics"_s})
            addTab(caption);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        return {QTabBar::tabSizeHint(index).width(), tabStripPixels};
    }

    void wheelEvent(QWheelEvent* event) override
    {
        if (event->position().y() < tabStripPixels)
            QTabBar::wheelEvent(event);
        else
            event->ignore();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (hasFocus())
            QTabBar::keyPressEvent(event);
        else
            event->ignore();
    }
};

// The window as the position file sees it: sizes set from the file run the layout at once,
// because a hidden window gets no resize event until it is shown.
class WindowPlace final : public PositionedWindow {
public:
    WindowPlace(ui::WindowTwips& twips, std::function<void()> arrange)
        : m_twips(twips)
        , m_arrange(std::move(arrange))
    {
    }

    float outerHeight() const override { return m_twips.outerHeight(); }
    float outerWidth() const override { return m_twips.outerWidth(); }
    float left() const override { return m_twips.left(); }
    float top() const override { return m_twips.top(); }
    int windowState() const override { return m_twips.state(); }

    void setOuterHeight(float twips) override
    {
        m_twips.setOuterHeight(twips);
        m_arrange();
    }
    void setOuterWidth(float twips) override
    {
        m_twips.setOuterWidth(twips);
        m_arrange();
    }
    void setLeft(float twips) override { m_twips.setLeft(twips); }
    void setTop(float twips) override { m_twips.setTop(twips); }
    void setWindowState(int state) override { m_twips.setState(state); }

private:
    ui::WindowTwips& m_twips;
    std::function<void()> m_arrange;
};

// Opens a shared recordset on the main connection the way the set-up opens each of them.
void openShared(data::Session& session, data::RecordsetPtr& recordset, const QString& sql)
{
    recordset->open(session.main(), sql);
}

}

CollectionWindow::CollectionWindow(data::Session& session, const core::MainWindowHandle& handle)
    : m_session(session)
    , m_handle(handle)
    , m_data(std::make_unique<data::CollectionData>())
    , m_twips(this)
    , m_geometry(collectionWindowDesign())
{
    // Closed during a box of its set-up, the window is deleted only after the set-up stopped.
    const ui::WindowUse loading(this);
    setObjectName(u"frmCollection"_s);
    setWindowTitle(u" Tessarine Firearms Collection"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(u"MS Sans Serif"_s, 8));

    buildMenus();
    auto* client = new QWidget(this);
    setCentralWidget(client);
    buildTopRow(client);
    buildTabs(client);
    m_controls = ui::findNamedControls(*this, m_geometry);

    // The designed size, centred on the screen until a saved position applies.
    m_twips.setOuterWidth(designOuterWidth);
    m_twips.setOuterHeight(designOuterHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        m_twips.setLeft(float(ui::pixelsToTwips(available.x())
                              + (ui::pixelsToTwips(available.width()) - designOuterWidth) / 2));
        m_twips.setTop(float(ui::pixelsToTwips(available.y())
                             + (ui::pixelsToTwips(available.height()) - designOuterHeight) / 2));
    }
    placeControls();
    ui::setReadingTabOrder(*this);
    m_picturesPage->followCommandsWithRowButtons();
    ui::pressButtonsOnEnter(*this);
    addTabKeys();

    setUp();
    m_loading = false;
}

CollectionWindow::~CollectionWindow()
{
    // The pages go while the copies their handlers work on are still there; no focus loss
    // during their deletion saves a field. They are deleted where they stand: taken out of
    // the window first, every control would take on another font and each combo would lay
    // out its whole list again.
    m_itemWriteBack.reset();
    delete centralWidget();
}

CollectionWindow* CollectionWindow::load(data::Session& session,
                                         const core::MainWindowHandle& handle)
{
    auto* window = new CollectionWindow(session, handle);
    // Its deletion is posted already.
    return window->isUnloaded() ? nullptr : window;
}

void CollectionWindow::buildMenus()
{
    // The menu bar stays in the window: the window's client area and layout count on it.
    menuBar()->setNativeMenuBar(false);
    QMenu* file = addNamedMenu(menuBar(), u"mnuFile", u"&File"_s);
    // The menu opens on its separator, which comes first in it.
    file->setSeparatorsCollapsible(false);
    file->addSeparator();
    connect(addNamedItem(file, u"mnuExit", u"Exit"_s), &QAction::triggered, this, &QWidget::close);

    m_utilitiesMenu = addNamedMenu(menuBar(), u"mnuUtilities", u"&Utilities"_s);
    m_securityMenu = addNamedMenu(m_utilitiesMenu, u"mnuSecurity", u"Security"_s);
    m_securityEnabledItem = addNamedItem(m_securityMenu, u"mnuEnableSecurity", u"enabled"_s);
    m_securityEnabledItem->setCheckable(true);
    connect(m_securityEnabledItem, &QAction::triggered, this, &CollectionWindow::toggleSecurity);
    connect(addNamedItem(m_securityMenu, u"mnuUserMgt", u"User Management"_s), &QAction::triggered,
            this, &CollectionWindow::manageUsers);
    connect(addNamedItem(m_utilitiesMenu, u"mnuDBUtilities", u"Database"_s), &QAction::triggered,
            this, &CollectionWindow::showDatabaseUtilities);
    QMenu* ffl = addNamedMenu(m_utilitiesMenu, u"mnuFFL", u"FFL"_s);
    connect(addNamedItem(ffl, u"mnuFFLEditData", u"Edit Data"_s), &QAction::triggered, this,
            &CollectionWindow::editLicenceData);

    menuBar()->addMenu(
        reports::buildReportsMenu(*menuBar(), m_session, [this] { return m_shownItem.key(); }));

    QMenu* help = addNamedMenu(menuBar(), u"mnuHelp", u"&Help"_s);
    connect(addNamedItem(help, u"mnuContents", u"Help Instructions"_s), &QAction::triggered, this,
            &CollectionWindow::showHelpInstructions);
    help->addSeparator();
    connect(addNamedItem(help, u"mnuAbout", u"About Tessarine"_s), &QAction::triggered, this,
            &CollectionWindow::showAbout);
    connect(addNamedItem(help, u"mnuCandR", u"About C and R Licenses"_s), &QAction::triggered, this,
            &CollectionWindow::showCandRReference);
}

void CollectionWindow::buildTopRow(QWidget* client)
{
    auto* item = namedControl<QLabel>(client, u"lblItem", u"Item"_s);
    QFont underlined = item->font();
    underlined.setUnderline(true);
    item->setFont(underlined);
    m_itemSelectCombo = namedControl<ui::ComboBox>(client, u"comboItemSelect");
    m_addItemButton = namedControl<QPushButton>(client, u"cmdNew", u"Add Item"_s);
    setBold(m_addItemButton);
    connect(m_addItemButton, &QPushButton::clicked, this, [this] { m_itemCommands->addItem(); });
    m_duplicateItemButton =
        namedControl<QPushButton>(client, u"cmdDuplicate", u"Duplicate Current Item"_s);
    setBold(m_duplicateItemButton);
    connect(m_duplicateItemButton, &QPushButton::clicked, this,
            [this] { m_itemCommands->duplicateItem(); });
    m_deleteItemButton =
        namedControl<QPushButton>(client, u"CommandDeleteRecord", u"Delete Item"_s);
    setBold(m_deleteItemButton);
    m_deleteItemButton->setEnabled(false);
    connect(m_deleteItemButton, &QPushButton::clicked, this,
            [this] { m_itemCommands->deleteItem(); });
}

void CollectionWindow::buildTabs(QWidget* client)
{
    m_tabs = new TabControl(client);
    m_tabPane = new QFrame(m_tabs);
    m_tabPane->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);

    m_picturesPage = new PicturesPage(m_tabs, m_geometry, m_session, *m_data);
    m_descriptionPage = new DescriptionPage(m_tabs, m_shownItem);
    m_receiptPage = new transactions::ReceiptPage(m_tabs, m_session, *m_data, m_shownItem);
    m_dispositionPage = new transactions::DispositionPage(m_tabs, m_session, *m_data, m_shownItem);
    m_statisticsPage = new reports::StatisticsPage(m_tabs, m_session);
    m_listEditsPage =
        new ListEditsPage(m_tabs, *m_receiptPage, *m_dispositionPage, m_session, *m_data);
    m_pages = {m_picturesPage,    m_descriptionPage, m_receiptPage,
               m_dispositionPage, m_listEditsPage,   m_statisticsPage};
    for (int index = 0; index < tabCount; ++index)
        m_pages.at(std::size_t(index))->setVisible(index == m_tabs->currentIndex());
    m_currentTab = m_tabs->currentIndex();
    new transactions::PersonTabs(*m_receiptPage, *m_dispositionPage, m_data->pickLists(), this);
    bindDescriptionLists(*m_descriptionPage, m_data->pickLists());
    connect(m_tabs, &QTabBar::currentChanged, this, &CollectionWindow::switchTab);

    m_itemSelector = new ItemSelector(*m_itemSelectCombo, *m_descriptionPage->largestKeyBox(),
                                      m_data->itemList());
    const auto unloaded = [this] { return m_unloaded; };
    m_tabSwitch = std::make_unique<TabSwitch>(TabSwitch::Parts{
        .tabs = *m_tabs,
        .session = m_session,
        .data = *m_data,
        .description = *m_descriptionPage,
        .receipt = *m_receiptPage,
        .disposition = *m_dispositionPage,
        .listEdits = *m_listEditsPage,
        .statistics = *m_statisticsPage,
        .navigation = itemNavigation(),
        .windowUnloaded = unloaded,
    });
    m_itemSelection = std::make_unique<ItemSelection>(ItemSelection::Parts{
        .session = m_session,
        .data = *m_data,
        .shownItem = m_shownItem,
        .selector = *m_itemSelector,
        .description = *m_descriptionPage,
        .pictures = *m_picturesPage,
        .receipt = *m_receiptPage,
        .disposition = *m_dispositionPage,
        .tabSwitch = *m_tabSwitch,
        .windowUnloaded = unloaded,
    });
    connect(m_itemSelector, &ItemSelector::chosen, this, [this](const ItemEntry& entry) {
        commitFocusedEditor();
        m_itemSelection->select(entry);
    });
    m_itemCommands = std::make_unique<ItemCommands>(ItemCommands::Parts{
        .session = m_session,
        .data = *m_data,
        .shownItem = m_shownItem,
        .selector = *m_itemSelector,
        .tabs = *m_tabs,
        .deleteButton = *m_deleteItemButton,
        .description = *m_descriptionPage,
        .pictures = *m_picturesPage,
        .receipt = *m_receiptPage,
        .disposition = *m_dispositionPage,
        .tabSwitch = *m_tabSwitch,
    });
    // The shown item's entry in the selector follows its written fields, in its sorted place.
    connect(&m_shownItem, &data::ShownItem::fieldWritten, this, [this] {
        if (const std::optional<qint64> key = m_shownItem.key()) {
            m_data->itemList().setTextOf(*key, m_shownItem.displayText());
            m_itemSelector->showEntryOf(*key);
        }
    });
    m_itemWriteBack = std::make_unique<ItemWriteBack>(ItemWriteBack::Parts{
        .session = m_session,
        .data = *m_data,
        .shownItem = m_shownItem,
        .description = *m_descriptionPage,
    });
    m_statisticsPage->setLinks({
        .defaultStatisticsSQL = [this] { return m_tabSwitch->defaultStatisticsSQL(); },
        .setStatisticsSQL = [this](const QString& sql) { m_tabSwitch->setStatisticsSQL(sql); },
        .selectItem =
            [this](const QString& itemText) {
                const int entry = m_itemSelector->findEntry(
                    [&](const QString& text) { return text == itemText; });
                if (entry >= 0)
                    m_itemSelector->select(entry);
            },
        .openTab = [this](int tab) { m_tabs->setCurrentIndex(tab); },
    });
}

void CollectionWindow::addTabKeys()
{
    // From any control of the window, as in any tabbed window; a grid keeps Ctrl+Tab and
    // Ctrl+Shift+Tab, which leave it.
    const auto addTabStep = [this](const QList<QKeySequence>& keys, int step) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, step] {
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + tabCount) % tabCount);
        });
    };
    addTabStep({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
               1);
    addTabStep({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
               -1);
}

void CollectionWindow::setUp()
{
    // A failing step ends the set-up there; the window is shown all the same.
    if (!ui::step([this] { openCollection(); }))
        ui::Pointer::normal();
    if (m_currentTab != 1) {
        m_descriptionPage->commentsBox()->hide();
        m_descriptionPage->conditionCommentsBox()->hide();
        m_descriptionPage->commentsCaption()->hide();
    }
}

void CollectionWindow::openCollection()
{
    ui::Pointer::hourglass();

    WindowPlace place(m_twips, [this] { arrangeControls(); });
    loadWindowPosition(place);
    // Built again in the same run: exactly where the last one was, whatever the file's
    // rules leave out (a corner at 0, a size past 16 bits, the size before maximizing).
    if (const std::optional<data::WindowPlace>& last = m_session.mainWindowPlace()) {
        place.setOuterHeight(last->normal.height);
        place.setOuterWidth(last->normal.width);
        place.setLeft(last->normal.left);
        place.setTop(last->normal.top);
        place.setWindowState(last->state);
    }

    m_tabSwitch->resetStatistics();
    m_picturesPage->clearLoadErrorToggles();
    m_picturesPage->zoomBox()->setText(u"100"_s);
    ui::HelpService::setHelpFile(data::programFile(u"TARVEX.chm"_s));
    m_securityEnabledItem->setChecked(m_session.securityEnabled());
    m_statisticsPage->tabChoice()->setCurrentIndex(0);
    core::applyAccessLevel(gatedControls(), m_session.accessLevel());
    m_listEditsPage->listsToReload().fill(false);

    // New, unopened copies; replacing the old ones closes them.
    m_data->renew();

    openShared(m_session, m_data->persons,
               u"Select * from Person Order By lastName, firstName, BusName, SeqKey"_s);
    // A missing placeholder costs only the picture, not the rest of the set-up.
    ui::step([this] {
        m_picturesPage->showNoPicture(m_picturesPage->naturalSizeBox(), u"No Pictures"_s);
    });

    openShared(m_session, m_data->items, u"Select * from Firearm Order By Manufacturer, SeqKey"_s);
    if (m_data->items->recordCount() >= 1) {
        m_itemSelector->setNewItemAdded(false);
        m_itemSelector->refillAndSelect(0);
        // A box of the first item's pictures was open when the window was closed.
        if (m_unloaded)
            return;
        if (m_session.mayChangeData())
            m_deleteItemButton->setEnabled(true);
    }

    for (const PickList list : data::setUpOrder) {
        openPickList(m_session.main(), *m_data, list);
        if (list == PickList::Model)
            transactions::listPersons(*m_receiptPage, *m_dispositionPage);
    }

    // After a restart this first use reads FFL.ini again.
    core::checkExpirationWarning(m_session.licence());
    ui::Pointer::normal();
}

core::GatedControls CollectionWindow::gatedControls() const
{
    std::vector<QWidget*> readOnly{m_listEditsPage->listPicker(), m_addItemButton,
                                   m_deleteItemButton, m_duplicateItemButton};
    for (const std::vector<QWidget*>& page :
         {m_picturesPage->readOnlyControls(), m_descriptionPage->readOnlyControls(),
          m_dispositionPage->readOnlyControls(), m_receiptPage->readOnlyControls()})
        readOnly.insert(readOnly.end(), page.begin(), page.end());
    return {.utilitiesMenu = *m_utilitiesMenu,
            .securityMenu = *m_securityMenu,
            .readOnly = std::move(readOnly)};
}

core::ItemNavigation CollectionWindow::itemNavigation() const
{
    return {.selector = *m_itemSelectCombo,
            .itemButtons = {m_addItemButton, m_deleteItemButton, m_duplicateItemButton}};
}

void CollectionWindow::unload()
{
    // No focus loss runs at the close: an edit still open in the grid is saved here.
    ui::step([this] { m_listEditsPage->saveOpenEdits(); });
    WindowPlace place(m_twips, [this] { arrangeControls(); });
    saveWindowPosition(place);
    m_session.mainWindowPlace() = data::WindowPlace{m_twips.normalPlace(), m_twips.state()};

    // Closed during its set-up, the window is not on the saved tab yet; that tab stays saved.
    if (!m_loading)
        saveCurrentTab();

    // The licence data window is modeless; it must not outlive the close-down.
    ui::step([] { core::FFLDataWindow::unload(); });
    ui::step([] { reports::closeReportPreviews(); });
    ui::step([this] { m_statisticsPage->releaseStatisticsRows(); });
    ui::step([this] { core::closeDown(m_session, *m_data); });
    m_picturesPage->closePictures();
}

void CollectionWindow::saveCurrentTab()
{
    db::Recordset settings;
    ui::step([&] { settings.open(m_session.main(), u"Select defaultTab from System"_s); });
    ui::step([&] { settings.moveFirst(); });
    ui::step([&] {
        settings.setField(u"defaultTab"_s, db::Value(m_tabs->tabText(m_tabs->currentIndex())));
    });
    if (!ui::step([&] { settings.update(); }))
        ui::step([&] { settings.cancelUpdate(); });
}

void CollectionWindow::showDatabaseUtilities()
{
    if (!m_session.mayChangeData())
        return;
    // Shown from the event loop: a restore or a compaction deletes this window, its menu
    // included, while the utilities window is open.
    QTimer::singleShot(0, qApp, [&session = m_session, handle = m_handle] {
        exchange::UtilitiesWindow::showModal(session, handle);
    });
}

void CollectionWindow::toggleSecurity()
{
    core::switchSecurity(m_session);
    // Triggering a checkable item has already flipped its mark; the flag decides it.
    m_securityEnabledItem->setChecked(m_session.securityEnabled());
}

void CollectionWindow::manageUsers()
{
    if (!m_session.isAdministrator())
        return;
    core::UsersWindow users(m_session);
    const ui::AllWindowsInUse held;
    users.exec();
}

void CollectionWindow::editLicenceData()
{
    if (!m_session.mayChangeData())
        return;
    core::FFLDataWindow::open(m_session);
}

void CollectionWindow::showHelpInstructions()
{
    ui::msgBox(u"Please close this message box and then press F1 for help."_s,
               u"TARVEX Help Information"_s, ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

void CollectionWindow::showAbout()
{
    core::AboutWindow about;
    const ui::AllWindowsInUse held;
    about.exec();
}

void CollectionWindow::showCandRReference()
{
    core::CandRReferenceWindow reference;
    const ui::AllWindowsInUse held;
    reference.exec();
}

void CollectionWindow::openTab(int index)
{
    m_tabs->setCurrentIndex(index);
}

void CollectionWindow::focusDescriptionField()
{
    if (m_tabs->currentIndex() == 1)
        m_descriptionPage->manufacturerCombo()->setFocus();
}

void CollectionWindow::commitFocusedEditor()
{
    ui::commitFocusedEditor(this);
}

void CollectionWindow::switchTab(int index)
{
    // The field left on the old tab is saved before the tab's own reloads run.
    commitFocusedEditor();
    const int previousTab = m_currentTab;
    m_currentTab = index;
    m_pages.at(std::size_t(previousTab))->hide();
    m_pages.at(std::size_t(index))->show();
    m_tabSwitch->switchFrom(previousTab);
    emit tabSwitched(previousTab);
}

void CollectionWindow::arrangeControls()
{
    m_geometry = arrangedControls(m_geometry, m_twips.outerWidth(), m_twips.outerHeight()).geometry;
    placeControls();
}

void CollectionWindow::placeControls()
{
    // A page's controls are in the tab control's coordinates; the page starts below the strip.
    const QPoint pageOrigin(0, tabStripPixels);
    for (const auto& [name, control] : m_controls) {
        const bool onPage =
            std::find(m_pages.begin(), m_pages.end(), control->parentWidget()) != m_pages.end();
        ui::placeWidget(control, m_geometry.rect(name), onPage ? pageOrigin : QPoint());
    }
    // Some forms of the layout give the tab control more than the window holds; it shows as far
    // as the client area reaches, framed whole there.
    m_tabs->setGeometry(m_tabs->geometry().intersected(centralWidget()->rect()));
    const QRect pageArea(pageOrigin, QSize(m_tabs->width(), m_tabs->height() - tabStripPixels));
    m_tabPane->setGeometry(pageArea);
    for (QWidget* page : m_pages)
        page->setGeometry(pageArea);
}

void CollectionWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    arrangeControls();
    m_twips.adoptFrameMargins();
}

void CollectionWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    m_twips.adoptFrameMargins();
}

void CollectionWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_twips.adoptFrameMargins();
}

void CollectionWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        arrangeControls();
}

void CollectionWindow::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        unload();
    }
    event->accept();
    ui::WindowUse::windowClosed(this);
}

}
