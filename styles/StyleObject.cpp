/*
 * Tracks the depth of the element a style is being read from, so that the style can tell its own
 * tags from nested ones. For an element begun at depth 3, its child start tags and its own end tag
 * are met at depth 4.
 */
#include "styles/StyleObject.h"

#include "model/xml/XmlReader.h"

void CStyleObject::OnEndElement(CXmlReader& reader, QStringView name)
{
    // The end tag's depth is that of its start tag plus one.
    if (IsReading() && name == ElementName() && reader.GetDepth() == m_readDepth + 1) {
        m_readDepth = -1;
        reader.PopHandler();
    }
}

void CStyleObject::PushSelf(CXmlReader& reader)
{
    reader.PushHandler(*this);
    m_readDepth = reader.GetDepth();
}

bool CStyleObject::IsChildStart(const CXmlReader& reader) const
{
    return IsStartAtLevel(reader, 1);
}

bool CStyleObject::IsStartAtLevel(const CXmlReader& reader, int level) const
{
    return IsReading() && reader.GetDepth() == m_readDepth + level;
}

bool CStyleObject::IsInsideOwnElement(const CXmlReader& reader) const
{
    return IsReading() && reader.GetDepth() > m_readDepth;
}
