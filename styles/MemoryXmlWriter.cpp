#include "styles/MemoryXmlWriter.h"

#include <utility>

CMemoryXmlWriter::CMemoryXmlWriter()
{
    m_memory.open(QIODevice::WriteOnly);
}

QByteArray CMemoryXmlWriter::TakeBytes()
{
    m_writer.Flush();
    QByteArray bytes = std::exchange(m_memory.buffer(), QByteArray());
    m_memory.seek(0);
    return bytes;
}
