/*
 * Strips space characters, and only those, from both ends of a UTF-16 string or of a byte view.
 */
#include "platform/text/blanks.h"

namespace tessarine::text {

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QByteArrayView trimBlanks(QByteArrayView text)
{
    while (text.startsWith(' '))
        text = text.sliced(1);
    while (text.endsWith(' '))
        text.chop(1);
    // The returned view points into the caller's bytes.
    return text;
}

}
