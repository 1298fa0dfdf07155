#include "collection/collection_window.h"
#include "core/show_main_window.h"
#include "data/data_fixture.h"
#include "data/databases.h"
#include "exchange/file_dialog.h"
#include "exchange/utilities_window.h"
#include "platform/files/line_file.h"
#include "platform/text/regional.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

// Answers every real message box as it shows, from inside its own event loop, and records
// its text; before answering the box whose text begins as asked it closes the main window,
// as a session manager closing the desktop does.
class BoxWatcher {
public:
    explicit BoxWatcher(QString closeAt)
        : m_closeAt(std::move(closeAt))
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }

    const QStringList& texts() const { return m_texts; }

private:
    void poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || m_answered.contains(box))
                continue;
            m_answered.insert(box);
            m_texts.append(box->text());
            if (box->text().startsWith(m_closeAt))
                closeMainWindow();
            box->buttons().constFirst()->click();
            return;
        }
        if (m_clock.elapsed() > 10000) {
            ADD_FAILURE() << "a box stayed open";
            m_timer.stop();
        }
    }

    static void closeMainWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == u"frmCollection"_s)
                widget->close();
        }
    }

    QString m_closeAt;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QSet<QObject*> m_answered;
    QStringList m_texts;
};

// The main window built last while its posted deletion has not run yet.
CollectionWindow* builtMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<CollectionWindow*>(window))
            return main;
    }
    return nullptr;
}

// The program's main window over a laid-out folder, shown as the start-up shows it, with
// real message boxes.
class MainWindowLifetime : public data::testing::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        layOut();
        m_session.setAccessLevel(data::AccessLevel::Administrator);
        core::setMainWindowFactory(
            [](data::Session& session, const core::MainWindowHandle& handle) {
                return CollectionWindow::load(session, handle);
            });
    }

    void TearDown() override
    {
        core::MainWindowHandle(m_session).close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::step([this] { m_session.closeDatabases(); });
        ProgramFolderFixture::TearDown();
    }

    void onMain(const QString& sql) { openMain().execute(sql); }

    void warnOfTheLicence()
    {
        const QString tomorrow =
            text::Regional::dateTimeText(text::currentDateTime().addSecs(25 * 3600));
        files::writeLines(file(u"FFL.ini"_s),
                          {u"[FFL]"_s, u"LicenseeLastName="_s, u"LicenseeFirstName="_s,
                           u"LicenseeMiddleName="_s, u"LicenseNumber=1-23-456"_s,
                           u"ExpirationDate="_s + tomorrow, u"ExpirationWarning=True"_s,
                           u"ExpirationWarningPeriod=30"_s});
    }

    static int mainWindowsLeft()
    {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->objectName() == u"frmCollection"_s ? 1 : 0;
        return count;
    }

    QString savedTab()
    {
        db::Connection main = openMain();
        return scalar(main, u"Select defaultTab from System"_s).toString();
    }
};

// Closed during a box of its set-up, the window runs its close-down, the rest of the set-up
// and of the showing stops (no later box), and the window goes.
TEST_F(MainWindowLifetime, ClosedDuringABoxOfItsSetUpItClosesDownAndGoes)
{
    const QString expires = u"Your FFL will expire in 1 days."_s;
    const QString noData = u"No data to display.  Please adjust criteria."_s;
    const struct {
        const char* name;
        bool missingPicture;
        const char* savedTab;
        QString closeAt;
        QStringList shown;
    } cases[] = {
        {"licence warning", false, "Description", expires, {expires}},
        {"missing picture",
         true,
         "Statistics",
         u"Error Code:  53"_s,
         {u"Error Code:  53\nFile not found\n/nowhere/a.jpg"_s}},
        {"no statistics", false, "Statistics", noData, {expires, noData}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnOfTheLicence();
        onMain(u"Delete from Picture; Delete from Firearm;"
               u"Update System Set defaultTab = '"_s
               + QString::fromLatin1(c.savedTab) + u"'"_s);
        if (c.missingPicture)
            onMain(u"Insert into Firearm (SeqKey, Manufacturer) values (1, 'Colt');"
                   u"Insert into Picture (ItemSeqKey, ItemPicture) values (1, '/nowhere/a.jpg')"_s);
        m_session.openDatabases();
        BoxWatcher boxes(c.closeAt);

        core::showMainWindow(m_session);

        EXPECT_EQ(boxes.texts(), c.shown);
        EXPECT_EQ(core::loadedMainWindow() && core::loadedMainWindow()->isVisible(), false);
        EXPECT_FALSE(m_session.isMainOpen());
        const CollectionWindow* built = builtMainWindow();
        ASSERT_NE(built, nullptr);
        EXPECT_FALSE(built->collectionData().items);
        // The window was closed before it was put on the saved tab, or on it.
        EXPECT_EQ(savedTab(), QString::fromLatin1(c.savedTab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(mainWindowsLeft(), 0);
    }
}

// Counts the font changes that reach any widget while it stands.
class FontChangeCounter : public QObject {
public:
    FontChangeCounter() { qApp->installEventFilter(this); }
    ~FontChangeCounter() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange && watched->isWidgetType())
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// The window closed by File > Exit, as after a restore, a compaction or an import, goes with
// its controls where they stand: no control takes on another font on the way, which would
// have every combo lay out its whole list again.
TEST_F(MainWindowLifetime, AClosedWindowGoesWithoutItsControlsTakingOnAnotherFont)
{
    onMain(u"Insert into Firearm (Manufacturer) values ('Colt'), ('Ruger');"
           u"Insert into Manufacturer (MFGCode) values ('Colt'), ('Ruger')"_s);
    ui::MessageRecorder messages;
    m_session.openDatabases();
    core::showMainWindow(m_session);
    const QPointer<QWidget> window = core::loadedMainWindow();
    ASSERT_TRUE(window);
    ASSERT_NE(window->font(), QApplication::font());

    const FontChangeCounter fontChanges;
    window->findChild<QAction*>(u"mnuExit"_s)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(window);
    EXPECT_EQ(fontChanges.count(), 0);
    EXPECT_EQ(savedTab(), u"Pictures"_s);
}

// A restore or a compaction builds the window anew where the last one stood, also at the
// screen's corner and maximized, where the position file's rules would centre it.
TEST_F(MainWindowLifetime, ARebuiltWindowComesBackWhereTheLastOneStood)
{
    const QString backup = file(u"Safe.mdb"_s);
    ASSERT_TRUE(QFile::copy(file(u"tarvex.mdb"_s), backup));
    exchange::FileDialog::replace([&](const exchange::FileDialogRequest&) { return backup; });
    ui::MessageRecorder messages;
    m_session.openDatabases();
    core::showMainWindow(m_session);
    const struct {
        const char* name;
        int option;
        bool maximized;
    } cases[] = {{"compaction", 5, false},
                 {"restore", 2, false},
                 {"compaction of a maximized window", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> old = core::loadedMainWindow();
        ASSERT_TRUE(old);
        old->showNormal();
        old->move(0, 0);
        old->resize(700, 500);
        if (c.maximized)
            old->showMaximized();
        QCoreApplication::processEvents();
        const QRect frame = old->frameGeometry();
        const QRect normal = old->normalGeometry();

        exchange::UtilitiesWindow utilities(m_session, core::MainWindowHandle(m_session));
        utilities.show();
        utilities.findChild<QRadioButton*>(u"OptSelUtilitie_"_s + QString::number(c.option))
            ->click();

        QWidget* rebuilt = core::loadedMainWindow();
        ASSERT_TRUE(rebuilt);
        EXPECT_NE(rebuilt, old.data());
        EXPECT_EQ(rebuilt->frameGeometry(), frame);
        EXPECT_EQ(rebuilt->isMaximized(), c.maximized);
        EXPECT_EQ(rebuilt->normalGeometry(), normal);
        utilities.close();
    }
    exchange::FileDialog::replace({});
}

}
}
