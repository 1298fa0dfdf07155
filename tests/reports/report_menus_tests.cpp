/*
 * Drives the main window's Reports menu against the fixture's four items and checks the preview
 * windows its actions open: page texts, images, orientation and titles. Each test calls load()
 * before choosing a menu action. choose() triggers the named QAction, preview() looks the report
 * window up in the window registry, and pageTexts() flattens a page's texts so they can be
 * compared as strings. When a test triggers the same report twice, it expects the same preview
 * window back with new pages. Criteria dialogs are answered by clickWhenShown, registered before
 * the action that shows them.
 */
#include "collection/collection_window_fixture.h"
#include "platform/report/preview_window.h"
#include "platform/ui/window_registry.h"
#include "reports/reports_fixture.h"
#include "support/modal_answer.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace tessarine;
using namespace Qt::StringLiterals;
using report::PreviewWindow;
using tessarine::testing::clickWhenShown;

namespace {

class ReportMenusTest : public collection::testing::CollectionWindowFixture {
protected:
    // Base set-up comes first, then the en_US locale, because the dates and numbers expected below
    // are in that form; the fixture's rows go into the main database before any test loads the
    // window.
    void SetUp() override
    {
        CollectionWindowFixture::SetUp();
        text::Regional::setLocaleForTesting(u"en_US"_s);
        onMain(reports::testing::fixtureRows());
    }
    void TearDown() override
    {
        // Unloads each report window a test may open before the base tear-down, so no preview
        // outlives the test; the locale is reset last.
        for (const QString& name :
             {u"rptCR1"_s, u"rptCRBlank"_s, u"rptDescription"_s, u"rptDescriptionSingle"_s,
              u"rptLabels"_s, u"rptAV05444Labels"_s})
            ui::WindowRegistry::unload(name);
        CollectionWindowFixture::TearDown();
        text::Regional::setLocaleForTesting(QString());
    }

    // The set-up shows the first item, whose picture files are missing; only the reports'
    // own messages count here.
    void load()
    {
        CollectionWindowFixture::load();
        // Records how many messages the load produced so reportMessages() can skip them; with two
        // set-up messages, for example, texts().mid(2) holds only the reports' own.
        m_setUpMessages = m_messages.texts().size();
    }
    QStringList reportMessages() const { return m_messages.texts().mid(m_setUpMessages); }

    void choose(const QString& item) { control<QAction>(item)->trigger(); }
    // Checks isLoaded first, so the lookup is made only for a window a menu action opened; the
    // dynamic_cast gives nullptr if that window is not a PreviewWindow.
    static PreviewWindow* preview(const QString& name)
    {
        if (!ui::WindowRegistry::isLoaded(name))
            return nullptr;
        return dynamic_cast<PreviewWindow*>(
            ui::WindowRegistry::window(name, [] { return nullptr; }));
    }
    // Joins each page text's lines with spaces, so a field wrapped over several lines compares as
    // one string, like the seller's address line checked below.
    static QStringList pageTexts(const report::Page& page)
    {
        QStringList texts;
        for (const report::PageText& t : page.texts) {
            QStringList lines;
            for (const report::TextLine& l : page.linesOf(t))
                lines.append(page.textOf(l).toString());
            texts.append(lines.join(u' '));
        }
        return texts;
    }

    qsizetype m_setUpMessages = 0;
};

TEST_F(ReportMenusTest, TheReportsMenuHoldsItsItemsInOrder)
{
    load();
    QMenu* reports = control<QMenu>(u"mnuReports"_s);
    QStringList tree;
    // Walks depth-first and indents each submenu's actions two more spaces, so the expected list
    // checks both order and nesting.
    const std::function<void(QMenu*, QString)> walk = [&](QMenu* menu, const QString& indent) {
        for (QAction* a : menu->actions()) {
            tree.append(indent + a->text());
            if (a->menu())
                walk(a->menu(), indent + u"  "_s);
        }
    };
    walk(reports, QString());
    EXPECT_EQ(tree,
              (QStringList{u"C and R Bound Book Format"_s, u"  All"_s, u"  C and R Only"_s,
                           u"  Select Criteria"_s, u"  Blank Receipt/Disposition"_s,
                           u"Description"_s, u"Current Item With First Picture"_s, u"Labels"_s,
                           u"  Avery 2163 (prints 2 labels per page)"_s,
                           u"    Printer Feed Align Right"_s, u"    Printer Feed Center"_s,
                           u"  Avery 05444  (prints 3 labels per page)"_s,
                           u"    Printer Feed Align Right"_s, u"    Printer Feed Center"_s,
                           u"  Avery 8163 (prints 5 labels per page)"_s}));
}

TEST_F(ReportMenusTest, TheBoundBookMenusShowTheirLinesInOnePreview)
{
    load();
    choose(u"mnuCandRAll"_s);
    PreviewWindow* book = preview(u"rptCR1"_s);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->windowTitle(), u"C&R Report"_s);
    EXPECT_EQ(book->pages().orientation, report::Orientation::Landscape);
    // The All report's first page must hold the bound book heading, item 2's 1/2/2018 receipt
    // date, an N/A text, Smith's address joined into one line and the O'Brien name, with no
    // comma-only text.
    QStringList texts = pageTexts(book->pages().pages.at(0));
    EXPECT_TRUE(texts.contains(u"C&R Bound Book for"_s));
    EXPECT_TRUE(texts.contains(u"1/2/2018"_s));
    EXPECT_TRUE(texts.contains(u"N/A"_s));
    EXPECT_TRUE(texts.contains(u"Smith, John, 1 Main St, Springfield, IL, 62701, 1-23-456"_s));
    EXPECT_TRUE(texts.contains(u"O'Brien"_s));
    EXPECT_FALSE(texts.contains(u",,,,,,,"_s));
    EXPECT_TRUE(reportMessages().isEmpty());

    // C and R Only reuses the rptCR1 preview; Winchester (item 2, not C&R) drops out while DWM
    // (item 4, C&R) stays.
    choose(u"mnuCandROnly"_s);
    EXPECT_EQ(preview(u"rptCR1"_s), book);
    texts = pageTexts(book->pages().pages.at(0));
    EXPECT_FALSE(texts.contains(u"Winchester"_s));
    EXPECT_TRUE(texts.contains(u"DWM"_s));

    // Once no item is C&R, the same menu posts exactly one no-data message.
    onMain(u"UPDATE Firearm SET CandR = 0"_s);
    choose(u"mnuCandROnly"_s);
    EXPECT_EQ(reportMessages(), QStringList{u"No data to display"_s});

    // The blank receipt/disposition form gives one page with no item rows needed, so the message
    // count stays at the one from the empty C&R run.
    choose(u"mnuRecDisp"_s);
    PreviewWindow* blank = preview(u"rptCRBlank"_s);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->pages().pages.size(), 1u);
    EXPECT_TRUE(
        pageTexts(blank->pages().pages.at(0)).contains(u"Blank Receipts and Dispositions for"_s));
    EXPECT_EQ(reportMessages().size(), 1);
}

TEST_F(ReportMenusTest, CriteriaMenusShowTheDialogAndCancelPrintsEveryRow)
{
    load();
    // Cancel on the criteria dialog prints every row rather than none.
    clickWhenShown(u"frmReportCriteria"_s, u"CancelButton"_s);
    choose(u"mnuDescription"_s);
    PreviewWindow* description = preview(u"rptDescription"_s);
    ASSERT_NE(description, nullptr);
    const QStringList texts = pageTexts(description->pages().pages.at(0));
    EXPECT_TRUE(texts.contains(u"Winchester"_s));
    EXPECT_TRUE(texts.contains(u"True"_s));
    EXPECT_EQ(texts.count(u"False"_s), 2);

    clickWhenShown(u"frmReportCriteria"_s, u"CancelButton"_s);
    choose(u"mnuLabelsAV8163"_s);
    PreviewWindow* labels = preview(u"rptLabels"_s);
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->windowTitle(), u"Print Labels"_s);
    const report::Page& first = labels->pages().pages.at(0);
    const auto colt =
        std::find_if(first.texts.begin(), first.texts.end(),
                     [](const report::PageText& t) { return t.name == u"Manufacturer"; });
    ASSERT_NE(colt, first.texts.end());
    // The Manufacturer text's position on the first page pins the Avery 8163 layout, and all four
    // items fit on one page.
    EXPECT_EQ(colt->box.topLeft(), QPoint(6300, 720 + 288));
    EXPECT_EQ(labels->pages().pages.size(), 1u);

    clickWhenShown(u"frmReportCriteria"_s, u"CancelButton"_s);
    // Another label menu reuses the rptLabels preview and lays the same rows out over two pages
    // with a different left edge.
    choose(u"mnuLabelsAV2163Center"_s);
    EXPECT_EQ(preview(u"rptLabels"_s), labels);
    EXPECT_EQ(labels->pages().pages.size(), 2u);
    EXPECT_EQ(labels->pages().pages.at(0).texts.at(0).box.x(), 3240);
    EXPECT_TRUE(reportMessages().isEmpty());
}

TEST_F(ReportMenusTest, TheSingleItemReportShowsTheFirstPictureAndNoOtherItemsPicture)
{
    // A real 40x20 image saved into the test folder replaces picture 3, item 1's lowest picture
    // key, so an image of this size can only come from that first picture.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = file(u"first.png"_s);
    ASSERT_TRUE(picture.save(path));
    onMain(u"UPDATE Picture SET ItemPicture = '"_s + path + u"' WHERE seqKey = 3"_s);
    load();
    data::ShownItem& shown = m_window->shownItem();

    // Item 1 has pictures 3 and 5; the report shows one image, the first by picture key, on a
    // single portrait page.
    shown.show(1, {});
    choose(u"mnuDescriptionSingle"_s);
    PreviewWindow* single = preview(u"rptDescriptionSingle"_s);
    ASSERT_NE(single, nullptr);
    ASSERT_EQ(single->pages().pages.size(), 1u);
    ASSERT_EQ(single->pages().pages.at(0).images.size(), 1u);
    EXPECT_EQ(single->pages().pages.at(0).images.at(0).image.size(), QSize(40, 20));
    EXPECT_EQ(single->pages().orientation, report::Orientation::Portrait);

    // Item 2 has no pictures, so the reused preview shows its text and no image; item 1's picture
    // must not carry over.
    shown.show(2, {});
    choose(u"mnuDescriptionSingle"_s);
    EXPECT_EQ(preview(u"rptDescriptionSingle"_s), single);
    EXPECT_TRUE(single->pages().pages.at(0).images.empty());
    EXPECT_TRUE(pageTexts(single->pages().pages.at(0)).contains(u"Winchester"_s));

    // No item is shown.
    shown.showNone();
    // With no shown item, the report posts the invalid-criteria message instead of opening pages.
    choose(u"mnuDescriptionSingle"_s);
    EXPECT_EQ(reportMessages(), QStringList{u"Invalid Criteria.  Please re-enter criteria."_s});
}

TEST_F(ReportMenusTest, PreviewsCloseWithTheMainWindow)
{
    load();
    choose(u"mnuRecDisp"_s);
    ASSERT_TRUE(ui::WindowRegistry::isLoaded(u"rptCRBlank"_s));
    // Closing the main window and flushing deferred deletes must also unload the open preview.
    m_window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::WindowRegistry::isLoaded(u"rptCRBlank"_s));
}

}
