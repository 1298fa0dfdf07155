// Every face the layouts name prints as the program's font configuration resolves it, weight
// included, and the PDF embeds those faces.
#include "platform/report/page_painter.h"
#include "platform/report/report_layout.h"
#include "platform/report/rows.h"
#include "platform/report/text_shaper.h"
#include "reports/report_layouts.h"
#include "reports/report_query.h"
#include "reports/reports_fixture.h"
#include "support/face_check.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace tessarine;
using namespace tessarine::reports;
using namespace Qt::StringLiterals;

namespace {

class LayoutFacesTest : public reports::testing::ReportsFixture { };

TEST_F(LayoutFacesTest, EveryFaceOfTheLayoutsPrintsAsTheFontConfigurationResolvesIt)
{
    // One query shared by the description layout and both label layouts.
    const ReportQuery description{reportBaseQuery(DescriptionCaller), {}};
    const std::pair<report::Report, ReportQuery> layouts[] = {
        {rptCR1(u"9-87-654-03-5X-01234"_s), {u"Select * From rptCandR1"_s, {}}},
        {rptCRBlank(), {u"Select * From rptCandR1 Where 1 = 0"_s, {}}},
        {rptDescription(), description},
        {rptDescriptionSingle(), singlePictureQuery(3)},
        {rptStatistics(), {reportBaseQuery(StatisticsCaller), {}}},
        {rptLabels(), description},
        {rptAV05444Labels(), description},
    };
    for (const auto& [layout, query] : layouts) {
        // fonts lists each face the laid-out page model uses, and TextShaper::qfont turns one into
        // the QFont the painter draws with.
        for (const report::Font& face : report::ReportLayout::layOut(layout, rowsOf(query)).fonts) {
            const QFont font = report::TextShaper::qfont(face);
            const QString configured = tessarine::testing::configuredFace(font);
            // configuredFace returns an empty name when fc-match cannot be run. GTEST_SKIP then
            // ends the whole test as skipped, not failed.
            if (configured.isEmpty())
                GTEST_SKIP() << "fc-match is not installed";
            EXPECT_EQ(tessarine::testing::drawnFace(font), configured)
                << layout.name.toStdString() << ": " << face.family.toStdString()
                << (face.bold ? " bold" : "");
        }
    }

    // The PDF embeds those very faces: the bound book's group heads in a heavy one.
    if (QStandardPaths::findExecutable(u"pdffonts"_s).isEmpty())
        GTEST_SKIP() << "pdffonts is not installed";
    // The book is laid out with an empty licence number, and its faces give the PostScript names
    // expected in the PDF.
    const report::PageModel book =
        report::ReportLayout::layOut(rptCR1(QString()), rowsOf({u"Select * From rptCandR1"_s, {}}));
    QSet<QString> expected;
    for (const report::Font& face : book.fonts)
        expected.insert(
            tessarine::testing::configuredPostScriptName(report::TextShaper::qfont(face)));
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(u"book.pdf"_s);
    report::PagePainter::writePdf(book, pdf);
    QProcess fonts;
    fonts.start(u"pdffonts"_s, {pdf});
    // Waits up to 30 seconds; if pdffonts has not finished by then, the test stops before reading
    // any output.
    ASSERT_TRUE(fonts.waitForFinished(30000));
    // Below its two heading lines, a line a font, named first, after a subset's tag if any.
    QSet<QString> embedded;
    const QRegularExpression name(u"^(?:[A-Z]{6}\\+)?(\\S+)"_s);
    for (const QString& line :
         QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n').mid(2)) {
        if (const auto m = name.match(line); m.hasMatch())
            embedded.insert(m.captured(1));
    }
    // Equality of the sets means no face the layout names is missing from the PDF. It also means
    // none is embedded that the layout does not name.
    EXPECT_EQ(embedded, expected);
    EXPECT_TRUE(embedded.contains(u"DejaVuSans-Bold"_s));
}

}
