/*
 * Moves, copies, indents, sorts and removes tasks in small outlines and checks the keys, levels,
 * IDs, links and selection that result. The fixture's Build lays out its project from a list of
 * levels and runs again before each case, so a case does not build on the one before. Rows below
 * the top one get the key 100 + row, so a list of expected keys shows directly which row went
 * where.
 */
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/EditTestSupport.h"
#include "model/tests/ProjectTestSupport.h"

#include <string>

namespace {

class TaskMoveTest : public ProjectTest
{
protected:
    // Rows 0..n with keys 100 + row (row 0 key 0), IDs equal to the rows.
    void Build(const std::vector<int>& levels)
    {
        BuildOutline(project, levels);
        // Fresh keys start just above the built ones: four rows end at key 103 and the next is
        // 104. The copy cases tell new tasks from old ones by this bound.
        project.SetNextTaskId(100 + static_cast<std::uint32_t>(levels.size()));
        project.SetCurrentRow(0);
    }

    CProjectData project;
};

// One call of MoveOrCopySubtree and the outline it must leave. An empty keysAfter marks a call
// that must be refused and change no level.
struct MoveCase
{
    const char* name;
    std::vector<int> levels;
    int row, target;
    InsertRelation relation;
    bool copy;
    std::vector<std::uint32_t> keysAfter; // copies: 0 for each new key
    std::vector<int> levelsAfter;
};

TEST_F(TaskMoveTest, SubtreesMoveAndCopyByRelation)
{
    // The subtree's first task takes its level from the target and the relation, and its
    // descendants shift by the same amount. In the last case rows 2 and 3, at levels 2 and 3, are
    // copied before a task at level 1, so the copies get levels 1 and 2.
    const MoveCase cases[] = {
        {"move before", {0, 1, 2, 1}, 3, 1, InsertRelation::Before, false, {0, 103, 101, 102}, {0, 1, 1, 2}},
        {"move after a subtree",
         {0, 1, 2, 1, 1},
         1,
         3,
         InsertRelation::AfterSubtree,
         false,
         {0, 103, 101, 102, 104},
         {0, 1, 1, 2, 1}},
        {"move as first child",
         {0, 1, 1, 2},
         1,
         2,
         InsertRelation::AsFirstChild,
         false,
         {0, 102, 101, 103},
         {0, 1, 2, 2}},
        {"move down the outline past the end",
         {0, 1, 2, 1},
         1,
         3,
         InsertRelation::AfterSubtree,
         false,
         {0, 103, 101, 102},
         {0, 1, 1, 2}},
        {"move onto itself", {0, 1, 2, 1}, 3, 3, InsertRelation::At, false, {}, {}},
        {"copy after a subtree",
         {0, 1, 2, 1},
         1,
         3,
         InsertRelation::AfterSubtree,
         true,
         {0, 101, 102, 103, 0, 0},
         {0, 1, 2, 1, 1, 2}},
        {"copy as first child of itself", {0, 1, 1}, 2, 2, InsertRelation::AsFirstChild, true, {}, {}},
        {"copy a deep subtree to level 1",
         {0, 1, 2, 3},
         2,
         1,
         InsertRelation::Before,
         true,
         {0, 0, 0, 101, 102, 103},
         {0, 1, 2, 1, 2, 3}},
    };
    for (const MoveCase& test : cases) {
        SCOPED_TRACE(test.name);
        Build(test.levels);
        project.SetSelection(test.row, test.row, {test.row}, {});
        std::vector<CTaskKey> oldKeys, newKeys;
        const CTaskKey result =
            project.MoveOrCopySubtree(test.row, test.target, test.relation, test.copy, oldKeys, newKeys);
        if (test.keysAfter.empty()) { // a subtree never goes into itself
            EXPECT_TRUE(result.IsNone());
            EXPECT_EQ(DisplayLevels(project), test.levels);
            continue;
        }
        std::vector<std::uint32_t> keys = DisplayKeys(project);
        for (std::uint32_t& key : keys)
            if (key >= 100 + test.levels.size())
                key = 0; // a fresh key
        // Zero now stands for a fresh key in the list, so the project itself is asked whether a
        // task below the top one really has key 0.
        for (size_t n = 1; n < keys.size(); ++n)
            EXPECT_NE(project.GetTaskUID(static_cast<int>(n)), CTaskKey(0));
        EXPECT_EQ(keys, test.keysAfter);
        EXPECT_EQ(DisplayLevels(project), test.levelsAfter);
        EXPECT_EQ(oldKeys.size(), newKeys.size());
        // The result must lead to the same row as the first new key. The two key lists have one
        // entry per task of the subtree in step with each other: equal for a move, different for a
        // copy.
        EXPECT_EQ(project.FindTaskIndex(result), project.FindTaskIndex(newKeys.front()));
        if (test.copy)
            EXPECT_NE(oldKeys.front(), newKeys.front());
        else
            EXPECT_EQ(oldKeys, newKeys);
        ExpectConsistentModel(project);
    }
}

TEST_F(TaskMoveTest, IndentingKeepsTheOutlineWellFormed)
{
    // A child picked together with its parent moves only once: in the last case row 2 goes from
    // level 2 to 1 and takes row 3 from 3 to 2, and row 3 does not go on to 1. Indenting stops at
    // the level of the row above plus one, so row 1, below the top task at level 0, cannot pass
    // level 1.
    const struct
    {
        const char* name;
        std::vector<int> levels;
        std::vector<int> rows;
        bool indent;
        std::vector<int> levelsAfter;
        bool changed;
    } cases[] = {
        {"indent with the subtree", {0, 1, 1, 2, 1}, {2}, true, {0, 1, 2, 3, 1}, true},
        {"not deeper than the row above plus one", {0, 1, 2}, {2}, true, {0, 1, 2}, false},
        {"the first task stays at level 1", {0, 1, 1}, {1}, true, {0, 1, 1}, false},
        {"outdent with the subtree", {0, 1, 2, 3, 2}, {2}, false, {0, 1, 1, 2, 2}, true},
        {"level 1 stays", {0, 1, 1}, {2}, false, {0, 1, 1}, false},
        {"a parent and its child both indented", {0, 1, 1, 2}, {2, 3}, true, {0, 1, 2, 3}, true},
        {"the top task never moves", {0, 1}, {0}, false, {0, 1}, false},
        {"a parent and its child outdented: the child once", {0, 1, 2, 3}, {2, 3}, false, {0, 1, 1, 2}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Build(test.levels);
        std::vector<CTaskKey> keys;
        for (const int row : test.rows)
            keys.push_back(project.GetTaskUID(row));
        EXPECT_EQ(project.IndentTasks(keys, test.indent), test.changed);
        EXPECT_EQ(DisplayLevels(project), test.levelsAfter);
        ExpectConsistentModel(project);
    }
}

TEST_F(TaskMoveTest, IdsShiftFromAFirstIdAndFollowTheStartOrder)
{
    Build({0, 1, 1, 1});
    // IDs from 2 upwards grow by 5, so 2 and 3 become 7 and 8 while 1 stays.
    project.ShiftTaskIDs(2, 5);
    EXPECT_EQ(project.GetTaskID(1), 1);
    EXPECT_EQ(project.GetTaskID(2), 7);
    EXPECT_EQ(project.GetTaskID(3), 8);
    project.ShiftTaskIDs(0, 5);
    EXPECT_EQ(project.GetTaskID(0), 0) << "no shift from a first ID that is not positive";

    // Children of each summary ordered by start; equal starts keep their order.
    Build({0, 1, 2, 2, 1, 1});
    // Day offsets by row; entry 0 is not used, as the loop starts at row 1. 104 and 105 share day
    // 3 and come before 101 at day 9. 103 at day 2 stays under its summary 101, ahead of 102 at
    // day 4, although it starts before them all. The IDs then follow the new rows.
    const int days[] = {0, 9, 4, 2, 3, 3};
    for (int row = 1; row < project.GetTaskCount(); ++row)
        project.GetTask(row)->SetDate(FieldId::Start, COleDateTime(2026, 3, 2 + days[row], 8, 0, 0));
    project.SortSubtasksByStart();
    EXPECT_EQ(DisplayKeys(project), (std::vector<std::uint32_t>{0, 104, 105, 101, 103, 102}));
    EXPECT_EQ(DisplayLevels(project), (std::vector<int>{0, 1, 1, 1, 2, 2}));
    for (int row = 0; row < project.GetTaskCount(); ++row)
        EXPECT_EQ(project.GetTaskID(row), row);
}

TEST_F(TaskMoveTest, RemovedTasksTakeTheirLinksAndSelectionAlong)
{
    Build({0, 1, 1, 1});
    project.AddLink(Key(101), Key(102), LinkType::FinishToStart, 0);
    project.AddLink(Key(102), Key(103), LinkType::FinishToStart, 0);
    project.AddLink(Key(101), Key(103), LinkType::FinishToStart, 0);
    // Rows 2 and 3 are the tasks 102 and 103. Removing 102 drops the two links that touch it and
    // leaves 101 to 103. The selection keeps 103, and the current row goes from 3 to 2 because 103
    // moves up.
    project.SetSelection(2, 2, {2, 3}, {2});
    project.SetCurrentRow(3);
    project.RemoveTasksWithLinks({Key(102)});
    EXPECT_EQ(DisplayKeys(project), (std::vector<std::uint32_t>{0, 101, 103}));
    EXPECT_EQ(project.FindTaskByUID(Key(102)), nullptr);
    EXPECT_EQ(project.GetLinkCount(), 1);
    EXPECT_EQ(project.SelectedKeys().Keys(), std::vector<CTaskKey>{Key(103)});
    EXPECT_EQ(project.GetCurrentRow(), 2) << "the current task stays the same task";
}

} // namespace
