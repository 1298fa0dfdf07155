#pragma once

#include <QString>

namespace tessarine::text {

// Each character in its own upper case (the simple mapping): a text keeps its length in
// characters, so "ß" stays "ß" and a ligature stays one character, and two texts compare
// character by character.
QString upperEachCharacter(const QString& text);

namespace detail {
// A stored unit's code: a UTF-8 byte or a UTF-16 unit, alike below 0x80.
inline char16_t codeOf(char unit)
{
    return static_cast<unsigned char>(unit);
}
inline char16_t codeOf(QChar unit)
{
    return unit.unicode();
}
}

// Whether a stored text, as UTF-16 units or UTF-8 bytes, upper-cases to upperWanted as
// upperEachCharacter does: plain ASCII is compared in place; a text with any other character
// is decoded (decoded() gives it as a QString) and converted whole.
template <class Unit, class Decode>
bool upperCaseEquals(const Unit* stored, qsizetype length, const QString& upperWanted,
                     const Decode& decoded)
{
    for (qsizetype index = 0; index < length; ++index) {
        const char16_t character = detail::codeOf(stored[index]);
        if (character >= 0x80)
            return upperEachCharacter(decoded()) == upperWanted;
        const char16_t upper =
            character >= u'a' && character <= u'z' ? char16_t(character - u'a' + u'A') : character;
        // The ASCII start maps one to one, so a difference there holds for the whole text.
        if (index >= upperWanted.size() || upperWanted[index].unicode() != upper)
            return false;
    }
    return length == upperWanted.size();
}

}
