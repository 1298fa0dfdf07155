#include "core/show_main_window.h"

#include "core/splash_window.h"
#include "data/session.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"
#include "platform/ui/window_use.h"

#include <QApplication>

namespace tessarine::core {

namespace {

const QString mainWindowName = QStringLiteral("frmCollection");

MainWindowFactory& mainWindowFactory()
{
    static MainWindowFactory factory;
    return factory;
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
    return ui::WindowRegistry::isLoaded(mainWindowName)
        ? ui::WindowRegistry::window(mainWindowName, [] { return nullptr; })
        : nullptr;
}

void showMainWindow(data::Session& session)
{
    ui::Pointer::hourglass();

    QString defaultTab;
    ui::step([&] {
        if (db::Recordset* settings = session.settings())
            defaultTab = settings->field(QStringLiteral("defaultTab")).toString();
    });

    QWidget* window = nullptr;
    ui::step([&] {
        window = ui::WindowRegistry::window(mainWindowName,
                                            [&session] { return mainWindowFactory()(session); });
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
