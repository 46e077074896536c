/*
 * Holds one group's settings and carries them between nodes and to and from the attributes of a
 * "grp" element. Assignment and Reset both go through CopyFrom, so a new field has to be added
 * there, while the copy constructor copies member by member. Writing may leave out values that
 * equal a fresh node's, and reading starts from a reset node.
 */
#include "styles/NetworkGroupNode.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <algorithm>

CNetworkGroupNode::CNetworkGroupNode(int nodeId, const QString& nodeName, int nodeLevel, bool header, bool content)
    : id(nodeId), level(nodeLevel), name(nodeName), headerShown(header), contentShown(content)
{
}

CNetworkGroupNode::CNetworkGroupNode(const QString& nodeName, bool header, bool content)
    : CNetworkGroupNode(0, nodeName, 0, header, content)
{
}

void CNetworkGroupNode::CopyFrom(const CNetworkGroupNode* other)
{
    // A null source leaves the node unchanged, as does the node itself.
    if (other != nullptr && other != this) {
        id = other->id;
        level = other->level;
        name = other->name;
        headerShown = other->headerShown;
        contentShown = other->contentShown;
        closed = other->closed;
        hidden = other->hidden;
        focus = other->focus;
        work = other->work;
    }
}

void CNetworkGroupNode::Reset()
{
    *this = CNetworkGroupNode();
}

CNetworkGroupNode& CNetworkGroupNode::operator=(const CNetworkGroupNode& other)
{
    CopyFrom(&other);
    return *this;
}

bool CNetworkGroupNode::WriteXml(CXmlWriter& writer, bool all) const
{
    writer.StartElement(u"grp");
    writer.WriteIntAttribute(u"id", id);
    if (all || !name.isEmpty())
        writer.WriteAttribute(u"name", name);
    if (all || level != 0)
        writer.WriteIntAttribute(u"level", level);
    const std::pair<QStringView, bool> flags[] = {
        {u"hdr", headerShown}, {u"cont", contentShown}, {u"focus", focus}, {u"hide", hidden}, {u"closed", closed},
    };
    // Without all, a nameless node with id 4, level 1 and only its header shown gets just id,
    // level and hdr.
    for (const auto& [attribute, on] : flags) {
        if (all || on)
            writer.WriteBoolAttribute(attribute, on);
    }
    return writer.CloseStartTag(true);
}

void CNetworkGroupNode::ReadXml(const CXmlReader& reader)
{
    // Also clears work, which has no attribute of its own.
    Reset();
    reader.GetIntAttribute(u"id", id);
    reader.GetStringAttribute(u"name", name);
    reader.GetIntAttribute(u"level", level);
    level = std::clamp(level, 0, kMaxLevel);
    reader.GetBoolAttribute(u"hdr", headerShown);
    reader.GetBoolAttribute(u"cont", contentShown);
    reader.GetBoolAttribute(u"focus", focus);
    reader.GetBoolAttribute(u"hide", hidden);
    reader.GetBoolAttribute(u"closed", closed);
}
