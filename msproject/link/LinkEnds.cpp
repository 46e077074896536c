#include "msproject/link/LinkEnds.h"

#include "model/fields/FieldIds.h"
#include "model/project/LinkTable.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "model/project/TaskLink.h"
#include "msproject/link/ChartPlan.h"
#include "msproject/link/MSProjectLink.h"

#include <QSet>

#include <memory>
#include <optional>

namespace {

// Fields a hidden link end takes from the plan anyway (its name, outline
// number and code) or that never change for a task (its ID and key).
bool IsReadWithLinkEnd(int field)
{
    return field == FieldId::Name || field == FieldId::Id || field == FieldId::UniqueId ||
           field == FieldId::OutlineNumber || field == FieldId::Vok;
}

// Both ends of every link that the chart hides or does not hold, each once,
// in link order: those without a record (the cache describes them) and the
// hidden records (read again).
void GatherLinkEnds(const CProjectData& project, std::vector<CTaskKey>& outside,
                    std::vector<CTaskKey>& refreshed)
{
    QSet<CTaskKey> seen;
    const CLinkTable& links = project.Links();
    for (int i = 0; i < links.Count(); ++i) {
        const CTaskLink& link = links.At(i);
        for (const CTaskKey key : {link.predecessor, link.successor}) {
            if (seen.contains(key) ||
                (project.FindTaskIndex(key) >= 0 && !project.HiddenKeys().Contains(key)))
                continue;
            seen.insert(key);
            (project.FindTaskByUID(key) == nullptr ? outside : refreshed).push_back(key);
        }
    }
}

// The cache of the ends without a record, from the last gathered to the
// first; ends the plan lost are dropped.
std::vector<CProjectData::SExternalTask> ReadOutsideEnds(CMSProjectLink::CPlan& plan,
                                                         const std::vector<CTaskKey>& outside, int field)
{
    std::vector<std::optional<CProjectData::SExternalTask>> read(outside.size());
    for (size_t n = outside.size(); n-- > 0;) {
        CMSProjectLink::CPlan::SLinkEnd end;
        if (!plan.ReadLinkEnd(outside[n], field, end))
            continue;
        read[n] = CProjectData::SExternalTask{outside[n],
                                              end.id,
                                              end.vokCode.isEmpty() ? end.outlineNumber : end.vokCode,
                                              end.critical,
                                              field >= 0 ? end.fieldText : QString(),
                                              end.name};
    }
    std::vector<CProjectData::SExternalTask> ends;
    for (const std::optional<CProjectData::SExternalTask>& entry : read)
        if (entry)
            ends.push_back(*entry);
    return ends;
}

// Hidden records take what the plan tells of their tasks now.
void ReadHiddenEnds(CProjectData& project, CMSProjectLink::CPlan& plan,
                    const std::vector<CTaskKey>& refreshed, int field)
{
    for (const CTaskKey key : refreshed) {
        CTaskFieldValues* record = project.FindTaskByUID(key);
        CMSProjectLink::CPlan::SLinkEnd end;
        if (record == nullptr || !plan.ReadLinkEnd(key, -1, end))
            continue;
        record->SetText(FieldId::Name, end.name);
        record->SetFlag(FieldId::Critical, end.critical);
        record->SetText(FieldId::OutlineNumber, end.outlineNumber);
        if (end.vokCode != end.outlineNumber)
            record->SetText(FieldId::Vok, end.vokCode);
        if (field >= 0 && !IsReadWithLinkEnd(field))
            plan.ReadTaskFields(key, project, *record, {field});
    }
}

// The ends described from the plan open (null: the chart's plan, opened
// only when there are ends to describe).
void FetchLinkEndsFrom(CProjectData& project, int field, CMSProjectLink::CPlan* open)
{
    // -2 marks a cache that holds nothing yet, which any request fills.
    SPlanLinkState& state = project.PlanLink();
    if (!project.IsLinked() || (field == state.linkEndState && field != -2))
        return;
    const int fetchedField = field < 0 ? -1 : field;
    std::vector<CTaskKey> outside, refreshed;
    GatherLinkEnds(project, outside, refreshed);
    if (outside.empty() && refreshed.empty()) {
        project.SetExternalTasks({});
        state.linkEndState = fetchedField;
        return;
    }
    std::unique_ptr<CMSProjectLink::CPlan> opened;
    if (open == nullptr) {
        opened = OpenChartPlan(project);
        open = opened.get();
    }
    if (open == nullptr)
        return; // the chart stays as it was: a later request tries again
    open->BeginWork(QStringLiteral("Fetching task data"));
    project.SetExternalTasks(ReadOutsideEnds(*open, outside, field));
    ReadHiddenEnds(project, *open, refreshed, field);
    project.PlanLink().linkEndState = fetchedField;
}

void RefetchLinkEndsFrom(CProjectData& project, CMSProjectLink::CPlan* open)
{
    SPlanLinkState& state = project.PlanLink();
    if (state.wholePlan || !state.dependencyFields)
        return;
    const int field = state.linkEndState;
    state.linkEndState = -2;
    FetchLinkEndsFrom(project, field, open);
}

} // namespace

void FetchLinkEnds(CProjectData& project, int field)
{
    FetchLinkEndsFrom(project, field, nullptr);
}

void RefetchLinkEnds(CProjectData& project)
{
    RefetchLinkEndsFrom(project, nullptr);
}

void RefetchLinkEnds(CProjectData& project, CMSProjectLink::CPlan& plan)
{
    RefetchLinkEndsFrom(project, &plan);
}
