/*
 * `WindowRegistry::window<T>` creates a window under a name on first use and returns the same one
 * until `unload`. `unload` runs the window's close handling while the window is still registered,
 * removes it whatever the close event answers, and leaves destruction to posted deferred-delete
 * events. The registry outlives each test, so each test uses its own name and unloads what it
 * loads.
 */
#include "platform/ui/window_registry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using tessarine::ui::WindowRegistry;

namespace {

class Form : public QWidget {
public:
    // Lets each test run its own code from the window's close handling.
    std::function<void(QCloseEvent*)> onClose;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (onClose)
            onClose(event);
    }
};

// Delivers the posted deferred deletes without an event loop; unloaded windows are only destroyed
// after this.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}

TEST(WindowRegistry, LoadsAWindowOnFirstUseAndKeepsIt)
{
    const QString name = u"frmAbout"_s;
    ASSERT_FALSE(WindowRegistry::isLoaded(name));

    Form* first = WindowRegistry::window<Form>(name);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(WindowRegistry::isLoaded(name));
    EXPECT_EQ(WindowRegistry::window<Form>(name), first);

    WindowRegistry::unload(name);
    // The window must be gone before the name is loaded again.
    runDeferredDeletes();
    Form* second = WindowRegistry::window<Form>(name);
    EXPECT_NE(second, nullptr);
    WindowRegistry::unload(name);
    runDeferredDeletes();
}

TEST(WindowRegistry, UnloadingAWindowThatIsNotLoadedDoesNothing)
{
    EXPECT_NO_FATAL_FAILURE(WindowRegistry::unload(u"frmSplash"_s));
    EXPECT_FALSE(WindowRegistry::isLoaded(u"frmSplash"_s));
}

TEST(WindowRegistry, UnloadRunsTheCloseHandlingWhileLoadedThenDestroysTheWindow)
{
    const QString name = u"frmCollection"_s;
    Form* form = WindowRegistry::window<Form>(name);
    QPointer<Form> alive = form;
    bool loadedDuringClose = false;
    form->onClose = [&](QCloseEvent* event) {
        loadedDuringClose = WindowRegistry::isLoaded(name);
        // Ignoring the close does not keep the window registered.
        event->ignore();  // the unload goes on whatever the window answers
    };

    WindowRegistry::unload(name);
    EXPECT_TRUE(loadedDuringClose);
    EXPECT_FALSE(WindowRegistry::isLoaded(name));
    runDeferredDeletes();
    EXPECT_TRUE(alive.isNull());
}

TEST(WindowRegistry, AWindowMayUnloadItselfFromItsCloseHandling)
{
    const QString name = u"frmLogin"_s;
    Form* form = WindowRegistry::window<Form>(name);
    QPointer<Form> alive = form;
    int closes = 0;
    form->onClose = [&](QCloseEvent*) {
        ++closes;
        WindowRegistry::unload(name);
    };
    form->show();

    // `close` runs the close handling once; unloading from inside it does not run the close
    // handling again, so `closes` stays 1.
    form->close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(WindowRegistry::isLoaded(name));
    runDeferredDeletes();
    EXPECT_TRUE(alive.isNull());
}
