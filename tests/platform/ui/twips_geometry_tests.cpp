/*
 * `TwipsGeometry` keeps named rectangles in single precision, lists the names in sorted order and
 * throws `out_of_range` for an unknown name. `placeWidget` turns twips into pixels at 15 twips
 * each by rounding edges, less an optional origin.
 */
#include "platform/ui/twips_geometry.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using tessarine::ui::placeWidget;
using tessarine::ui::TwipsGeometry;
using tessarine::ui::TwipsRect;

TEST(TwipsGeometry, ReadsBackTheSinglePrecisionValueStored)
{
    TwipsGeometry geometry;
    geometry.set(u"txtComments"_s, TwipsRect::of(840, 4686, 7758, 8520 - 2640 - 2880 - 42.6));
    geometry.set(u"picCanvas"_s, TwipsRect::of(240, 480, 10248, 5797.5));

    // 8520 − 2640 − 2880 − 42.6 = 2957.4, and as a float it reads back as 2957.39990234375.
    EXPECT_EQ(double(geometry.rect(u"txtComments"_s).height), 2957.39990234375);
    EXPECT_EQ(double(geometry.rect(u"picCanvas"_s).height), 5797.5);
    EXPECT_EQ(geometry.rect(u"picCanvas"_s).bottom(), 6277.5);
    EXPECT_EQ(geometry.names(), (QStringList{u"picCanvas"_s, u"txtComments"_s}));
}

TEST(TwipsGeometry, UnknownControlIsAnError)
{
    TwipsGeometry geometry;
    EXPECT_FALSE(geometry.contains(u"SSTab1"_s));
    EXPECT_THROW(geometry.rect(u"SSTab1"_s), std::out_of_range);
}

TEST(TwipsGeometry, PlacesWidgetsByRoundedEdgesInTheirParentsCoordinates)
{
    QWidget parent;
    auto* notes = new QWidget(&parent);
    auto* condition = new QWidget(&parent);

    // Both boxes end at 8598 twips (573.2 px) although their widths round differently.
    placeWidget(notes, TwipsRect::of(840, 3712, 7758, 1230));
    // The point is subtracted from the position: 2160/15 = 144 becomes 142, and 2640/15 = 176
    // becomes 151.
    placeWidget(condition, TwipsRect::of(2160, 2640, 6438, 820), QPoint(2, 25));

    // Left 840/15 = 56; right 8598/15 = 573.2 rounds to 573, so width 517; top 3712/15 ≈ 247.5
    // rounds to 247, bottom 4942/15 ≈ 329.5 rounds to 329, so height 82.
    EXPECT_EQ(notes->geometry(), QRect(56, 247, 517, 82));
    EXPECT_EQ(condition->geometry(), QRect(144 - 2, 176 - 25, 429, 55));
    // Both right edges round to pixel 573 before the offset, so the notes box (right edge 572)
    // ends two pixels past the offset condition box (570).
    EXPECT_EQ(notes->geometry().right(), condition->geometry().right() + 2);
}
