// Every window and every tab of the main window, shown at its designed size and larger:
// its captions and dates fit, no two controls overlap, frames and pages hold their controls.
#include "collection/collection_window.h"
#include "open_program_fixture.h"
#include "data/databases.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message_service.h"
#include "platform/ui/nullable_date_picker.h"
#include "platform/ui/step.h"
#include "support/layout_check.h"
#include "support/program_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTableView>

#include <functional>

using namespace Qt::StringLiterals;

namespace tessarine {
namespace {

class WindowLayoutTest : public testing::OpenProgramFixture {
protected:
    // The faults at the designed size and at a third larger; every date shows two-digit
    // month and day, the widest form. What is done once the window shows comes first.
    static QStringList faultsAtDesignAndLarger(QWidget& window,
                                               const std::function<void()>& whenShown = {})
    {
        for (auto* picker : window.findChildren<ui::NullableDatePicker*>())
            picker->setValue(QDateTime(QDate(2008, 12, 28), QTime(10, 30)));
        window.show();
        QApplication::processEvents();
        if (whenShown) {
            whenShown();
            QApplication::processEvents();
        }
        QStringList faults = testing::layoutFaults(window);
        window.resize(window.size() * 4 / 3);
        QApplication::processEvents();
        for (const QString& fault : testing::layoutFaults(window))
            faults.append(u"larger: "_s + fault);
        return faults;
    }
};

TEST_F(WindowLayoutTest, EveryWindowShowsItsCaptionsWhole)
{
    for (const testing::ProgramWindow& w : testing::programWindows(m_session)) {
        SCOPED_TRACE(w.name);
        QPointer<QWidget> window = w.make();
        EXPECT_EQ(faultsAtDesignAndLarger(*window).join(u"\n"_s).toStdString(), "");
        delete window;
    }
}

// The largest collection: keys are 16-bit, so it counts 32767 items, and a pick list as long,
// shown at its end, whose last codes are longer than the others.
TEST_F(WindowLayoutTest, EveryTabOfTheMainWindowShowsItsCaptionsWhole)
{
    m_session.main().execute(
        u"With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 32767) "
        u"Insert Into NRAConditions (ConditionCode, Description) "
        u"Select Case When i > 32700 Then 'Excellent Original ' Else 'X' End || i, "
        u"'Worn finish, pitted bore, cracked stock ' || i From n;"
        u"Insert Into Firearm (SeqKey, Manufacturer, Model, SerialNo, curValue) "
        u"Values (1, 'Springfield Armory Incorporated', 'M1903A3 Rifle', 'SN3608641', 1250.5);"
        u"Insert Into Receipt (ItemSeqKey, \"Date\", purchPrice) "
        u"Values (1, '2006-11-07 10:30:00', 400);"
        u"Insert Into Disposition (ItemSeqKey, \"Date\", salePrice) "
        u"Values (1, '2012-12-28 16:45:00', 1100)"_s);
    for (int tab = 0; tab < 6; ++tab) {
        SCOPED_TRACE(tab);
        QPointer<collection::CollectionWindow> window =
            new collection::CollectionWindow(m_session, core::MainWindowHandle(m_session));
        window->findChild<QTabBar*>(u"SSTab1"_s)->setCurrentIndex(tab);
        window->findChild<QLineEdit*>(u"txtItemCount"_s)->setText(u"32767"_s);
        auto* lists = window->findChild<QComboBox*>(u"cmbSelectTable"_s);
        lists->setCurrentIndex(lists->findText(u"NRA Condition"_s));
        emit lists->activated(lists->currentIndex());
        QTableView* conditions = window->findChild<ui::DataGrid*>(u"DataGridTableEdits"_s)->view();
        EXPECT_EQ(faultsAtDesignAndLarger(*window, [&] { conditions->scrollToBottom(); })
                      .join(u"\n"_s)
                      .toStdString(),
                  "");
        delete window;
    }
}

}
}
