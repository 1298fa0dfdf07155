#include "platform/files/line_writer.h"

#include "platform/files/cp1252.h"
#include "platform/files/file_error.h"

#include <QIODevice>

#include <cerrno>
#include <utility>

namespace tessarine::files {

namespace {

constexpr qsizetype blockSize = 64 * 1024;

}

LineWriter::LineWriter(QIODevice& device)
    : m_device(device)
{
    m_buffer.reserve(blockSize + 1024);
}

LineWriter::~LineWriter()
{
    try {
        flush();
    } catch (const FileError&) {
        // The caller that wanted to know has called flush() itself.
    }
}

void LineWriter::writeLine(QStringView line)
{
    m_buffer.append(toCp1252(line, &m_unmappable));
    m_buffer.append("\r\n", 2);
    if (m_buffer.size() >= blockSize)
        flush();
}

void LineWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    const QByteArray block = std::exchange(m_buffer, QByteArray());
    m_buffer.reserve(blockSize + 1024);
    if (m_device.write(block) != block.size())
        throw FileError(EIO, QStringLiteral("Could not write the file: %1").arg(m_device.errorString()));
}

}
