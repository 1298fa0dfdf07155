/*
 * Checks the CP1252 codec: decoding bytes to text, and encoding text with one '?' for each
 * character that has no byte plus a running count of them. The two direct routes, UTF-8 straight
 * to CP1252 and CP1252 straight to UTF-8, are judged only against going through QString, so they
 * must agree with that route on every input, malformed UTF-8 included.
 */
#include "platform/files/cp1252.h"

#include <gtest/gtest.h>

#include <string>

using namespace tessarine::files;

TEST(Cp1252, EveryPrintableByteReadsBackAsItWas)
{
    // Each byte from 0x20 up must decode to a single QChar and encode back to the same byte, so on
    // that range decoding loses nothing.
    for (int b = 0x20; b <= 0xFF; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        const QString text = fromCp1252(byte);
        ASSERT_EQ(text.size(), 1) << b;
        EXPECT_EQ(toCp1252(text), byte) << "byte " << b;
    }
}

TEST(Cp1252, DecodesTheHighTableAndLatin1)
{
    const struct {
        unsigned char byte;
        char16_t expected;
    } cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x85, 0x2026},
        {0x8D, 0x008D}, {0x92, 0x2019}, {0x96, 0x2013}, {0x9D, 0x009D},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    // The bytes 0x81, 0x8D and 0x9D decode to the code points with the same numbers, which is why
    // they also survive the round trip above.
    for (const auto& c : cases)
        EXPECT_EQ(fromCp1252(QByteArray(1, static_cast<char>(c.byte))), QString(QChar(c.expected)))
            << int(c.byte);
}

TEST(Cp1252, CharactersWithoutAByteBecomeOneQuestionMarkEach)
{
    // U+0080 is a C1 control, not the euro sign's byte; U+202F is the narrow no-break space.
    const QString text = QStringLiteral("a") + QChar(0x0100) + QChar(0x202F) + QChar(0x0080)
        + QString::fromUcs4(U"\U0001F600") + QStringLiteral("z");
    // The emoji is two UTF-16 units but gives one '?', so the encoder counts whole characters:
    // "a", four question marks, then "z".
    EXPECT_EQ(toCp1252(text), QByteArray("a????z"));
}

TEST(Cp1252, AppendingKeepsWhatTheBufferHeldAndAddsToTheCount)
{
    QByteArray bytes("ab");
    // The count starts at 1 and ends at 2 after one unmappable character, so appendCp1252 adds to
    // the count rather than overwriting it.
    qsizetype unmappable = 1;
    appendCp1252(bytes, QStringLiteral("\u20AC\u0100x\u00FF"), &unmappable);
    EXPECT_EQ(bytes, QByteArray("ab\x80?x\xFF"));
    EXPECT_EQ(unmappable, 2);
}

TEST(Cp1252, Utf8GoesStraightToTheBytesItsTextWouldGive)
{
    // Each row is compared with fromUtf8 followed by appendCp1252, so malformed sequences must
    // turn into the same bytes and the same missing count that route gives. The buffer starting as
    // "x" and the count starting at 1 show that both are appended to, not reset.
    const std::string cases[] = {
        "plain ASCII",
        "Caf\xC3\xA9 \xE2\x82\xAC \xC5\x81\xC3\xB3"
        "d\xC5\xBA",  // Latin-1, the high table, no byte
        "\xC2\x80\xC2\x81\xC2\x9F",  // C1 controls: only the unassigned ones map
        "\xF0\x9F\x98\x80 beyond the 16-bit plane",
        "\xEF\xBB\xBFleading byte-order mark",
        "inner \xEF\xBB\xBF mark and \xEF\xBF\xBE",
        std::string("embedded\0nul", 12),
        "stray \x80 continuation",
        "cut short \xE2\x82",
        "overlong \xC0\x80 and \xE0\x80\xAF",
        "surrogate \xED\xA0\x80",
        "past the last code point \xF4\x90\x80\x80 \xF5\x80\x80\x80",
        "",
    };
    for (const std::string& utf8 : cases) {
        QByteArray expected("x");
        qsizetype expectedMissing = 1;
        appendCp1252(expected, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())),
                     &expectedMissing);
        QByteArray got("x");
        qsizetype missing = 1;
        appendCp1252FromUtf8(got, utf8, &missing);
        EXPECT_EQ(got, expected) << utf8;
        EXPECT_EQ(missing, expectedMissing) << utf8;
    }
}

TEST(Cp1252, BytesGoStraightToTheUtf8OfTheirText)
{
    QByteArray every;
    for (int b = 0; b <= 0xFF; ++b)
        every.append(static_cast<char>(b));
    // Covers all 256 byte values, a short mix and empty input, each appended after an existing
    // "x".
    for (const QByteArray& bytes : {every, QByteArray("Caf\xE9 \x80 \x81"), QByteArray()}) {
        std::string utf8("x");
        appendUtf8FromCp1252(utf8, bytes);
        EXPECT_EQ(QByteArray::fromStdString(utf8), "x" + fromCp1252(bytes).toUtf8());
    }
}
