/*
 * Applies each operation to the borders of all box styles in index order, and lets a start tag
 * pick its border by box style name.
 */
#include "styles/BoxBorderStyles.h"

#include "model/xml/XmlReader.h"

void CBoxBorderStyles::SetDefaults()
{
    for (CBorderStyle& border : m_borders)
        border.SetDefaults();
}

bool CBoxBorderStyles::operator==(const CBoxBorderStyles& other) const
{
    for (int i = 0; i < BoxStyle::kCount; ++i)
        if (!Get(i).IsEqual(other.Get(i)))
            return false;
    return true;
}

void CBoxBorderStyles::WriteXml(CXmlWriter& writer, bool all) const
{
    const CBorderStyle defaults;
    for (int i = 0; i < BoxStyle::kCount; ++i)
        Get(i).WriteXml(writer, BoxStyle::Name(i), all ? nullptr : &defaults);
}

bool CBoxBorderStyles::BeginBorder(CXmlReader& reader)
{
    const std::optional<QString> id = reader.GetAttribute(u"id");
    const int index = id ? BoxStyle::Find(*id) : -1;
    // Has to come before Get(), which turns -1 into 0 and would read an unknown border into style
    // 0.
    if (index < 0)
        return false;
    Get(index).Begin(reader);
    return true;
}
