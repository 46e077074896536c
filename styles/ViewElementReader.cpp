/*
 * Sorts the tags inside a view element by their depth, measured from the depth noted when the
 * element began, and starts the first child style whose name and id fit.
 */
#include "styles/ViewElementReader.h"

#include "model/xml/XmlReader.h"
#include "styles/StyleObject.h"

#include <optional>

void CViewElementReader::Begin(const CXmlReader& reader)
{
    m_depth = reader.GetDepth();
}

bool CViewElementReader::IsChild(const CXmlReader& reader) const
{
    // m_depth is -1 while no view element is being read; without the first test a tag at depth 0
    // would then pass as a child, as -1 + 1 is 0.
    return m_depth >= 0 && reader.GetDepth() == m_depth + 1;
}

bool CViewElementReader::IsOwnEnd(const CXmlReader& reader) const
{
    return m_depth >= 0 && reader.GetDepth() == m_depth + 1; // end tags count one level more
}

bool CViewElementReader::StartChild(CXmlReader& reader, QStringView name, std::span<const SViewChild> children) const
{
    if (!IsChild(reader))
        return false;
    const std::optional<QString> id = reader.GetAttribute(u"id");
    for (const SViewChild& child : children) {
        if (child.element == name && (child.id.isEmpty() || (id && *id == child.id))) {
            child.style->Begin(reader);
            return true;
        }
    }
    return false;
}
