/*
 * Builds the group list for grouping by up to three fields, finds a task's group in it and
 * collects the groups that hold no task. Building gathers the distinct values of each level, then
 * walks their combinations depth first, so that each node is followed by its subgroups. An empty
 * list is simply appended to; in a filled one the walk marks the nodes it meets, inserts new ones
 * and drops the unmarked. Building and lookup both take a task's value from GetGroupFieldText,
 * which is why a task's path matches the nodes built.
 */
#include "model/fields/FieldStyles.h"
#include "styles/NetworkGroupBuild.h"
#include "styles/NetworkGroupValues.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "model/project/TaskFieldValues.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

constexpr int kGroupFieldLevels = 3;
// The mark in a node's work[0] that its path was met in the current walk.
constexpr int kConfirmed = 1;

bool IsResourceField(int field)
{
    return field == FieldId::ResourceNames || field == FieldId::ResourceInitials || field == FieldId::ResourceGroup;
}

// The resource group itself is left out: it is the level that filters these two, not one that gets
// filtered.
bool IsPerResourceField(int field)
{
    return field == FieldId::ResourceNames || field == FieldId::ResourceInitials;
}

// A trimmed, non-empty value not yet present (ignoring case).
void AddValueOnce(QStringList& values, const QString& text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return;
    for (const QString& present : values) {
        if (present.compare(value, Qt::CaseInsensitive) == 0)
            return;
    }
    values.push_back(value);
}

void SortValues(QStringList& values, int order)
{
    const auto less = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    if (order == CGroupStyle::Ascending)
        std::stable_sort(values.begin(), values.end(), less);
    else if (order == CGroupStyle::Descending)
        std::stable_sort(values.begin(), values.end(), [&](const QString& a, const QString& b) { return less(b, a); });
}

// The values of a resource field, of the resources whose group is filter
// when one is given. The empty value ends the list, unless filtered by a
// group that has a name.
QStringList ResourceValues(const INetworkGroupValues& source, int field, int order,
                           const std::optional<QString>& filter = std::nullopt)
{
    QStringList values;
    for (int r = 0; r < source.GetResourceCount(); ++r) {
        if (filter && source.GetResourceValue(r, FieldId::ResourceGroup) != *filter)
            continue;
        AddValueOnce(values, source.GetResourceValue(r, field));
    }
    SortValues(values, order);
    // Added after sorting, so the empty value stays last in either order; AddValueOnce has dropped
    // blanks, so it is there only once.
    if (!filter || filter->isEmpty())
        values.push_back(QString());
    return values;
}

QStringList TaskValues(const CProjectData& project, const INetworkGroupValues& source, int field, int order)
{
    QStringList values;
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        // A summary task gives a value only when it has links; other tasks always do.
        if (!project.IsSummaryTask(i) || project.HasLinks(i))
            AddValueOnce(values, GetGroupFieldText(project, source, i, field));
    }
    SortValues(values, order);
    values.push_back(QString());
    return values;
}

// The nested walk over the value levels, building or confirming a node per path.
class CFieldGroupWalk
{
public:
    // m_keep is settled here, while an empty list is still empty. Testing the list later would go
    // wrong, as a Milestones node put in first already makes it non-empty.
    CFieldGroupWalk(const CProjectData& project, const INetworkGroupValues& source, CNetworkGroupList& list,
                    const SGroupFields& grouping, int nextId)
        : m_project(project), m_source(source), m_list(list), m_grouping(grouping), m_nextId(nextId),
          m_keep(!list.empty())
    {
    }

    void Run(bool milestones)
    {
        if (m_keep) {
            for (auto& node : m_list)
                node->work = {};
        }
        // Levels that do not depend on a group are collected once; the others wait until Walk
        // knows the group they stand under.
        for (int level = 0; level < LevelCount(); ++level) {
            if (!IsCollectedPerGroup(level))
                m_values[level] = CollectValues(level, std::nullopt);
        }
        // Must come before the walk: in a fresh list the groups are appended after this node, and
        // in a filled one InsertPosition looks for it.
        if (milestones)
            PlaceMilestones();
        Walk(0);
        if (!m_keep)
            return;
        // Removes nodes whose path was not met, among them those deeper than the present levels
        // and, without milestones, the old Milestones node, which the path search never finds. The
        // marks are then cleared so that none stay in the caller's list.
        std::erase_if(m_list, [](const auto& node) { return node->work[0] != kConfirmed; });
        for (auto& node : m_list)
            node->work = {};
    }

private:
    int Field(int level) const { return m_grouping.fields[static_cast<std::size_t>(level)]; }
    int Order(int level) const { return m_grouping.orders[static_cast<std::size_t>(level)]; }

    // Levels up to the first without a field.
    int LevelCount() const
    {
        // A blank field ends the levels even if a later one is set: names, blank, group counts as
        // 1 level.
        int count = 0;
        while (count < kGroupFieldLevels && Field(count) != FieldRange::Blank)
            ++count;
        return count;
    }

    // A name or initials level below a resource group level is collected
    // per group.
    int GroupLevelAbove(int level) const
    {
        // Returns the level of the resource group, or -1 when there is nothing to filter by. With
        // the fields group, names, level 1 gives 0 and the names are listed group by group; with
        // names, group both levels give -1.
        if (!IsPerResourceField(Field(level)))
            return -1;
        for (int above = 0; above < level; ++above) {
            if (Field(above) == FieldId::ResourceGroup)
                return above;
        }
        return -1;
    }
    bool IsCollectedPerGroup(int level) const { return GroupLevelAbove(level) >= 0; }

    QStringList CollectValues(int level, const std::optional<QString>& filter) const
    {
        // The filter matters to resource fields only; task values are collected from the whole
        // project.
        if (IsResourceField(Field(level)))
            return ResourceValues(m_source, Field(level), Order(level), filter);
        return TaskValues(m_project, m_source, Field(level), Order(level));
    }

    void PlaceMilestones()
    {
        // A Milestones node already in the list keeps its position and is only marked; a new one
        // goes to the front.
        const int present = m_keep ? FindGroupNodeById(m_list, CNetworkGroupNode::kMilestonesId) : kNoGroup;
        if (present != kNoGroup) {
            m_list[static_cast<std::size_t>(present)]->work[0] = kConfirmed;
            return;
        }
        auto node = std::make_unique<CNetworkGroupNode>(CNetworkGroupNode::kMilestonesId,
                                                        QStringLiteral("Milestones"), 0, true, true);
        node->work[0] = m_keep ? kConfirmed : 0;
        m_list.insert(m_list.begin(), std::move(node));
    }

    void Walk(int level)
    {
        if (level >= LevelCount())
            return;
        // The group's value is already in m_path, as the level above sets it before walking down.
        // These values are replaced each time the walk enters another group.
        if (IsCollectedPerGroup(level))
            m_values[level] = CollectValues(level, m_path[static_cast<std::size_t>(GroupLevelAbove(level))]);
        // Starts as null under each parent, so the first new sibling is placed directly after the
        // parent.
        const CNetworkGroupNode* previous = nullptr;
        const QStringList values = m_values[level];
        for (const QString& value : values) {
            // Set before Place, which searches by the path and names a new node from it.
            m_path[static_cast<std::size_t>(level)] = value;
            previous = Place(level, previous);
            Walk(level + 1);
        }
    }

    // The node of the current path at level, confirmed or new; previous is
    // the node of the sibling placed before it.
    const CNetworkGroupNode* Place(int level, const CNetworkGroupNode* previous)
    {
        // Returns a pointer and not a position, because later insertions shift positions while the
        // node itself stays where it is in memory. Nodes found keep their place, even if the
        // values now sort differently. With A and C in the list and the values A, B, C, only B is
        // inserted, after A and its subgroups.
        if (!m_keep) {
            m_list.push_back(NewNode(level));
            return m_list.back().get();
        }
        // A null name ends the path, so only the names down to this level are compared; deeper
        // entries of m_path may be left from an earlier branch.
        const int found = FindGroupNodeByPath(m_list, m_path[0], level >= 1 ? &m_path[1] : nullptr,
                                              level >= 2 ? &m_path[2] : nullptr);
        if (found != kNoGroup) {
            m_list[static_cast<std::size_t>(found)]->work[0] = kConfirmed;
            return m_list[static_cast<std::size_t>(found)].get();
        }
        const int at = InsertPosition(level, previous);
        m_list.insert(m_list.begin() + at, NewNode(level));
        return m_list[static_cast<std::size_t>(at)].get();
    }

    int InsertPosition(int level, const CNetworkGroupNode* previous) const
    {
        // Behind the whole block of the sibling: one at position 2 with two subgroups gives 5.
        // Position 3 would cut it off from them.
        if (previous != nullptr)
            return GroupBlockEnd(m_list, PositionOf(previous));
        // The first top group goes after the Milestones node if there is one, otherwise to the
        // front.
        if (level == 0) {
            const int milestones = FindGroupNodeById(m_list, CNetworkGroupNode::kMilestonesId);
            return milestones == kNoGroup ? 0 : milestones + 1;
        }
        const int parent = FindGroupNodeByPath(m_list, m_path[0], level >= 2 ? &m_path[1] : nullptr);
        return parent == kNoGroup ? static_cast<int>(m_list.size()) : parent + 1;
    }

    int PositionOf(const CNetworkGroupNode* node) const
    {
        const auto it = std::find_if(m_list.begin(), m_list.end(), [&](const auto& n) { return n.get() == node; });
        return static_cast<int>(it - m_list.begin());
    }

    std::unique_ptr<CNetworkGroupNode> NewNode(int level)
    {
        auto node = std::make_unique<CNetworkGroupNode>(m_nextId, m_path[static_cast<std::size_t>(level)], level,
                                                        true, true);
        // In a filled list the new node needs the mark, or Run would erase it with the outdated
        // ones.
        node->work[0] = m_keep ? kConfirmed : 0;
        ++m_nextId;
        return node;
    }

    const CProjectData& m_project;
    const INetworkGroupValues& m_source;
    CNetworkGroupList& m_list; // not owned: the caller's list, rebuilt in place
    const SGroupFields& m_grouping;
    int m_nextId;
    bool m_keep;
    QStringList m_values[kGroupFieldLevels];
    // Only the entries down to the level being walked are current.
    std::array<QString, kGroupFieldLevels> m_path;
};

} // namespace

QString GetGroupFieldText(const CProjectData& project, const INetworkGroupValues& values, int index, int field)
{
    QString text = values.GetTaskFieldText(index, field);
    // Only resource fields are cut down, so other texts keep their separators and brackets. With
    // ";" as separator, "Ann [50%];Bob" becomes "Ann " with the blank left on; AddValueOnce and
    // FindGroupNodeForTask trim it.
    if (GetFieldTable().GetFieldType(field) != FieldKind::Resource || text.isEmpty())
        return text;
    const QStringList parts = text.split(project.GetListSeparator());
    if (parts.size() > 1)
        text = parts.front();
    const qsizetype bracket = text.indexOf(u'[');
    if (bracket >= 0)
        text.truncate(bracket);
    return text;
}

void BuildFieldGroupNodes(const CProjectData& project, const INetworkGroupValues& values, CNetworkGroupList& list,
                          bool milestones, const SGroupFields& grouping)
{
    // Taken from the list as it stands, so the ids of new nodes follow those of the nodes kept.
    const int nextId = NextGroupNodeId(list);
    CFieldGroupWalk(project, values, list, grouping, nextId).Run(milestones);
}

int FindGroupNodeForTask(const CProjectData& project, const INetworkGroupValues& values,
                         const CNetworkGroupList& list, CTaskKey task, const SGroupFields& grouping)
{
    const int index = project.FindTaskIndex(task);
    if (index < 0)
        return kNoGroup;
    // Trimmed here because the path search trims the node names but not the names it is given.
    const auto text = [&](int level) { return GetGroupFieldText(project, values, index, grouping.fields[level]).trimmed(); };
    const QString name0 = text(0);
    const bool hasLevel1 = grouping.fields[1] != FieldRange::Blank;
    // The third field counts only when the second is set, the same rule as LevelCount in the walk.
    const bool hasLevel2 = hasLevel1 && grouping.fields[2] != FieldRange::Blank;
    const QString name1 = hasLevel1 ? text(1) : QString();
    const QString name2 = hasLevel2 ? text(2) : QString();
    return FindGroupNodeByPath(list, name0, hasLevel1 ? &name1 : nullptr, hasLevel2 ? &name2 : nullptr);
}

QString CProjectGroupValues::GetTaskFieldText(int index, int field) const
{
    return m_project.FormatTaskFieldAt(index, field, FieldStyle::Plain);
}

int CProjectGroupValues::GetResourceCount() const
{
    return m_project.Resources().GetCount();
}

QString CProjectGroupValues::GetResourceValue(int resource, int field) const
{
    const CResourceTable::SResource& entry = m_project.Resources().At(resource);
    switch (field) {
    case FieldId::ResourceNames:
        return entry.name;
    case FieldId::ResourceInitials:
        return entry.initials;
    case FieldId::ResourceGroup:
        return entry.group;
    default:
        return {};
    }
}

std::vector<const CNetworkGroupNode*> CollectEmptyGroupNodes(const CProjectData& project,
                                                             const INetworkGroupValues& values,
                                                             const CNetworkGroupList& list, bool byFields,
                                                             bool milestones, const SGroupFields& grouping)
{
    // One flag per position of the list: whether a task falls into the group or into one below it.
    std::vector<bool> holds(list.size(), false);
    const int milestonesAt = FindGroupNodeById(list, CNetworkGroupNode::kMilestonesId);
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        const CTaskKey key = project.GetTaskUID(i);
        int at = kNoGroup;
        // A milestone counts for the Milestones node only when that node is wanted and present;
        // otherwise it is looked up like other tasks.
        if (milestones && milestonesAt != kNoGroup && project.GetTask(i)->GetFlag(FieldId::Milestone))
            at = milestonesAt;
        else if (byFields)
            at = FindGroupNodeForTask(project, values, list, key, grouping);
        else
            at = FindParentEntryOfTask(project, list, key);
        // Marks the group and those above it, stopping at the first one already marked, since the
        // walk that marked it went on to the top.
        for (; at != kNoGroup && !holds[static_cast<std::size_t>(at)]; at = FindParentGroup(list, at))
            holds[static_cast<std::size_t>(at)] = true;
    }
    // The pointers refer to the caller's list and are good only as long as it keeps these nodes.
    std::vector<const CNetworkGroupNode*> empty;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!holds[i])
            empty.push_back(list[i].get());
    return empty;
}
