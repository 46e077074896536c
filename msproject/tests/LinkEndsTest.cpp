#include "msproject/link/LinkEnds.h"
#include "model/fields/FieldIds.h"
#include "model/project/LinkPath.h"
#include "model/project/ProjectData.h"
#include "msproject/fields/TaskFieldDispids.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/tests/InstalledLink.h"
#include "msproject/tests/LinkFixture.h"

namespace {

// A phase "Dig" with "Beds" (its code "B-1", Text1 "north"), and "Sow"
// and "Rake", which both follow Beds.
QByteArray LinkEndsPlanXml()
{
    const QByteArray text1 = QByteArray::number(GetTaskFieldDispid(PlanVersion::Project2007, FieldId::Text1));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
           "  <Name>Ends.xml</Name>\n  <Title>Ends</Title>\n"
           "  <CurrentDate>2026-03-02T08:00:00</CurrentDate>\n"
           "  <StartDate>2026-03-02T08:00:00</StartDate>\n"
           "  <Tasks>\n"
           "    <Task><UID>0</UID><ID>0</ID><Name>Ends</Name><OutlineLevel>0</OutlineLevel></Task>\n"
           "    <Task><UID>10</UID><ID>1</ID><Name>Dig</Name><OutlineLevel>1</OutlineLevel></Task>\n"
           "    <Task><UID>11</UID><ID>2</ID><Name>Beds</Name><OutlineLevel>2</OutlineLevel><WBS>B-1</WBS>"
           "<Duration>PT8H0M0S</Duration><ExtendedAttribute><FieldID>" +
           text1 +
           "</FieldID><Value>north</Value></ExtendedAttribute></Task>\n"
           "    <Task><UID>12</UID><ID>3</ID><Name>Sow</Name><OutlineLevel>2</OutlineLevel>"
           "<Duration>PT8H0M0S</Duration>"
           "<PredecessorLink><PredecessorUID>11</PredecessorUID><Type>1</Type></PredecessorLink></Task>\n"
           "    <Task><UID>13</UID><ID>4</ID><Name>Rake</Name><OutlineLevel>2</OutlineLevel>"
           "<Duration>PT8H0M0S</Duration>"
           "<PredecessorLink><PredecessorUID>11</PredecessorUID><Type>1</Type></PredecessorLink></Task>\n"
           "  </Tasks>\n</Project>\n";
}

class LinkEndsTest : public CLinkFixture
{
protected:
    void SetUp() override
    {
        CLinkFixture::SetUp();
        m_path = OpenPlanFile(QStringLiteral("Ends.xml"), LinkEndsPlanXml());
        ASSERT_FALSE(m_path.isEmpty());
    }

    bool StatusShown(const QString& text) const
    {
        return std::find(m_ui.statusTexts.begin(), m_ui.statusTexts.end(), text) != m_ui.statusTexts.end();
    }

    QString m_path;
    CInstalledMSProjectLink m_link;
};

// The chart holds "Dig" (hidden) and "Sow"; Sow follows Beds, which it does
// not hold, and Dig.
TEST_F(LinkEndsTest, EndsOutsideTheChartAreCachedHiddenOnesReadAndLostOnesDropped)
{
    CProjectData& model = *m_project;
    model.RemoveAllTasks();
    model.AddTask(0, CTaskKey(0), 0);
    model.AddTask(1, CTaskKey(10), 1);
    model.AddTask(3, CTaskKey(12), 1);
    model.GetTask(1)->SetText(FieldId::Name, QStringLiteral("old name"));
    model.HiddenKeys().AppendUnique(CTaskKey(10));
    model.AddLink(CTaskKey(11), CTaskKey(12), LinkType::FinishToStart, 0);
    model.AddLink(CTaskKey(10), CTaskKey(12), LinkType::FinishToStart, 0);
    model.SetLinkPath(m_path);

    FetchLinkEnds(model, FieldId::Text1);
    EXPECT_TRUE(StatusShown(QStringLiteral("Fetching task data")));
    EXPECT_EQ(m_ui.statusTexts.back(), QString());
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    EXPECT_EQ(model.GetExternalTaskID(CTaskKey(11)), 2);
    EXPECT_EQ(model.GetExternalTaskName(CTaskKey(11)), QStringLiteral("Beds"));
    EXPECT_EQ(model.GetExternalTaskVOKCode(CTaskKey(11)), QStringLiteral("B-1"));
    bool critical = true;
    QString text;
    ASSERT_TRUE(model.GetLinkEndInfo(CTaskKey(11), FieldId::Text1, critical, text));
    EXPECT_EQ(text, QStringLiteral("north"));
    // The hidden end keeps its record and takes the plan's values; it is
    // not cached.
    EXPECT_EQ(model.GetTask(1)->GetText(FieldId::Name), QStringLiteral("Dig"));
    EXPECT_EQ(model.GetExternalTaskID(CTaskKey(10)), -1);
    // The dependency texts name the outside end by its ID in the plan.
    ASSERT_TRUE(model.SetCurrentRow(2));
    EXPECT_EQ(model.FormatDependencyFieldAt(2, FieldId::Predecessors, model.GetNumberFormat(), false),
              QStringLiteral("2,1"));

    // Asking again for the same field asks the plan nothing.
    m_ui.statusTexts.clear();
    FetchLinkEnds(model, FieldId::Text1);
    EXPECT_TRUE(m_ui.statusTexts.empty());

    // Beds leaves the plan: asked again, the cache lets it go.
    m_running.DeleteTask(11, false);
    model.PlanLink().linkEndState = -2;
    FetchLinkEnds(model, FieldId::Text1);
    EXPECT_EQ(model.GetExternalTaskID(CTaskKey(11)), -1);
    EXPECT_EQ(model.GetExternalTaskName(CTaskKey(11)), QString());
    EXPECT_FALSE(model.GetLinkEndInfo(CTaskKey(11), FieldId::Text1, critical, text));
}

TEST_F(LinkEndsTest, WithoutMicrosoftProjectTheCacheStaysAsItWas)
{
    CProjectData& model = *m_project;
    model.RemoveAllTasks();
    model.AddTask(0, CTaskKey(0), 0);
    model.AddTask(3, CTaskKey(12), 1);
    model.AddLink(CTaskKey(11), CTaskKey(12), LinkType::FinishToStart, 0);
    model.SetLinkPath(m_path);
    FetchLinkEnds(model, -1);
    ASSERT_EQ(model.GetExternalTaskID(CTaskKey(11)), 2);

    m_running.Release();
    CStandInScope::Uninstall();
    m_ui.statusTexts.clear();
    model.PlanLink().linkEndState = -2;
    FetchLinkEnds(model, FieldId::Text1);
    EXPECT_EQ(model.GetExternalTaskID(CTaskKey(11)), 2);
    EXPECT_EQ(model.GetExternalTaskName(CTaskKey(11)), QStringLiteral("Beds"));
    EXPECT_TRUE(m_ui.statusTexts.empty() || m_ui.statusTexts.back().isEmpty());
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    // Not reached, the plan is asked again next time.
    EXPECT_EQ(model.PlanLink().linkEndState, -2);
}

// A chart made from a selection that shows dependency fields names the
// tasks it does not hold by their IDs in the plan.
TEST_F(LinkEndsTest, ASelectionFetchDescribesTheOtherEndsOfItsLinks)
{
    // Rows 3 and 4: Sow and Rake.
    ASSERT_TRUE(m_running.GotoTaskNumber(3));
    ASSERT_TRUE(m_running.SelectRowStep(1, true));
    CProjectData& model = *m_project;
    SetChangedFields(model, {FieldId::Predecessors});
    ASSERT_TRUE(OpenDataSource(model, GetLinkPathPrefix(), QString(), QString()));
    ASSERT_FALSE(model.PlanLink().wholePlan);
    ASSERT_EQ(model.FindTaskIndex(CTaskKey(11)), -1);
    EXPECT_EQ(model.GetExternalTaskID(CTaskKey(11)), 2);
    ASSERT_TRUE(model.SetCurrentRow(model.FindTaskIndex(CTaskKey(13))));
    EXPECT_EQ(model.FormatDependencyFieldAt(model.GetCurrentRow(), FieldId::Predecessors,
                                            model.GetNumberFormat(), false),
              QStringLiteral("2"));

    // Links built again after a refetch keep the outside end, which the
    // plan describes anew.
    ASSERT_TRUE(m_running.SetTaskField(11, FieldId::Name, CVariant::FromText(QStringLiteral("Raised beds"))));
    model.RebuildLinksAfterFetch(nullptr);
    RefetchLinkEnds(model);
    EXPECT_EQ(model.GetExternalTaskName(CTaskKey(11)), QStringLiteral("Raised beds"));
    ASSERT_TRUE(model.SetCurrentRow(model.FindTaskIndex(CTaskKey(13))));
    EXPECT_EQ(model.FormatDependencyFieldAt(model.GetCurrentRow(), FieldId::Predecessors,
                                            model.GetNumberFormat(), false),
              QStringLiteral("2"));
}

} // namespace
