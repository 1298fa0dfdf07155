#include "log_capture.h"

#include "platform/ui/application.h"
#include "platform/ui/step.h"

#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

using tessarine::ui::guardedNotify;
using tessarine::ui::step;

namespace {

class ThrowingWidget : public QWidget {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("handler failed");
        return QWidget::event(event);
    }
};

}

TEST(Step, SwallowsAndLogsOnlyTheFailingStatement)
{
    LogCapture log;
    int reached = 0;

    EXPECT_FALSE(step([&] {
        throw std::runtime_error("no such table: Firearm");
        ++reached;
    }));
    EXPECT_TRUE(step([&] { ++reached; }));

    EXPECT_EQ(reached, 1);
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().front().contains(u"no such table: Firearm"));
}

TEST(Application, AnExceptionFromAnEventHandlerIsLoggedAndTheProgramGoesOn)
{
    LogCapture log;
    ThrowingWidget widget;
    QEvent failing(QEvent::User);
    QEvent ordinary(QEvent::EnabledChange);

    EXPECT_FALSE(guardedNotify(&widget, &failing));
    EXPECT_TRUE(guardedNotify(&widget, &ordinary));

    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().front().contains(u"handler failed"));
}
