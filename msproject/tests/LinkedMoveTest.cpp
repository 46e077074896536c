// Places, moves, copies and pastes of a linked chart against the stand-in
// Microsoft Project: the place is worked out on the plan's whole outline,
// a move sends the block's unsent edits and lets its old links go first,
// and a pasted row the plan refuses takes its links along.
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/LinkedBlocks.h"
#include "msproject/link/LinkedFieldEdit.h"
#include "msproject/link/LinkedInsert.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectLink.h"
#include "msproject/link/PlanPlace.h"
#include "msproject/server/Plan.h"
#include "msproject/tests/PlanFixture.h"
#include "msproject/tests/RunningLinkFixture.h"
#include "msproject/tests/StandInScope.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A phase "Build" (unique id 1) with T11 to T14 at level 2, each following
// the one before, then "Paint" (2) and "Tidy" (3) at the top level.
QByteArray LinkedMovePlanXml()
{
    return PhasePlanXml(4,
                        "<Task><UID>2</UID><ID>6</ID><Name>Paint</Name><OutlineLevel>1</OutlineLevel>"
                        "<Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat></Task>\n"
                        "<Task><UID>3</UID><ID>7</ID><Name>Tidy</Name><OutlineLevel>1</OutlineLevel>"
                        "<Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat></Task>\n",
                        {});
}

class LinkedMoveTest : public CRunningLinkFixture
{
protected:
    // A chart linked to a fresh copy of the plan, the active one.
    void OpenLinkedChart(CProjectData& model, const QString& name)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(LinkedMovePlanXml());
        file.close();
        ASSERT_TRUE(OpenDataSource(model, path, QString(), QString()));
        ASSERT_TRUE(model.IsLinked());
    }
    void OpenLinkedChart() { OpenLinkedChart(m_model, QStringLiteral("House.xml")); }

    CPlan& Plan() { return *CStandInScope::Server()->ActivePlan(); }

    // The plan's rows as "name:level:unique id predecessors".
    QStringList PlanRows()
    {
        QStringList rows;
        for (CPlanElement* task : Plan().VisibleTasks())
            rows << task->ChildText(u"Name") + QLatin1Char(':') + task->ChildText(u"OutlineLevel") +
                        QLatin1Char(':') + Plan().PredecessorText(*task, false);
        return rows;
    }

    int Row(int uid) const { return m_model.FindTaskIndex(CTaskKey(static_cast<std::uint32_t>(uid))); }

    CProjectData m_model;
};

// A chart holding part of its plan cannot tell what follows a task: the
// place after a subtree or as a first child fetches the whole outline and
// finds the task again by its key; a place before a task needs nothing.
TEST_F(LinkedMoveTest, APartialChartFindsThePlaceInThePlansWholeOutline)
{
    OpenLinkedChart();
    ASSERT_EQ(m_model.GetTaskCount(), 8);
    m_model.RemoveTasksWithLinks({CTaskKey(11), CTaskKey(12), CTaskKey(13), CTaskKey(14)});
    m_model.SetComplete(false);
    int index = Row(2);
    ASSERT_EQ(index, 2);
    int subproject = 0;
    bool makeChild = true;
    EXPECT_EQ(FindLinkedPlace(m_model, index, InsertRelation::Before, subproject, makeChild), 2);
    EXPECT_EQ(m_model.GetTaskCount(), 4) << "before a task: nothing fetched";

    index = Row(1);
    const int firstChild =
        FindLinkedPlace(m_model, index, InsertRelation::AsFirstChild, subproject, makeChild);
    EXPECT_EQ(firstChild, Row(11)) << "Build's first child, which the chart did not hold";
    EXPECT_FALSE(makeChild);
    EXPECT_EQ(subproject, m_model.FindSubprojectOfKey(CTaskKey(1))) << "the plan's own tasks";
    EXPECT_TRUE(m_model.IsComplete());
    EXPECT_EQ(m_model.GetTaskCount(), 8);

    m_model.RemoveTasksWithLinks({CTaskKey(11), CTaskKey(12), CTaskKey(13), CTaskKey(14)});
    m_model.SetComplete(false);
    index = Row(2);
    ASSERT_EQ(index, 2);
    const int after = FindLinkedPlace(m_model, index, InsertRelation::AfterSubtree, subproject, makeChild);
    EXPECT_EQ(after, Row(3));
    EXPECT_EQ(index, 6) << "Paint found again by its key after the fetch";
}

// From Microsoft Project 2003 on a cut or copied task brings its links to
// other tasks along when pasted: the link clears them first when asked.
TEST_F(LinkedMoveTest, ClearingLinksEmptiesThemInThePlanBeforeTheRowsAreTaken)
{
    OpenLinkedChart();
    std::vector<int> positions;
    bool cleared = false;
    ASSERT_EQ(CutOrCopyPlanTasks(m_model, m_model.GetLinkPath(), Row(13), true, false, {CTaskKey(13)},
                                 positions, &cleared),
              1);
    EXPECT_FALSE(cleared);
    EXPECT_EQ(PlanRows(),
              QStringList({"Build:1:", "T11:2:", "T12:2:2", "T13:2:3", "T14:2:4", "Paint:1:", "Tidy:1:"}))
        << "a copy leaves the links";

    ASSERT_EQ(CutOrCopyPlanTasks(m_model, m_model.GetLinkPath(), Row(12), true, true,
                                 {CTaskKey(12), CTaskKey(13)}, positions, &cleared),
              1);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(positions, (std::vector<int>{0, 1}));
    EXPECT_EQ(PlanRows(),
              QStringList({"Build:1:", "T11:2:", "T12:2:", "T13:2:", "T14:2:", "Paint:1:", "Tidy:1:"}));
    EXPECT_EQ(m_model.GetTaskCount(), 8) << "a copy takes nothing out of the chart";
}

// Microsoft Project takes a successor text as the task's links out of it,
// as it takes a predecessor text as the links into it.
TEST_F(LinkedMoveTest, ASuccessorTextReplacesTheLinksOutOfATask)
{
    OpenLinkedChart();
    const std::unique_ptr<CMSProjectLink::CPlan> plan =
        MSProjectLink().OpenProjectInApplication(m_model.GetLinkPath(), QString(), nullptr);
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->SetTaskFieldByKey(CTaskKey(13), FieldId::UniqueIdSuccessors, QStringLiteral("2FS+1d")));
    EXPECT_EQ(PlanRows(), QStringList({"Build:1:", "T11:2:", "T12:2:2", "T13:2:3", "T14:2:", "Paint:1:4FS+1d",
                                       "Tidy:1:"}));
    EXPECT_TRUE(plan->SetTaskFieldByKey(CTaskKey(12), FieldId::Successors, QStringLiteral("5")));
    EXPECT_EQ(PlanRows(), QStringList({"Build:1:", "T11:2:", "T12:2:2", "T13:2:", "T14:2:3", "Paint:1:4FS+1d",
                                       "Tidy:1:"}));
    EXPECT_FALSE(plan->SetTaskFieldByKey(CTaskKey(12), FieldId::Successors, QStringLiteral("3")))
        << "not its own successor";
    EXPECT_FALSE(plan->SetTaskFieldByKey(CTaskKey(12), FieldId::UniqueIdSuccessors, QStringLiteral("99")))
        << "no such task";
    EXPECT_EQ(PlanRows()[3], QStringLiteral("T13:2:")) << "a refused text changes nothing";
}

// An edit made while Microsoft Project could not be reached goes to the
// plan before the task moves there, also when the move first reads the
// plan's whole outline for a chart that holds part of it; the moved task
// keeps its links.
TEST_F(LinkedMoveTest, AMovedTaskTakesItsUnsentEditsAndLinksToItsPlace)
{
    for (const bool partial : {false, true}) {
        SCOPED_TRACE(partial ? "a chart of part of the plan" : "a whole chart");
        CProjectData model;
        OpenLinkedChart(model, partial ? QStringLiteral("Part.xml") : QStringLiteral("Whole.xml"));
        const auto row = [&model](int uid) {
            return model.FindTaskIndex(CTaskKey(static_cast<std::uint32_t>(uid)));
        };
        model.SetComplete(!partial);
        {
            const CServiceScope outOfReach(SetMSProjectLink,
                                           nullptr); // Microsoft Project out of reach for a while
            ASSERT_TRUE(model.SetCurrentRow(row(12)));
            ASSERT_NE(
                SetLinkedField(model, model.GetCurrentRow(), FieldId::Name, QStringLiteral("Sand"), nullptr),
                FieldEditResult::Refused);
            EXPECT_TRUE(model.HasPendingPlanFields(CTaskKey(12)));
            EXPECT_EQ(Plan().TaskByUniqueId(12)->ChildText(u"Name"), QStringLiteral("T12"));
        }

        std::vector<CTaskKey> oldKeys, newKeys;
        const CTaskKey moved =
            MoveLinkedSubtree(model, row(12), row(2), InsertRelation::AsFirstChild, false, oldKeys, newKeys);
        ASSERT_FALSE(moved.IsNone()) << m_ui.LastMessage().toStdString();
        EXPECT_FALSE(model.HasPendingPlanFields(CTaskKey(12)));
        // Sand is Paint's first child now, after T11 and before T13 as before.
        EXPECT_EQ(PlanRows(), QStringList({"Build:1:", "T11:2:", "T13:2:6", "T14:2:3", "Paint:1:", "Sand:2:2",
                                           "Tidy:1:"}));
        EXPECT_EQ(model.FindTaskIndex(moved), 6);
        EXPECT_EQ(model.GetTask(6)->GetText(FieldId::Name), QStringLiteral("Sand"));
        EXPECT_EQ(model.GetOutlineLevel(6), 2);
    }
}

// A pasted row the plan cannot make is left out with its values, and the
// other rows' predecessor entries naming it are dropped.
TEST_F(LinkedMoveTest, APastedRowThePlanRefusesTakesItsLinksAlong)
{
    OpenLinkedChart();
    Plan().RefuseTasksNamed(QStringLiteral("Gate"));
    const QString text = QStringLiteral("ID\tName\tOutline Level\tPredecessors\n"
                                        "7\tFence\t1\t\n"
                                        "8\tGate\t1\t7\n"
                                        "9\tPost\t1\t7,8\n");
    EXPECT_GT(PasteLinkedTasks(m_model, text, InsertRelation::AfterSubtree, Row(3), false), 0);
    EXPECT_EQ(PlanRows(), QStringList({"Build:1:", "T11:2:", "T12:2:2", "T13:2:3", "T14:2:4",
                                       "Paint:1:", "Tidy:1:", "Fence:1:", "Post:1:8"}));
}

} // namespace
