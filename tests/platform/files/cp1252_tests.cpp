#include "platform/files/cp1252.h"

#include <gtest/gtest.h>

using namespace tessarine::files;

TEST(Cp1252, EveryPrintableByteReadsBackAsItWas)
{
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
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x85, 0x2026}, {0x8D, 0x008D},
        {0x92, 0x2019}, {0x96, 0x2013}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0},
        {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromCp1252(QByteArray(1, static_cast<char>(c.byte))), QString(QChar(c.expected))) << int(c.byte);
}

TEST(Cp1252, CharactersWithoutAByteBecomeOneQuestionMarkEach)
{
    // U+0080 is a C1 control, not the euro sign's byte; U+202F is the narrow no-break space.
    const QString text = QStringLiteral("a") + QChar(0x0100) + QChar(0x202F) + QChar(0x0080)
        + QString::fromUcs4(U"\U0001F600") + QStringLiteral("z");
    EXPECT_EQ(toCp1252(text), QByteArray("a????z"));
}

TEST(Cp1252, AppendingKeepsWhatTheBufferHeldAndAddsToTheCount)
{
    QByteArray bytes("ab");
    qsizetype unmappable = 1;
    appendCp1252(bytes, QStringLiteral("\u20AC\u0100x\u00FF"), &unmappable);
    EXPECT_EQ(bytes, QByteArray("ab\x80?x\xFF"));
    EXPECT_EQ(unmappable, 2);
}
