/*
 * Copies one element through m_copy into m_memory, where TakeBytes collects the text.
 */
#include "styles/DiffCapture.h"

void CDiffCapture::Begin(CXmlReader& reader, QStringView name)
{
    m_copy.Begin(reader);
    // Passes on by hand the start tag that the caller has already met.
    m_copy.OnStartElement(reader, name);
}

QByteArray CDiffCapture::TakeBytes()
{
    m_memory.Writer().NewLine();
    return m_memory.TakeBytes();
}
