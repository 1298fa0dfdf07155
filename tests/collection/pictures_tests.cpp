/*
 * Tests the main window's pictures page: adding, removing, moving through and dating an item's
 * pictures, the read-only level, the picture sizing functions, and the zoom and fit viewer. Before
 * each test, PicturesTest copies the placeholder picture into the fixture's folder and inserts one
 * Firearm row. open() loads the window and shows that item's pictures. choose() swaps the file
 * dialog for a lambda that returns a given path, then clicks Load. Results are read back through
 * SQL via column(), the page caption, control geometry in twips, scroll bar ranges and the
 * messages m_messages records.
 */
#include "app_version.h"
#include "collection/collection_window_fixture.h"
#include "collection/picture_sizes.h"
#include "collection/pictures_page.h"
#include "exchange/file_dialog.h"
#include "platform/ui/data_control.h"
#include "platform/ui/nullable_date_picker.h"
#include "platform/ui/picture_box.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::collection {
namespace {

// The main window over a folder with the placeholder picture and one item; the item's
// pictures are shown as item selection shows them. Pictures are files made in the folder.
class PicturesTest : public testing::CollectionWindowFixture {
protected:
    void SetUp() override
    {
        CollectionWindowFixture::SetUp();
        // The No Pictures cases expect this file's natural size of 145 by 129 pixels, so it must
        // be in the folder before the window loads.
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(kProgramFolderAssets) + u"/coyote2a.gif"_s,
                                file(u"coyote2a.gif"_s)));
        // The added picture rows are checked for ItemSeqKey 1, the item that open() shows by
        // default.
        onMain(u"Insert into Firearm (Manufacturer) values ('Colt')"_s);
    }

    void TearDown() override
    {
        // An empty replacement drops the lambda that choose() installed, whose captured path lies
        // in this test's folder.
        exchange::FileDialog::replace({});
        CollectionWindowFixture::TearDown();
    }

    void open(int item = 1)
    {
        load();
        // The page can be looked up only after load() has built the window.
        page = m_window->findChild<PicturesPage*>();
        page->showItemPictures(item);
    }

    // Writes a solid image so the test has a real file whose path it can compare with the caption
    // and the Picture rows. A 600 by 400 image comes out as 9000 by 6000 twips on the page.
    QString picture(const QString& name, int width, int height, const char* format = "PNG")
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = file(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    void choose(const QString& path)
    {
        // The lambda checks the filter each time Load opens the dialog. An empty path acts as a
        // cancelled dialog.
        exchange::FileDialog::replace([path](const exchange::FileDialogRequest& request) {
            EXPECT_EQ(request.filter,
                      u"All Graphics Files (*.bmp *.jpg *.jpeg *.gif);;Bitmap files (*.bmp);;"
                      u"JPEG files (*.jpg *.jpeg);;GIF Files (*.gif);;All Files (*)"_s);
            return path;
        });
        QTest::mouseClick(control<QPushButton>(u"cmdLoad"_s), Qt::LeftButton);
    }

    ui::TwipsRect place(const QString& name) const
    {
        return m_window->controlGeometry().rect(name);
    }
    QScrollBar* bar(const QString& name) const { return control<QScrollBar>(name); }
    QString caption() const { return page->picturesControl().caption(); }
    bool removeEnabled() const
    {
        return control<QPushButton>(u"CommandDeletePicture"_s)->isEnabled();
    }

    // Left null until open() runs, so every test calls open() before using it.
    PicturesPage* page = nullptr;
};

TEST_F(PicturesTest, AnItemWithoutPicturesShowsThePlaceholder)
{
    open();
    EXPECT_EQ(caption(), u"No Pictures"_s);
    EXPECT_EQ(page->naturalSizeBox().naturalSize(), QSize(145, 129));
    // The placeholder's 145 pixels are laid out as 145 × 15 = 2175 twips.
    EXPECT_EQ(place(u"picPicture"_s).width, 145 * 15);
    EXPECT_FALSE(removeEnabled());
    EXPECT_FALSE(bar(u"hslPicPicture"_s)->isVisibleTo(m_window));
}

TEST_F(PicturesTest, AddedPicturesAreRowsShownAtOnceAsTheLastRow)
{
    open();
    const QString large = picture(u"large.png"_s, 600, 400);
    choose(large);
    EXPECT_EQ(column(u"Select ItemSeqKey || ' ' || ItemPicture from Picture"_s),
              QStringList{u"1 "_s + large});
    EXPECT_EQ(column(u"Select count(*) from Picture Where DateCaptured Is Not Null"_s),
              QStringList{u"1"_s});
    EXPECT_EQ(caption(), large);
    // 600 pixels × 15 gives 9000 twips, and 400 gives 6000.
    EXPECT_EQ(place(u"picPicture"_s).width, 9000);
    EXPECT_EQ(place(u"picPicture"_s).height, 6000);
    // Each bar's range is the part of the picture past the canvas: 9000 − 7215 = 1785 across and
    // 6000 − 4215 = 1785 down.
    EXPECT_EQ(bar(u"hslPicPicture"_s)->maximum(), 9000 - 7215);
    EXPECT_EQ(bar(u"vslPicPicture"_s)->maximum(), 6000 - 4215);
    EXPECT_TRUE(removeEnabled());
    EXPECT_TRUE(control<ui::NullableDatePicker>(u"DTPickerDateCaptured"_s)->value().has_value());

    // A picture within the canvas leaves both bars on show, at maximum 0.
    const QString small = picture(u"small.JPG"_s, 40, 30, "JPG");
    // At 40 by 30 pixels the picture is 600 by 450 twips, well inside the 7215 by 4215 canvas.
    choose(small);
    EXPECT_EQ(page->picturesControl().recordset().recordCount(), 2);
    EXPECT_EQ(caption(), small);
    EXPECT_TRUE(bar(u"hslPicPicture"_s)->isVisibleTo(m_window));
    EXPECT_EQ(bar(u"hslPicPicture"_s)->maximum(), 0);
    EXPECT_TRUE(m_messages.shown().empty());
}

TEST_F(PicturesTest, ChoosingNothingOrNoPictureAddsNoRow)
{
    open();
    // A cancelled dialog leaves the placeholder and its natural size unchanged.
    choose(QString());
    EXPECT_EQ(caption(), u"No Pictures"_s);
    EXPECT_EQ(page->naturalSizeBox().naturalSize(), QSize(145, 129));

    // The file has a picture extension but holds only text, so it passes the dialog yet cannot be
    // loaded.
    QFile text(file(u"notes.jpg"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    choose(text.fileName());
    EXPECT_EQ(m_messages.texts(), QStringList{u"Please select a picture next time!"_s});
    EXPECT_EQ(m_messages.shown()[0].title, u"Tessarine"_s);
    EXPECT_TRUE(column(u"Select seqKey from Picture"_s).isEmpty());

    const QString first = picture(u"first.bmp"_s, 20, 20, "BMP");
    choose(first);
    choose(picture(u"second.png"_s, 30, 30));
    // After two additions, cancelling still adds no row, yet the caption returns to the first
    // picture.
    choose(QString());
    EXPECT_EQ(caption(), first);
    EXPECT_EQ(column(u"Select count(*) from Picture"_s), QStringList{u"2"_s});
}

// The refresh is a move too: of three moves onto missing files the first and third show
// the box. A picture row without a path shows the placeholder.
TEST_F(PicturesTest, MissingFilesShowTheirBoxOnEveryOtherMove)
{
    // Four rows: three paths that do not exist, then one with no path.
    onMain(u"Insert into Picture (ItemSeqKey, ItemPicture) values "
           u"(1, '/nowhere/a.jpg'), (1, '/nowhere/b.jpg'), (1, '/nowhere/c.jpg'), (1, NULL)"_s);
    open();
    page->picturesControl().moveNext();
    EXPECT_EQ(caption(), u"Error Loading:  /nowhere/b.jpg"_s);
    page->picturesControl().moveNext();
    // After the refresh and two moves, exactly two boxes have been recorded.
    ASSERT_EQ(m_messages.shown().size(), 2u);
    // Each box names its file.
    EXPECT_EQ(m_messages.shown()[0].text, u"Error Code:  53\nFile not found\n/nowhere/a.jpg"_s);
    EXPECT_EQ(m_messages.shown()[1].text, u"Error Code:  53\nFile not found\n/nowhere/b.jpg"_s);
    EXPECT_EQ(m_messages.shown()[0].title, u"TARV Load Picture Error"_s);
    EXPECT_FALSE(bar(u"hslPicPicture"_s)->isVisibleTo(m_window));
    EXPECT_EQ(page->naturalSizeBox().naturalSize(), QSize(145, 129));

    // This move reaches the row with no path. It shows the placeholder and adds no third box.
    page->picturesControl().moveNext();
    EXPECT_EQ(caption(), u"No Pictures"_s);
    EXPECT_EQ(m_messages.shown().size(), 2u);
    // The last row stays current when moved past.
    page->picturesControl().moveNext();
    // Four is the row with no path, the last of the four rows.
    EXPECT_EQ(page->picturesControl().recordset().absolutePosition(), 4);
}

TEST_F(PicturesTest, RemovingDownToNoneLeavesThePlaceholderWithoutAnError)
{
    open();
    choose(picture(u"one.png"_s, 20, 20));
    const QString two = picture(u"two.png"_s, 30, 30);
    choose(two);
    choose(picture(u"three.png"_s, 40, 40));
    auto* remove = control<QPushButton>(u"CommandDeletePicture"_s);
    // Removing the third picture makes the one before it current.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(caption(), two);
    EXPECT_EQ(column(u"Select count(*) from Picture"_s), QStringList{u"2"_s});
    QTest::mouseClick(remove, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(column(u"Select seqKey from Picture"_s).isEmpty());
    EXPECT_EQ(caption(), u"No Pictures"_s);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(m_messages.shown().empty());
    // Only the row goes; the picture file stays on disk.
    EXPECT_TRUE(QFile::exists(two));
}

TEST_F(PicturesTest, AClearedDateIsStoredAsNoDateOnTheNextMove)
{
    const QString one = picture(u"one.png"_s, 20, 20);
    // Both rows use the same file, so only their dates tell them apart.
    onMain(u"Insert into Picture (ItemSeqKey, ItemPicture, DateCaptured) values "
           u"(1, '"_s
           + one + u"', '2020-05-01 10:00:00'), (1, '"_s + one + u"', '2021-06-02 00:00:00')"_s);
    open();
    auto* date = control<ui::NullableDatePicker>(u"DTPickerDateCaptured"_s);
    EXPECT_EQ(date->value(), QDateTime(QDate(2020, 5, 1), QTime(10, 0)));
    // Clearing the date is stored only when the recordset moves; the next line triggers that.
    date->setValue(std::nullopt);
    page->picturesControl().moveNext();
    // (Null) is how column() reports the cleared value.
    EXPECT_EQ(column(u"Select DateCaptured from Picture Order By seqKey"_s),
              (QStringList{u"(Null)"_s, u"2021-06-02 00:00:00"_s}));
    // A date changed on the last picture shown is kept when the item's pictures go.
    date->setValue(QDateTime(QDate(2022, 7, 3), QTime(0, 0)));
    // Closing the window stores the pending date, even though no move follows it.
    m_window->close();
    EXPECT_EQ(column(u"Select DateCaptured from Picture Order By seqKey"_s),
              (QStringList{u"(Null)"_s, u"2022-07-03 00:00:00"_s}));
}

TEST_F(PicturesTest, AtLevelOneNothingChangesThePictures)
{
    // The row has a current picture, so Remove is disabled because of the access level and not
    // because the item has no pictures.
    onMain(u"Insert into Picture (ItemSeqKey, ItemPicture) values (1, NULL)"_s);
    m_session.setAccessLevel(data::AccessLevel::ReadOnly);
    open();
    for (const char* name : {"cmdLoad", "CommandDeletePicture", "DTPickerDateCaptured"})
        EXPECT_FALSE(control(QString::fromLatin1(name))->isEnabled()) << name;
    // Called again on purpose, to show that refreshing the buttons does not re-enable Remove at
    // this level.
    page->updatePictureButtons();
    EXPECT_FALSE(removeEnabled());
}

TEST(PictureSizes, ZoomAndFitRoundHalvesToEven)
{
    // Halves go to the even neighbour: 1001 × 50% = 500.5 becomes 500, 1003 × 50% = 501.5 becomes
    // 502, 1005 × 50% = 502.5 becomes 502, and 1035 × 50% = 517.5 becomes 518.
    const struct {
        double width, height;
        int percent;
        PictureSize zoomed;
    } zooms[] = {
        {1001, 1003, 50, {500, 502}},          {1005, 1035, 50, {502, 518}},
        {2000, 1000, 90, {1800, 900}},         {2000, 1000, 150, {3000, 1500}},
        {90000, 60000, 200, {180000, 120000}},
    };
    for (const auto& z : zooms)
        EXPECT_EQ(zoomedSize(z.width, z.height, z.percent), z.zoomed)
            << z.width << " " << z.percent;

    // Each picture keeps its ratio and is scaled until one side meets the canvas. For 1000 by
    // 2000, the height limits: 1000 × 4455 / 2000 = 2227.5, which rounds to 2228. For 9000 by
    // 1000, the width limits: 1000 × 7215 / 9000 ≈ 801.7, which rounds to 802.
    const struct {
        double width, height, canvasWidth, canvasHeight;
        PictureSize fitted;
    } fits[] = {
        {1443, 891, 7215, 4455, {7215, 4455}},  // same ratio: as wide as the canvas
        {1000, 2000, 7215, 4455, {2228, 4455}},  // taller: as high as the canvas
        {9000, 1000, 7215, 4455, {7215, 802}},  // wider
        {1000, 1000, 10248, 5797.5, {5798, 5798}},  // the enlarged canvas, rounded up to even
    };
    for (const auto& f : fits)
        EXPECT_EQ(fittedSize(f.width, f.height, f.canvasWidth, f.canvasHeight), f.fitted)
            << f.width;
    // A size overflows only when a side is larger than the canvas. A side equal to the canvas does
    // not overflow.
    EXPECT_TRUE(overflowsCanvas({7216, 10}, 7215, 4455));
    EXPECT_FALSE(overflowsCanvas({7215, 4455}, 7215, 4455));
}

// Each viewer test starts with a 600 by 400 picture added, which is 9000 by 6000 twips at 100%.
class PictureViewerTest : public PicturesTest {
protected:
    void SetUp() override
    {
        PicturesTest::SetUp();
        open();
        choose(picture(u"photo.png"_s, 600, 400));
        zoomBox = control<QLineEdit>(u"txtZoomMultiplier"_s);
    }

    void zoom(const QString& percent)
    {
        zoomBox->setText(percent);
        QTest::mouseClick(control<QPushButton>(u"cmdZoom"_s), Qt::LeftButton);
    }

    bool shown(const QString& name) const { return control(name)->isVisibleTo(m_window); }

    QLineEdit* zoomBox = nullptr;
};

// At 50% the picture is 4500 by 3000 twips and fits the canvas, so the third canvas is shown
// without bars. At 150% it is 13500 by 9000 twips and takes the second canvas with bars.
TEST_F(PictureViewerTest, ZoomPicksTheBoxByTheZoomedSize)
{
    zoom(u"50"_s);
    EXPECT_TRUE(shown(u"picCanvas3"_s));
    EXPECT_FALSE(shown(u"picCanvas"_s));
    EXPECT_FALSE(shown(u"picCanvas2"_s));
    EXPECT_EQ(place(u"picPicture3"_s).width, 4500);
    EXPECT_EQ(place(u"picPicture3"_s).height, 3000);
    EXPECT_FALSE(shown(u"hslPicPicture3"_s));

    zoom(u"150"_s);
    EXPECT_TRUE(shown(u"picCanvas2"_s));
    EXPECT_FALSE(shown(u"picCanvas3"_s));
    EXPECT_EQ(place(u"picPicture2"_s).width, 13500);
    EXPECT_EQ(bar(u"hslPicPicture2"_s)->maximum(), 13500 - 7215);
    EXPECT_EQ(bar(u"vslPicPicture2"_s)->maximum(), 9000 - 4215);
    EXPECT_TRUE(page->findChild<ui::PictureBox*>(u"picPicture2"_s)->hasDrawing());

    // Scrolled, then zoomed less: the position holds as far as the new maximum allows.
    bar(u"hslPicPicture2"_s)->setValue(5000);
    EXPECT_EQ(place(u"picPicture2"_s).left, -5000);
    zoom(u"120"_s);
    // At 120% the width is 10800 twips, so the maximum is 10800 − 7215 = 3585. The old position of
    // 5000 is clamped to 3585.
    EXPECT_EQ(bar(u"hslPicPicture2"_s)->value(), 10800 - 7215);
    EXPECT_EQ(place(u"picPicture2"_s).left, -(10800 - 7215));

    zoom(u"100"_s);
    EXPECT_TRUE(shown(u"picCanvas"_s));
    EXPECT_FALSE(shown(u"picCanvas2"_s));
    EXPECT_EQ(bar(u"hslPicPicture"_s)->maximum(), 9000 - 7215);
}

TEST_F(PictureViewerTest, FitShowsTheWholePictureWithoutBars)
{
    zoom(u"50"_s);
    // Fit is pressed from the zoomed view, yet it always shows on the second canvas.
    QTest::mouseClick(control<QPushButton>(u"cmdFitPicture"_s), Qt::LeftButton);
    EXPECT_TRUE(shown(u"picCanvas2"_s));
    EXPECT_FALSE(shown(u"picCanvas3"_s));
    EXPECT_EQ(place(u"picPicture2"_s).left, 0);
    // 9000 x 4215 / 6000 = 6322.5, to the even 6322.
    EXPECT_EQ(place(u"picPicture2"_s).width, 6322);
    EXPECT_EQ(place(u"picPicture2"_s).height, 4215);
    for (const char* name : {"hslPicPicture", "vslPicPicture", "hslPicPicture2", "vslPicPicture2"})
        EXPECT_FALSE(shown(QString::fromLatin1(name))) << name;
    // Restore brings back the first canvas.
    QTest::mouseClick(control<QPushButton>(u"cmdRestore"_s), Qt::LeftButton);
    EXPECT_TRUE(shown(u"picCanvas"_s));
    EXPECT_FALSE(shown(u"picCanvas2"_s));
}

TEST_F(PictureViewerTest, TheZoomBoxKeepsOnlyWhatTheUpDownTakes)
{
    zoomBox->selectAll();
    // The third keystroke is dropped, leaving 25.
    QTest::keyClicks(zoomBox, u"250"_s);
    EXPECT_EQ(zoomBox->text(), u"25"_s);
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"word", "25"}, {"", "25"}, {"0", "25"}, {"12.5", "12.5"}, {"201", "12"}};
    for (const auto& c : cases) {
        zoomBox->setText(QString::fromLatin1(c.typed));
        // Text that the box refuses leaves what it held before.
        EXPECT_EQ(zoomBox->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    zoom(u"13.5"_s);
    // 13.5 is taken as the whole percent 14, with halves going to even, so the width is 9000 × 14
    // / 100 = 1260 twips.
    EXPECT_EQ(place(u"picPicture3"_s).width, 1260);
}

}
}
