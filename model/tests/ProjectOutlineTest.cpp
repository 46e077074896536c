/*
 * Checks that a project's rows, its task records and the outline derived from the levels stay in
 * step through edits. Rows and records are separate: moving or removing rows leaves the records
 * alone, and a record can be deleted only when no row shows it. The table of edits compares both
 * orders with expected keys, then lets ExpectConsistent work out parents, siblings and summaries
 * afresh from the levels. Further tests cover saved orders, rows out of range, the selection,
 * which is held by key, and the choice of new keys.
 */
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "model/xml/ReadContext.h"
#include "platform/UiServices.h"

#include <functional>
#include <string>

namespace {

using Keys = std::vector<std::uint32_t>;
using Levels = std::vector<int>;

// Everything the two orders, the key index and the outline queries must
// agree on, checked against a plain walk over the rows.
void ExpectConsistent(const CProjectData& project)
{
    const int count = project.GetTaskCount();
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const CTaskFieldValues* task = project.GetTask(i);
        // A failed ASSERT leaves just this function, so the calling test goes on with its next
        // statement.
        ASSERT_NE(task, nullptr);
        const CTaskKey key = project.GetTaskUID(i);
        EXPECT_EQ(project.FindTaskIndex(key), i);
        EXPECT_EQ(project.FindTaskByUID(key), task);
        const int level = project.GetOutlineLevel(i);
        // The parent is the nearest earlier row with a lower level. With levels {0, 1, 2, 2, 1,
        // 2}, row 4 passes rows 3, 2 and 1 and stops at row 0; row 0 itself ends at -1.
        int parent = i - 1;
        while (parent >= 0 && project.GetOutlineLevel(parent) >= level)
            --parent;
        EXPECT_EQ(project.FindParentIndex(i), parent);
        // Skips the rows below this one. Where the walk stops is a sibling only if the level is
        // equal: in the same outline row 3 stops at row 4, a level higher up, and so has none.
        int sibling = i + 1;
        while (sibling < count && project.GetOutlineLevel(sibling) > level)
            ++sibling;
        EXPECT_EQ(project.NextSiblingIndex(i),
                  sibling < count && project.GetOutlineLevel(sibling) == level ? sibling : -1);
        // The top task counts as a summary even with nothing below it.
        EXPECT_EQ(project.IsSummaryTask(i),
                  i == 0 || (i + 1 < count && project.GetOutlineLevel(i + 1) > level));
        // Going down the rows a level may rise by one at most but fall by any amount, and no row
        // but the first is at level 0.
        EXPECT_TRUE(i == 0 ? level == 0 : level >= 1 && level <= project.GetOutlineLevel(i - 1) + 1);
    }
}

Keys InsertionKeys(const CProjectData& project)
{
    // Walks the records instead of the rows, so a task whose row has been removed still appears
    // here until its record goes too.
    Keys keys;
    for (int n = 0; n < project.Outline().RecordCount(); ++n)
        keys.push_back(static_cast<std::uint32_t>(project.Outline().RecordAt(n)->GetInt(FieldId::UniqueId)));
    return keys;
}

void DeleteSubtree(CProjectData& project, int row)
{
    // The keys are collected first because the rows can no longer name them after RemoveTasksAt.
    // The rows must then go before the records, as a record still on show is refused.
    std::vector<CTaskKey> keys;
    const int end = project.Outline().SubtreeEnd(row);
    for (int i = row; i < end; ++i)
        keys.push_back(project.GetTaskUID(i));
    project.RemoveTasksAt(row, end - row);
    project.RemoveTasksByUID(keys);
}

void ShiftSubtree(CProjectData& project, int row, int by)
{
    // The end is taken before any level changes. Raising row 4 from 1 to 2 in {0, 1, 2, 2, 1, 2}
    // would otherwise put row 5, also at 2, outside the subtree.
    const int end = project.Outline().SubtreeEnd(row);
    for (int i = row; i < end; ++i)
        project.SetOutlineLevel(i, project.GetOutlineLevel(i) + by);
}

// An edit applied to the common start outline, with what it must leave: display and levels run row
// by row, while insertion lists the records, which may outnumber the rows.
struct ProjectOutlineCase
{
    const char* name;
    std::function<void(CProjectData&)> edit;
    Keys display;
    Levels levels;
    Keys insertion;
};

class ProjectOutlineTest : public ProjectTest
{
};

TEST_F(ProjectOutlineTest, EditsKeepBothOrdersLevelsAndSummariesInStep)
{
    // 0 top, 101 summary of 102 and 103, 104 summary of 105.
    const Levels start = {0, 1, 2, 2, 1, 2};
    // Doubles as the expected insertion order of the edits that add and delete no record.
    const Keys all = {0, 101, 102, 103, 104, 105};
    const ProjectOutlineCase cases[] = {
        {"insert before a task",
         [](CProjectData& p) { p.InsertTaskAt(2, 9, Key(200), 2); },
         {0, 101, 200, 102, 103, 104, 105},
         {0, 1, 2, 2, 2, 1, 2},
         {0, 101, 102, 103, 104, 105, 200}},
        {"append at the end",
         [](CProjectData& p) { p.AddTask(9, Key(200), 1); },
         {0, 101, 102, 103, 104, 105, 200},
         {0, 1, 2, 2, 1, 2, 1},
         {0, 101, 102, 103, 104, 105, 200}},
        {"delete with subtree",
         [](CProjectData& p) { DeleteSubtree(p, 1); },
         {0, 104, 105},
         {0, 1, 2},
         {0, 104, 105}},
        {"delete raising the children",
         [](CProjectData& p) {
             // The children rise while their summary is still there, so rows 2 and 3 are still
             // theirs. Only the row of 101 is removed afterwards, which is why its key stays in
             // the insertion order.
             ShiftSubtree(p, 2, -1);
             ShiftSubtree(p, 3, -1);
             p.RemoveTasksAt(1, 1);
         },
         {0, 102, 103, 104, 105},
         {0, 1, 1, 1, 2},
         all},
        {"indent a summary with its child",
         [](CProjectData& p) { ShiftSubtree(p, 4, 1); },
         all,
         {0, 1, 2, 2, 2, 3},
         all},
        {"outdent a leaf", [](CProjectData& p) { ShiftSubtree(p, 2, -1); }, all, {0, 1, 1, 2, 1, 2}, all},
        {"move a subtree up",
         [](CProjectData& p) {
             // Arguments are target row, count, source row and whether to copy. Two rows put in at
             // row 1 push the source from row 4 to row 6, where the old rows are then removed.
             p.InsertTasksAt(1, 2, 4, false);
             p.RemoveTasksAt(6, 2);
         },
         {0, 104, 105, 101, 102, 103},
         {0, 1, 2, 1, 2, 2},
         all},
        {"move a subtree to the end",
         [](CProjectData& p) {
             // Here the target lies behind the source, so the old rows are still at row 1.
             p.InsertTasksAt(6, 3, 1, false);
             p.RemoveTasksAt(1, 3);
         },
         {0, 104, 105, 101, 102, 103},
         {0, 1, 2, 1, 2, 2},
         all},
        {"copy a subtree with fresh keys",
         [](CProjectData& p) {
             // A copy makes new records at the end of the insertion order; renewing then gives
             // them the ids after the highest, 105.
             p.InsertTasksAt(6, 2, 4, true);
             std::vector<CTaskKey> oldKeys, newKeys;
             p.RenewTaskKeys(6, 2, oldKeys, newKeys);
         },
         {0, 101, 102, 103, 104, 105, 106, 107},
         {0, 1, 2, 2, 1, 2, 1, 2},
         {0, 101, 102, 103, 104, 105, 106, 107}},
    };
    for (const ProjectOutlineCase& test : cases) {
        SCOPED_TRACE(test.name);
        CProjectData project;
        BuildOutline(project, start);
        test.edit(project);
        EXPECT_EQ(DisplayKeys(project), test.display);
        EXPECT_EQ(DisplayLevels(project), test.levels);
        EXPECT_EQ(InsertionKeys(project), test.insertion);
        ExpectConsistent(project);
    }
}

TEST_F(ProjectOutlineTest, SummaryParentAndSiblingFollowTheLevels)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 2, 1});
    EXPECT_TRUE(project.IsSummaryTask(0));
    EXPECT_TRUE(project.IsSummaryTask(1));
    EXPECT_FALSE(project.IsSummaryTask(2));
    EXPECT_FALSE(project.IsSummaryTask(3));
    EXPECT_EQ(project.FindParentIndex(3), 0);
    EXPECT_EQ(project.NextSiblingIndex(1), 3);
    EXPECT_EQ(project.GetFirstChildIndex(1), 2);
    EXPECT_EQ(project.GetFirstChildIndex(2), -1);
    // Only direct children count: rows 1 and 3, not row 2 below row 1.
    EXPECT_EQ(project.CountChildren(0), 2);

    BuildOutline(project, {0});
    EXPECT_TRUE(project.IsSummaryTask(0)); // the only task
}

TEST_F(ProjectOutlineTest, NoTaskIsToldApartFromTheTopTask)
{
    CProjectData project;
    ASSERT_EQ(project.GetTaskCount(), 1);
    EXPECT_EQ(project.GetTaskUID(0), CTaskKey(0));
    // One before the only row, one past it, and one far outside.
    for (int outside : {-1, 1, 1000}) {
        EXPECT_EQ(project.GetTask(outside), nullptr);
        EXPECT_TRUE(project.GetTaskUID(outside).IsNone());
        EXPECT_EQ(project.GetTaskID(outside), -1);
        EXPECT_EQ(project.GetOutlineLevel(outside), -1);
        EXPECT_FALSE(project.IsSummaryTask(outside));
        EXPECT_EQ(project.FindParentIndex(outside), -1);
    }
    EXPECT_EQ(project.FindTaskIndex(CTaskKey::None()), -1);

    // A snapshot taken without a current task restores without one, not
    // with the top task current or anchored.
    project.AddTask(1, Key(101), 1);
    ASSERT_EQ(project.GetCurrentRow(), -1);
    const STaskOrder order = project.SaveTaskOrder();
    EXPECT_TRUE(order.currentKey.IsNone());
    project.RestoreTaskOrder(order);
    EXPECT_EQ(project.GetCurrentRow(), -1);
    EXPECT_EQ(project.GetAnchorIndex(), -1);
}

TEST_F(ProjectOutlineTest, ATaskOrderRestoresAndSkipsRecordsThatAreGone)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 2, 2, 1});
    project.SetCurrentRow(2);
    const STaskOrder order = project.SaveTaskOrder();

    // Moves 101 and 102 to the end, leaving 0, 103, 104, 101, 102, then raises 103 to level 1, so
    // that the restore has both order and levels to put back.
    project.InsertTasksAt(5, 2, 1, false);
    project.RemoveTasksAt(1, 2);
    project.SetOutlineLevel(1, 1);
    project.RestoreTaskOrder(order);
    EXPECT_EQ(DisplayKeys(project), (Keys{0, 101, 102, 103, 104}));
    EXPECT_EQ(DisplayLevels(project), (Levels{0, 1, 2, 2, 1}));
    // IDs follow the rows again after the restore.
    EXPECT_EQ(project.GetTaskID(3), 3);
    EXPECT_EQ(project.GetAnchorIndex(), 2);
    EXPECT_EQ(project.GetCurrentRow(), 2);

    // Task 102 is deleted for good; its key no longer leaves a hole.
    project.RemoveTasksAt(2, 1);
    EXPECT_TRUE(project.RemoveTaskByUID(Key(102)));
    project.RestoreTaskOrder(order);
    EXPECT_EQ(DisplayKeys(project), (Keys{0, 101, 103, 104}));
    ExpectConsistent(project);
}

TEST_F(ProjectOutlineTest, ABadOutlineIsReportedAndLeftAsItIs)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 2, 1});
    CRecordingUiServices ui;
    CReadContext report;
    EXPECT_TRUE(project.CheckOutlineLevels(&report));
    // In turn: a jump from 0 to 2, a jump from 1 to 3, a top task not at level 0, and a second row
    // at level 0.
    for (const Levels& bad : {Levels{0, 2}, Levels{0, 1, 3}, Levels{1, 1}, Levels{0, 1, 0}}) {
        BuildOutline(project, bad);
        EXPECT_FALSE(project.CheckOutlineLevels(&report));
        EXPECT_EQ(report.Notices().back().text, QStringLiteral("Bad outline levels detected"));
        EXPECT_EQ(DisplayLevels(project), bad);
    }
    // One notice for each bad outline and none for the good one checked before them.
    EXPECT_EQ(report.Notices().size(), 4u);
    EXPECT_TRUE(ui.messages.empty()) << "the model shows nothing itself";
}

TEST_F(ProjectOutlineTest, RecordsLeaveOnlyOnceNoRowShowsThem)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 1});
    EXPECT_FALSE(project.RemoveTaskByUID(Key(101))); // still shown
    project.RemoveTasksAt(1, 2);
    EXPECT_NE(project.FindTaskByUID(Key(101)), nullptr);
    // The count covers records really removed, so the unknown key 999 adds nothing.
    EXPECT_EQ(project.RemoveTasksByUID({Key(101), Key(102), Key(999)}), 2);
    EXPECT_EQ(project.FindTaskByUID(Key(101)), nullptr);
    EXPECT_EQ(project.Outline().RecordCount(), 1);
}

TEST_F(ProjectOutlineTest, BadRangesChangeNothing)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 1});
    EXPECT_FALSE(project.InsertTasksAt(1, 3, 1, false)); // the source runs past the rows
    // With three rows, 3 is the last row to insert at, meaning the end; 4 would leave a gap.
    EXPECT_FALSE(project.InsertTasksAt(4, 1, 0, false));
    EXPECT_FALSE(project.InsertTasksAt(1, 0, 0, true));
    project.RemoveTasksAt(2, 100); // clipped
    EXPECT_EQ(DisplayKeys(project), (Keys{0, 101}));
    // The range covers rows -5 and -4 only, so clipping leaves nothing and the top task stays.
    project.RemoveTasksAt(-5, 2);
    EXPECT_EQ(DisplayKeys(project), (Keys{0, 101}));
}

TEST_F(ProjectOutlineTest, TheSelectionFollowsKeysThroughEdits)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 2, 2, 1});
    // Anchor and focus rows come first, then the selected rows and the marked rows. Row 99 does
    // not exist and drops out.
    project.SetSelection(1, 3, {1, 2, 3, 99}, {1, 2});
    EXPECT_TRUE(project.IsTaskSelected(2));
    EXPECT_FALSE(project.IsTaskSelected(4));

    project.RemoveTasksAt(2, 1); // task 102 deleted
    int anchor = 0, focus = 0;
    std::vector<int> selected, marked;
    project.GetSelection(anchor, focus, selected, marked, false);
    EXPECT_EQ(anchor, 1);
    EXPECT_EQ(focus, 2); // task 103 moved up
    EXPECT_EQ(selected, (std::vector<int>{1, 2}));
    EXPECT_EQ(marked, (std::vector<int>{1}));

    // Pruned: a summary leaves the marked rows while one child is unmarked.
    project.GetSelection(anchor, focus, selected, marked, true);
    EXPECT_TRUE(marked.empty());
    // Row 2 is now 103, the only child left under 101, so with both marked the summary survives
    // the pruning.
    project.SetSelection(-1, -1, {}, {1, 2});
    project.GetSelection(anchor, focus, selected, marked, true);
    EXPECT_EQ(marked, (std::vector<int>{1, 2}));
    EXPECT_EQ(anchor, -1);

    // Old keys first, new keys second, the reverse of RemapLinkUIDs.
    project.MapSelectionUIDs({Key(101)}, {Key(500)});
    EXPECT_TRUE(project.MarkedKeys().Contains(Key(500)));
    project.RemoveListFromSelection({Key(101), Key(500)});
    EXPECT_EQ(project.MarkedKeys().Keys(), (std::vector<CTaskKey>{Key(103)}));

    project.CollapsedKeys().Append(Key(101));
    project.RemoveAllTasks();
    EXPECT_TRUE(project.MarkedKeys().IsEmpty());
    EXPECT_TRUE(project.SelectedKeys().IsEmpty());
    EXPECT_TRUE(project.CollapsedKeys().IsEmpty());
    EXPECT_EQ(project.GetCurrentRow(), -1);
}

TEST_F(ProjectOutlineTest, CurrentTaskValuesWithoutATaskAreTheInitialOnes)
{
    CProjectData project;
    EXPECT_EQ(project.GetTask(project.GetCurrentRow()), nullptr);
    // The packed value carries its unit, so an empty duration must be zero days and an empty work
    // zero hours.
    EXPECT_EQ(project.GetDuration(project.GetCurrentRow(), FieldId::Duration),
              CPackedDuration(0, DurationUnit::Days).Packed());
    EXPECT_EQ(project.GetWork(project.GetCurrentRow(), FieldId::Work),
              CPackedDuration(0, DurationUnit::Hours).Packed());
    EXPECT_TRUE(project.GetDate(project.GetCurrentRow(), FieldId::Start).IsNull());
    EXPECT_FALSE(project.SetCurrentRow(1));
    EXPECT_TRUE(project.SetCurrentRow(0));
    EXPECT_TRUE(project.GetFlag(0, FieldId::Summary));
    EXPECT_LT(project.FindParentIndex(0), 0);
    EXPECT_EQ(0, 0);

    BuildOutline(project, {0, 1, 2, 1});
    EXPECT_EQ(project.NextSiblingIndex(project.GetFirstChildIndex(0)), 3);
    EXPECT_LT(project.NextSiblingIndex(3), 0);
    EXPECT_EQ(project.FindParentIndex(3), 0);
}

TEST_F(ProjectOutlineTest, KeysOfTwoProjectsAreToldApart)
{
    CProjectData project;
    BuildOutline(project, {0, 1});
    // Same id 5 under different key bases; the inserted key's value is 0x00400005.
    const CTaskKey own(5), inserted = CTaskKey::FromParts(0x00400000, 5);
    project.AddTask(2, own, 1);
    project.AddTask(3, inserted, 2);
    EXPECT_EQ(project.FindTaskIndex(own), 2);
    EXPECT_EQ(project.FindTaskIndex(inserted), 3);
    EXPECT_EQ(own.Id(), inserted.Id());
    EXPECT_FALSE(own.SameProject(inserted));
    EXPECT_EQ(inserted.ProjectPart(), 1u);
    // Row 2 has the inserted task below it at level 2; row 1 has no rows below it.
    EXPECT_TRUE(project.HasDescendantFromOtherProject(2));
    EXPECT_FALSE(project.HasDescendantFromOtherProject(1));

    // A copy takes a fresh id in its own project.
    project.InsertTasksAt(4, 1, 3, true);
    std::vector<CTaskKey> oldKeys, newKeys;
    // The copy carries its source's key until this call, so the lookups by key come after it.
    project.RenewTaskKeys(4, 1, oldKeys, newKeys);
    ASSERT_EQ(newKeys.size(), 1u);
    EXPECT_EQ(oldKeys[0], inserted);
    EXPECT_EQ(newKeys[0].KeyBase(), inserted.KeyBase());
    EXPECT_NE(newKeys[0], inserted);
    EXPECT_EQ(project.FindTaskIndex(newKeys[0]), 4);
    EXPECT_EQ(project.FindTaskIndex(inserted), 3);
}

TEST_F(ProjectOutlineTest, OnceATaskHoldsTheLargestIdNewKeysTakeFreeOnes)
{
    CProjectData project;
    project.AddTask(1, CTaskKey(1), 1);
    // With the largest possible id taken, counting on from the highest is no longer possible and a
    // free id has to be searched for.
    project.AddTask(2, CTaskKey(CTaskKey::kIdMask), 1);
    project.AddLink(CTaskKey(1), CTaskKey(2), 1,
                    0); // task 2 is not in the chart: its id is named all the same
    EXPECT_EQ(project.NewTaskKey(0), CTaskKey(3)) << "neither held by a task nor named by a link";
    // Key 3 was only handed out, not given to a task, yet it is not offered twice.
    EXPECT_EQ(project.NewTaskKey(0), CTaskKey(4));
    EXPECT_EQ(project.NewTaskKey(0x00400000), CTaskKey::FromParts(0x00400000, 5))
        << "ids run on in any project";
    // Nor a key under which a deleted task keeps its calendar for Undo.
    const int own = project.TaskCalendars().Add(QStringLiteral("Night"), CCalendar());
    ASSERT_TRUE(project.TaskCalendars().Assign(CTaskKey(6), own));
    // 5 went to the other project and 6 holds a calendar, so 7 is next.
    EXPECT_EQ(project.NewTaskKey(0), CTaskKey(7));
}

} // namespace
