// Every face a window names draws as the font configuration resolves it, weight included, so
// a heavy face such as Arial Black prints heavy through its stand-in.
#include "collection/collection_window.h"
#include "open_program_fixture.h"
#include "data/databases.h"
#include "platform/ui/faces.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "support/face_check.h"
#include "support/program_windows.h"

#include <QPointer>

#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine {
namespace {

// The fixture has both databases open for an administrator and records message boxes instead of
// showing them, so building windows here needs no clicks.
class WindowFacesTest : public testing::OpenProgramFixture { };

TEST_F(WindowFacesTest, EveryFaceOfEveryWindowDrawsAsTheFontConfigurationResolvesIt)
{
    // An empty resolved face for Arial Black means there is nothing to compare against, so the
    // whole test is skipped.
    if (testing::configuredFace(ui::windowFace(u"Arial Black"_s, 8)).isEmpty())
        GTEST_SKIP() << "fc-match is not installed";
    std::vector<testing::ProgramWindow> windows = testing::programWindows(m_session);
    // The main window is checked first, made on the same session as the other windows.
    windows.insert(windows.begin(), {"main window", [this] {
                                         return new collection::CollectionWindow(
                                             m_session, core::MainWindowHandle(m_session));
                                     }});
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        QPointer<QWidget> window = w.make();
        std::set<QString> checked;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        // findChildren leaves out the window itself, so it is put in front to have its own font
        // checked too.
        widgets.prepend(window);
        for (const QWidget* widget : widgets) {
            const QFont& font = widget->font();
            // Each font key is checked once: when ten controls share one font, only the first is
            // compared, since insert reports false on a repeat.
            if (!checked.insert(font.key()).second)
                continue;
            EXPECT_EQ(testing::drawnFace(font).toStdString(),
                      testing::configuredFace(font).toStdString())
                << widget->objectName().toStdString() << ": " << font.toString().toStdString();
        }
        // QPointer turns null if the window has already deleted itself, and deleting null does
        // nothing.
        delete window;
    }
}

}
}
