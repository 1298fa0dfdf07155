#include "core/show_main_window.h"

#include "core/splash_window.h"
#include "data/session.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "platform/ui/window_use.h"

#include <QApplication>

namespace tessarine::core {

namespace {

MainWindowFactory& mainWindowFactory()
{
    static MainWindowFactory factory;
    return factory;
}

// The one main window of the run, from its building until it is unloaded or gone.
QPointer<QWidget>& mainWindow()
{
    static QPointer<QWidget> loaded;
    return loaded;
}

int tabIndexOf(const QString& caption)
{
    static const QStringList captions = {
        QStringLiteral("Description"), QStringLiteral("Receipt"), QStringLiteral("Disposition"),
        QStringLiteral("List Edits"), QStringLiteral("Statistics")};
    const int index = captions.indexOf(caption);
    return index < 0 ? 0 : index + 1;
}

}

void setMainWindowFactory(MainWindowFactory factory)
{
    mainWindowFactory() = std::move(factory);
}

QWidget* loadedMainWindow()
{
    return mainWindow();
}

data::CollectionData* MainWindowHandle::collectionData() const
{
    auto* showable = dynamic_cast<ShowableMainWindow*>(loadedMainWindow());
    return showable ? &showable->collectionData() : nullptr;
}

void MainWindowHandle::close() const
{
    const QPointer<QWidget> window = mainWindow();
    if (!window)
        return;
    // Its close handling runs while it still counts as loaded; it goes whatever that answered.
    window->close();
    if (mainWindow() == window)
        mainWindow() = nullptr;
    if (window) {
        window->hide();
        ui::WindowUse::deleteWhenUnused(window);
    }
}

void MainWindowHandle::show() const
{
    showMainWindow(*m_session);
}

void showMainWindow(data::Session& session)
{
    ui::Pointer::hourglass();

    QString defaultTab;
    ui::step([&] {
        if (db::Recordset* settings = session.settings())
            defaultTab = settings->field(QStringLiteral("defaultTab")).toString();
    });

    QWidget* window = mainWindow();
    ui::step([&] {
        // The factory gives null for a window closed during its own set-up.
        if (!window)
            mainWindow() = window = mainWindowFactory()(session, MainWindowHandle(session));
    });
    // The window may be closed during a box of the steps below (a session manager closing
    // the desktop): the steps that need it stop then, and it goes once they are done.
    const ui::WindowUse use(window);
    const auto loaded = [&] { return window && !use.closed(); };
    auto* showable = dynamic_cast<ShowableMainWindow*>(window);

    if (loaded()) {
        ui::step([&] {
            if (showable)
                showable->openTab(tabIndexOf(defaultTab));
        });
    }
    ui::step([&] {
        // Asked again: a close-down during the set-up has dropped the row.
        db::Recordset* settings = session.settings();
        if (settings && settings->isOpen())
            settings->close();
    });
    if (loaded()) {
        ui::step([&] {
            window->show();
            QApplication::processEvents();
        });
    }
    ui::step([] { SplashWindow::unload(); });
    if (loaded()) {
        ui::step([&] {
            if (showable)
                showable->focusDescriptionField();
        });
    }
    ui::Pointer::normal();
}

}
