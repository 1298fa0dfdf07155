#pragma once

#include <QByteArray>
#include <QStringView>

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
    // Hands the buffered lines to the device; the destructor only tries.
    void flush();
    qsizetype unmappable() const { return m_unmappable; }

private:
    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_unmappable = 0;
};

}
