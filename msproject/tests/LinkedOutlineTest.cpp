// A linked chart's outline edits: the plan changes first, the chart follows.
#include "msproject/link/LinkedOutline.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/EditTestSupport.h"
#include "model/tests/ProjectTestSupport.h"
#include "msproject/link/LinkedBlocks.h"
#include "msproject/link/LinkedInsert.h"
#include "msproject/tests/FakePlanLink.h"

#include <string>

namespace {

// Runs inserts, deletes, indents and moves of a linked chart against a recording plan link. Build
// lays out a small outline with predictable keys, a test then gives the project a link path and
// calls one of the linked edit functions. The link's call log shows what the plan was asked and in
// which order, and the project shows how the chart followed. The link path is set after the
// outline is built, so the set-up itself is not an edit of a linked chart.
class LinkedOutlineTest : public ProjectTest
{
protected:
    LinkedOutlineTest()
    {
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2026, 3, 2, 8, 0, 0));
    }

    // Rows 0..n with keys 100 + row (row 0 key 0), IDs equal to the rows.
    void Build(const std::vector<int>& levels)
    {
        BuildOutline(project, levels);
        // The next id lies just above the highest key in use: three levels give keys up to 102 and
        // a next id of 103.
        project.SetNextTaskId(100 + static_cast<std::uint32_t>(levels.size()));
        project.SetCurrentRow(0);
    }

    CProjectData project;
};

TEST_F(LinkedOutlineTest, ALinkedProjectChangesThePlanFirst)
{
    CFakePlanLink link; // inserts task 500 with ID 9
    Build({0, 1, 1});
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    project.SetCurrentRow(1);
    // The new task goes before row 1, key 101. The key 102 reaches the plan as field 95 of the new
    // task, ahead of the listed fields, which follow in the order given: Text1 as 51, then
    // Successors as 48.
    const CTaskKey key =
        InsertLinkedTask(project, 1, InsertRelation::Before, CTaskKey(102),
                         {FieldId::Text1, FieldId::Successors}, {QStringLiteral("x"), QStringLiteral("2")});
    EXPECT_EQ(key, CTaskKey(500));
    EXPECT_EQ(project.GetTaskID(1), 9); // the plan's ID
    EXPECT_EQ(project.FindTaskByUID(key)->GetText(FieldId::Text1), QStringLiteral("x"));
    EXPECT_TRUE(project.IsOutOfDate());
    DeleteLinkedTask(project, 1, false);
    project.DeleteTask(1, true); // the model only
    // The log ends with a single delete, so DeleteTask on the model has sent nothing of its own.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"insert 101 1 1", "set 500 95 102", "set 500 51 x",
                                                    "set 500 48 2", "delete 500 1"}));
}

TEST_F(LinkedOutlineTest, ALinkedIndentGoesToThePlanFirst)
{
    CFakePlanLink link;
    Build({0, 1, 1});
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    EXPECT_TRUE(IndentLinkedTasks(project, {Key(102)}, true));
    EXPECT_EQ(link.calls, std::vector<std::string>{"indent 102 1"});
    EXPECT_TRUE(project.IsOutOfDate());
}

TEST_F(LinkedOutlineTest, ALinkedOutdentSendsAParentsChildNotAgain)
{
    CFakePlanLink link;
    Build({0, 1, 2, 3});
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    // Both the parent 102 and its child 103 are selected. Outdenting 102 already carries 103
    // along; sending 103 as well would lift it twice.
    EXPECT_TRUE(IndentLinkedTasks(project, {Key(102), Key(103)}, false));
    EXPECT_EQ(link.calls, std::vector<std::string>{"indent 102 0"});
    // Task 103 went from level 3 to 2, one step together with its parent, and not on to 1.
    EXPECT_EQ(DisplayLevels(project), (std::vector<int>{0, 1, 1, 2}));
}

// A linked move copies in the plan, pastes at the place and only then
// deletes the old rows; the chart follows under the plan's keys, and a plan
// that answers too few keys moves nothing anywhere.
TEST_F(LinkedOutlineTest, ALinkedMoveTakesThePlansKeysOrChangesNothing)
{
    struct Case
    {
        const char* name;
        bool copy;
        // The moved block has two tasks, so 1000 is more than enough, while 1 leaves the second
        // task without a key.
        size_t keysAnswered;
        std::vector<std::string> calls;
        std::vector<std::uint32_t> keysAfter; // empty: nothing moved
    };
    const Case cases[] = {
        {"move",
         false,
         1000,
         {"copy 102 2", "paste cut 104 2", "delete 102 0", "set 900 95 101"},
         {0, 101, 104, 900, 901}},
        {"copy", true, 1000, {"copy 102 2", "paste cut 104 2"}, {0, 101, 102, 103, 104, 900, 901}},
        {"a key short: the pasted rows go again",
         false,
         1,
         {"copy 102 2", "paste cut 104 2", "delete 900 0"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakePlanLink link;
        link.pastedCutKeys = {Key(900)};
        link.pastedCutCount = c.keysAnswered;
        // 101, 102 with its child 103, then 104.
        Build({0, 1, 1, 2, 1});
        // Leaves 101 to 102 as the only link, so the move has exactly one to restore: the "set 900
        // 95 101" in the first case.
        project.RemoveAllLinks();
        project.AddLink(Key(101), Key(102), LinkType::FinishToStart, 0);
        project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
        std::vector<CTaskKey> oldKeys, newKeys;
        const CTaskKey moved =
            MoveLinkedSubtree(project, 2, 4, InsertRelation::AfterSubtree, c.copy, oldKeys, newKeys);
        EXPECT_EQ(link.calls, c.calls);
        if (c.keysAfter.empty()) {
            EXPECT_TRUE(moved.IsNone());
            // The failed move has pasted and deleted again in the plan, but the chart must still
            // hold its old rows in their old order.
            EXPECT_EQ(DisplayKeys(project), (std::vector<std::uint32_t>{0, 101, 102, 103, 104}));
            continue;
        }
        EXPECT_EQ(moved, Key(900));
        EXPECT_EQ(DisplayKeys(project), c.keysAfter);
        EXPECT_EQ(oldKeys, (std::vector<CTaskKey>{Key(102), Key(103)}));
        EXPECT_EQ(newKeys, (std::vector<CTaskKey>{Key(900), Key(901)}));
        EXPECT_EQ(project.HasLinkBetween(Key(101), Key(900)), !c.copy) << "a moved task keeps its links";
        // The plan chose 900 and 901, so the chart's next id must be at least 902, or a later new
        // task could get a key already taken.
        EXPECT_GE(project.GetNextTaskId(), 902u);
        ExpectConsistentModel(project);
    }
}

} // namespace
