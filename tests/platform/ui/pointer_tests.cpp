/*
 * Hourglass calls do not nest. Three `hourglass()` calls are undone by one `normal()`, which
 * leaves no override cursor, and a further `normal()` with none set changes nothing.
 */
#include "platform/ui/pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

using tessarine::ui::Pointer;

TEST(Pointer, AnyNumberOfHourglassesEndWithOneNormal)
{
    Pointer::hourglass();
    Pointer::hourglass();
    Pointer::hourglass();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(Pointer::isHourglass());

    Pointer::normal();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Pointer::isHourglass());
    Pointer::normal();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
