#pragma once

#include <QByteArray>
#include <QStringView>

#include <string_view>

class QIODevice;

namespace tessarine::files {

// Writes Windows-1252 lines, each ended by CRLF, to an open device, in blocks. Counts the
// characters that had no 1252 byte and were written as "?". Throws FileError when the
// device refuses a write.
class LineWriter {
public:
    explicit LineWriter(QIODevice& device);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    void writeLine(QStringView line);
    // A line written in parts, text or UTF-8 bytes, and then ended.
    void append(QStringView text);
    void appendUtf8(std::string_view utf8);
    void endLine();
    // Hands the buffered lines to the device; the destructor only tries.
    void flush();
    qsizetype unmappable() const { return m_unmappable; }

private:
    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_unmappable = 0;
};

}
