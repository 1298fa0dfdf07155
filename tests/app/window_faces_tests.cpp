// Every face a window names draws as the font configuration resolves it, weight included, so
// a heavy face such as Arial Black prints heavy through its stand-in.
#include "collection/collection_window.h"
#include "core/about_window.h"
#include "core/candr_reference_window.h"
#include "core/ffl_data_window.h"
#include "core/login_dialog.h"
#include "core/splash_window.h"
#include "core/user_admin_window.h"
#include "data/data_fixture.h"
#include "data/databases.h"
#include "exchange/exp_imp_window.h"
#include "exchange/utilities_window.h"
#include "platform/ui/faces.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "reports/report_criteria_dialog.h"
#include "support/face_check.h"
#include "transactions/choose_person_dialog.h"
#include "transactions/new_name_dialog.h"

#include <QPointer>

#include <functional>
#include <set>

using namespace Qt::StringLiterals;

namespace tessarine {
namespace {

class WindowFacesTest : public data::testing::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        layOut();
        data::runState().gstrAccessLevel = u"3"_s;
        data::OpenDatabases();
    }

    void TearDown() override
    {
        ui::step([] { data::CloseDatabases(); });
        ProgramFolderFixture::TearDown();
    }

    ui::MessageRecorder m_messages;
};

TEST_F(WindowFacesTest, EveryFaceOfEveryWindowDrawsAsTheFontConfigurationResolvesIt)
{
    if (testing::configuredFace(ui::windowFace(u"Arial Black"_s, 8)).isEmpty())
        GTEST_SKIP() << "fc-match is not installed";
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } windows[] = {
        {"main window", [] { return new collection::CollectionWindow; }},
        {"login", [] { return new core::LoginDialog; }},
        {"splash", [] { return new core::SplashWindow; }},
        {"users", [] { return new core::UsersWindow; }},
        {"licence data", [] { return new core::FFLDataWindow; }},
        {"about", [] { return new core::AboutWindow; }},
        {"C and R references", [] { return new core::CandRReferenceWindow; }},
        {"utilities", [] { return new exchange::UtilitiesWindow; }},
        {"export and import", [] { return new exchange::ExpImpWindow; }},
        {"report criteria", [] { return new reports::ReportCriteriaDialog; }},
        {"choose person", [] { return new transactions::ChoosePersonDialog; }},
        {"new person", [] { return new transactions::NewNameDialog(nullptr); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        QPointer<QWidget> window = w.make();
        std::set<QString> checked;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (const QWidget* widget : widgets) {
            const QFont& font = widget->font();
            if (!checked.insert(font.key()).second)
                continue;
            EXPECT_EQ(testing::drawnFace(font).toStdString(),
                      testing::configuredFace(font).toStdString())
                << widget->objectName().toStdString() << ": " << font.toString().toStdString();
        }
        delete window;
    }
}

}
}
