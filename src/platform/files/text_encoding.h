#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <string>
#include <string_view>

namespace tessarine::files {

// How the bytes of a text file that another program may have written read as text.
enum class TextEncoding { Windows1252, Utf8 };

// The text of a file as bytes, and how they read.
struct FileText {
    TextEncoding encoding = TextEncoding::Windows1252;
    QByteArray bytes;  // without a byte-order mark; well-formed when UTF-8
};

// A file that starts with the UTF-8 byte-order mark, or whose bytes are all well-formed UTF-8
// with at least one character beyond ASCII, is UTF-8, the mark left out (a malformed sequence
// after the mark reads as U+FFFD); any other file is Windows-1252.
FileText readFileText(QByteArray bytes);

// The text of bytes in the encoding.
QString decodeText(QByteArrayView bytes, TextEncoding encoding);
// The UTF-8 of what decodeText reads from the bytes, appended to out.
void appendUtf8(std::string& out, QByteArrayView bytes, TextEncoding encoding);
// The bytes of a text in the encoding; a character Windows-1252 lacks is "?" and counted in
// unmappable when it is given.
QByteArray encodeText(QStringView text, TextEncoding encoding, qsizetype* unmappable = nullptr);

// The length of the well-formed UTF-8 sequence at `at` and, through code, its code point; 0
// when the bytes there are not one (a stray or missing continuation, an overlong form, a
// surrogate, or beyond U+10FFFF).
std::size_t utf8SequenceAt(std::string_view text, std::size_t at, char32_t& code);

}
