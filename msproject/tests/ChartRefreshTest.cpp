// Refreshing a linked chart from its plan, against a plan stand-in that
// says what it fetched: whole lists, subtrees, marked tasks, and what a
// failure leaves behind.
#include "msproject/link/ChartRefresh.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "msproject/tests/FakePlanLink.h"

namespace {

// Starts each test with a linked, incomplete chart of four rows, the top task included. The names
// "old 1" to "old 3" show afterwards whether a row was kept or came from the plan.
class ChartRefreshTest : public ProjectTest
{
protected:
    ChartRefreshTest()
    {
        // Rows 1-3 of a plan: 101 with children 102 and 103.
        BuildOutline(project, {0, 1, 2, 2});
        // An empty link path means the model is not linked and the refresh calls do nothing, so
        // this must be set.
        project.SetLinkPath(QStringLiteral("C:/plans/a.mpp"));
        // A complete model is not fetched again, so a whole-list refresh needs the chart to start
        // incomplete.
        project.SetComplete(false);
        for (int row = 1; row <= 3; ++row)
            project.GetTask(row)->SetText(FieldId::Name, QStringLiteral("old %1").arg(row));
        project.GetTask(1)->SetFlag(FieldId::Summary, true);
        project.AddLink(Key(102), Key(103), LinkType::FinishToStart, 0);
    }

    // A plan of 101 (children 102, 104), 102, 104: 103 was deleted in the
    // plan and 104 added; 103 follows 102.
    static bool FetchPlan(CProjectData& model)
    {
        // The levels are the plan's own, and the IDs count up from 1, so 104 has ID 3 but key 104.
        const struct
        {
            std::uint32_t key;
            int level;
            const char* name;
            const char* predecessors;
        } rows[] = {{101, 1, "Dig", ""}, {102, 2, "Beds", ""}, {104, 2, "Sow", "102"}};
        int id = 0;
        for (const auto& row : rows) {
            const int i = model.AddTask(++id, CTaskKey(row.key), row.level);
            model.GetTask(i)->SetText(FieldId::Name, QLatin1String(row.name));
            // The text names a key, not an ID: "102" on task 104 has to become the link from 102
            // to 104, although 102 has ID 2.
            model.GetTask(i)->SetPredecessorText(QLatin1String(row.predecessors));
        }
        return true;
    }

    static std::vector<QString> Names(const CProjectData& model)
    {
        std::vector<QString> names;
        // Row 0 is the top task, which the plan does not list, so the names start at row 1.
        for (int i = 1; i < model.GetTaskCount(); ++i)
            names.push_back(model.GetTask(i)->GetText(FieldId::Name));
        return names;
    }

    CProjectData project;
    CFakePlanLink link;
};

TEST_F(ChartRefreshTest, AWholeListRefreshMarksOnlyTheTasksNotReadBefore)
{
    // 103 is no longer in the plan, so its mark has to go with it. 104 is new and takes a mark,
    // which leaves 104 as the one marked key.
    project.MarkedKeys().Append(Key(103));
    project.CollapsedKeys().Append(Key(101));
    link.fetchPlanTasks = FetchPlan;
    EXPECT_EQ(RefreshLinkedRange(project, true, CProjectData::kAllKeys), 1);
    EXPECT_EQ(Names(project), (std::vector<QString>{"Dig", "Beds", "Sow"}));
    EXPECT_EQ(project.MarkedKeys().Keys(), std::vector<CTaskKey>{Key(104)})
        << "the plan's new task is still to read; the top task never is";
    EXPECT_TRUE(project.IsComplete());
    EXPECT_TRUE(project.CollapsedKeys().Contains(Key(101))) << "the views' outline state stays";
    // The old link from 102 to 103 loses its successor; the one link left is built from the
    // predecessor text of 104.
    ASSERT_EQ(project.GetLinkCount(), 1);
    EXPECT_EQ(LinksOf(project).front().predecessor, Key(102));
    EXPECT_EQ(LinksOf(project).front().successor, Key(104));

    // Complete now: asked again, nothing is fetched; without keeping marks
    // they go.
    const int opened = link.opened;
    EXPECT_EQ(RefreshLinkedChart(project, false, CProjectData::kAllKeys), 0);
    EXPECT_EQ(link.opened, opened);
    EXPECT_TRUE(project.MarkedKeys().IsEmpty());
}

TEST_F(ChartRefreshTest, AFailedRefreshLosesNothingAndStaysIncomplete)
{
    project.MarkedKeys().Append(Key(103));
    struct SCase
    {
        const char* name;
        bool reachable;
    };
    // Both failures must look the same from outside: a return of 0 and the rows, names, levels,
    // links and marks as they were. The second is the harder one, as the model has already been
    // given a task when the read fails.
    for (const SCase& test : {SCase{"plan not reached", false}, SCase{"tasks not read", true}}) {
        SCOPED_TRACE(test.name);
        link.reachable = test.reachable;
        // The plan gives part of its tasks, then fails.
        link.fetchPlanTasks = [](CProjectData& model) {
            model.AddTask(1, CTaskKey(101), 1);
            return false;
        };
        EXPECT_EQ(RefreshLinkedRange(project, true, CProjectData::kAllKeys), 0);
        EXPECT_EQ(DisplayKeys(project), (std::vector<std::uint32_t>{0, 101, 102, 103}));
        EXPECT_EQ(Names(project), (std::vector<QString>{"old 1", "old 2", "old 3"}));
        EXPECT_EQ(DisplayLevels(project), (std::vector<int>{0, 1, 2, 2}));
        EXPECT_EQ(project.GetLinkCount(), 1);
        EXPECT_EQ(project.MarkedKeys().Keys(), std::vector<CTaskKey>{Key(103)});
        EXPECT_FALSE(project.IsComplete()) << "the next refresh tries again";
    }
    // It does: this time the plan answers.
    link.fetchPlanTasks = FetchPlan;
    // The model was left incomplete by the failures, and that alone lets this call fetch again.
    EXPECT_EQ(RefreshLinkedChart(project, true, CProjectData::kAllKeys), 1);
}

TEST_F(ChartRefreshTest, MarkedTasksLeaveTheMarksOnlyOnceRead)
{
    project.MarkedKeys().Append(Key(102));
    project.MarkedKeys().Append(Key(103));
    std::vector<CTaskKey> asked;
    link.readPlanTasks = [&asked](CProjectData& model, const std::vector<CTaskKey>& keys) {
        asked = keys;
        // The plan no longer has 103.
        model.FindTaskByUID(CTaskKey(102))->SetText(FieldId::Name, QStringLiteral("Beds"));
        // The returned keys are the ones that were read. 103 is asked for but not returned, so the
        // call counts 1 and the mark of 103 stays.
        return std::vector<CTaskKey>{CTaskKey(102)};
    };

    // Not reached: the tasks are still to read.
    link.reachable = false;
    std::vector<CTaskKey> keys = {Key(101), Key(102), Key(103)};
    // The key list is changed in place: 101 is not marked and is dropped from it, even though the
    // plan cannot be reached.
    EXPECT_EQ(RefetchLinkedTasks(project, keys), 0);
    EXPECT_EQ(project.MarkedKeys().Count(), 2);
    EXPECT_EQ(keys, (std::vector<CTaskKey>{Key(102), Key(103)})) << "only marked tasks are read";

    link.reachable = true;
    // The call above cut the list down, so it is filled again to show that the filter also works
    // when the plan answers.
    keys = {Key(101), Key(102), Key(103)};
    // The current row is set to a task that is not read, to show that the refetch does not move
    // it.
    project.SetCurrentRow(3);
    EXPECT_EQ(RefetchLinkedTasks(project, keys), 1);
    EXPECT_EQ(asked, (std::vector<CTaskKey>{Key(102), Key(103)}));
    EXPECT_EQ(project.GetTask(2)->GetText(FieldId::Name), QStringLiteral("Beds"));
    EXPECT_EQ(project.MarkedKeys().Keys(), std::vector<CTaskKey>{Key(103)});
    EXPECT_EQ(project.GetCurrentRow(), 3);

    // None marked: nothing is asked of the plan, and the list ends empty.
    keys = {Key(101)};
    const int opened = link.opened;
    EXPECT_EQ(RefetchLinkedTasks(project, keys), 0);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(link.opened, opened);
}

TEST_F(ChartRefreshTest, ASubtreeInASubprojectKeepsItsLevelsOverRepeatedFetches)
{
    // 101 inserts the subproject "sub.mpp" at level 1; its tasks (keys of
    // project part 1) stand one level deeper than the plan gives them.
    const std::uint32_t part = 1u << 22;
    project.RemoveAllTasks();
    project.AddTask(0, Key(0), 0);
    project.AddTask(1, Key(101), 1);
    // The level is the one the subproject itself gives, 1; the offset applied below makes it 2 in
    // the chart.
    project.AddTask(1, Key(part + 1), 1);
    project.GetTask(1)->SetText(FieldId::Subproject, QStringLiteral("C:/plans/sub.mpp"));
    project.GetTask(2)->SetText(FieldId::Project, QStringLiteral("sub"));
    project.GetTask(2)->SetFlag(FieldId::Summary, true);
    // The subprojects are rebuilt from the two texts set above before the offsets are applied,
    // which then put the subproject's task below the task that inserts it.
    project.RebuildSubprojectsFromTasks();
    project.ApplySubprojectOutlineOffsets(true);
    ASSERT_EQ(DisplayLevels(project), (std::vector<int>{0, 1, 2}));

    // The plan's task has two children, at its own levels.
    link.fetchChildTasks = [](CProjectData& model, CTaskKey, bool outlineOnly) {
        // Children already in the model are skipped by key, so the second fetch adds no rows and
        // only the levels can change.
        for (const std::uint32_t id : {2u, 3u}) {
            if (model.FindTaskByUID(CTaskKey(part + id)) != nullptr)
                continue;
            // Level 2 is the plan's level. In the chart the child has to end at 3, one deeper for
            // the subproject.
            model.InsertTaskAt(model.GetTaskCount(), static_cast<int>(id), CTaskKey(part + id), 2);
            // An outline fetch brings the rows without their values, so the new tasks are marked
            // as still to read.
            if (outlineOnly)
                model.MarkedKeys().AppendUnique(CTaskKey(part + id));
        }
        // The returned count is kept in the task's spare number. As 3 differs from the two
        // children in the chart, the second round goes to the plan again.
        return 3; // one child the chart will not get
    };
    for (int fetch = 1; fetch <= 2; ++fetch) {
        SCOPED_TRACE(fetch);
        EXPECT_EQ(RefetchLinkedSubtree(project, 2, true), 1);
        // After the second fetch the children must still be at 3; an offset added twice would put
        // them at 4.
        EXPECT_EQ(DisplayLevels(project), (std::vector<int>{0, 1, 2, 3, 3}));
    }
    EXPECT_EQ(project.GetTask(2)->GetSpareNumber(), 3);
    EXPECT_EQ(project.MarkedKeys().Count(), 2);
    EXPECT_EQ(project.PlanLink().linkEndState, 233);

    // A child count the chart already holds asks nothing of the plan.
    project.GetTask(2)->SetSpareNumber(2);
    // The spare number now says 2 and the chart holds two children, so the counts agree and the
    // link must not be opened.
    const int opened = link.opened;
    EXPECT_EQ(RefetchLinkedSubtree(project, 2, true), 0);
    EXPECT_EQ(link.opened, opened);
}

TEST_F(ChartRefreshTest, ACompleteModelReadsTheMarkedChildrenOfATask)
{
    project.SetComplete(true);
    project.MarkedKeys().Append(Key(103));
    std::vector<CTaskKey> asked;
    link.readPlanTasks = [&asked](CProjectData&, const std::vector<CTaskKey>& keys) {
        asked = keys;
        // Giving back all the keys reports each one as read, which clears their marks.
        return keys;
    };
    EXPECT_EQ(RefetchLinkedSubtree(project, 1, true), 0) << "the outline is there already";
    // Of the children 102 and 103 only 103 is marked, so it is the one key asked for and the
    // result is 1.
    EXPECT_EQ(RefetchLinkedSubtree(project, 1, false), 1);
    EXPECT_EQ(asked, std::vector<CTaskKey>{Key(103)});
    EXPECT_TRUE(project.MarkedKeys().IsEmpty());
}

TEST_F(ChartRefreshTest, NothingHappensToAModelThatIsNotLinked)
{
    project.SetLinkPath(QString());
    std::vector<CTaskKey> keys = {Key(101)};
    project.MarkedKeys().Append(Key(101));
    EXPECT_EQ(RefreshLinkedRange(project, false, CProjectData::kAllKeys), 0);
    EXPECT_EQ(RefetchLinkedSubtree(project, 1, false), 0);
    EXPECT_EQ(RefetchLinkedTasks(project, keys), 0);
    // The link must not even be opened, as a model without a path has no plan to reach.
    EXPECT_EQ(link.opened, 0);
    // Three tasks and the top task: the outline is untouched.
    EXPECT_EQ(project.GetTaskCount(), 4);
}

} // namespace
