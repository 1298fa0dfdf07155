#include "platform/files/cp1252.h"

#include <QList>

#include <array>
#include <optional>

namespace tessarine::files {

namespace {

// Code points of the bytes 0x80-0x9F; the unassigned ones keep their own value.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> encodeUnit(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

}

QString fromCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kHighTable[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

QByteArray toCp1252(QStringView text, qsizetype* unmappable)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // By code point, so a character outside the 16-bit plane gives one "?", not two.
    for (const uint c : text.toUcs4()) {
        const std::optional<char> byte = encodeUnit(c);
        if (!byte && unmappable)
            ++*unmappable;
        bytes.append(byte.value_or('?'));
    }
    return bytes;
}

}
