#pragma once

#include <QByteArrayView>
#include <QString>

namespace tessarine::text {

// Blanks are the space character alone: a tab or a line break is text.

// Whether a text, as UTF-16 units or as UTF-8 bytes, is empty or holds blanks only.
template <class Units> bool isBlank(const Units& text)
{
    for (const auto unit : text) {
        if (unit != u' ')
            return false;
    }
    return true;
}

// The text without the blanks around it.
QString trimBlanks(const QString& text);
QByteArrayView trimBlanks(QByteArrayView text);

}
