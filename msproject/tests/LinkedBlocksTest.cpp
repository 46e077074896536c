// A linked chart's blocks and the values that missed its plan: a move sends
// the block's pending edits and lets its old links go first, a refused
// place puts them back, and saving or sending the whole chart takes the
// pending values along.
#include "msproject/link/LinkedBlocks.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/InsertPlaceFixture.h"
#include "model/tests/ProjectTestSupport.h"
#include "msproject/link/LinkedFieldEdit.h"
#include "msproject/link/LinkedPlanSave.h"
#include "msproject/link/PendingPlanFields.h"
#include "msproject/tests/FakePlanLink.h"

#include <string>

namespace {

using LinkedBlocksTest = InsertPlaceFixture;

// A block moves in the plan only after its edits that never reached the
// plan are there; a move lets the plan's links of the block go first
// (Microsoft Project from 2003 on would paste them along), a copy keeps them.
TEST_F(LinkedBlocksTest, ALinkedMoveSendsPendingEditsAndClearsTheBlocksLinksFirst)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    CFakePlanLink link;
    link.reachable = false;
    ASSERT_TRUE(project.SetCurrentRow(2));
    ASSERT_NE(SetLinkedField(project, 2, FieldId::Name, QStringLiteral("Survey"), nullptr),
              FieldEditResult::Refused);
    EXPECT_TRUE(project.HasPendingPlanFields(CTaskKey(102)));
    EXPECT_TRUE(link.calls.empty());

    link.reachable = true;
    link.linkTexts[101] = {QString(), QStringLiteral("102")};
    link.linkTexts[102] = {QStringLiteral("101"), QString()};
    link.linkTexts[103] = {QStringLiteral("102"), QStringLiteral("104")};
    link.pastedCutKeys = {CTaskKey(900)};
    std::vector<CTaskKey> oldKeys, newKeys;
    EXPECT_EQ(MoveLinkedSubtree(project, 1, 5, InsertRelation::AfterSubtree, false, oldKeys, newKeys),
              CTaskKey(900));
    ASSERT_GE(link.calls.size(), 7u);
    const std::vector<std::string> start(link.calls.begin(), link.calls.begin() + 7);
    EXPECT_EQ(start,
              (std::vector<std::string>{"set 102 14 Survey", "set 101 96 ", "set 102 95 ", "set 103 95 ",
                                        "set 103 96 ", "copy 101 3", "paste cut 105 2"}));
    EXPECT_FALSE(project.HasPendingPlanFields(CTaskKey(102)));
}

// Edits that missed the plan go, in display order, once the whole chart is
// sent (Goto Project); a plan still out of reach keeps them pending.
TEST_F(LinkedBlocksTest, EditsThatMissedThePlanGoWhenTheWholeChartIsSent)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    CFakePlanLink link;
    link.reachable = false;
    ASSERT_TRUE(project.SetCurrentRow(3));
    ASSERT_NE(SetLinkedField(project, 3, FieldId::Name, QStringLiteral("Fence"), nullptr),
              FieldEditResult::Refused);
    ASSERT_TRUE(project.SetCurrentRow(2));
    ASSERT_NE(SetLinkedField(project, 2, FieldId::Name, QStringLiteral("Survey"), nullptr),
              FieldEditResult::Refused);
    EXPECT_FALSE(SendAllPendingPlanFields(project)) << "still out of reach";
    EXPECT_TRUE(project.HasPendingPlanFields(CTaskKey(102)));
    EXPECT_TRUE(project.HasPendingPlanFields(CTaskKey(103)));

    link.reachable = true;
    EXPECT_TRUE(SendAllPendingPlanFields(project));
    EXPECT_EQ(link.calls, (std::vector<std::string>{"set 102 14 Survey", "set 103 14 Fence"}));
    EXPECT_FALSE(project.HasPendingPlanFields(CTaskKey(102)));
    EXPECT_FALSE(project.HasPendingPlanFields(CTaskKey(103)));
    EXPECT_EQ(project.GetCurrentRow(), 2) << "the current task stays";
    link.calls.clear();
    EXPECT_TRUE(SendAllPendingPlanFields(project));
    EXPECT_TRUE(link.calls.empty()) << "nothing left to send";
}

// A place the plan refuses after the block's links were cleared there gets
// the links written back: the plan loses nothing.
TEST_F(LinkedBlocksTest, ARefusedMovePutsTheClearedLinksBack)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    project.AddLink(CTaskKey(104), CTaskKey(105), LinkType::FinishToStart, 0);
    CFakePlanLink link;
    link.linkTexts[105] = {QStringLiteral("104"), QString()};
    std::vector<CTaskKey> oldKeys, newKeys;
    EXPECT_TRUE(MoveLinkedSubtree(project, 5, 1, InsertRelation::Before, false, oldKeys, newKeys).IsNone());
    EXPECT_EQ(link.calls,
              (std::vector<std::string>{"set 105 95 ", "copy 105 1", "paste cut 101 1", "set 105 95 104"}));
    EXPECT_EQ(DisplayKeys(project), (std::vector<std::uint32_t>{0, 101, 102, 103, 104, 105, kOtherPart + 3}));
    EXPECT_TRUE(project.HasLinkBetween(CTaskKey(104), CTaskKey(105)));
}

// Saving a linked chart saves the values that missed the plan along with
// it, before the plan itself is saved.
TEST_F(LinkedBlocksTest, SavingTheChartSendsEditsThatMissedThePlanFirst)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    CFakePlanLink link;
    link.reachable = false;
    ASSERT_TRUE(project.SetCurrentRow(2));
    ASSERT_NE(SetLinkedField(project, 2, FieldId::Name, QStringLiteral("Survey"), nullptr),
              FieldEditResult::Refused);
    ASSERT_TRUE(project.HasPendingPlanFields(CTaskKey(102)));

    link.reachable = true;
    EXPECT_TRUE(SaveLinkedPlanFile(project));
    EXPECT_EQ(link.calls, (std::vector<std::string>{"set 102 14 Survey", "save a.mpp"}));
    EXPECT_FALSE(project.HasPendingPlanFields(CTaskKey(102)));
}

TEST_F(LinkedBlocksTest, OnlyAMoveInAPlanOfVersionSevenOrLaterClearsLinks)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    struct Case
    {
        const char* name;
        PlanVersion version;
        bool clearLinks;
        std::vector<std::string> calls;
        bool cleared;
    };
    const std::vector<std::string> linksClearedFirst = {"set 102 95 ", "set 103 95 ", "set 103 96 ",
                                                        "copy 102 2"};
    const Case cases[] = {
        {"2003", PlanVersion::Project2003, true, linksClearedFirst, true},
        {"2007", PlanVersion::Project2007, true, linksClearedFirst, true},
        {"2003b", PlanVersion::Project2003b, true, {"copy 102 2"}, false},
        {"no clearing asked", PlanVersion::Project2007, false, {"copy 102 2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakePlanLink link;
        link.version = c.version;
        link.linkTexts[102] = {QStringLiteral("101"), QString()};
        link.linkTexts[103] = {QStringLiteral("102"), QStringLiteral("104")};
        std::vector<int> positions;
        bool cleared = !c.cleared;
        EXPECT_EQ(CutOrCopyPlanTasks(project, QStringLiteral("C:\\plans\\a.mpp"), 2, true, c.clearLinks,
                                     {CTaskKey(102), CTaskKey(103)}, positions, &cleared),
                  1);
        EXPECT_EQ(link.calls, c.calls);
        EXPECT_EQ(cleared, c.cleared);
        EXPECT_EQ(positions, (std::vector<int>{0, 1}));
    }
    // Keys of another project keep their key as their position.
    CFakePlanLink link;
    std::vector<int> positions;
    EXPECT_EQ(CutOrCopyPlanTasks(project, QStringLiteral("C:\\plans\\a.mpp"), 5, true, false,
                                 {CTaskKey(105), CTaskKey(kOtherPart + 3)}, positions),
              1);
    EXPECT_EQ(positions, (std::vector<int>{0, static_cast<int>(kOtherPart + 3)}));
    link.cutResult = 0;
    EXPECT_EQ(CutOrCopyPlanTasks(project, QStringLiteral("C:\\plans\\a.mpp"), 5, true, false, {CTaskKey(105)},
                                 positions),
              0);
    EXPECT_TRUE(positions.empty()) << "a refused cut gives no positions";
}

} // namespace
