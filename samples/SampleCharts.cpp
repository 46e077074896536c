#include "samples/SampleCharts.h"

#include "document/ProjectDocument.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ResourceTable.h"
#include "model/project/TaskLink.h"

#include <cstdint>

namespace {

constexpr int kMinutesPerDay = 480;

std::uint32_t Days(int days)
{
    return static_cast<std::uint32_t>(CPackedDuration(days * kMinutesPerDay, DurationUnit::Days).Packed());
}

int NoLag()
{
    return CPackedDuration(0, DurationUnit::Days).Packed();
}

struct SSampleResource
{
    int uid;
    const char* name;
    const char* initials;
    const char* group;
};

const SSampleResource kResources[] = {
    {1, "Dana Whitfield", "DW", "Office"},
    {2, "IT Team", "IT", "Services"},
    {3, "Movers", "MV", "Contractors"},
    {4, "Facilities", "FA", "Services"},
};

struct SSampleTask
{
    int level;
    const char* name;
    int days;              // 0 for a milestone
    const char* resources; // unique ids, "1,3"
    std::initializer_list<int> predecessors; // row numbers (IDs)
};

// Row n is the task with ID n.
const SSampleTask kTasks[] = {
    {1, "Planning", 0, "", {}},
    {2, "Choose the new office", 5, "1", {}},
    {2, "Sign the lease", 1, "1", {2}},
    {2, "Plan the floor layout", 3, "1,4", {3}},
    {1, "Preparation", 0, "", {}},
    {2, "Order furniture", 2, "4", {4}},
    {2, "Book the movers", 1, "1", {3}},
    {2, "Set up the network", 4, "2", {4}},
    {2, "Pack the old office", 3, "3", {7}},
    {1, "Move", 0, "", {}},
    {2, "Moving day", 1, "3,4", {6, 8, 9}},
    {2, "Unpack and set up", 2, "2,3", {11}},
    {2, "Office open", 0, "", {12}},
};

CTaskKey KeyOfRow(int row)
{
    return CTaskKey(static_cast<std::uint32_t>(row == 0 ? 0 : 1000 + row));
}

QString AssignmentText(const char* uids)
{
    return QString::fromLatin1(uids).split(QLatin1Char(','), Qt::SkipEmptyParts).join(AssignmentSeparator());
}

} // namespace

void BuildSampleProject(CProjectData& project)
{
    project.Summary().SetText(FieldId::ProjectName, QStringLiteral("Office Move"));
    project.Summary().SetText(FieldId::ProjectTitle, QStringLiteral("Office Move"));
    project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 9, 2, 8, 0, 0));
    for (const SSampleResource& resource : kResources)
        project.Resources().Add(resource.uid, resource.uid, QString::fromUtf8(resource.name),
                                QString::fromUtf8(resource.initials), QString::fromUtf8(resource.group));
    int row = 0;
    for (const SSampleTask& sample : kTasks) {
        ++row;
        CTaskFieldValues& task = *project.GetTask(project.AddTask(row, KeyOfRow(row), sample.level));
        task.SetText(FieldId::Name, QString::fromUtf8(sample.name));
        if (sample.level == 1)
            continue; // a phase: its dates, duration and resources come from its tasks
        task.SetDuration(FieldId::Duration, Days(sample.days));
        task.SetText(FieldId::TaskResourceInfo, AssignmentText(sample.resources));
        if (sample.days == 0)
            task.SetFlag(FieldId::Milestone, true);
        for (int predecessor : sample.predecessors)
            project.AddLink(KeyOfRow(predecessor), KeyOfRow(row), LinkType::FinishToStart, NoLag());
    }
    project.CalculateSchedule(false);
    project.RecalculateRollups();
}

void BuildGeneratedProject(CProjectData& project, int tasks, GeneratedLinks links)
{
    project.RemoveAllTasks();
    project.AddTask(0, KeyOfRow(0), 0);
    project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
    for (int row = 1; row < tasks; ++row) {
        const int i = project.AddTask(row, KeyOfRow(row), row % 10 == 1 ? 1 : 2);
        CTaskFieldValues& task = *project.GetTask(i);
        task.SetText(FieldId::Name, QStringLiteral("Task %1").arg(row));
        task.SetText(FieldId::Text1, QStringLiteral("Supplier %1").arg(row % 37));
        task.SetDuration(FieldId::Duration, Days(1 + row % 5));
    }
    const bool twoPerTask = links == GeneratedLinks::TwoPerTask;
    for (int row = 1; row < tasks; ++row) {
        for (const int offset : {1, 7, 3, 13}) {
            // The further targets only while the links fall short of two a row.
            const int target = row + offset;
            const bool wanted =
                offset == 1 || offset == 7 || (twoPerTask && project.GetLinkCount() < 2 * row);
            if (wanted && target < tasks && target % 10 != 1 && row % 10 != 1)
                project.AddLink(KeyOfRow(row), KeyOfRow(target), LinkType::FinishToStart, NoLag());
        }
    }
    project.CalculateSchedule(false);
}

bool WriteNewChart(const QString& path, const std::function<void(CProjectData&)>& build)
{
    CProjectDocument document;
    if (!document.OnNewDocument())
        return false;
    build(document.GetProject());
    return document.SaveFile(path, false, false, 0, false);
}
