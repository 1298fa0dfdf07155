/*
 * Sorts a file's bytes into UTF-8 or Windows-1252 by scanning them with utf8SequenceAt, then
 * decodes, converts or encodes in the chosen encoding.
 */
#include "platform/files/text_encoding.h"

#include "platform/files/cp1252.h"

namespace tessarine::files {

namespace {

constexpr QByteArrayView byteOrderMark = "\xEF\xBB\xBF";

enum class Utf8Form { AsciiOnly, BeyondAscii, Malformed };

// Only bytes of 0x80 and above go to utf8SequenceAt; the first bad sequence ends the scan.
Utf8Form utf8Form(QByteArrayView bytes)
{
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    Utf8Form form = Utf8Form::AsciiOnly;
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t code = 0;
        const std::size_t size = utf8SequenceAt(text, at, code);
        if (size == 0)
            return Utf8Form::Malformed;
        form = Utf8Form::BeyondAscii;
        at += size;
    }
    return form;
}

}

FileText readFileText(QByteArray bytes)
{
    if (bytes.startsWith(byteOrderMark)) {
        bytes.remove(0, qsizetype(byteOrderMark.size()));
        // After a mark the file is UTF-8 even if malformed; a round trip through QString turns bad
        // sequences into U+FFFD, so the bytes become well-formed.
        if (utf8Form(bytes) == Utf8Form::Malformed)
            bytes = QString::fromUtf8(bytes).toUtf8();
        return {TextEncoding::Utf8, bytes};
    }
    if (utf8Form(bytes) == Utf8Form::BeyondAscii)
        return {TextEncoding::Utf8, bytes};
    // ASCII-only bytes read the same either way and are taken as Windows-1252.
    return {TextEncoding::Windows1252, bytes};
}

QString decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : fromCp1252(bytes);
}

void appendUtf8(std::string& out, QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        out.append(bytes.constData(), std::size_t(bytes.size()));
    else
        appendUtf8FromCp1252(out, bytes);
}

QByteArray encodeText(QStringView text, TextEncoding encoding, qsizetype* unmappable)
{
    return encoding == TextEncoding::Utf8 ? text.toUtf8() : toCp1252(text, unmappable);
}

// Returns 0 for a lead byte below 0xC2, so an ASCII byte must be handled by the caller.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at, char32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const std::size_t left = text.size() - at;
    const unsigned char lead = byte(at);
    std::size_t size = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code = lead & 0x0F;
        // The first continuation's range rules out overlong forms after 0xE0 and 0xF0, surrogates
        // after 0xED, and code points past U+10FFFF after 0xF4.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed.
    if (left < size)
        return 0;
    for (std::size_t i = 1; i < size; ++i) {
        const unsigned char next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
        // For E2 82 AC: the lead gives 0x02, then (0x02<<6)|0x02 = 0x82, then (0x82<<6)|0x2C =
        // 0x20AC, and 3 is returned.
        code = (code << 6) | (next & 0x3F);
    }
    return size;
}

}
