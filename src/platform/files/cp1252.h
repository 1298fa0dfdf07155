#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace tessarine::files {

// The Windows-1252 code page of the system's text files. Qt has no such codec without
// ICU, so the 32 bytes 0x80-0x9F come from our own table; the rest is Latin-1.
// The five bytes 1252 leaves unassigned decode to the same code points, so every byte
// reads back as it was. A character with no 1252 byte is written as "?", and counted in
// unmappable when it is given.
QString fromCp1252(QByteArrayView bytes);
QByteArray toCp1252(QStringView text, qsizetype* unmappable = nullptr);
// The same bytes appended to `out`, which keeps its reserved room.
void appendCp1252(QByteArray& out, QStringView text, qsizetype* unmappable = nullptr);
// The bytes appendCp1252 gives for the text of UTF-8 bytes, without the text in between.
void appendCp1252FromUtf8(QByteArray& out, std::string_view utf8, qsizetype* unmappable = nullptr);
// The UTF-8 of what fromCp1252 reads from the bytes, without the text in between.
void appendUtf8FromCp1252(std::string& out, QByteArrayView bytes);

}
