/*
 * Lets a handler push itself at its root element and pop at that element's end.
 */
#include "styles/DiffHandler.h"

#include "model/xml/XmlReader.h"

void CDiffHandler::PushSelf(CXmlReader& reader)
{
    reader.PushHandler(*this);
    m_pushedDepth = reader.GetDepth();
}

void CDiffHandler::PopAtRootEnd(CXmlReader& reader, QStringView name)
{
    // The depth test ignores an inner element that shares the root's name: pushed at depth 2, the
    // handler pops only at depth 3.
    if (m_pushedDepth >= 0 && IsRoot(name) && reader.GetDepth() == m_pushedDepth + 1) {
        m_pushedDepth = -1;
        reader.PopHandler();
    }
}
