#pragma once

#include <QString>

#include <array>
#include <cstdint>

class CXmlReader;
class CXmlWriter;

// One group of the network chart: a summary task's subtree under outline
// grouping, or the tasks sharing a field value ("Smith" under "Resource
// Names") under field grouping, at level 0, 1 or 2. Its flags say whether
// the header box and the tasks are shown, and whether the group is
// collapsed, hidden or alone in focus. Element "grp", always empty.
//
// Ids are unique within a list: a task's unique id, a running number from
// 0, or kMilestonesId for the group of milestones.
class CNetworkGroupNode
{
public:
    static constexpr int kMilestonesId = -3;
    static constexpr int kMaxLevel = 2;
    // The working value the field rebuild uses to mark nodes not yet confirmed.
    static constexpr int kUnconfirmed = 0;

    CNetworkGroupNode() = default;
    CNetworkGroupNode(int nodeId, const QString& nodeName, int nodeLevel, bool header, bool content);
    CNetworkGroupNode(const QString& nodeName, bool header, bool content);
    CNetworkGroupNode(const CNetworkGroupNode& other) = default;
    virtual ~CNetworkGroupNode() = default;

    virtual void CopyFrom(const CNetworkGroupNode* other);
    void Assign(const CNetworkGroupNode& other) { CopyFrom(&other); }
    virtual void Reset();
    CNetworkGroupNode& operator=(const CNetworkGroupNode& other);
    bool operator==(const CNetworkGroupNode& other) const = default;

    // "id" always, the others when all is set or they are not 0, empty or no.
    bool WriteXml(CXmlWriter& writer, bool all) const;
    // Resets the node, then reads the attributes of the current "grp". A
    // level outside 0-2 is taken as the nearest of them, so that no later
    // lookup by level goes out of range.
    void ReadXml(const CXmlReader& reader);

    std::int32_t id = 0;
    std::int32_t level = 0; // 0 to kMaxLevel
    QString name;
    bool headerShown = false;
    bool contentShown = false;
    bool closed = false;
    bool hidden = false;
    bool focus = false;
    std::array<std::int32_t, 4> work = {}; // the layout engine's; work[0] marks confirmed nodes during a rebuild
};
