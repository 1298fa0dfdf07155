/*
 * Checks `arrangedControls`, which takes a control geometry and a window width and height and
 * returns a layout form, the margins, the usable size and a new geometry. `designed()` builds the
 * starting geometry, and `expectPlaces` compares each of its controls after a run against either
 * an expected rect or its unchanged place. The `sizeCases` table drives two tests: one checks each
 * size's result from the designed places, and one checks that a second run at the same size
 * changes nothing. The last three tests chain runs, each feeding one result's geometry into the
 * next call.
 */
#include "collection/arrange_controls.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Qt::StringLiterals;
using tessarine::collection::arrangedControls;
using tessarine::collection::LayoutForm;
using tessarine::collection::LayoutResult;
using tessarine::ui::TwipsGeometry;
using tessarine::ui::TwipsRect;

namespace {

// The designed places of the controls the layout reads or moves.
TwipsGeometry designed()
{
    // The three picture canvases and their scroll bars share one rect each, so every expected
    // place below lists all three copies with the same numbers.
    const std::map<QString, TwipsRect> places = {
        {u"SSTab1"_s, {120, 720, 8890, 6010}},
        {u"lblItem"_s, {120, 48, 492, 288}},
        {u"comboItemSelect"_s, {600, 0, 8410, 280}},
        {u"picCanvas"_s, {240, 480, 7215, 4455}},
        {u"picCanvas2"_s, {240, 480, 7215, 4455}},
        {u"picCanvas3"_s, {240, 480, 7215, 4455}},
        {u"hslPicPicture"_s, {240, 4920, 7212, 195}},
        {u"hslPicPicture2"_s, {240, 4920, 7212, 195}},
        {u"hslPicPicture3"_s, {240, 4920, 7212, 195}},
        {u"vslPicPicture"_s, {7440, 480, 210, 4452}},
        {u"vslPicPicture2"_s, {7440, 480, 210, 4452}},
        {u"vslPicPicture3"_s, {7440, 480, 210, 4452}},
        {u"cmdLoad"_s, {7800, 480, 852, 612}},
        {u"CommandDeletePicture"_s, {7800, 1200, 852, 612}},
        {u"lblMultiplier"_s, {7800, 2160, 900, 492}},
        {u"txtZoomMultiplier"_s, {7800, 2640, 540, 408}},
        {u"UDMultiplier"_s, {8400, 2640, 192, 408}},
        {u"cmdZoom"_s, {7800, 3120, 852, 612}},
        {u"cmdRestore"_s, {7800, 3840, 852, 612}},
        {u"cmdFitPicture"_s, {7800, 4560, 852, 612}},
        {u"AdoPictures"_s, {240, 5160, 7215, 315}},
        {u"Label2"_s, {240, 5520, 1695, 255}},
        {u"DTPickerDateCaptured"_s, {2100, 5520, 1570, 370}},
        {u"comboCondition"_s, {360, 2640, 1570, 280}},
        {u"lblConditionComments"_s, {2160, 2400, 6610, 250}},
        {u"txtConditionComments"_s, {2160, 2640, 6370, 1090}},
        {u"lblComments"_s, {360, 3840, 5410, 250}},
        {u"txtComments"_s, {360, 4080, 8170, 1692}},
        {u"Label12"_s, {7440, 1560, 1210, 490}},
        {u"Label33"_s, {240, 360, 1335, 255}},
        {u"DataGridTableEdits"_s, {240, 840, 8415, 4935}},
        {u"txtItemCount"_s, {120, 1728, 492, 300}},
        {u"DataGridStatistics"_s, {120, 2160, 8650, 3730}},
    };
    // The test compares rects through this geometry only, so the map order plays no part in the
    // results.
    TwipsGeometry geometry;
    for (const auto& [name, rect] : places)
        geometry.set(name, rect);
    return geometry;
}

using Places = std::map<QString, TwipsRect>;

// Every control not named in `moved` must still stand where `before` had it.
void expectPlaces(const TwipsGeometry& after, const TwipsGeometry& before, const Places& moved)
{
    // Only names in `before` are checked, so a control the layout added to `after` would pass
    // unnoticed.
    for (const QString& name : before.names()) {
        const auto it = moved.find(name);
        // A control listed in `moved` must match that rect exactly; every other control must keep
        // the place it had in `before`.
        const TwipsRect expected = it != moved.end() ? it->second : before.rect(name);
        const TwipsRect actual = after.rect(name);
        EXPECT_EQ(actual.left, expected.left) << name.toStdString();
        EXPECT_EQ(actual.top, expected.top) << name.toStdString();
        EXPECT_EQ(actual.width, expected.width) << name.toStdString();
        EXPECT_EQ(actual.height, expected.height) << name.toStdString();
    }
}

// At width 12000, `cmdLoad.left` is the width less 1212 (10788), `comboItemSelect` is the width
// less 732 (11268) and `picCanvas` is the width less 1752 (10248). The large-window test below
// shows the same offsets at width 38400.
const Places fullAt12000x9000 = {
    {u"SSTab1"_s, {120, 720, 11760, 7380}},
    {u"comboItemSelect"_s, {612, 0, 11268, 280}},
    {u"cmdLoad"_s, {10788, 480, 852, 612}},
    {u"CommandDeletePicture"_s, {10788, 1200, 852, 612}},
    {u"lblMultiplier"_s, {10788, 2160, 900, 492}},
    {u"txtZoomMultiplier"_s, {10788, 2640, 540, 408}},
    {u"UDMultiplier"_s, {11328, 2640, 192, 408}},
    {u"cmdZoom"_s, {10788, 3120, 852, 612}},
    {u"cmdRestore"_s, {10788, 3840, 852, 612}},
    {u"cmdFitPicture"_s, {10788, 4560, 852, 612}},
    {u"Label2"_s, {240, 7080, 1695, 255}},
    {u"AdoPictures"_s, {240, 6570, 7215, 315}},
    {u"picCanvas"_s, {240, 480, 10248, 5797.5}},
    {u"picCanvas2"_s, {240, 480, 10248, 5797.5}},
    {u"picCanvas3"_s, {240, 480, 10248, 5797.5}},
    {u"hslPicPicture"_s, {240, 6277.5, 10248, 195}},
    {u"hslPicPicture2"_s, {240, 6277.5, 10248, 195}},
    {u"hslPicPicture3"_s, {240, 6277.5, 10248, 195}},
    {u"vslPicPicture"_s, {10488, 480, 210, 5797.5}},
    {u"vslPicPicture2"_s, {10488, 480, 210, 5797.5}},
    {u"vslPicPicture3"_s, {10488, 480, 210, 5797.5}},
    {u"DTPickerDateCaptured"_s, {2055, 6952.5, 1570, 370}},
    {u"DataGridStatistics"_s, {120, 2178, 11520, 4902}},
    {u"DataGridTableEdits"_s, {240, 742.5, 11400, 6337.5}},
    {u"txtComments"_s, {840, 4686, 10190, 2394}},
    {u"lblComments"_s, {840, 4436, 5410, 250}},
    {u"txtConditionComments"_s, {2160, 2640, 8870, 1796}},
    {u"lblConditionComments"_s, {2160, 2390, 6610, 250}},
};

// At 9120 by 6850 only the tab and the four comment controls leave their places. The restore test
// reuses this table against the maximized places.
const Places widthOnlyAt9120x6850 = {
    {u"SSTab1"_s, {120, 720, 8880, 8970}},
    {u"txtComments"_s, {840, 3712, 7310, 1230}},
    {u"lblComments"_s, {840, 3462, 5410, 250}},
    {u"txtConditionComments"_s, {2160, 2640, 5990, 820}},
    {u"lblConditionComments"_s, {2160, 2390, 6610, 250}},
};

// In every case the expected usable width is the width less 240 and the usable height is the
// height less 480. For example, 12000 - 240 = 11760 and 450 - 480 = -30.
struct SizeCase {
    const char* name;
    double width;
    double height;
    LayoutForm form;
    qint32 usableWidth;
    qint32 usableHeight;
    Places moved;
};

// "neither" at 7230 by 7230 shows that a size equal to the threshold does not switch a form on.
// "minimized" shows that a negative usable height (-30) still gives Neither and the same moves as
// that case.
const std::vector<SizeCase> sizeCases = {
    {"full", 12000, 9000, LayoutForm::Full, 11760, 8520, fullAt12000x9000},
    {"width only at the designed size", 9120, 6850, LayoutForm::WidthOnly, 8880, 6370,
     widthOnlyAt9120x6850},
    {"height only",
     7000,
     9000,
     LayoutForm::HeightOnly,
     6760,
     8520,
     {
         {u"SSTab1"_s, {120, 720, 8970, 7440}},
         {u"txtComments"_s, {840, 4686, 7758, 2957.39990234375f}},
         {u"lblComments"_s, {840, 4436, 5410, 250}},
         {u"txtConditionComments"_s, {2160, 2640, 6438, 1796}},
         {u"lblConditionComments"_s, {2160, 2390, 6610, 250}},
     }},
    {"neither, the threshold is strict",
     7230,
     7230,
     LayoutForm::Neither,
     6990,
     6750,
     {
         {u"txtComments"_s, {840, 3712, 7758, 1230}},
         {u"lblComments"_s, {840, 3462, 5410, 250}},
         {u"txtConditionComments"_s, {2160, 2640, 6438, 820}},
     }},
    {"minimized",
     2400,
     450,
     LayoutForm::Neither,
     2160,
     -30,
     {
         {u"txtComments"_s, {840, 3712, 7758, 1230}},
         {u"lblComments"_s, {840, 3462, 5410, 250}},
         {u"txtConditionComments"_s, {2160, 2640, 6438, 820}},
     }},
};

}

TEST(ArrangedControls, FitsTheDesignedWindowToEachSize)
{
    for (const SizeCase& c : sizeCases) {
        SCOPED_TRACE(c.name);
        // `designed()` is called afresh for each case, so no case sees another's output.
        const LayoutResult result = arrangedControls(designed(), c.width, c.height);
        EXPECT_EQ(result.form, c.form);
        // The margins are fixed at 240 and 480 whatever the size, including the minimized case.
        EXPECT_EQ(result.marginX, 240);
        EXPECT_EQ(result.marginY, 480);
        EXPECT_EQ(result.usableWidth, c.usableWidth);
        EXPECT_EQ(result.usableHeight, c.usableHeight);
        expectPlaces(result.geometry, designed(), c.moved);
    }
}

TEST(ArrangedControls, ASecondRunAtTheSameSizeChangesNothing)
{
    for (const SizeCase& c : sizeCases) {
        SCOPED_TRACE(c.name);
        const TwipsGeometry once = arrangedControls(designed(), c.width, c.height).geometry;
        // Feeding a result back in at the same size must reproduce it exactly, so the layout
        // cannot accumulate shifts across repeated resizes.
        EXPECT_EQ(arrangedControls(once, c.width, c.height).geometry, once);
    }
}

TEST(ArrangedControls, RestoringAfterMaximizeMovesOnlyTheTabAndTheCommentBoxes)
{
    const TwipsGeometry maximized = arrangedControls(designed(), 12000, 9000).geometry;
    // The restored run starts from the maximized geometry, not the designed one. The expected
    // places are therefore judged against `maximized`.
    const LayoutResult restored = arrangedControls(maximized, 9120, 6850);

    EXPECT_EQ(restored.form, LayoutForm::WidthOnly);
    expectPlaces(restored.geometry, maximized, widthOnlyAt9120x6850);
}

TEST(ArrangedControls, SizesSetOneAfterTheOtherLeaveTheFullLayoutOfTheFirst)
{
    // The saved height is applied at the designed width, then the saved width.
    const LayoutResult heightSet = arrangedControls(designed(), 9120, 9000);
    // The second run narrows to 7000 but keeps the height, which gives the HeightOnly form.
    const LayoutResult widthSet = arrangedControls(heightSet.geometry, 7000, 9000);

    EXPECT_EQ(heightSet.form, LayoutForm::Full);
    EXPECT_EQ(widthSet.form, LayoutForm::HeightOnly);
    // Width 7368 is 9120 - 1752, `cmdLoad.left` 7908 is 9120 - 1212, and the combo width 8388 is
    // 9120 - 732. These are the Full offsets at the first run's width of 9120, left in place by
    // the HeightOnly run at 7000.
    EXPECT_EQ(widthSet.geometry.rect(u"picCanvas"_s), (TwipsRect{240, 480, 7368, 5797.5}));
    EXPECT_EQ(widthSet.geometry.rect(u"cmdLoad"_s).left, 7908.0f);
    EXPECT_EQ(widthSet.geometry.rect(u"comboItemSelect"_s).width, 8388.0f);
    EXPECT_EQ(widthSet.geometry.rect(u"SSTab1"_s), (TwipsRect{120, 720, 8970, 7440}));
}

// 38400 and 21600 twips are 2560 and 1440 pixels at 15 twips per pixel. Both exceed 32767, the
// largest signed 16-bit value, so any 16-bit arithmetic in the layout would overflow here.
TEST(ArrangedControls, AWindowBeyondSixteenBitsIsLaidOutInFull)
{
    // A maximized window on a 2560 by 1440 pixel screen.
    const LayoutResult result = arrangedControls(designed(), 38400, 21600);

    EXPECT_EQ(result.form, LayoutForm::Full);
    EXPECT_EQ(result.usableWidth, 38160);
    EXPECT_EQ(result.usableHeight, 21120);
    // The tab height 19980 is 21600 - 1620, the same offset as 9000 - 1620 = 7380 in the Full case
    // at 12000 by 9000.
    EXPECT_EQ(result.geometry.rect(u"SSTab1"_s), (TwipsRect{120, 720, 38160, 19980}));
    EXPECT_EQ(result.geometry.rect(u"cmdLoad"_s).left, 37188.0f);
    EXPECT_EQ(result.geometry.rect(u"comboItemSelect"_s).width, 37668.0f);
    EXPECT_EQ(result.geometry.rect(u"picCanvas"_s).width, 36648.0f);
}
