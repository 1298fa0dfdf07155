/*
 * `WindowTwips` reads and sets a widget's size and position in twips, at 15 twips per pixel.
 * Getters return the twips last set while the pixels still match them, and otherwise recompute
 * from pixels. Once the window is shown, `adoptFrameMargins` resizes it so the frame, not the
 * client area, has the outer size set. It returns true only when it does so, and false if the size
 * changed since it was set. State 0 is normal, 1 minimized and 2 maximized; any other value
 * throws.
 */
#include "platform/ui/window_twips.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

using tessarine::ui::WindowTwips;

TEST(WindowTwips, ReportsTheTwipsSetWhileThePixelsStillMatchThem)
{
    QWidget window;
    WindowTwips twips(&window);
    // 6850/15 ≈ 456.67 rounds to 457; 9120/15 = 608, 200/15 ≈ 13.3 rounds to 13, and 300/15 = 20.
    twips.setOuterHeight(6850);  // 456.67 px
    twips.setOuterWidth(9120);
    twips.setLeft(200);
    twips.setTop(300);

    EXPECT_EQ(window.size(), QSize(608, 457));
    EXPECT_EQ(window.pos(), QPoint(13, 20));
    // Reports 6850, not 457 × 15 = 6855, because the pixels still match the twips set.
    EXPECT_EQ(twips.outerHeight(), 6850.0f);
    EXPECT_EQ(twips.outerWidth(), 9120.0f);
    EXPECT_EQ(twips.left(), 200.0f);
    EXPECT_EQ(twips.top(), 300.0f);

    window.resize(500, 400);
    window.move(40, 50);
    // The pixels changed, so values come from them: 500 × 15 = 7500, 400 × 15 = 6000, 40 × 15 =
    // 600, 50 × 15 = 750.
    EXPECT_EQ(twips.outerWidth(), 7500.0f);
    EXPECT_EQ(twips.outerHeight(), 6000.0f);
    EXPECT_EQ(twips.left(), 600.0f);
    EXPECT_EQ(twips.top(), 750.0f);
}

TEST(WindowTwips, KeepsTheOuterSizeSetOnceTheFrameIsKnown)
{
    QWidget window;
    WindowTwips twips(&window);
    twips.setOuterHeight(6850);
    twips.setOuterWidth(9120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The test needs a frame; without one, `adoptFrameMargins` would have nothing to adopt.
    ASSERT_NE(window.frameGeometry().size(), window.size()) << "the platform gives no frame";

    EXPECT_TRUE(twips.adoptFrameMargins());
    // The frame now measures the 608 × 457 that was set.
    EXPECT_EQ(window.frameGeometry().size(), QSize(608, 457));
    EXPECT_EQ(twips.outerHeight(), 6850.0f);
    EXPECT_EQ(twips.outerWidth(), 9120.0f);
    // The frame has already been adopted, so a second call does nothing.
    EXPECT_FALSE(twips.adoptFrameMargins());
}

TEST(WindowTwips, LeavesASizeTheUserChoseWhenTheFrameArrives)
{
    QWidget window;
    WindowTwips twips(&window);
    twips.setOuterWidth(9120);
    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The size changed after it was set, so the frame is not adopted, and the outer width comes
    // from the frame's pixels.
    EXPECT_FALSE(twips.adoptFrameMargins());
    EXPECT_EQ(window.size(), QSize(500, 400));
    EXPECT_EQ(twips.outerWidth(), float(window.frameGeometry().width() * 15));
}

TEST(WindowTwips, StatesAreNormalMinimizedMaximizedAndNothingElse)
{
    QWidget window;
    WindowTwips twips(&window);
    EXPECT_EQ(twips.state(), 0);

    twips.setState(2);
    EXPECT_EQ(twips.state(), 2);
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    // The rejected value leaves the state as it was.
    EXPECT_THROW(twips.setState(3), std::invalid_argument);
    EXPECT_EQ(twips.state(), 2);
    twips.setState(1);
    EXPECT_EQ(twips.state(), 1);
    twips.setState(0);
    EXPECT_EQ(twips.state(), 0);
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
}
