/*
 * The tests check how `step`, `onRunTimeError` and `guardedNotify` treat exceptions. `step` runs a
 * callable and returns true if it finishes. A database or file error makes it log the error and
 * return false, and a write refused by the database's file, folder or disk also shows one box per
 * event. Any other exception passes through. `LogCapture` collects what is logged and
 * `MessageRecorder` collects the boxes, so the tests can count both.
 */
#include "log_capture.h"

#include "platform/ui/application.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

using tessarine::ui::guardedNotify;
using tessarine::ui::onRunTimeError;
using tessarine::ui::step;
using namespace Qt::StringLiterals;

namespace {

// Throws only on `QEvent::User`, so `guardedNotify` meets one event whose handler fails; every
// other event goes to `QWidget::event` unchanged.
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
    // Counts statements that ran to the end; the increment after the first throw is never reached,
    // so only the middle step adds one, giving 1.
    int reached = 0;

    EXPECT_FALSE(step([&] {
        throw tessarine::db::DbError(1, QStringLiteral("no such table: Firearm"));
        ++reached;
    }));
    EXPECT_TRUE(step([&] { ++reached; }));
    EXPECT_FALSE(step([&] {
        throw tessarine::files::FileError(2, QStringLiteral("Startup.ini cannot be read"));
    }));

    EXPECT_EQ(reached, 1);
    // One message per failing step; the step that finished logs nothing.
    ASSERT_EQ(log.messages().size(), 2);
    EXPECT_TRUE(log.messages().front().contains(u"no such table: Firearm"));
    EXPECT_TRUE(log.messages().back().contains(u"Startup.ini cannot be read"));
}

// A write that the database's file, folder or disk refused is told in one box naming the file
// for the steps of one event; any other failure of a step is only logged.
TEST(Step, TellsARefusedWriteOnceAnEventNamingItsDatabase)
{
    using tessarine::db::DbError;
    LogCapture log;
    tessarine::ui::MessageRecorder messages;
    const QString database = QStringLiteral("/collection/tarvex.mdb");
    // Builds a callable that throws code 8 with category `PermissionDenied`, the given refusal and
    // the path; capturing by value lets each returned callable outlive the call.
    const auto refused = [&](DbError::WriteRefusal refusal) {
        return [=] {
            throw DbError(8, u"refused: "_s + database, DbError::Category::PermissionDenied,
                          refusal, database);
        };
    };

    step(refused(DbError::WriteRefusal::CannotWrite));
    // A second `CannotWrite` refusal within the same event adds no second box.
    step(refused(DbError::WriteRefusal::CannotWrite));
    // Not a refused write, so it is only logged.
    step([] { throw DbError(19, QStringLiteral("constraint failed")); });
    // Ends the current event, so the next refusal may show a box of its own.
    QCoreApplication::processEvents();
    step(refused(DbError::WriteRefusal::DiskFull));
    // The same code 8, but built without the refusal category and path, so it gets no box.
    step([] { throw DbError(8, QStringLiteral("attempt to write a readonly database")); });

    EXPECT_EQ(messages.texts(),
              QStringList({u"A change could not be saved: the database /collection/tarvex.mdb "
                           u"or its folder cannot be written."_s,
                           u"A change could not be saved: the disk that holds the database "
                           u"/collection/tarvex.mdb is full."_s}));
    EXPECT_EQ(messages.shown().front().title, QStringLiteral("Tessarine"));
    // All five failures are logged, including the two that also showed a box.
    EXPECT_EQ(log.messages().size(), 5);
}

// Any other exception is a programming error: no step hides it.
TEST(Step, LetsAnyOtherExceptionPass)
{
    LogCapture log;
    EXPECT_THROW(step([] { throw std::out_of_range("no such entry"); }), std::out_of_range);
    EXPECT_THROW(step([] { throw std::runtime_error("handler failed"); }), std::runtime_error);
    // An exception that passes through is not logged either.
    EXPECT_TRUE(log.messages().isEmpty());
}

// The handler hears of a run-time error of the database or of a file, of nothing else.
TEST(OnRunTimeError, HandsOnlyDatabaseAndFileErrorsToItsHandler)
{
    QStringList handled;
    const auto handle = [&](const std::exception& e) {
        handled.append(QString::fromUtf8(e.what()));
    };

    const auto databaseFails = [] {
        throw tessarine::db::DbError(19, QStringLiteral("constraint failed"));
    };
    const auto fileFails = [] {
        throw tessarine::files::FileError(28, QStringLiteral("disk full"));
    };

    EXPECT_FALSE(onRunTimeError(databaseFails, handle));
    EXPECT_FALSE(onRunTimeError(fileFails, handle));
    // A callable that does not throw returns true, and the handler is not called.
    EXPECT_TRUE(onRunTimeError([] {}, handle));
    EXPECT_THROW(onRunTimeError([] { throw std::logic_error("no such column index"); }, handle),
                 std::logic_error);

    // The handler receives each error's `what()` text in order; the `logic_error` never reaches
    // it.
    EXPECT_EQ(handled,
              QStringList({QStringLiteral("constraint failed"), QStringLiteral("disk full")}));
}

TEST(Application, AnExceptionFromAnEventHandlerIsLoggedAndTheProgramGoesOn)
{
    LogCapture log;
    ThrowingWidget widget;
    QEvent failing(QEvent::User);
    QEvent ordinary(QEvent::EnabledChange);

    // False because the widget's handler threw; the exception is logged rather than propagated.
    EXPECT_FALSE(guardedNotify(&widget, &failing));
    EXPECT_TRUE(guardedNotify(&widget, &ordinary));

    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().front().contains(u"handler failed"));
}
