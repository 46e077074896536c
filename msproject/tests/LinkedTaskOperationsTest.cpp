// The document's task operations while the chart is linked to a plan: the
// plan changes, the history is cleared, the views are told before and after.
#include "document/DocumentLink.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "document/tests/DocumentTestSupport.h"
#include "document/tests/FakeDocumentLink.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/TaskLink.h"
#include "msproject/link/LinkedPlanCoordinator.h"
#include "msproject/tests/FakePlanLink.h"
#include "platform/InstalledService.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Keeps just the hints, in the order they arrive; the tests look at the first and the last.
class HintLog : public CDocumentView
{
public:
    void OnUpdate(CDocumentView*, int hint, CUpdateObject*) override { hints.push_back(hint); }
    std::vector<int> hints;
};

class LinkedTaskOperationsTest : public DocumentTest
{
protected:
    // Tasks with keys 101 to 104 at the levels given, an edit in the
    // history, and then the link to the plan.
    void Build(CProjectDocument& document, const std::vector<int>& levels)
    {
        // The tasks go in from row 1, after the row a new document already has, so row n holds key
        // 100 + n. The view is added last and logs nothing of this preparation.
        ASSERT_TRUE(document.OnNewDocument());
        CProjectData& project = document.GetProject();
        for (size_t n = 0; n < levels.size(); ++n)
            project.AddTask(static_cast<int>(n) + 1, CTaskKey(101 + static_cast<std::uint32_t>(n)),
                            levels[n]);
        project.SetNextTaskId(200);
        project.SetCurrentRow(1);
        // Made before the link is set, so it enters the history and sends the plan nothing.
        ASSERT_TRUE(
            document.EditTaskField(document.GetTopTaskIndex(), FieldId::Name, QStringLiteral("Survey")));
        // Without an edit to undo here, an empty history after the operation would prove nothing.
        ASSERT_TRUE(document.GetHistory().CanUndo());
        project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
        ASSERT_TRUE(document.IsLinked());
        document.AddView(view);
    }

    CFakeDocumentLink link;
    // Declared after the object it installs, as the coordinator's scope is below, so each scope
    // ends before its object is destroyed.
    CServiceScope<CDocumentLink> m_linkInstalled{SetDocumentLink, &link};
    CFakePlanLink plan;
    CLinkedPlanCoordinator coordinator;
    CServiceScope<CLinkedEdits> m_coordinatorInstalled{SetLinkedEdits, &coordinator};
    HintLog view;
};

TEST_F(LinkedTaskOperationsTest, StructuralOperationsChangeThePlanAndLeaveNoHistory)
{
    const struct
    {
        const char* name;
        std::function<bool(CFakePlanLink&, CProjectDocument&)> operation;
        // The calls in exact order, each a verb, a task key and the arguments. In "delete 102 1"
        // the 1 means that the children are raised, and in a paste 1 is Before and 2 is
        // AfterSubtree.
        std::vector<std::string> calls;
        int lastHint;
        bool result = true;
    } cases[] = {
        {"delete, last first",
         [](auto&, CProjectDocument& d) {
             // The later row goes first, so that deleting row 3 leaves row 1 where it was.
             return d.DeleteTasks({1, 3});
         },
         {"delete 103 0", "delete 101 0"},
         Hint::Rebuild},
        {"delete raising the children",
         [](auto&, CProjectDocument& d) { return d.DeleteTasks({2}, false); },
         {"delete 102 1"},
         Hint::Rebuild},
        {"indent",
         [](auto&, CProjectDocument& d) {
             // The rows are passed as 3, 2 but reach the plan from the top down.
             return d.IndentTasks({3, 2}, true);
         },
         {"indent 102 1", "indent 103 1"},
         Hint::Rebuild},
        {"insert",
         [](auto&, CProjectDocument& d) {
             // Build left row 1 current, so the new task goes after 101.
             return d.InsertTask(std::max(0, d.GetTopTaskIndex()), InsertRelation::AfterSubtree);
         },
         {"insert 101 2 0"},
         Hint::TaskAdded},
        {"paste text",
         [](auto&, CProjectDocument& d) {
             return d.PasteTasksFromData(QStringLiteral("Name\nX\n"), InsertRelation::AfterSubtree, false, 1);
         },
         {"paste 101 2"},
         Hint::TasksPasted},
        {"move",
         [](CFakePlanLink& p, CProjectDocument& d) {
             // The keys the fake gives back for a pasted cut; with none left, the paste counts as
             // refused. A move copies, pastes and only then deletes the original, so a refused
             // paste loses no task.
             p.pastedCutKeys = {CTaskKey(103)};
             return d.CopyOrMoveTasks(InsertRelation::AfterSubtree, {3}, 1, false);
         },
         {"copy 103 1", "paste cut 101 2", "delete 103 0"},
         Hint::TasksMoved},
        {"a failed move stops at the failing task and still rebuilds",
         [](CFakePlanLink& p, CProjectDocument& d) {
             // One key for three tasks: 102 is moved before 101, then 103 is to go after 102 to
             // keep their order, but its paste gives nothing. So 103 is not deleted and 104 is not
             // touched.
             p.pastedCutKeys = {CTaskKey(102)};
             return d.CopyOrMoveTasks(InsertRelation::Before, {2, 3, 4}, 1, false);
         },
         {"copy 102 1", "paste cut 101 1", "delete 102 0", "copy 103 1", "paste cut 102 2"},
         Hint::Rebuild,
         false},
        {"a cut the plan refuses pastes nothing",
         [](CFakePlanLink& p, CProjectDocument& d) {
             p.cutResult = 0;
             p.pastedCutKeys = {CTaskKey(103)};
             const bool moved = d.CopyOrMoveTasks(InsertRelation::AfterSubtree, {3}, 1, false);
             // The fake is shared by all the cases, unlike the document, so its answers are put
             // back for those that follow.
             p.cutResult = 1;
             p.pastedCutKeys.clear();
             // True if the move claims success or 103 has left row 3; either one then fails
             // against the expected false.
             return moved || d.GetProject().FindTaskIndex(CTaskKey(103)) != 3;
         },
         {"copy 103 1"},
         Hint::Rebuild,
         false},
        {"cut in the plan",
         [](auto&, CProjectDocument& d) { return d.CutCopyLinkedTasks(1, false); },
         {"cut 101 1"},
         Hint::BeforeChange},
        {"paste cut rows in the plan",
         [](auto&, CProjectDocument& d) { return d.PasteTasks(InsertRelation::AfterSubtree, 1) == 0; },
         {"paste cut 101 2"},
         Hint::BeforeChange},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        plan.calls.clear();
        CProjectDocument document;
        Build(document, {1, 1, 1, 1});
        EXPECT_EQ(test.operation(plan, document), test.result);
        EXPECT_EQ(plan.calls, test.calls);
        EXPECT_FALSE(document.GetHistory().CanUndo());
        ASSERT_FALSE(view.hints.empty());
        EXPECT_EQ(view.hints.front(), Hint::BeforeChange);
        EXPECT_EQ(view.hints.back(), test.lastHint);
        // The view belongs to the fixture and outlives each document, so it is emptied and removed
        // before the next case.
        view.hints.clear();
        document.RemoveView(view);
    }
}

TEST_F(LinkedTaskOperationsTest, AChartOutOfDateIsFetchedAgainAfterAnEditWhenTheLinkSaysSo)
{
    link.followsModel = true;
    for (const bool refresh : {false, true}) {
        SCOPED_TRACE(refresh ? "refresh after edits" : "no refresh");
        CProjectDocument document;
        Build(document, {1, 1});
        link.refreshAfterEdits = refresh;
        // Counting starts after Build, so only the deletion can add a fetch.
        link.refetches = 0;
        EXPECT_TRUE(document.DeleteTasks({2}));
        EXPECT_EQ(link.refetches, refresh ? 1 : 0);
        // The deletion leaves the chart out of date, and the fetch is what clears the mark.
        EXPECT_EQ(document.GetProject().IsOutOfDate(), !refresh);
        document.RemoveView(view);
    }
}

TEST_F(LinkedTaskOperationsTest, AFailedMoveStillFetchesThePlanAgain)
{
    link.followsModel = true;
    CProjectDocument document;
    Build(document, {1, 1, 1});
    // The fake has no pasted keys to give, so the paste brings nothing and the move fails.
    EXPECT_FALSE(document.CopyOrMoveTasks(InsertRelation::AfterSubtree, {2}, 1, false))
        << "the plan pasted nothing";
    EXPECT_EQ(link.refetches, 1) << "the views never show an order the plan does not have";
    EXPECT_EQ(view.hints.back(), Hint::Rebuild);
    document.RemoveView(view);
}

TEST_F(LinkedTaskOperationsTest, AMovedTaskKeepsItsLinksToTasksThatStayed)
{
    CProjectDocument document;
    Build(document, {1, 1, 1, 1});
    CProjectData& project = document.GetProject();
    project.AddLink(CTaskKey(101), CTaskKey(103), LinkType::FinishToStart,
                    CPackedDuration(0, DurationUnit::Days).Packed());
    // 480 minutes make one working day, which is why the plan is sent "+1d" below.
    project.AddLink(CTaskKey(103), CTaskKey(104), LinkType::StartToStart,
                    CPackedDuration(480, DurationUnit::Days).Packed());
    plan.calls.clear();
    // The key the moved task gets in the plan in place of 103.
    plan.pastedCutKeys = {CTaskKey(900)};
    EXPECT_TRUE(document.CopyOrMoveTasks(InsertRelation::AfterSubtree, {3}, 4, false));
    // The plan gave the moved task a new key; the links follow it there.
    EXPECT_EQ(plan.calls, (std::vector<std::string>{"copy 103 1", "paste cut 104 2", "delete 103 0",
                                                    "set 900 95 101", "set 104 95 900SS+1d"}));
    document.RemoveView(view);
}

TEST_F(LinkedTaskOperationsTest, AssignmentsGoToThePlanAsResourceNames)
{
    CProjectDocument document;
    Build(document, {1, 1});
    document.GetProject().Resources().Add(1, 7, QStringLiteral("Ann"), QStringLiteral("AN"), {});
    plan.calls.clear();
    // The value is the unique id 7, not the resource's row 1. The plan gets the name instead, in
    // the same field 49 that an edit of the resource names uses.
    EXPECT_TRUE(
        document.ApplyTaskInfoChange(CTaskKey(102), {FieldId::TaskResourceInfo}, {QStringLiteral("7")}));
    EXPECT_EQ(plan.calls, std::vector<std::string>{"set 102 49 Ann"});
    document.RemoveView(view);
}

// Without the link to Microsoft Project, a linked chart's edit says plainly
// that the plan was not reached; the chart takes the change alone.
TEST_F(LinkedTaskOperationsTest, APlanOutOfReachIsReported)
{
    CProjectDocument document;
    Build(document, {1, 1});
    {
        // Takes the link away for this block only.
        const CServiceScope noPlan(SetMSProjectLink, nullptr);
        ui.messages.clear();
        EXPECT_TRUE(document.DeleteTasks({2}));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, MSProjectLinkUnavailableText());
        // The count includes row 0: three rows before, two after the deletion the chart made
        // alone.
        EXPECT_EQ(document.GetProject().GetTaskCount(), 2);
    }
    document.RemoveView(view);
}

// A plan that takes nothing leaves the chart as it was and the user is told.
TEST_F(LinkedTaskOperationsTest, AMoveOrPasteThePlanRefusesIsReportedAndChangesNothing)
{
    CProjectDocument document;
    Build(document, {1, 1, 1});
    const CProjectData& project = document.GetProject();
    ui.messages.clear();
    // pastedCutKeys is empty, so the plan answers the paste with no task.
    EXPECT_FALSE(document.CopyOrMoveTasks(InsertRelation::AfterSubtree, {2}, 3, false))
        << "the plan pasted nothing";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Microsoft Project could not move the task there; it stays where it was."));
    EXPECT_EQ(project.FindTaskIndex(CTaskKey(102)), 2);
    EXPECT_EQ(project.GetTaskCount(), 4);

    ui.messages.clear();
    // Key zero is how the fake says that it took none of the pasted text.
    plan.pastedKey = CTaskKey(0);
    EXPECT_FALSE(
        document.PasteTasksFromData(QStringLiteral("Name\nX\n"), InsertRelation::AfterSubtree, false, 1));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Microsoft Project took none of the pasted tasks; the chart is unchanged."));
    EXPECT_EQ(project.GetTaskCount(), 4);

    ui.messages.clear();
    // The fake would still refuse, yet the message is another one: text with only a heading is
    // told apart from a refusal by the plan.
    EXPECT_FALSE(
        document.PasteTasksFromData(QStringLiteral("Name\n"), InsertRelation::AfterSubtree, false, 1));
    ASSERT_EQ(ui.messages.size(), 1u) << "a header alone holds nothing to paste";
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("The pasted text holds no tasks, only a heading line."));
    document.RemoveView(view);
}

TEST_F(LinkedTaskOperationsTest, AnIdShiftIsRefusedWhileLinked)
{
    CProjectDocument document;
    Build(document, {1, 1});
    // True means that the request was dealt with, not that ids moved; row 1 still has id 1.
    EXPECT_TRUE(document.InsertOrDeleteTask(1, 3)) << "reports the link";
    EXPECT_EQ(document.GetProject().GetTaskID(1), 1);
    document.RemoveView(view);
}

} // namespace
