/*
 * Tests for reading, writing and warning with the licence data kept in FFL.ini in the program
 * folder. Each test gets a fresh temporary program folder and the en_US locale, writes the file's
 * bytes, then reads them through the session's licence(), which reads the file on first use.
 * Values are taken by line position after the first '=', and typed lines are converted with fixed
 * fallbacks. releaseLicence writes the whole file back and drops the instance, so the next
 * licence() call reads the file again. checkExpirationWarning shows one box when the wall-clock
 * days left, rounded half to even, are within the warning period.
 */
#include "core/ffl_data.h"

#include "data/licence_data.h"
#include "data/session.h"
#include "platform/files/byte_files.h"
#include "platform/files/program_folder.h"
#include "platform/text/regional.h"
#include "platform/ui/message_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessarine;
using namespace tessarine::core;
using tessarine::data::LicenceData;
using namespace Qt::StringLiterals;

namespace {

// Builds a local date and time; fields left out are zero, so at(2005, 4, 30) is midnight.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The file as the program writes it; tests change single lines of it.
QStringList writtenForm()
{
    return {
        u"[FFL]"_s,
        u"LicenseeLastName=Smith"_s,
        u"LicenseeFirstName=John"_s,
        u"LicenseeMiddleName=Q"_s,
        u"LicenseNumber=1-23-456-03-5D-78901"_s,
        u"ExpirationDate=4/30/2005 3:15:22 PM"_s,
        u"ExpirationWarning=True"_s,
        u"ExpirationWarningPeriod=30"_s,
        u"LicenseType=03"_s,
        u"PremisesAddressStreet1=1 Main St"_s,
        u"PremisesAddressStreet2=Suite 2"_s,
        u"PremisesAddressCity=Springfield"_s,
        u"PremisesAddressState=IL"_s,
        u"PremisesAddressZip=62701"_s,
        u"MailingAddressStreet1=PO Box 9"_s,
        u"MailingAddressStreet2="_s,
        u"MailingAddressCity=Capital City"_s,
        u"MailingAddressState=IL"_s,
        u"MailingAddressZip=62702"_s,
    };
}

// Each line is encoded as Latin-1 and gets CRLF, the last one included, which is the byte form the
// writer is expected to produce.
QByteArray crlfBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Points the program folder and the locale at test values for each test and clears both
// afterwards, so later tests inherit neither the temporary folder nor en_US date text.
class LicenceDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        files::ProgramFolder::set(m_dir.path());
        text::Regional::setLocaleForTesting(u"en_US"_s);
    }

    void TearDown() override
    {
        files::ProgramFolder::set(QString());
        text::Regional::setLocaleForTesting(QString());
    }

    QString path(const QString& name = u"FFL.ini"_s) const { return m_dir.filePath(name); }

    // A fresh instance reading the given file.
    LicenceData& load(const QByteArray& bytes)
    {
        // A new session has no licence yet, so the licence() call below reads the file written
        // just before it. If the order were reversed, the old file would be read.
        m_session = data::Session();
        files::testing::writeBytes(path(), bytes);
        return m_session.licence();
    }

    QTemporaryDir m_dir;
    data::Session m_session;
};

using TextGetter = QString (LicenceData::*)() const;

}

// Covers every getter against the written form. The date line holds both a date and a time, so
// both are kept.
TEST_F(LicenceDataTest, ReadsEveryValueByItsLine)
{
    const LicenceData& licence = load(crlfBytes(writtenForm()));
    const std::pair<TextGetter, QString> texts[] = {
        {&LicenceData::licenseeLastName, u"Smith"_s},
        {&LicenceData::licenseeFirstName, u"John"_s},
        {&LicenceData::licenseeMiddleName, u"Q"_s},
        {&LicenceData::licenceNumber, u"1-23-456-03-5D-78901"_s},
        {&LicenceData::licenceType, u"03"_s},
        {&LicenceData::premisesStreet1, u"1 Main St"_s},
        {&LicenceData::premisesStreet2, u"Suite 2"_s},
        {&LicenceData::premisesCity, u"Springfield"_s},
        {&LicenceData::premisesState, u"IL"_s},
        {&LicenceData::premisesZip, u"62701"_s},
        {&LicenceData::mailingStreet1, u"PO Box 9"_s},
        {&LicenceData::mailingStreet2, u""_s},
        {&LicenceData::mailingCity, u"Capital City"_s},
        {&LicenceData::mailingState, u"IL"_s},
        {&LicenceData::mailingZip, u"62702"_s},
    };
    for (const auto& [getter, expected] : texts)
        EXPECT_EQ((licence.*getter)(), expected);
    EXPECT_EQ(licence.expirationDate(), at(2005, 4, 30, 15, 15, 22));
    EXPECT_TRUE(licence.expirationWarning());
    EXPECT_EQ(licence.warningDays(), 30);
}

// Each case replaces one line of the written form and checks a single getter. This shows that only
// the position and the first '=' matter, and that the value's blanks are never trimmed.
TEST_F(LicenceDataTest, LinesAreTakenByPositionNotByKey)
{
    const struct {
        const char* name;
        int line;  // 1-based line of the written form to replace
        QString text;
        TextGetter getter;
        QString expected;
    } cases[] = {
        {"only the first = separates", 9, u"LicenseType=Type 03=C&R"_s, &LicenceData::licenceType,
         u"Type 03=C&R"_s},
        {"a line without = is all value", 2, u"Smith"_s, &LicenceData::licenseeLastName,
         u"Smith"_s},
        {"the key is never read", 2, u"LicenseNumber=Jones"_s, &LicenceData::licenseeLastName,
         u"Jones"_s},
        {"blanks are kept", 3, u"LicenseeFirstName=  Ann "_s, &LicenceData::licenseeFirstName,
         u"  Ann "_s},
        {"an empty value", 5, u"LicenseNumber="_s, &LicenceData::licenceNumber, u""_s},
        {"the first line is skipped whatever it holds", 1, u"LicenseeLastName=Wrong"_s,
         &LicenceData::licenseeLastName, u"Smith"_s},
    };
    // The writtenForm() copy is made afresh for each case, so one case's change does not carry
    // into the next.
    for (const auto& c : cases) {
        QStringList lines = writtenForm();
        lines[c.line - 1] = c.text;
        EXPECT_EQ((load(crlfBytes(lines)).*c.getter)(), c.expected) << c.name;
    }
}

// Swaps the last and first name lines, keys included. The values follow the positions, not the
// keys.
TEST_F(LicenceDataTest, SwappedLinesSwapTheNames)
{
    QStringList lines = writtenForm();
    lines.swapItemsAt(1, 2);
    const LicenceData& licence = load(crlfBytes(lines));
    EXPECT_EQ(licence.licenseeLastName(), u"John"_s);
    EXPECT_EQ(licence.licenseeFirstName(), u"Smith"_s);
}

// Keeps the header and seven values, up to the period line, so every getter from the licence type
// on reads as empty.
TEST_F(LicenceDataTest, AFileThatEndsEarlyLeavesTheRestEmpty)
{
    const LicenceData& licence = load(crlfBytes(writtenForm().mid(0, 8)));
    EXPECT_EQ(licence.warningDays(), 30);
    EXPECT_EQ(licence.licenceType(), u""_s);
    EXPECT_EQ(licence.premisesStreet1(), u""_s);
    EXPECT_EQ(licence.mailingZip(), u""_s);
}

// A byte 0xE9 decodes to é, and a bare LF or bare CR each end a line.
TEST_F(LicenceDataTest, ReadsLfAndCrLineEndsAndWindows1252)
{
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r")}) {
        const LicenceData& licence =
            load("[FFL]" + end + "LicenseeLastName=Ren\xe9" + end + "LicenseeFirstName=Ann" + end);
        EXPECT_EQ(licence.licenseeLastName(), u"René"_s);
        EXPECT_EQ(licence.licenseeFirstName(), u"Ann"_s);
    }
}

// Replaces only the value of the date, warning or period line, so the other two columns keep the
// written form's values. A time alone is placed on 1899-12-30, and so is an unreadable date. The
// warning is true for any case of "true" and for a non-zero number. The period rounds half to
// even, so 7.5 gives 8 and 6.5 gives 6. A value that is not a number, or that leaves the 16-bit
// range after rounding, gives 0; for example, 32767.5 rounds to 32768.
TEST_F(LicenceDataTest, ConvertsTheTypedLines)
{
    const struct {
        int line;
        QString value;
        QDateTime date;
        bool warning;
        qint16 period;
    } cases[] = {
        {6, u"4/30/2005"_s, at(2005, 4, 30), true, 30},
        {6, u"12:00:00 AM"_s, at(1899, 12, 30), true, 30},
        {6, u"3:15:22 PM"_s, at(1899, 12, 30, 15, 15, 22), true, 30},
        {6, u"not a date"_s, at(1899, 12, 30), true, 30},
        {7, u"true"_s, at(2005, 4, 30, 15, 15, 22), true, 30},
        {7, u"FALSE"_s, at(2005, 4, 30, 15, 15, 22), false, 30},
        {7, u"yes"_s, at(2005, 4, 30, 15, 15, 22), false, 30},
        {7, u""_s, at(2005, 4, 30, 15, 15, 22), false, 30},
        {7, u"-1"_s, at(2005, 4, 30, 15, 15, 22), true, 30},
        {7, u"2"_s, at(2005, 4, 30, 15, 15, 22), true, 30},
        {7, u"0"_s, at(2005, 4, 30, 15, 15, 22), false, 30},
        {8, u"7.5"_s, at(2005, 4, 30, 15, 15, 22), true, 8},
        {8, u"6.5"_s, at(2005, 4, 30, 15, 15, 22), true, 6},
        {8, u"-32768"_s, at(2005, 4, 30, 15, 15, 22), true, -32768},
        {8, u"abc"_s, at(2005, 4, 30, 15, 15, 22), true, 0},
        {8, u""_s, at(2005, 4, 30, 15, 15, 22), true, 0},
        {8, u"40000"_s, at(2005, 4, 30, 15, 15, 22), true, 0},
        {8, u"32767.5"_s, at(2005, 4, 30, 15, 15, 22), true, 0},
    };
    for (const auto& c : cases) {
        QStringList lines = writtenForm();
        // section(u'=', 0, 0) keeps the key, and the new value follows the '='.
        lines[c.line - 1] = lines[c.line - 1].section(u'=', 0, 0) + u'=' + c.value;
        const LicenceData& licence = load(crlfBytes(lines));
        const std::string name = lines[c.line - 1].toStdString();
        EXPECT_EQ(licence.expirationDate(), c.date) << name;
        EXPECT_EQ(licence.expirationWarning(), c.warning) << name;
        EXPECT_EQ(licence.warningDays(), c.period) << name;
    }
}

// Unlike an unreadable date, an empty date line gives the current time. The test brackets it
// between two clock readings taken before and after the load.
TEST_F(LicenceDataTest, AnEmptyDateLineGivesTheCurrentDateAndTime)
{
    QStringList lines = writtenForm();
    lines[5] = u"ExpirationDate="_s;
    const QDateTime before = text::currentDateTime();
    const QDateTime read = load(crlfBytes(lines)).expirationDate();
    EXPECT_GE(read, before);
    EXPECT_LE(read, text::currentDateTime());
}

// With no file present, the instance starts empty, with the current time, no warning and a period
// of 0. Release then writes the full file without showing a box.
TEST_F(LicenceDataTest, AFirstRunWithoutTheFileReadsNothingAndWritesTheFile)
{
    const ui::MessageRecorder recorder;
    const QDateTime before = text::currentDateTime();
    const LicenceData& licence = m_session.licence();
    EXPECT_EQ(licence.licenseeLastName(), u""_s);
    EXPECT_GE(licence.expirationDate(), before);
    EXPECT_FALSE(licence.expirationWarning());
    EXPECT_EQ(licence.warningDays(), 0);
    const QString expiration = text::Regional::dateTimeText(licence.expirationDate());

    releaseLicence(m_session);
    EXPECT_TRUE(recorder.shown().empty());
    QStringList expected = writtenForm();
    // Keeps each key and its '=' and drops the value. The header line has no '=' and stays as it
    // is.
    for (QString& line : expected)
        line = line.section(u'=', 0, 0) + (line.contains(u'=') ? u"="_s : QString());
    // The date is written as Regional's date-time text, so the expected line is built the same
    // way.
    expected[5] += expiration;
    expected[6] += u"False"_s;
    expected[7] += u"0"_s;
    EXPECT_EQ(files::testing::readBytes(path()), crlfBytes(expected));
}

// Any CR and LF inside a value are removed on writing, which keeps the line positions. Reading the
// values back through m_session.licence() shows that the next use reads from the new file.
TEST_F(LicenceDataTest, ReleaseWritesTheWholeFileAndTheNextUseReadsItBack)
{
    LicenceData& licence = load(crlfBytes(writtenForm()));
    licence.setLicenseeLastName(u"Ren\u00e9"_s);
    licence.setPremisesStreet1(u"1 Main St\r\nApt 2\n"_s);
    licence.setExpirationWarning(false);
    licence.setWarningDays(-3);
    releaseLicence(m_session);

    QStringList expected = writtenForm();
    expected[1] = u"LicenseeLastName=Ren\u00e9"_s;
    expected[6] = u"ExpirationWarning=False"_s;
    expected[7] = u"ExpirationWarningPeriod=-3"_s;
    expected[9] = u"PremisesAddressStreet1=1 Main StApt 2"_s;
    EXPECT_EQ(files::testing::readBytes(path()), crlfBytes(expected));
    EXPECT_EQ(m_session.licence().licenseeLastName(), u"Ren\u00e9"_s);
    EXPECT_EQ(m_session.licence().warningDays(), -3);
}

// Each case writes a date and reads it back through a new instance. A midnight time is written as
// the date alone, and the date 1899-12-30 as the time alone, so both read back unchanged.
TEST_F(LicenceDataTest, DatesReadBackInTheFormTheyWereWritten)
{
    const struct {
        QDateTime value;
        QString line;
    } cases[] = {
        {at(2005, 4, 30), u"ExpirationDate=4/30/2005"_s},
        {at(2005, 4, 30, 15, 15, 22), u"ExpirationDate=4/30/2005 3:15:22 PM"_s},
        {at(1899, 12, 30), u"ExpirationDate=12:00:00 AM"_s},
        {at(1899, 12, 30, 15, 15, 22), u"ExpirationDate=3:15:22 PM"_s},
    };
    for (const auto& c : cases) {
        m_session.licence().setExpirationDate(c.value);
        releaseLicence(m_session);
        // value(5) returns an empty string if the file has fewer lines, so the comparison fails
        // instead of crashing.
        EXPECT_EQ(QString::fromLatin1(files::testing::readBytes(path())).split(u"\r\n"_s).value(5),
                  c.line);
        EXPECT_EQ(m_session.licence().expirationDate(), c.value) << c.line.toStdString();
    }
}

// The file is found under another letter case and rewritten under that name. The folder afterwards
// holds that one file only.
TEST_F(LicenceDataTest, AFileSpelledOtherwiseIsReadAndReplaced)
{
    files::testing::writeBytes(path(u"ffl.INI"_s), crlfBytes(writtenForm()));
    EXPECT_EQ(m_session.licence().licenseeLastName(), u"Smith"_s);
    releaseLicence(m_session);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"ffl.INI"_s});
}

// A folder named FFL.ini blocks the write. One OK box reports it, the folder is left in place, and
// the next licence() call starts empty, without the value that failed to save.
TEST_F(LicenceDataTest, AFailedWriteIsReportedAndTheNextUseStartsAfresh)
{
    ASSERT_TRUE(QDir().mkdir(path()));
    const ui::MessageRecorder recorder;
    m_session.licence().setLicenceNumber(u"lost"_s);
    releaseLicence(m_session);
    ASSERT_EQ(recorder.shown().size(), 1u);
    EXPECT_EQ(recorder.shown()[0].text, u"FFL data could not be saved to FFL.ini."_s);
    EXPECT_EQ(recorder.shown()[0].title, u"Tessarine"_s);
    EXPECT_EQ(recorder.shown()[0].buttons, ui::MsgButtons::Ok);
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(m_session.licence().licenceNumber(), u""_s);
}

TEST_F(LicenceDataTest, ReleaseWithoutAnInstanceWritesNothing)
{
    releaseLicence(m_session);
    EXPECT_FALSE(QFile::exists(path()));
}

// From midnight on 2025-03-01, 12:00 on 03-31 is 30.5 days, which rounds to even 30, so the box is
// shown. 12:30 is about 30.52 days, which rounds to 31 and exceeds the period of 30. On 02-26 at
// 12:00 the count is -2.5, which gives -2. The box is shown whenever the rounded count is at most
// the period, and never when the warning is off.
TEST_F(LicenceDataTest, TheWarningCountsWallClockDaysRoundedHalfToEven)
{
    // The spring change of 2025-03-09 lies between: the real time is an hour shorter, which
    // would turn 30.52 days into 30.48.
    const QDateTime now = at(2025, 3, 1);
    const struct {
        bool warning;
        qint16 period;
        QDateTime expiration;
        QStringList shown;
    } cases[] = {
        {true, 30, at(2025, 3, 31, 9, 36), {u"Your FFL will expire in 30 days."_s}},
        {true, 30, at(2025, 3, 31, 12), {u"Your FFL will expire in 30 days."_s}},
        {true, 30, at(2025, 4, 1, 12), {}},
        {true, 30, at(2025, 3, 31, 12, 30), {}},
        {true, 30, at(2025, 3, 2), {u"Your FFL will expire in 1 days."_s}},
        {true, 0, at(2025, 2, 26), {u"Your FFL will expire in -3 days."_s}},
        {true, 0, at(2025, 2, 26, 12), {u"Your FFL will expire in -2 days."_s}},
        {true, 0, at(1899, 12, 30), {u"Your FFL will expire in -45717 days."_s}},
        {false, 30, at(2025, 2, 26), {}},
        {false, 30, at(2025, 3, 2), {}},
    };
    // The same instance is reused with new settings. A new recorder for each case keeps the boxes
    // of earlier cases out of the count.
    for (const auto& c : cases) {
        LicenceData& licence = m_session.licence();
        licence.setExpirationWarning(c.warning);
        licence.setWarningDays(c.period);
        licence.setExpirationDate(c.expiration);
        const ui::MessageRecorder recorder;
        checkExpirationWarning(licence, now);
        EXPECT_EQ(recorder.texts(), c.shown) << c.expiration.toString(Qt::ISODate).toStdString();
        for (const auto& shown : recorder.shown()) {
            EXPECT_EQ(shown.title, u"Tessarine"_s);
            EXPECT_EQ(shown.buttons, ui::MsgButtons::Ok);
        }
    }
}

// Without a time argument, the check uses the current time, so an expiration ten days ahead reads
// as 10.
TEST_F(LicenceDataTest, TheWarningUsesTheCurrentTime)
{
    LicenceData& licence = m_session.licence();
    licence.setExpirationWarning(true);
    licence.setWarningDays(30);
    licence.setExpirationDate(text::currentDateTime().addDays(10));
    const ui::MessageRecorder recorder;
    checkExpirationWarning(licence);
    EXPECT_EQ(recorder.texts(), QStringList{u"Your FFL will expire in 10 days."_s});
}
