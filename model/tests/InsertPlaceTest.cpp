// Where inserted, pasted and moved rows go, in the chart and in its linked
// plan.
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/InsertPlaceFixture.h"
#include "model/tests/ProjectTestSupport.h"

#include <string>

namespace {

using InsertPlaceTest = InsertPlaceFixture;

// The rows are the fixture's: A at row 1 with its children at rows 2 and 3, B at 4, C at 5 and the
// inserted project's task at 6. The place after A's subtree is therefore row 4, and when row 4
// itself is being moved the place shifts to row 5. A block start of -1 with length 0 means that
// nothing is moved.
TEST_F(InsertPlaceTest, ThePlaceOfEachRelationSkipsTheMovedBlock)
{
    struct Case
    {
        const char* name;
        int index;
        InsertRelation relation;
        int movedStart, movedLength;
        int position;
        bool makeChild;
        int subproject = -1; // -1: the chart's own rows
    };
    // A result of -1 stands for a place with no row to insert before, as after the last row, or
    // for a row outside the outline. C at row 5 gets it too: row 6 follows it, but belongs to the
    // inserted project.
    const Case cases[] = {
        {"before", 3, InsertRelation::Before, -1, 0, 3, false},
        {"as parent: the row itself", 3, InsertRelation::AsParent, -1, 0, 3, false},
        {"after a subtree", 1, InsertRelation::AfterSubtree, -1, 0, 4, false},
        {"after a subtree, the block after it skipped", 1, InsertRelation::AfterSubtree, 4, 1, 5, false},
        {"after a subtree, the block before it changes nothing", 4, InsertRelation::AfterSubtree, 1, 3, 5,
         false},
        {"after a subtree, the block inside it changes nothing", 1, InsertRelation::AfterSubtree, 2, 1, 4,
         false},
        {"after a row another project's row follows", 5, InsertRelation::AfterSubtree, -1, 0, -1, false},
        {"after the last row", 6, InsertRelation::AfterSubtree, -1, 0, -1, false, 0},
        {"after the top task: nothing follows its subtree", 0, InsertRelation::AfterSubtree, -1, 0, -1,
         false},
        {"first child of a summary", 1, InsertRelation::AsFirstChild, -1, 0, 2, false},
        {"first child, the block that follows skipped", 1, InsertRelation::AsFirstChild, 2, 1, 3, false},
        {"first child of a childless task", 4, InsertRelation::AsFirstChild, -1, 0, 4, true},
        {"first child of a childless task, the block after it skipped", 4, InsertRelation::AsFirstChild, 5, 1,
         4, true},
        {"first child of the last row", 6, InsertRelation::AsFirstChild, -1, 0, 6, true, 0},
        {"any other relation: the row itself", 3, InsertRelation::At, -1, 0, 3, false},
        {"a row outside the rows", 9, InsertRelation::Before, -1, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int index = c.index;
        // subproject and makeChild are outputs. 7 and the opposite of the expected flag are
        // starting values that no case expects, so a result left unset fails the checks below.
        int subproject = 7;
        bool makeChild = !c.makeChild;
        EXPECT_EQ(
            project.GetInsertPosition(index, c.relation, subproject, makeChild, c.movedStart, c.movedLength),
            c.position);
        EXPECT_EQ(index, c.index) << "an unlinked chart has its whole outline";
        EXPECT_EQ(makeChild, c.makeChild);
        EXPECT_EQ(subproject, c.subproject);
    }
    // The subproject holding the place: the row's, or for other relations
    // the one of the row before.
    int index = 6;
    int subproject = -1;
    bool makeChild = false;
    EXPECT_EQ(project.GetInsertPosition(index, InsertRelation::Before, subproject, makeChild), 6);
    EXPECT_EQ(subproject, 0);
    // At is decided by the row before the place: row 5 replaces the 0 that the call above left in
    // subproject.
    EXPECT_EQ(project.GetInsertPosition(index, InsertRelation::At, subproject, makeChild), 6);
    EXPECT_EQ(subproject, -1) << "row 5 is the chart's own";
}

// A block moved or copied as the first children of a collapsed task would
// vanish from sight: the task is expanded.
TEST_F(InsertPlaceTest, AFirstChildPlaceExpandsACollapsedTask)
{
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        // The test framework has run SetUp once already; running it again gives the copy the
        // fixture's rows instead of the order the move left behind.
        SetUp();
        project.CollapsedKeys().Append(CTaskKey(104));
        project.CollapsedKeys().Append(CTaskKey(101));
        std::vector<CTaskKey> oldKeys, newKeys;
        // Row 5, key 105, goes below row 4, key 104, and only the task that receives the block is
        // expanded.
        EXPECT_FALSE(
            project.MoveOrCopySubtree(5, 4, InsertRelation::AsFirstChild, copy, oldKeys, newKeys).IsNone());
        EXPECT_FALSE(project.CollapsedKeys().Contains(CTaskKey(104)));
        EXPECT_TRUE(project.CollapsedKeys().Contains(CTaskKey(101))) << "other tasks stay as they were";
    }
}

TEST_F(InsertPlaceTest, AParentIsTheNearestShallowerRowAbove)
{
    // Row 4, at level 2, passes over rows 3 and 2 and finds row 1 at level 1. The top row has no
    // parent and yields -1, as does a row outside the outline.
    BuildOutline(project, {0, 1, 2, 3, 2, 1});
    const int parents[] = {-1, 0, 1, 2, 1, 0};
    for (int row = 0; row < project.GetTaskCount(); ++row)
        EXPECT_EQ(project.FindParentTaskIndex(row), parents[row]) << row;
    EXPECT_EQ(project.FindParentTaskIndex(9), -1);
}

} // namespace
