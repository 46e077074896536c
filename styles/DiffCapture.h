#pragma once

#include "styles/MemoryXmlWriter.h"

#include "model/xml/XmlCopyHandler.h"

#include <QByteArray>
#include <QStringView>

class CXmlReader;

// Keeps a difference element met while a view element is read, as the
// text the view style holds: the view's handler meets <vok_diff>, calls
// Begin, and the element with everything inside it is written again into
// memory; the copy handler pops itself at the element's end.
class CDiffCapture
{
public:
    CDiffCapture() = default;
    CDiffCapture(const CDiffCapture&) = delete;
    CDiffCapture& operator=(const CDiffCapture&) = delete;

    // During the element's start tag.
    void Begin(CXmlReader& reader, QStringView name);
    // The element's text with a final line feed.
    QByteArray TakeBytes();

private:
    CMemoryXmlWriter m_memory;
    CXmlCopyHandler m_copy{m_memory.Writer()};
};
