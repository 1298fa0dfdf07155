#include "platform/ui/window_registry.h"
#include "platform/ui/window_use.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessarine::ui::AllWindowsInUse;
using tessarine::ui::WindowRegistry;
using tessarine::ui::WindowUse;

namespace {

// A window that deletes itself on close and reports the close, as the main window does.
class Form : public QWidget {
public:
    Form() { setAttribute(Qt::WA_DeleteOnClose); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        WindowUse::windowClosed(this);
    }
};

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}

TEST(WindowUse, AWindowClosedInUseGoesWhenItsLastUseEnds)
{
    QPointer<Form> form = new Form;
    {
        const WindowUse outer(form);
        {
            const AllWindowsInUse held;
            form->close();
            runDeferredDeletes();
            ASSERT_FALSE(form.isNull());
            EXPECT_TRUE(held.closed());
        }
        runDeferredDeletes();
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(outer.closed());
    }
    runDeferredDeletes();
    EXPECT_TRUE(form.isNull());

    // Out of use it goes as any window deleted on close; a window that merely went is not
    // reported as closed.
    QPointer<Form> unused = new Form;
    unused->close();
    runDeferredDeletes();
    EXPECT_TRUE(unused.isNull());
    auto* plain = new QWidget;
    const AllWindowsInUse held;
    delete plain;
    EXPECT_FALSE(held.closed());
}

TEST(WindowUse, AnUnloadWhileInUseWaitsForTheUse)
{
    const QString name = u"frmCollection"_s;
    QPointer<QWidget> form = WindowRegistry::window<Form>(name);
    {
        const WindowUse use(form);
        WindowRegistry::unload(name);
        runDeferredDeletes();
        EXPECT_FALSE(form.isNull());
        EXPECT_FALSE(WindowRegistry::isLoaded(name));
        EXPECT_TRUE(use.closed());
    }
    runDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}
