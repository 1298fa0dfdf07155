/*
 * Upper-cases a text one character at a time with the simple case mapping. A text of plain ASCII
 * is copied and its a to z units shifted in place. Any other text is decoded to whole code points,
 * with surrogate pairs joined, before each is mapped.
 */
#include "platform/text/upper_case.h"

#include <algorithm>

namespace tessarine::text {

QString upperEachCharacter(const QString& text)
{
    // Plain ASCII, nearly every name, is mapped in place.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QString upper = text;
        for (QChar& c : upper) {
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - (u'a' - u'A'));
        }
        return upper;
    }
    QString upper;
    upper.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text.at(i).unicode();
        // An unpaired surrogate is mapped on its own and, having no case, is appended unchanged.
        if (QChar::isHighSurrogate(character) && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const char32_t mapped = QChar::toUpper(character);
        // A mapped code point above 0xFFFF is written back as two units, e.g. U+10428 maps to
        // U+10400.
        if (QChar::requiresSurrogates(mapped)) {
            upper.append(QChar(QChar::highSurrogate(mapped)));
            upper.append(QChar(QChar::lowSurrogate(mapped)));
        } else {
            upper.append(QChar(char16_t(mapped)));
        }
    }
    return upper;
}

}
