/*
 * Buffers encoded lines and writes them to the device in blocks of about 64 KiB, checked after
 * each ended line. Encoding adds each unmappable character to one running count.
 */
#include "platform/files/line_writer.h"

#include "platform/files/cp1252.h"
#include "platform/files/file_error.h"

#include <QIODevice>

#include <cerrno>

namespace tessarine::files {

namespace {

constexpr qsizetype blockSize = 64 * 1024;

}

LineWriter::LineWriter(QIODevice& device)
    : m_device(device)
{
    // The extra room takes the line that crosses the block size without a regrowth.
    m_buffer.reserve(blockSize + 1024);
}

LineWriter::~LineWriter()
{
    // A destructor must not throw, so a failed write here is dropped.
    try {
        flush();
    } catch (const FileError&) {
        // The caller that wanted to know has called flush() itself.
    }
}

void LineWriter::writeLine(QStringView line)
{
    append(line);
    endLine();
}

void LineWriter::append(QStringView text)
{
    appendCp1252(m_buffer, text, &m_unmappable);
}

void LineWriter::appendUtf8(std::string_view utf8)
{
    appendCp1252FromUtf8(m_buffer, utf8, &m_unmappable);
}

void LineWriter::endLine()
{
    m_buffer.append("\r\n", 2);
    if (m_buffer.size() >= blockSize)
        flush();
}

void LineWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    const qint64 written = m_device.write(m_buffer);
    // A short write is treated as a failure: the block is lost either way.
    const bool whole = written == m_buffer.size();
    // Emptied either way, so the destructor does not write the same block twice.
    m_buffer.resize(0);
    if (!whole)
        throw FileError(EIO,
                        QStringLiteral("Could not write the file: %1").arg(m_device.errorString()));
}

}
