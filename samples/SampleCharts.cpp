/*
 * Fills projects with tasks, durations and links, designs the views to show them in, and saves
 * both together as a chart. The two builders add rows in ascending order under the keys KeyOfRow
 * gives, so links can be written as pairs of row numbers, and they calculate the schedule only
 * once the links are in. WriteNewChart supplies the document and runs a builder and a view setter
 * on it before saving.
 */
#include "samples/SampleCharts.h"

#include "document/ProjectDocument.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ResourceTable.h"
#include "model/project/TaskLink.h"
#include "samples/ViewDesign.h"
#include "styles/NetworkViewStyle.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

#include <cstdint>
#include <vector>

namespace {

// Eight hours, so 5 days are packed from 2400 minutes.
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

// Of a level 1 row, a phase, only level and name are read. Predecessors count rows from 1, so a
// row put in the middle shifts the numbers later rows must use. Each names an earlier row, whose
// task exists by the time the link is added.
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

// Row 0, the top task, has key 0 and row 7 has 1007. Tasks and links must both go through this
// mapping, or the links miss their tasks.
CTaskKey KeyOfRow(int row)
{
    return CTaskKey(static_cast<std::uint32_t>(row == 0 ? 0 : 1000 + row));
}

// Turns the table's "3,4" into the same ids joined by the separator the task field uses.
QString AssignmentText(const char* uids)
{
    return QString::fromLatin1(uids).split(QLatin1Char(','), Qt::SkipEmptyParts).join(AssignmentSeparator());
}

constexpr int kSummaryKind = CBoxChartViewStyle::SummaryKind, kTaskKind = CBoxChartViewStyle::TaskKind;

// A tree-chart view of that name, with its defaults, added to the list.
CVOKViewStyle& AddTreeView(CViewList& views, const QString& name)
{
    auto& view = static_cast<CVOKViewStyle&>(views.AddNewView(CViewList::TreeChart));
    views.RenameView(view, name);
    return view;
}

} // namespace

void SetSampleViews(CViewList& views)
{
    using namespace FieldId;
    views.RemoveAll();
    CVOKViewStyle& overview = AddTreeView(views, QStringLiteral("Overview"));
    overview.SetDescription(QStringLiteral("The project, its phases and tasks with their dates"));
    overview.SetProjectSummary(true);
    const std::vector<std::vector<int>> datedBox = {{Id, Name, Name}, {Duration, Start, Finish}};
    SetGridFields(overview.Grid(kSummaryKind), datedBox, true);
    SetGridFields(overview.Grid(kTaskKind), datedBox, false);
    SetCriticalPathBorders(overview);
    // Comes after the grids and borders, so that derived data is made from the finished design;
    // the other views keep the same order.
    overview.UpdateDerivedData();

    CVOKViewStyle& lists = AddTreeView(views, QStringLiteral("Phase lists"));
    lists.SetDescription(QStringLiteral("Each phase lists its tasks below it"));
    const std::vector<std::vector<int>> shortBox = {{Id, Name}, {Duration, Duration}};
    SetGridFields(lists.Grid(kSummaryKind), shortBox, true);
    SetGridFields(lists.Grid(kTaskKind), shortBox, false);
    SetCriticalPathBorders(lists);
    ListTasksBelowSummaries(lists);
    lists.UpdateDerivedData();

    auto& network = static_cast<CNetworkViewStyle&>(views.AddNewView(CViewList::NetworkChart));
    views.RenameView(network, QStringLiteral("Task network"));
    network.SetDescription(
        QStringLiteral("The tasks in the order their links give, with the links between them"));
    const std::vector<std::vector<int>> networkBox = {{Id, Name}, {Start, Finish}};
    SetGridFields(network.Grid(kSummaryKind), networkBox, true);
    SetGridFields(network.Grid(kTaskKind), networkBox, false);
    SetCriticalPathBorders(network);
    network.UpdateDerivedData();

    // This reference is still used after two more views were added, so the list has to keep its
    // views in place.
    views.SetCurrentViewName(overview.GetName());
    views.EnsureCurrentTreeView({});
}

void SetGeneratedViews(CViewList& views)
{
    views.RemoveAll();
    auto& view = static_cast<CVOKViewStyle&>(views.AddDefaultTreeView());
    ListTasksBelowSummaries(view);
    view.UpdateDerivedData();
}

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
        // Counting starts at 1 because row 0 is the project's own task, which this function
        // expects to find and does not add.
        ++row;
        CTaskFieldValues& task = *project.GetTask(project.AddTask(row, KeyOfRow(row), sample.level));
        task.SetText(FieldId::Name, QString::fromUtf8(sample.name));
        if (sample.level == 1)
            continue; // a phase: its dates, duration and resources come from its tasks
        task.SetDuration(FieldId::Duration, Days(sample.days));
        task.SetText(FieldId::TaskResourceInfo, AssignmentText(sample.resources));
        // Zero days alone do not make a milestone here: the flag is set as well.
        if (sample.days == 0)
            task.SetFlag(FieldId::Milestone, true);
        for (int predecessor : sample.predecessors)
            project.AddLink(KeyOfRow(predecessor), KeyOfRow(row), LinkType::FinishToStart, NoLag());
    }
    // Needs the durations and links in place; the rollups follow, since phases take their values
    // from the scheduled tasks.
    project.CalculateSchedule(false);
    project.RecalculateRollups();
    // The chart opens with the project's own box current.
    project.SetCurrentRow(0);
}

namespace {

// The links of GeneratedLinks::Branches: within each summary's nine tasks
// (rows 10g + 2 to 10g + 10) to the task 2 rows on and, from the first
// four, to the task 5 rows on; the last two to the first two of the next.
void AddBranchLinks(CProjectData& project, int tasks)
{
    // Drops links past the last row, tasks - 1, so a chart may end in the middle of a group.
    const auto link = [&](int from, int to) {
        if (to < tasks)
            project.AddLink(KeyOfRow(from), KeyOfRow(to), LinkType::FinishToStart, NoLag());
    };
    // first is the row after a summary (2, 12, 22), and p the place among its nine tasks.
    for (int first = 2; first < tasks; first += 10) {
        for (int p = 0; p < 9 && first + p < tasks; ++p) {
            // Steps of two stay within a branch: rows 2, 4, 6, 8, 10 or rows 3, 5, 7, 9. A full
            // group with another after it gets 7 of these links, 4 across the branches and 4
            // onward, 15 for ten rows.
            if (p + 2 < 9)
                link(first + p, first + p + 2);
            if (p < 4)
                link(first + p, first + p + 5);
            // Places 7 and 8 end the short and the long branch: rows 9 and 10 each link to rows 12
            // and 13.
            if (p >= 7) {
                link(first + p, first + 10);
                link(first + p, first + 11);
            }
        }
    }
}

} // namespace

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
        // In branches, by place under the summary: 5 days, then 1.
        const bool shortBranch = links == GeneratedLinks::Branches && (row - 2) % 10 % 2 == 1;
        // In branches row 2 takes 5 days and row 3 takes 1; otherwise the length cycles with the
        // row, 5 days for row 4 and 1 for row 5.
        task.SetDuration(FieldId::Duration,
                         Days(links == GeneratedLinks::Branches ? (shortBranch ? 1 : 5) : 1 + row % 5));
    }
    if (links == GeneratedLinks::Branches) {
        AddBranchLinks(project, tasks);
        project.CalculateSchedule(false);
        return;
    }
    const bool twoPerTask = links == GeneratedLinks::TwoPerTask;
    for (int row = 1; row < tasks; ++row) {
        for (const int offset : {1, 7, 3, 13}) {
            // The further targets only while the links fall short of two a row.
            const int target = row + offset;
            // Worked out anew for each offset, so it counts the links just added. In a long chart
            // row 2 links to 3 and 9, and as 2 is below 4 also to 5 and then 15, which makes four.
            const bool wanted =
                offset == 1 || offset == 7 || (twoPerTask && project.GetLinkCount() < 2 * row);
            // Rows ending in 1 are summaries and get no link at either end: rows 4 and 10 both
            // skip row 11. So 8 rows in ten keep each of the two fixed offsets, hence 1.6 links a
            // task.
            if (wanted && target < tasks && target % 10 != 1 && row % 10 != 1)
                project.AddLink(KeyOfRow(row), KeyOfRow(target), LinkType::FinishToStart, NoLag());
        }
    }
    project.CalculateSchedule(false);
}

// build must hold a function, as it is called without a test. views may be empty, and the chart
// then keeps the views the new document came with.
bool WriteNewChart(const QString& path, const std::function<void(CProjectData&)>& build,
                   const std::function<void(CViewList&)>& views)
{
    CProjectDocument document;
    if (!document.OnNewDocument())
        return false;
    build(document.GetProject());
    if (views)
        views(document.GetViewList());
    return document.SaveFile(path, false, false, 0, false);
}
