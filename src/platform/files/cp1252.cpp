/*
 * Converts between Windows-1252 bytes and text, held as QString or as UTF-8. Two tables built at
 * compile time from kHighTable drive it: Encoding maps a code point to its byte for writing, and
 * Utf8OfBytes holds each byte's UTF-8 for reading. Every append function sizes the output for its
 * worst case, writes through a raw pointer, truncates to what it wrote and adds unmapped
 * characters to the caller's count.
 */
#include "platform/files/cp1252.h"

#include "platform/files/text_encoding.h"

#include <array>
#include <string>
#include <utility>

namespace tessarine::files {

namespace {

// Code points of the bytes 0x80-0x9F; the unassigned ones keep their own value.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of each code point below U+0100 (0 where 1252 puts another character at that
// byte), and of the 27 code points above it that the high table holds.
struct Encoding {
    std::array<char, 256> low{};
    std::array<std::pair<char16_t, char>, 32> high{};
    std::size_t highCount = 0;

    // The 0x80-0x9F code points are cleared first, then table entries below U+0100 are written
    // back into low at their byte.
    constexpr Encoding()
    {
        for (std::size_t c = 0; c < 256; ++c)
            low[c] = (c < 0x80 || c >= 0xA0) ? char(c) : char(0);
        for (std::size_t i = 0; i < kHighTable.size(); ++i) {
            const char16_t c = kHighTable[i];
            if (c < 0x100)
                low[c] = char(0x80 + i);
            else
                high[highCount++] = {c, char(0x80 + i)};
        }
    }

    // 0 when the code point has no byte.
    char byteOf(char16_t c) const
    {
        // Code point 0 also yields 0, but every caller sends anything below 0x80 down its own fast
        // path, so it is never looked up.
        if (c < 0x100)
            return low[c];
        for (std::size_t i = 0; i < highCount; ++i) {
            if (high[i].first == c)
                return high[i].second;
        }
        return 0;
    }
};

constexpr Encoding kEncoding;

}

QString fromCp1252(QByteArrayView bytes)
{
    // Each byte gives exactly one UTF-16 unit, since every table entry fits in 16 bits, so the
    // uninitialized string is filled completely.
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
    appendCp1252(bytes, text, unmappable);
    return bytes;
}

void appendCp1252(QByteArray& out, QStringView text, qsizetype* unmappable)
{
    const qsizetype start = out.size();
    // Each UTF-16 unit yields at most one byte, so text.size() bytes are enough; the surplus left
    // by surrogate pairs is truncated at the end.
    out.resize(start + text.size());
    char* at = out.data() + start;
    qsizetype missing = 0;
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    while (unit < end) {
        const char16_t c = *unit++;
        if (c < 0x80) {
            *at++ = char(c);
            continue;
        }
        char byte = kEncoding.byteOf(c);
        // By code point, so a character outside the 16-bit plane gives one "?", not two.
        if (QChar::isHighSurrogate(c) && unit < end && QChar::isLowSurrogate(*unit))
            ++unit;
        if (byte == 0) {
            byte = '?';
            ++missing;
        }
        *at++ = byte;
    }
    out.truncate(at - out.constData());
    // The count is added to, not reset, so a caller summing over several calls must start it at 0.
    if (unmappable)
        *unmappable += missing;
}

namespace {

// The UTF-8 bytes of the code point of each Windows-1252 byte, as fromCp1252 reads it.
struct Utf8OfBytes {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<quint8, 256> sizes{};

    constexpr Utf8OfBytes()
    {
        for (std::size_t b = 0; b < 256; ++b) {
            const char16_t c = (b >= 0x80 && b <= 0x9F) ? kHighTable[b - 0x80] : char16_t(b);
            // Every code point here fits in 16 bits, so one to three UTF-8 bytes suffice; byte
            // 0xE9, read as U+00E9, becomes 0xC3 0xA9.
            if (c < 0x80) {
                bytes[b] = {char(c), 0, 0};
                sizes[b] = 1;
            } else if (c < 0x800) {
                bytes[b] = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0};
                sizes[b] = 2;
            } else {
                bytes[b] = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)),
                            char(0x80 | (c & 0x3F))};
                sizes[b] = 3;
            }
        }
    }
};

constexpr Utf8OfBytes kUtf8;

}

void appendCp1252FromUtf8(QByteArray& out, std::string_view utf8, qsizetype* unmappable)
{
    const qsizetype start = out.size();
    // Never more bytes than the UTF-8 has.
    out.resize(start + qsizetype(utf8.size()));
    char* at = out.data() + start;
    qsizetype missing = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            *at++ = char(lead);
            ++i;
            continue;
        }
        char32_t code = 0;
        const std::size_t size = utf8SequenceAt(utf8, i, code);
        // Qt's own reading decides what a malformed text holds, as for every other text.
        if (size == 0 || (i == 0 && code == 0xFEFF)) {
            // What was written so far is dropped and the whole input is redone through
            // QString::fromUtf8 and appendCp1252; a leading U+FEFF takes the same route so its
            // handling matches that path.
            out.truncate(start);
            appendCp1252(out, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), unmappable);
            return;
        }
        // Code points above U+FFFF have no 1252 byte and give a single '?', as a surrogate pair
        // does in appendCp1252.
        char byte = code <= 0xFFFF ? kEncoding.byteOf(char16_t(code)) : char(0);
        if (byte == 0) {
            byte = '?';
            ++missing;
        }
        *at++ = byte;
        i += size;
    }
    out.truncate(at - out.constData());
    if (unmappable)
        *unmappable += missing;
}

void appendUtf8FromCp1252(std::string& out, QByteArrayView bytes)
{
    const std::size_t start = out.size();
    // At most three UTF-8 bytes per input byte; the final resize cuts the surplus.
    out.resize(start + 3 * std::size_t(bytes.size()));
    char* at = out.data() + start;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *at++ = c;
            continue;
        }
        const std::array<char, 3>& encoded = kUtf8.bytes[b];
        for (quint8 k = 0; k < kUtf8.sizes[b]; ++k)
            *at++ = encoded[k];
    }
    out.resize(std::size_t(at - out.data()));
}

}
