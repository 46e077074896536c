// Bringing a linked model up to date from its plan: the whole task list, the
// children of one task, marked tasks by key, a complete reload; then the
// subprojects and links again from what the plan gave.
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/xml/ReadContext.h"

#include <QSet>

namespace {

void ReportRefreshStatus(CReadContext* report, const QString& text)
{
    if (report != nullptr)
        report->ReportStatus(text);
}

// A list the plan cut short ends in "..": the whole one is asked for.
bool IsCutShort(const QString& text)
{
    return text.endsWith(QLatin1String(".."));
}

// What a whole-list refresh takes away, to put back when the plan's tasks
// could not be read: a failed refresh loses nothing.
struct SRefreshSnapshot
{
    struct STask
    {
        CTaskFieldValues values;
        QString predecessors, successors;
        CTaskKey key;
        int id = 0;
        int level = 0;
    };
    std::vector<STask> tasks;
    CLinkTable links;
    std::vector<CKeyList> keyLists;
};

} // namespace

std::unique_ptr<CMSProjectLink::CPlan> CProjectData::OpenLinkedPlanFor(CReadContext* report)
{
    ReportRefreshStatus(report, QStringLiteral("Fetching task data"));
    std::unique_ptr<CMSProjectLink::CPlan> plan =
        MSProjectLink().OpenProjectInApplication(m_linkPath, m_serverText, report);
    if (!plan)
        ReportRefreshStatus(report, QString());
    return plan;
}

int CProjectData::RefreshRange(bool keepMarks, std::uint32_t keyLimit, CReadContext* report)
{
    m_planLink.wholePlan = false;
    m_planLink.dependencyFields = false;
    return RefreshFromProject(keepMarks, keyLimit, report);
}

int CProjectData::RefreshFromProject(bool keepMarks, std::uint32_t keyLimit, CReadContext* report)
{
    if (!IsLinked())
        return 0;
    if (m_planLink.wholePlan) {
        if (!keepMarks)
            MarkedKeys().Clear();
        return 0;
    }
    ReportRefreshStatus(report, QStringLiteral("Connecting to Microsoft Project"));
    // A chart of the active plan, never saved, names the plan by its name.
    const QString path = m_linkPath == m_planLink.planName ? QString() : m_linkPath;
    const std::unique_ptr<CMSProjectLink::CPlan> plan =
        MSProjectLink().OpenProjectInApplication(path, m_serverText, report);
    if (!plan) {
        ReportRefreshStatus(report, QString());
        return 0;
    }
    // Values typed while the plan was out of reach go first: the fetch
    // would put the plan's old ones in their place.
    SendPendingPlanFields(*plan, nullptr);
    QSet<CTaskKey> readBefore;
    if (keepMarks) {
        for (int i = GetTaskCount() - 1; i >= 0; --i)
            if (!MarkedKeys().Contains(GetTaskUID(i)))
                readBefore.insert(GetTaskUID(i));
    }

    // Every task but the top one goes; the plan gives them again.
    SRefreshSnapshot saved;
    saved.links = m_links;
    saved.keyLists = {m_viewState.Marked(), m_viewState.Collapsed(), m_viewState.Hidden()};
    std::vector<CTaskKey> keys;
    for (int i = 1; i < GetTaskCount(); ++i) {
        const CTaskFieldValues& task = *GetTask(i);
        saved.tasks.push_back({task, task.GetPredecessorText(), task.GetSuccessorText(), GetTaskUID(i),
                               GetTaskID(i), GetOutlineLevel(i)});
        keys.push_back(GetTaskUID(i));
    }
    const auto removeTasks = [this](const std::vector<CTaskKey>& gone) {
        RemoveTasksAt(1, GetTaskCount() - 1);
        RemoveTasksByUID(gone);
    };
    removeTasks(keys);
    MarkedKeys().Clear();
    RemoveAllLinks();

    if (!plan->FetchPlanTasks(*this)) {
        // The model stays as it was, still incomplete, so that the next
        // refresh tries again.
        std::vector<CTaskKey> fetched;
        for (int i = 1; i < GetTaskCount(); ++i)
            fetched.push_back(GetTaskUID(i));
        removeTasks(fetched);
        for (const SRefreshSnapshot::STask& task : saved.tasks) {
            const int row = AddTask(task.id, task.key, task.level);
            CTaskFieldValues& record = *GetTask(row);
            record = task.values;
            record.SetPredecessorText(task.predecessors);
            record.SetSuccessorText(task.successors);
        }
        m_links = saved.links;
        m_viewState.Marked() = saved.keyLists[0];
        m_viewState.Collapsed() = saved.keyLists[1];
        m_viewState.Hidden() = saved.keyLists[2];
        ReportRefreshStatus(report, QString());
        return 0;
    }
    // The outline state the views keep stays for the tasks that are still
    // there.
    for (int list = 1; list <= 2; ++list) {
        CKeyList& target = list == 1 ? m_viewState.Collapsed() : m_viewState.Hidden();
        target.Clear();
        for (const CTaskKey key : saved.keyLists[static_cast<size_t>(list)].Keys())
            if (FindTaskIndex(key) >= 0)
                target.AppendUnique(key);
    }
    m_planLink.wholePlan = true;

    ReportRefreshStatus(report, QStringLiteral("Processing task data"));
    if (keepMarks) {
        for (int i = GetTaskCount() - 1; i >= 1; --i) {
            const CTaskKey key = GetTaskUID(i);
            if (key.Value() < keyLimit && !readBefore.contains(key))
                MarkedKeys().AppendUnique(key);
        }
    }
    RebuildLinksAfterFetch(plan.get());
    RecalculateRollups();
    ReportRefreshStatus(report, QString());
    return 1;
}

int CProjectData::RefetchSubtree(int i, bool outlineOnly, CReadContext* report)
{
    CTaskFieldValues* record = GetTask(i);
    if (!IsLinked() || record == nullptr)
        return 0;
    if (m_planLink.wholePlan) {
        if (outlineOnly)
            return 0;
        std::vector<CTaskKey> children;
        for (int child = GetFirstChildIndex(i); child >= 0; child = NextSiblingIndex(child))
            children.push_back(GetTaskUID(child));
        return RefetchTasks(children, report);
    }
    if (record->GetSpareNumber() == CountChildren(i))
        return 0;
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenLinkedPlanFor(report);
    if (!plan)
        return 0;
    // The levels kept so far carry their subproject's offset; fetched ones
    // come without. Both stand without it until the offsets are applied
    // again, or every fetch would deepen the kept tasks once more.
    const CTaskKey key = GetTaskUID(i);
    LowerSubprojectOutlineOffsets();
    const int children = plan->FetchChildTasks(*this, key, outlineOnly);
    if (children < 0) {
        ApplySubprojectOutlineOffsets(true);
        ReportRefreshStatus(report, QString());
        return 0;
    }
    if (CTaskFieldValues* parent = FindTaskByUID(key))
        parent->SetSpareNumber(children);
    RemoveAllLinks();
    RemoveAllSubprojects();
    RebuildLinksAfterFetch(plan.get());
    RecalculateRollups();
    m_planLink.linkEndState = 233;
    ReportRefreshStatus(report, QString());
    return 1;
}

int CProjectData::RefetchTasks(std::vector<CTaskKey>& keys, CReadContext* report)
{
    // Only marked tasks are read; the list keeps those.
    for (auto it = keys.end(); it != keys.begin();) {
        --it;
        if (!MarkedKeys().Contains(*it))
            it = keys.erase(it);
    }
    if (keys.empty() || !IsLinked())
        return 0;
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenLinkedPlanFor(report);
    if (!plan)
        return 0;
    const CTaskKey current = GetTaskUID(m_currentRow);
    ClearLinksAndSubprojects(plan->Version());
    // A task leaves the marked keys once it was read, not before: one that
    // could not be read is still to be fetched.
    const std::vector<CTaskKey> read = plan->ReadPlanTasks(*this, keys);
    MarkedKeys().RemoveFirstOfEach(read);
    RebuildLinksAfterFetch(plan.get());
    RecalculateRollups();
    SetCurrentRow(FindTaskIndex(current));
    ReportRefreshStatus(report, QString());
    return 1;
}

void CProjectData::RebuildLinksAfterFetch(CMSProjectLink::CPlan* plan)
{
    if (plan != nullptr && plan->Version() < PlanVersion::Project2000)
        plan = nullptr;
    RebuildSubprojectsFromTasks();
    ApplySubprojectOutlineOffsets(plan != nullptr);
    RemoveAllLinks();
    // The plan's lists use commas and its own number words. While the views
    // show dependency fields, links to tasks the chart does not hold stay.
    const QChar separator = QLatin1Char(',');
    const bool keepOutside = IsLinked() && m_planLink.dependencyFields;
    for (int i = 1; i < GetTaskCount(); ++i) {
        CTaskFieldValues& task = *GetTask(i);
        QString predecessors = task.GetPredecessorText();
        QString successors = task.GetSuccessorText();
        if (plan != nullptr && (IsCutShort(predecessors) || IsCutShort(successors))) {
            QString fullPredecessors, fullSuccessors;
            if (plan->GetProjectTaskLinkTexts(GetTaskUID(i), fullPredecessors, fullSuccessors)) {
                if (IsCutShort(predecessors))
                    predecessors = fullPredecessors;
                if (IsCutShort(successors))
                    successors = fullSuccessors;
            }
        }
        if (!predecessors.isEmpty())
            ParseLinkFieldWith(FieldId::UniqueIdPredecessors, predecessors, i, m_links, true, separator,
                               nullptr, m_importNumberFormat, nullptr, keepOutside);
        if (!successors.isEmpty())
            ParseLinkFieldWith(FieldId::UniqueIdSuccessors, successors, i, m_links, true, separator, nullptr,
                               m_importNumberFormat, nullptr, keepOutside);
    }
    // A chart holding part of its plan describes the other ends from the
    // plan, asked afresh for the field last asked for.
    RefetchExternalLinkTasks();
    SetCurrentRow(0);
}

void CProjectData::ClearLinksAndSubprojects(PlanVersion version)
{
    RemoveAllLinks();
    if (version >= PlanVersion::Project2000)
        LowerSubprojectOutlineOffsets();
    RemoveAllSubprojects();
}
