/*
 * Tests how the window position is loaded from and saved to Startup.ini in the program folder.
 * RecordingWindow logs each setter call as a name and value, so a test can compare exactly which
 * values a file applied, and in what order. TwipsWindow sends the same calls through WindowTwips
 * to a real QWidget. The fixture points ProgramFolder at a fresh temporary folder and fixes the
 * locale to en_US, resetting both afterwards. The cases cover which values are applied, how halves
 * round, the locale's decimal separator, the exact bytes written and a real window's round trip.
 */
#include "collection/window_position.h"

#include "platform/files/program_folder.h"
#include "platform/text/regional.h"
#include "platform/ui/window_twips.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;
using tessarine::collection::loadWindowPosition;
using tessarine::collection::PositionedWindow;
using tessarine::collection::saveWindowPosition;
using tessarine::files::ProgramFolder;
using tessarine::text::Regional;

namespace {

// Records what the position file applies, in order; refuses states as the window does.
class RecordingWindow : public PositionedWindow {
public:
    float outerHeight() const override { return height; }
    float outerWidth() const override { return width; }
    float left() const override { return x; }
    float top() const override { return y; }
    int windowState() const override { return state; }

    void setOuterHeight(float twips) override { record(u"Height"_s, height = twips); }
    void setOuterWidth(float twips) override { record(u"Width"_s, width = twips); }
    void setLeft(float twips) override { record(u"Left"_s, x = twips); }
    void setTop(float twips) override { record(u"Top"_s, y = twips); }
    // Only states 0 to 2 are accepted. For a file with state 3, the expected log ends after Top,
    // so loading goes on without the refused value.
    void setWindowState(int newState) override
    {
        if (newState < 0 || newState > 2)
            throw std::invalid_argument("invalid window state");
        record(u"State"_s, float(state = newState));
    }

    // These defaults are exactly the Height and Width that the write test expects in the file.
    float height = 6850;
    float width = 9120;
    float x = 1500;
    float y = 1800;
    int state = 0;
    QStringList applied;

private:
    void record(const QString& what, float value)
    {
        // Whole values print without a fraction, so 9002.0 is logged as Height 9002.
        applied.append(what + u' ' + QString::number(double(value)));
    }
};

// A real window through the twips layer, as the main window is.
class TwipsWindow : public PositionedWindow {
public:
    explicit TwipsWindow(QWidget* widget)
        : m_twips(widget)
    {
    }
    float outerHeight() const override { return m_twips.outerHeight(); }
    float outerWidth() const override { return m_twips.outerWidth(); }
    float left() const override { return m_twips.left(); }
    float top() const override { return m_twips.top(); }
    int windowState() const override { return m_twips.state(); }
    void setOuterHeight(float twips) override { m_twips.setOuterHeight(twips); }
    void setOuterWidth(float twips) override { m_twips.setOuterWidth(twips); }
    void setLeft(float twips) override { m_twips.setLeft(twips); }
    void setTop(float twips) override { m_twips.setTop(twips); }
    void setWindowState(int state) override { m_twips.setState(state); }
    tessarine::ui::WindowTwips& twips() { return m_twips; }

private:
    tessarine::ui::WindowTwips m_twips;
};

class WindowPosition : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // Startup.ini is read from and written to this folder.
        ProgramFolder::set(m_folder.path());
        // Fixing the locale makes the point the decimal separator, both for reading and writing.
        Regional::setLocaleForTesting(u"en_US"_s);
    }
    void TearDown() override
    {
        ProgramFolder::set(QString());
        Regional::setLocaleForTesting(QString());
    }

    QString startupPath() const { return m_folder.filePath(u"Startup.ini"_s); }
    void writeStartup(const QByteArray& bytes) const
    {
        QFile file(startupPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readStartup() const
    {
        QFile file(startupPath());
        // A missing file reads as no bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList loaded(const QByteArray& bytes) const
    {
        // Each call uses a fresh window, so the log holds only what this file applied.
        writeStartup(bytes);
        RecordingWindow window;
        loadWindowPosition(window);
        return window.applied;
    }

    QTemporaryDir m_folder;
};

struct ReadCase {
    const char* name;
    QByteArray file;
    QStringList applied;
};

}

TEST_F(WindowPosition, AppliesTheValuesAboveZeroInTheirLineOrder)
{
    // 40000 and 32767.5, which rounds to 32768, fall outside 16 bits, while 32766.5 rounds down to
    // 32766. Values are taken by line position after the first line, so "=8000" and a bare "8000"
    // both count, and without the section line each value shifts up one field.
    const std::vector<ReadCase> cases = {
        {"as written",
         "[Window Position]\r\nHeight=6850\r\nWidth=9120\r\nLeft=200\r\nTop=300\r\nWindow "
         "State=0\r\n",
         {u"Height 6850"_s, u"Width 9120"_s, u"Left 200"_s, u"Top 300"_s}},
        {"zero and below are not applied",
         "[Window Position]\r\nHeight=0\r\nWidth=9120\r\nLeft=0\r\nTop=-60\r\nWindow State=2\r\n",
         {u"Width 9120"_s, u"State 2"_s}},
        {"no 16-bit number",
         "[Window Position]\r\nHeight=40000\r\nWidth=32767.5\r\nLeft=abc\r\nTop=\r\nWindow "
         "State=1\r\n",
         {u"State 1"_s}},
        {"halves to even, blanks allowed",
         "[Window Position]\r\nHeight=9001.5\r\nWidth=9000.5\r\nLeft= 150 "
         "\r\nTop=32766.5\r\nWindow State=0\r\n",
         {u"Height 9002"_s, u"Width 9000"_s, u"Left 150"_s, u"Top 32766"_s}},
        {"keys are never compared",
         "anything\r\nx=7000\r\n=8000\r\n8000\r\nTop=a=1\r\nState=2\r\n",
         {u"Height 7000"_s, u"Width 8000"_s, u"Left 8000"_s, u"State 2"_s}},
        {"without the section line, read one line off",
         "Height=6850\r\nWidth=9120\r\nLeft=200\r\nTop=300\r\nWindow State=2\r\n",
         {u"Height 9120"_s, u"Width 200"_s, u"Left 300"_s, u"Top 2"_s}},
        {"a state the window refuses",
         "[Window Position]\r\nHeight=6850\r\nWidth=9120\r\nLeft=200\r\nTop=300\r\nWindow "
         "State=3\r\n",
         {u"Height 6850"_s, u"Width 9120"_s, u"Left 200"_s, u"Top 300"_s}},
        {"a short file", "[Window Position]\r\nHeight=8000\r\n", {u"Height 8000"_s}},
        {"bare line feeds",
         "[Window Position]\nHeight=8000\nWidth=9000\n",
         {u"Height 8000"_s, u"Width 9000"_s}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loaded(c.file), c.applied);
    }
}

TEST_F(WindowPosition, ReadsTheLocalesDecimalSeparator)
{
    Regional::setLocaleForTesting(u"de_DE"_s);
    // With the German locale, the comma is the decimal separator, and 9001,5 and 9000,5 round to
    // even just as in the English case.
    EXPECT_EQ(loaded("[Window Position]\r\nHeight=9001,5\r\nWidth=9000,5\r\n"),
              (QStringList{u"Height 9002"_s, u"Width 9000"_s}));
}

TEST_F(WindowPosition, WithoutAFileNothingIsApplied)
{
    RecordingWindow window;
    loadWindowPosition(window);
    EXPECT_TRUE(window.applied.isEmpty());
}

TEST_F(WindowPosition, WritesTheSixLinesAndReadsThemBack)
{
    RecordingWindow window;
    window.x = 200;
    window.y = 300;
    // Writes a section line and five CRLF lines: the window's four measures and its state.
    saveWindowPosition(window);
    EXPECT_EQ(readStartup(),
              "[Window Position]\r\nHeight=6850\r\nWidth=9120\r\nLeft=200\r\nTop=300\r\nWindow "
              "State=0\r\n");

    RecordingWindow next;
    // Starting from 1 on every side shows that each value read back comes from the file.
    next.height = next.width = next.x = next.y = 1;
    loadWindowPosition(next);
    EXPECT_EQ(next.height, 6850.0f);
    EXPECT_EQ(next.width, 9120.0f);
    EXPECT_EQ(next.x, 200.0f);
    EXPECT_EQ(next.y, 300.0f);
}

TEST_F(WindowPosition, WritesWhatTheWindowReportsInTheGeneralNumberForm)
{
    RecordingWindow window;
    // The float nearest 2957.4 is written in its short form. −60 and 0 are written even though a
    // load would skip them.
    window.height = 2957.39990234375f;
    window.width = 38400;
    window.x = -60;
    window.y = 0;
    window.state = 2;
    saveWindowPosition(window);
    EXPECT_EQ(readStartup(),
              "[Window Position]\r\nHeight=2957.4\r\nWidth=38400\r\nLeft=-60\r\nTop=0\r\nWindow "
              "State=2\r\n");

    Regional::setLocaleForTesting(u"de_DE"_s);
    saveWindowPosition(window);
    // Writing also uses the locale's separator.
    EXPECT_TRUE(readStartup().startsWith("[Window Position]\r\nHeight=2957,4\r\n"));
}

TEST_F(WindowPosition, AFailedWriteStaysInside)
{
    // The folder does not exist, so the write cannot succeed.
    ProgramFolder::set(m_folder.filePath(u"missing/folder"_s));
    RecordingWindow window;
    EXPECT_NO_THROW(saveWindowPosition(window));
    // Saving does not create the missing folder.
    EXPECT_FALSE(QDir(m_folder.filePath(u"missing"_s)).exists());
}

TEST_F(WindowPosition, ARealWindowComesBackAtTheSizeAndPlaceItWasClosedAt)
{
    // 6850 twips is no whole number of pixels; the frame arrives only after show.
    writeStartup("[Window Position]\r\nHeight=6850\r\nWidth=9120\r\nLeft=200\r\nTop=300\r\nWindow "
                 "State=0\r\n");
    const QByteArray written = readStartup();
    // Two runs show that a load, show and save leave the file byte for byte as it was.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QWidget widget;
        TwipsWindow window(&widget);
        loadWindowPosition(window);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // Called once the window is exposed and before saving, so the saved outer size includes
        // the frame.
        window.twips().adoptFrameMargins();
        saveWindowPosition(window);
        EXPECT_EQ(readStartup(), written);
    }
}
