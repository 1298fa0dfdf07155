/*
 * Checks that upperEachCharacter maps each UTF-16 character on its own: ß and the fi ligature stay
 * unchanged instead of growing into two letters, a surrogate pair changes as one letter, and a
 * lone high surrogate passes through.
 */
#include "platform/text/upper_case.h"

#include <gtest/gtest.h>

using namespace tessarine::text;
using namespace Qt::StringLiterals;

TEST(UpperCaseTest, EachCharacterTakesItsOwnUpperCase)
{
    const struct {
        QString text;
        QString upper;
    } cases[] = {
        {u"Main st. 5"_s, u"MAIN ST. 5"_s},
        {u"Müller Jörg é"_s, u"MÜLLER JÖRG É"_s},
        {u"Straße"_s, u"STRAßE"_s},
        {u"\uFB01eld"_s, u"\uFB01ELD"_s},
        {u"\u01C6"_s, u"\u01C4"_s},
        {u"\U00010428x"_s, u"\U00010400X"_s},
        {QString(QChar(0xD801)) + u"a"_s, QString(QChar(0xD801)) + u"A"_s},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upperEachCharacter(c.text), c.upper) << c.text.toStdString();
}
