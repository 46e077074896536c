#include "styles/MemoryXmlWriter.h"

#include <utility>

CMemoryXmlWriter::CMemoryXmlWriter(int depth)
{
    m_memory.open(QIODevice::WriteOnly);
    // The writer knows its depth only from the elements it opened itself.
    for (int i = 0; i < depth; ++i) {
        m_writer.StartElement(u"x");
        m_writer.CloseStartTag(false);
    }
    m_writer.Flush();
    m_start = m_memory.size();
}

QByteArray CMemoryXmlWriter::TakeBytes()
{
    m_writer.Flush();
    QByteArray bytes = std::exchange(m_memory.buffer(), QByteArray());
    m_memory.seek(0);
    bytes.remove(0, std::exchange(m_start, 0));
    return bytes;
}
