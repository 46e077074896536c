/*
 * Runs the task and resource edits of the link against a plan open in Microsoft Project and reads
 * the result back from the server's active plan, not from the handle the edit went through. Each
 * test starts from the same three rows, written to a file and opened afresh. Edits name a task by
 * its unique id, while a place also carries a row, so a test that goes on editing must follow both
 * as rows move. Refusals come back as 0 or false, and the rows are compared again after several of
 * them.
 */
#include "msproject/link/PlanEdits.h"
#include "model/fields/FieldIds.h"
#include "model/format/CurrencyFormat.h"
#include "model/format/DateTimeFormat.h"
#include "model/format/NumberFormat.h"
#include "msproject/link/LinkedPlan.h"
#include "msproject/link/MSProjectObject.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/server/Plan.h"
#include "msproject/tests/LinkFixture.h"
#include "msproject/tests/PlanFixture.h"

#include <QFile>

namespace {

// A place as the chart's model gives it: the plan's row (0 after the last
// task), the relation, and the unique id of the task it is relative to.
SPlanPlace PlanEditPlace(int row, InsertRelation relation, int targetUid)
{
    return SPlanPlace{row, relation, CTaskKey(static_cast<std::uint32_t>(targetUid))};
}

} // namespace

// The small plan open in Microsoft Project: Dig (10) with Beds (11) and Sow
// (12, after Beds), in rows 1 to 3.
class PlanEditsTest : public CLinkFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since the folder and the running application used below belong to
        // it. A fatal assertion in here makes the test framework skip the test body.
        CLinkFixture::SetUp();
        const QString path = m_files.filePath(QStringLiteral("Small.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SmallPlanXml());
        // Closed before the plan is opened by its path, so that the buffered text is on disk by
        // then.
        file.close();
        ASSERT_TRUE(m_running.OpenPlan(path, false, true, false));
        ASSERT_TRUE(m_plan.AttachProject(m_running.GetActiveProject(), m_running.Version()));
    }

    // The plan's rows as "name:level", in order.
    QStringList Rows()
    {
        // A row reads "Beds:2", so one comparison covers order, names and levels together.
        QStringList rows;
        for (const CPlanElement* task : Server()->ActivePlan()->VisibleTasks())
            rows << task->ChildText(u"Name") + QLatin1Char(':') + task->ChildText(u"OutlineLevel");
        return rows;
    }

    // Attached to the project SetUp opened. Inserting, cutting and pasting take it beside the
    // application; deleting and indenting take the application alone.
    CMSProjectApp m_plan;
};

TEST_F(PlanEditsTest, ANewTaskTakesThePlaceAndLevelOfItsRelation)
{
    struct Case
    {
        const char* name;
        // Counted from 1, with 0 for a place after the last task, so "before Sow" is row 3 and
        // "first child of Sow" is row 4.
        int row;
        // 0 is the plan's own summary row, beside which a new task still gets level 1.
        int rowUid;
        InsertRelation relation;
        QStringList rows;
        // The row the new task ends in: New is third in Dig, Beds, New, Sow, so 3.
        int id;
    };
    // As parent, New takes the level Beds had (2) and pushes Beds to 3, while Sow keeps its 2.
    const Case cases[] = {
        {"before", 3, 12, InsertRelation::Before, {"Dig:1", "Beds:2", "New:2", "Sow:2"}, 3},
        {"after the subtree", 0, 10, InsertRelation::AfterSubtree, {"Dig:1", "Beds:2", "Sow:2", "New:1"}, 4},
        {"as parent", 2, 11, InsertRelation::AsParent, {"Dig:1", "New:2", "Beds:3", "Sow:2"}, 2},
        {"as first child", 4, 12, InsertRelation::AsFirstChild, {"Dig:1", "Beds:2", "Sow:2", "New:3"}, 4},
        {"after the summary row: last",
         0,
         0,
         InsertRelation::AfterSubtree,
         {"Dig:1", "Beds:2", "Sow:2", "New:1"},
         4},
        {"before the summary row: first",
         1,
         0,
         InsertRelation::Before,
         {"New:1", "Dig:1", "Beds:2", "Sow:2"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int id = -1;
        const int uid = InsertTaskInPlan(m_running, m_plan, PlanEditPlace(c.row, c.relation, c.rowUid),
                                         QStringLiteral("New"), id);
        ASSERT_GT(uid, 0);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(Rows(), c.rows);
        // Back to the small plan for the next case (children are raised).
        ASSERT_TRUE(DeleteTaskInPlan(m_running, uid, true));
        // Fatal, because every later case counts its rows from the untouched small plan.
        ASSERT_EQ(Rows(), QStringList({"Dig:1", "Beds:2", "Sow:2"}));
    }
    // Starts at 0 so that the -1 expected below has to come from the refused call.
    int id = 0;
    EXPECT_EQ(InsertTaskInPlan(m_running, m_plan, PlanEditPlace(1, InsertRelation::Before, 99),
                               QStringLiteral("New"), id),
              0)
        << "no such row";
    EXPECT_EQ(id, -1);
}

TEST_F(PlanEditsTest, DeletingAndIndentingSayWhetherThePlanChanged)
{
    EXPECT_FALSE(IndentTaskInPlan(m_running, 10, false)) << "Dig is at the top already";
    // Beds is at level 2 right below Dig at level 1, so it is as deep as the row above allows.
    EXPECT_FALSE(IndentTaskInPlan(m_running, 11, true)) << "nothing above Beds to go under";
    EXPECT_TRUE(IndentTaskInPlan(m_running, 12, true));
    EXPECT_EQ(Rows(), QStringList({"Dig:1", "Beds:2", "Sow:3"}));
    // The last argument keeps the children. Sow was just indented under Beds, so both rise one
    // level and the step between them stays: 2 and 3 become 1 and 2.
    EXPECT_TRUE(DeleteTaskInPlan(m_running, 10, true)) << "its children stay, one level up";
    EXPECT_EQ(Rows(), QStringList({"Beds:1", "Sow:2"}));
    EXPECT_FALSE(DeleteTaskInPlan(m_running, 10, true)) << "gone already";
    // A refused edit is told by the return value and shows the user no message.
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(PlanEditsTest, CutRowsPastedElsewhereGetNewKeysAndTheLevelOfTheirPlace)
{
    std::vector<int> positions;
    ASSERT_TRUE(CutOrCopyTasksInPlan(m_running, m_plan, {11}, false, positions));
    // Beds stands in the plan's second row, yet its position is 0: these numbers do not count the
    // plan's rows.
    EXPECT_EQ(positions, std::vector<int>{0});
    EXPECT_EQ(Rows(), QStringList({"Dig:1", "Sow:2"}));
    std::vector<int> newUids;
    ASSERT_TRUE(PasteCutTasksInPlan(m_running, m_plan, PlanEditPlace(0, InsertRelation::AfterSubtree, 10), 1,
                                    newUids))
        << "after Dig and its subtree";
    EXPECT_EQ(Rows(), QStringList({"Dig:1", "Sow:2", "Beds:1"}));
    // Fatal, because the new key is read next and is the target of the second paste.
    ASSERT_EQ(newUids.size(), 1u);
    EXPECT_NE(newUids[0], 11);

    // A copied subtree keeps its shape and lands as the first children.
    ASSERT_TRUE(CutOrCopyTasksInPlan(m_running, m_plan, {10, 12}, true, positions));
    EXPECT_EQ(positions, (std::vector<int>{0, 1}));
    // The key is handed over by value before the call refills the same vector. Two keys
    // afterwards, not three, show that the earlier one was replaced.
    ASSERT_TRUE(PasteCutTasksInPlan(m_running, m_plan,
                                    PlanEditPlace(4, InsertRelation::AsFirstChild, newUids[0]), 2, newUids));
    EXPECT_EQ(Rows(), QStringList({"Dig:1", "Sow:2", "Beds:1", "Dig:2", "Sow:3"}));
    EXPECT_EQ(newUids.size(), 2u);

    EXPECT_FALSE(CutOrCopyTasksInPlan(m_running, m_plan, {99}, false, positions)) << "no such task";
    EXPECT_EQ(Rows().size(), 5);
}

TEST_F(PlanEditsTest, PastedTextKeepsItsOutlineAndItsOwnLinks)
{
    const CNumberFormat number;
    const CCurrencyFormat currency;
    const CDateTimeFormat date;
    const SPasteFormats formats{number, currency, date, QLatin1Char(',')};
    // Rows 7 and 8 of another chart; 8 follows 7 and a task not pasted.
    const QString text = QStringLiteral("ID\tName\tOutline Level\tDuration\tPredecessors\tText1\n"
                                        "7\tFence\t3\t2d\t\tposts\n"
                                        "8\tGate\t4\t3d\t7SS,99\t\n");
    // The result is the key of the first pasted task, Fence. The levels 3 and 4 of the text become
    // 1 and 2, since the place sets the level of the first row and the others keep their distance
    // from it.
    const int uid = PasteTasksIntoPlan(m_running, m_plan, text,
                                       PlanEditPlace(0, InsertRelation::AfterSubtree, 10), formats);
    ASSERT_GT(uid, 0);
    EXPECT_EQ(Rows(), QStringList({"Dig:1", "Beds:2", "Sow:2", "Fence:1", "Gate:2"}));
    const CPlan& plan = *Server()->ActivePlan();
    const std::vector<CPlanElement*> tasks = plan.VisibleTasks();
    EXPECT_EQ(tasks[3]->ChildText(u"UID").toInt(), uid);
    // The 7 in the text is an ID of the other chart. Fence now stands in row 4, so 7SS becomes
    // 4SS.
    EXPECT_EQ(plan.PredecessorText(*tasks[4], false), QStringLiteral("4SS"))
        << "the outside entry is dropped";
    // Three days of eight hours.
    EXPECT_EQ(tasks[4]->ChildText(u"Duration").toStdString(), "PT24H0M0S");

    EXPECT_EQ(PasteTasksIntoPlan(m_running, m_plan, QStringLiteral("Name\n"),
                                 PlanEditPlace(0, InsertRelation::AfterSubtree, 10), formats),
              0)
        << "a header alone pastes nothing";
    EXPECT_EQ(PasteTasksIntoPlan(m_running, m_plan, text, PlanEditPlace(0, InsertRelation::AfterSubtree, 99),
                                 formats),
              0)
        << "no place to paste at";
    EXPECT_EQ(Rows().size(), 5);
}

TEST_F(PlanEditsTest, ResourcesChangeInThePlanByUniqueId)
{
    CLinkedPlan linked;
    // Opens the file SetUp already opened, this time through the linked plan's own two handles, so
    // the changes show in the server's active plan.
    ASSERT_TRUE(::OpenProjectInApplication(m_files.filePath(QStringLiteral("Small.xml")),
                                           QStringLiteral("12.0"), linked.Application(), linked.Project(), 0,
                                           false, false));
    const int uid = linked.AddResource(QStringLiteral("Ann"), QStringLiteral("A"), QStringLiteral("Crew"));
    ASSERT_GT(uid, 0);
    // 5 is Bob's unique id. The empty name and group must leave what the plan holds, and the
    // initials alone change.
    EXPECT_TRUE(linked.UpdateResource(5, QString(), QStringLiteral("BB"), QString()));
    const CPlan& plan = *Server()->ActivePlan();
    ASSERT_NE(plan.ResourceByUniqueId(5), nullptr);
    EXPECT_EQ(plan.ResourceByUniqueId(5)->ChildText(u"Initials"), QStringLiteral("BB"));
    EXPECT_EQ(plan.ResourceByUniqueId(5)->ChildText(u"Name"), QStringLiteral("Bob")) << "an empty text stays";
    EXPECT_EQ(plan.ResourceByUniqueId(uid)->ChildText(u"Name"), QStringLiteral("Ann"));
    EXPECT_TRUE(linked.DeleteResource(5));
    EXPECT_EQ(Server()->ActivePlan()->ResourceByUniqueId(5), nullptr);
    EXPECT_FALSE(linked.DeleteResource(5)) << "gone already";
}
