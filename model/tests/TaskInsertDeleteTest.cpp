/*
 * Inserts and deletes tasks in a small outline and checks the row, level, ID and key that each
 * task ends up with. A test builds an outline from a list of levels, makes one change through
 * CProjectData, and compares the levels and IDs of all rows with the expected lists. Keys identify
 * tasks across the change, while rows and IDs may shift, so keys are read before the change and
 * looked up after it. The insert and delete tests finish with ExpectConsistentModel, which checks
 * the project as a whole.
 */
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/tests/EditTestSupport.h"
#include "model/tests/ProjectTestSupport.h"

namespace {

class TaskInsertDeleteTest : public ProjectTest
{
protected:
    TaskInsertDeleteTest()
    {
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2026, 3, 2, 8, 0, 0));
    }

    // The built rows below the top have the keys 101, 102 and so on, so the next id is set just
    // past them. With three levels it becomes 103, and that is the key the next inserted task
    // receives.
    void Build(const std::vector<int>& levels)
    {
        BuildOutline(project, levels);
        project.SetNextTaskId(100 + static_cast<std::uint32_t>(levels.size()));
    }

    // Returns the IDs in row order, so one comparison covers both the numbering and the order of
    // the rows.
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (int i = 0; i < project.GetTaskCount(); ++i)
            ids.push_back(project.GetTaskID(i));
        return ids;
    }

    CProjectData project;
};

struct InsertCase
{
    const char* name;
    std::vector<int> levels; // of the rows before the insert
    int current;
    InsertRelation relation;
    int position; // of the new task
    std::vector<int> levelsAfter;
};

// Covers the position and level given by each relation. AsParent, for example, puts the new task
// at row 1 with level 1 and moves the old row 1 and its child down to levels 2 and 3. Nothing can
// stand before or above the top task, so those relations give it a first child instead.
TEST_F(TaskInsertDeleteTest, EachRelationPlacesNumbersAndIndentsTheNewTask)
{
    const InsertCase cases[] = {
        {"before", {0, 1, 1, 1}, 2, InsertRelation::Before, 2, {0, 1, 1, 1, 1}},
        {"after the subtree", {0, 1, 2, 2, 1}, 1, InsertRelation::AfterSubtree, 4, {0, 1, 2, 2, 1, 1}},
        {"as parent", {0, 1, 2, 1}, 1, InsertRelation::AsParent, 1, {0, 1, 2, 3, 1}},
        {"as first child", {0, 1, 2, 2}, 2, InsertRelation::AsFirstChild, 3, {0, 1, 2, 3, 2}},
        {"at c, after a deeper row", {0, 1, 2, 1}, 3, InsertRelation::At, 3, {0, 1, 2, 2, 1}},
        {"after the last row", {0, 1, 1}, 2, InsertRelation::AfterSubtree, 3, {0, 1, 1, 1}},
        {"under the top task", {0}, 0, InsertRelation::AsFirstChild, 1, {0, 1}},
        {"before the top task: its first child", {0, 1}, 0, InsertRelation::Before, 1, {0, 1, 1}},
        {"as parent of the top task: its first child", {0}, 0, InsertRelation::AsParent, 1, {0, 1}},
        {"after the top task: its last child", {0, 1, 2}, 0, InsertRelation::AfterSubtree, 3, {0, 1, 2, 1}},
    };
    for (const InsertCase& test : cases) {
        SCOPED_TRACE(test.name);
        Build(test.levels);
        project.SetCurrentRow(test.current);
        project.SetSelection(test.current, test.current, {test.current}, {test.current});
        // The key has to be read before the insert, because afterwards the same row may hold the
        // new task.
        const CTaskKey currentKey = project.GetTaskUID(test.current);
        // Key 0 and ID -1 leave both to the project. The two empty lists mean that no field texts
        // are applied on top of the defaults.
        const CTaskKey key =
            project.InsertTask(project.GetCurrentRow(), CTaskKey(0), -1, test.relation, CTaskKey(0), {}, {});
        EXPECT_EQ(project.FindTaskIndex(key), test.position);
        EXPECT_EQ(project.GetCurrentRow(), test.position);
        EXPECT_EQ(DisplayLevels(project), test.levelsAfter);
        // IDs stay consecutive: the new task takes the ID of the row it
        // pushed down, or follows the last one.
        EXPECT_EQ(project.GetTaskID(test.position), test.position);
        // The former current task stays selected except when a first child is asked for. The
        // requested relation decides this, so Before on the top task keeps the selection although
        // it also yields a first child.
        EXPECT_EQ(project.SelectedKeys().Contains(currentKey), test.relation != InsertRelation::AsFirstChild);
        EXPECT_TRUE(project.HasPendingLinkChanges());
        ExpectConsistentModel(project);
    }
}

TEST_F(TaskInsertDeleteTest, ANewTaskGetsTheDefaultsThenItsTextsAndPredecessor)
{
    Build({0, 1, 1});
    project.SetCurrentRow(2);
    // Fields and texts are paired by index and applied after the defaults, so 3d replaces the
    // default duration and is stored as 3 * 480 = 1440 in days. Key 101 names the predecessor, and
    // the link runs from it to the new task.
    const CTaskKey key = project.InsertTask(
        project.GetCurrentRow(), CTaskKey(0), -1, InsertRelation::AfterSubtree, CTaskKey(101),
        {FieldId::Duration, FieldId::Text1}, {QStringLiteral("3d"), QStringLiteral("roof")});
    EXPECT_EQ(key, CTaskKey(103));
    EXPECT_EQ(project.GetNextTaskId(), 104u);
    const CTaskFieldValues* task = project.FindTaskByUID(key);
    EXPECT_EQ(task->GetText(FieldId::Name), QStringLiteral("New Task"));
    EXPECT_EQ(task->GetDuration(FieldId::Duration),
              static_cast<std::uint32_t>(CPackedDuration(3 * 480, DurationUnit::Days).Packed()));
    EXPECT_EQ(task->GetText(FieldId::Text1), QStringLiteral("roof"));
    EXPECT_TRUE(task->GetFlag(FieldId::EffortDriven));
    EXPECT_EQ(task->GetListValue(FieldId::FixedCostAccrual), 2);
    EXPECT_TRUE(project.HasLinkBetween(CTaskKey(101), key));
    ExpectConsistentModel(project);

    // Without texts, 8 hours a day in days; a key in use is not taken; a
    // given ID changes no other ID; scheduled from the finish it is as late
    // as possible.
    project.SetScheduleFromStart(false);
    project.SetCurrentRow(1);
    const CTaskKey second =
        project.InsertTask(1, CTaskKey(101), 1, InsertRelation::Before, CTaskKey(0), {}, {});
    EXPECT_EQ(second, CTaskKey(104));
    const CTaskFieldValues* plain = project.FindTaskByUID(second);
    EXPECT_EQ(plain->GetDuration(FieldId::Duration),
              static_cast<std::uint32_t>(CPackedDuration(480, DurationUnit::Days).Packed()));
    EXPECT_EQ(plain->GetText(FieldId::Name), QString()); // a given ID: a task put back
    EXPECT_EQ(plain->GetListValue(FieldId::ConstraintType), 1);
    // The new row takes the given ID 1 and the rows after it keep theirs, so ID 1 occurs twice
    // until something renumbers the tasks.
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 1, 2, 3}));
}

struct DeleteCase
{
    const char* name;
    std::vector<std::uint32_t> keys; // row keys (project part in the top bits)
    std::vector<int> levels;
    int current;
    bool withSubtree;
    std::vector<int> levelsAfter;
    std::vector<int> idsAfter;
};

// After a delete the IDs close up within the part of the project the task belonged to. In the
// third case key 103 goes from ID 3 to 1, while the row of the other part keeps its own ID 1.
TEST_F(TaskInsertDeleteTest, DeletingClosesTheGapInItsOwnProjectPart)
{
    constexpr std::uint32_t kOther = 1u << 22; // a subproject's key base
    const DeleteCase cases[] = {
        {"children raised", {0, 101, 102, 103, 104}, {0, 1, 2, 2, 1}, 1, false, {0, 1, 1, 1}, {0, 1, 2, 3}},
        {"with subtree", {0, 101, 102, 103, 104, 105}, {0, 1, 2, 2, 2, 1}, 1, true, {0, 1}, {0, 1}},
        {"other project keeps its IDs",
         {0, 101, 102, kOther | 1, 103},
         {0, 1, 2, 1, 1},
         1,
         true,
         {0, 1, 1},
         {0, 1, 1}},
        {"last row", {0, 101, 102}, {0, 1, 1}, 2, false, {0, 1}, {0, 1}},
    };
    for (const DeleteCase& test : cases) {
        SCOPED_TRACE(test.name);
        project.RemoveAllTasks();
        // Each part counts its IDs from 1. The top row gets 0 without using up a number, since the
        // increment is evaluated only for the rows after it.
        int nextId[2] = {1, 1};
        for (size_t i = 0; i < test.keys.size(); ++i) {
            const CTaskKey key(test.keys[i]);
            const int part = key.ProjectPart() == 0 ? 0 : 1;
            project.AddTask(i == 0 ? 0 : nextId[part]++, key, test.levels[i]);
        }
        // Each case deletes a row below the top one, so there is always a row above. Its key is
        // read first because the anchor must move to that task after the delete.
        const CTaskKey before = project.GetTaskUID(test.current - 1);
        project.DeleteTask(test.current, test.withSubtree);
        EXPECT_EQ(DisplayLevels(project), test.levelsAfter);
        EXPECT_EQ(Ids(), test.idsAfter);
        EXPECT_EQ(project.GetAnchorKey(), before);
        ExpectConsistentModel(project);
    }
}

TEST_F(TaskInsertDeleteTest, SubtreesCollectKeysAndRelativeIds)
{
    Build({0, 1, 2, 2, 1, 2});
    std::vector<CTaskKey> keys;
    std::vector<int> relative;
    // Rows 1 to 3 form the first subtree and rows 4 and 5 the second. The relative numbers run on
    // across both, counted from row 1, and keys[3] is the first task of the second subtree.
    project.CollectSubtrees({1, 4}, keys, relative);
    EXPECT_EQ(relative, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[3], CTaskKey(104));
    keys.clear();
    relative.clear();
    // Row 2 is followed by a row of the same level, so its subtree is the row alone. The relative
    // number starts again at 0 because it counts from the top of the requested subtree.
    project.GetSubtree(2, keys, relative);
    EXPECT_EQ(relative, (std::vector<int>{0}));
}

} // namespace
