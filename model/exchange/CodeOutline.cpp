#include "model/exchange/CodeOutline.h"

#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"

#include <QSet>

#include <algorithm>
#include <memory>

namespace {

// Code parts deeper than this get no group of their own.
constexpr int kMaxCodeDepth = 11;

// A code split at its punctuation and blanks: "1.2-a" gives 1, 2, a.
QStringList SplitCode(const QString& code)
{
    QStringList parts;
    QString part;
    for (const QChar c : code) {
        if (c.isPunct() || c.isSpace() || c.isSymbol()) {
            if (!part.isEmpty())
                parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.isEmpty())
        parts << part;
    return parts;
}

// The code without its last part and the separators before it.
QString CodeOfParent(const QString& code)
{
    qsizetype end = code.size();
    while (end > 0 && !(code[end - 1].isPunct() || code[end - 1].isSpace() || code[end - 1].isSymbol()))
        --end;
    while (end > 0 && (code[end - 1].isPunct() || code[end - 1].isSpace() || code[end - 1].isSymbol()))
        --end;
    return code.left(end);
}

// One group of the outline built from codes: its sub-groups by part (in
// the order of the sorted parts) and the tasks placed under it.
struct SCodeGroup
{
    QString part;
    CTaskKey key;
    std::vector<std::unique_ptr<SCodeGroup>> groups;
    std::vector<CTaskKey> tasks;

    SCodeGroup* Find(const QString& name) const
    {
        for (const auto& group : groups) {
            if (group->part == name)
                return group.get();
        }
        return nullptr;
    }
};

bool LessWithoutCase(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

// The groups of one project's codes, from its tasks to their new order.
class CCodeOutline
{
public:
    explicit CCodeOutline(CProjectData& project) : m_project(project) {}

    // False when no code has two parts: the list stays as it is.
    bool SplitCodes();
    // Only the chains of parts that occur become groups (never every
    // combination of the parts met at each depth).
    void BuildGroups();
    // Each group is a new task of the next unique id, named by its part for
    // now.
    void CreateGroupTasks(SCodeGroup& group, int level);
    // Every imported task goes under the last group of its code's chain,
    // after the group's sub-groups and the tasks placed before it.
    void PlaceTasks();
    void Reorder();
    // Each group takes its full code (and name) from the row after it: an
    // imported task's code, or a sub-group's code without its last part.
    void NameGroups();

    SCodeGroup& Root() { return m_root; }

private:
    void AppendGroups(STaskOrder& order, const SCodeGroup& group, int level) const;
    void CollectGroupKeys(const SCodeGroup& group, QSet<CTaskKey>& keys) const;

    CProjectData& m_project;          // not owned
    std::vector<QStringList> m_codes; // by row of the imported tasks
    int m_importedCount = 0;
    SCodeGroup m_root;
    std::vector<CTaskKey> m_loose; // tasks without a group
};

bool CCodeOutline::SplitCodes()
{
    m_importedCount = m_project.GetTaskCount();
    m_codes.resize(static_cast<size_t>(m_importedCount));
    qsizetype depth = 0;
    for (int i = 1; i < m_importedCount; ++i) {
        m_codes[static_cast<size_t>(i)] = SplitCode(m_project.GetTask(i)->GetText(FieldId::Vok));
        depth = std::max(depth, m_codes[static_cast<size_t>(i)].size());
    }
    return depth >= 2;
}

void CCodeOutline::BuildGroups()
{
    for (int i = 1; i < m_importedCount; ++i) {
        const QStringList& parts = m_codes[static_cast<size_t>(i)];
        SCodeGroup* group = &m_root;
        for (qsizetype p = 0; p < std::min<qsizetype>(parts.size(), kMaxCodeDepth); ++p) {
            SCodeGroup* next = group->Find(parts[p]);
            if (!next) {
                group->groups.push_back(std::make_unique<SCodeGroup>());
                next = group->groups.back().get();
                next->part = parts[p];
            }
            group = next;
        }
    }
}

void CCodeOutline::CreateGroupTasks(SCodeGroup& group, int level)
{
    std::sort(group.groups.begin(), group.groups.end(),
              [](const auto& a, const auto& b) { return LessWithoutCase(a->part, b->part); });
    for (const auto& child : group.groups) {
        child->key = m_project.NewTaskKey(0);
        const int row = m_project.AddTask(-1, child->key, level);
        m_project.GetTask(row)->SetText(FieldId::Name, child->part);
        m_project.GetTask(row)->SetFlag(FieldId::Summary, true);
        CreateGroupTasks(*child, level + 1);
    }
}

void CCodeOutline::PlaceTasks()
{
    for (int i = 1; i < m_importedCount; ++i) {
        const QStringList& parts = m_codes[static_cast<size_t>(i)];
        SCodeGroup* group = parts.isEmpty() || parts.size() > kMaxCodeDepth ? nullptr : &m_root;
        for (qsizetype p = 0; group && p < parts.size(); ++p)
            group = group->Find(parts[p]);
        if (group)
            group->tasks.push_back(m_project.GetTaskUID(i));
        else
            m_loose.push_back(m_project.GetTaskUID(i));
    }
}

void AppendToOrder(STaskOrder& order, CTaskKey key, int level)
{
    order.keys.push_back(key);
    order.levels.push_back(level);
    order.ids.push_back(static_cast<int>(order.keys.size()) - 1);
}

void CCodeOutline::AppendGroups(STaskOrder& order, const SCodeGroup& group, int level) const
{
    for (const auto& child : group.groups) {
        AppendToOrder(order, child->key, level);
        AppendGroups(order, *child, level + 1);
    }
    for (const CTaskKey key : group.tasks)
        AppendToOrder(order, key, level);
}

void CCodeOutline::Reorder()
{
    STaskOrder order;
    order.currentKey = CTaskKey(0);
    AppendToOrder(order, CTaskKey(0), 0);
    AppendGroups(order, m_root, 1);
    for (const CTaskKey key : m_loose)
        AppendToOrder(order, key, 1);
    order.sourcePositions.assign(order.keys.size(), -1);
    for (size_t k = 0; k < order.keys.size(); ++k) {
        if (const CTaskFieldValues* task = m_project.FindTaskByUID(order.keys[k]))
            order.sourcePositions[k] = task->GetSourcePosition();
    }
    m_project.RestoreTaskOrder(order);
}

void CCodeOutline::CollectGroupKeys(const SCodeGroup& group, QSet<CTaskKey>& keys) const
{
    for (const auto& child : group.groups) {
        keys.insert(child->key);
        CollectGroupKeys(*child, keys);
    }
}

void CCodeOutline::NameGroups()
{
    QSet<CTaskKey> groupKeys;
    CollectGroupKeys(m_root, groupKeys);
    for (int i = m_project.GetTaskCount() - 2; i >= 1; --i) {
        if (!groupKeys.contains(m_project.GetTaskUID(i)))
            continue;
        const QString followerCode = m_project.GetTask(i + 1)->GetText(FieldId::Vok);
        const QString code =
            groupKeys.contains(m_project.GetTaskUID(i + 1)) ? CodeOfParent(followerCode) : followerCode;
        m_project.GetTask(i)->SetText(FieldId::Vok, code);
        m_project.GetTask(i)->SetText(FieldId::Name, code);
    }
}

} // namespace

void BuildOutlineFromCodes(CProjectData& project, bool levelsRead)
{
    if (levelsRead) {
        for (int i = 1; i < project.GetTaskCount(); ++i) {
            if (project.GetOutlineLevel(i) > 1)
                return;
        }
    }
    CCodeOutline outline(project);
    if (!outline.SplitCodes())
        return;
    outline.BuildGroups();
    outline.CreateGroupTasks(outline.Root(), 1);
    outline.PlaceTasks();
    outline.Reorder();
    outline.NameGroups();
    project.CalculateSummarySchedule(false);
}
