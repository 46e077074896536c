/*
 * Checks that cutting, pasting and inserting rows in a linked plan leaves the plan showing its own
 * view again, whether the operation succeeds, is refused or cannot start. The fixture opens a
 * small plan file, applies the Task Sheet view and only then connects the linked plan, so a test
 * starts from a known view. The last two tests go through the project model instead: they set its
 * link path, use the link, then take the application away and look at the failing answers.
 */
#include "document/DocumentLink.h"
#include "document/LinkedEdits.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/LinkedPlan.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/server/Plan.h"
#include "msproject/tests/InstalledLink.h"
#include "msproject/tests/LinkFixture.h"
#include "msproject/tests/PlanFixture.h"

namespace {

const QString kUpdateViewOfVersion = QStringLiteral("Quorvane Update View 12.0");

// The small plan open in Microsoft Project (Dig 10 with Beds 11 and Sow 12)
// showing the task sheet, and a linked plan as the project model sees it.
class UpdateViewTest : public CLinkFixture
{
protected:
    void SetUp() override
    {
        CLinkFixture::SetUp();
        m_path = OpenPlanFile(QStringLiteral("Small.xml"), SmallPlanXml());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its plan.
        ASSERT_FALSE(m_path.isEmpty());
        CVariant ignored;
        ASSERT_TRUE(CallMethod(m_running.Object(), AppMember::ViewApply, ignored,
                               {CVariant::FromText(QStringLiteral("Task Sheet")), CVariant::Null()})
                        .Ok());
        ASSERT_TRUE(OpenProjectInApplication(m_path, QStringLiteral("12.0"), m_plan.Application(),
                                             m_plan.Project(), 0, false, false));
    }

    // Asks the server again at each call, so a check reads the plan that is active at that moment
    // and not one kept from SetUp.
    std::shared_ptr<CPlan> Plan() const { return Server()->ActivePlan(); }
    // The plan shows its own view again, holds no update view, and the
    // screen updates.
    void ExpectPutBack() const
    {
        EXPECT_EQ(Plan()->CurrentView(), QStringLiteral("Task Sheet"));
        EXPECT_EQ(Plan()->Organizer().Views().count(kUpdateViewOfVersion), 0u);
        EXPECT_EQ(Server()->Switch(AppMember::ScreenUpdating), CVariant::FromBool(true));
    }

    QString m_path;
    CLinkedPlan m_plan;
};

TEST_F(UpdateViewTest, RowsAreCutAndPastedInTheUpdateViewWhichGoesAgainAfterwards)
{
    std::vector<int> positions;
    // The paste below depends on this cut, as it names the same key 11.
    ASSERT_EQ(m_plan.CutOrCopyTasks(CTaskKey(11), false, {CTaskKey(11)}, positions), 1);
    // By the time the call returns the view is gone from the plan, so the view the rows were cut
    // in has to be read from what the server recorded.
    EXPECT_EQ(Server()->RowOperationView(), kUpdateViewOfVersion);
    ExpectPutBack();

    std::vector<CTaskKey> newKeys;
    const CTaskKey pasted = m_plan.PasteCutTasks(SPlanPlace{0, InsertRelation::AfterSubtree, CTaskKey(10)},
                                                 {CTaskKey(11)}, newKeys);
    EXPECT_NE(pasted, CTaskKey(0));
    EXPECT_EQ(Server()->RowOperationView(), kUpdateViewOfVersion);
    ExpectPutBack();

    int id = -1;
    EXPECT_NE(m_plan.InsertNewTask(SPlanPlace{2, InsertRelation::Before, CTaskKey(12)}, false, id),
              CTaskKey(0));
    ExpectPutBack();
}

TEST_F(UpdateViewTest, ARefusedOperationPutsTheViewBackToo)
{
    std::vector<int> positions;
    // The plan holds keys 10, 11 and 12 only, so 99 finds nothing and the count of rows is 0.
    EXPECT_EQ(m_plan.CutOrCopyTasks(CTaskKey(99), false, {CTaskKey(99)}, positions), 0) << "no such task";
    ExpectPutBack();
    std::vector<CTaskKey> newKeys;
    // This time the place is at fault: it names task 99 as the neighbour. Key 0 is the answer when
    // nothing was pasted.
    EXPECT_EQ(m_plan.PasteCutTasks(SPlanPlace{0, InsertRelation::AfterSubtree, CTaskKey(99)}, {CTaskKey(11)},
                                   newKeys),
              CTaskKey(0));
    ExpectPutBack();
}

TEST_F(UpdateViewTest, WithoutTheUpdateViewNoRowIsTouched)
{
    // The link's components are gone and the user declines setting them up.
    ASSERT_TRUE(m_running.DeleteGlobalItem(OrganizerItem::View, kUpdateViewOfVersion));
    // Has to be set before the cut, because the cut itself puts the question.
    m_ui.defaultAnswer = ID::NO;
    std::vector<int> positions;
    EXPECT_EQ(m_plan.CutOrCopyTasks(CTaskKey(11), false, {CTaskKey(11)}, positions), 0);
    EXPECT_TRUE(positions.empty());
    // Tasks 10, 11 and 12 are all still there.
    EXPECT_EQ(Plan()->VisibleTasks().size(), 3u);
    EXPECT_TRUE(m_ui.LastMessage().contains(QStringLiteral("has not been configured")));
    EXPECT_EQ(Plan()->CurrentView(), QStringLiteral("Task Sheet"));

    // No task is added either, after one question.
    m_ui.messages.clear();
    int id = -1;
    EXPECT_EQ(m_plan.InsertNewTask(SPlanPlace{2, InsertRelation::Before, CTaskKey(12)}, false, id),
              CTaskKey(0));
    EXPECT_EQ(Plan()->VisibleTasks().size(), 3u);
    // The list was emptied before the insertion, so the 1 counts only what the insertion asked.
    EXPECT_EQ(m_ui.messages.size(), 1u);
}

// What the project properties sheet changes on a linked chart reaches the
// plan; without Microsoft Project nothing is written.
TEST_F(UpdateViewTest, TheProjectsOwnValuesReachThePlan)
{
    // A named local lives until the test ends; an unnamed temporary would be destroyed at the end
    // of this statement.
    const CInstalledMSProjectLink installed;
    CProjectData& model = *m_project;
    model.SetLinkPath(m_path);
    model.Summary().SetText(FieldId::ProjectManager, QStringLiteral("Cleo"));
    model.Summary().SetText(FieldId::ProjectCompany, QStringLiteral("Roots Ltd"));
    ASSERT_TRUE(LinkedEdits().WriteProjectValues(model, model.GetLinkPath()));
    // A depth of 0 with a maximum above 0 shows that the wait cursor came up during the write and
    // was taken back as often as it was set.
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    EXPECT_GT(m_ui.maxWaitCursorDepth, 0);
    CMSProjectApp& project = m_plan.Project();
    EXPECT_EQ(project.GetProjectText(ProjectMember::Manager), QStringLiteral("Cleo"));
    EXPECT_EQ(project.GetProjectText(ProjectMember::Company), QStringLiteral("Roots Ltd"));

    // The plan's project and application are released before the fixture's own reference, and
    // Uninstall comes last. After that the same write, with a new manager to store, must answer
    // false.
    m_plan.Project().Release();
    m_plan.Application().Release();
    m_running.Release();
    CStandInScope::Uninstall();
    model.Summary().SetText(FieldId::ProjectManager, QStringLiteral("Dora"));
    EXPECT_FALSE(LinkedEdits().WriteProjectValues(model, model.GetLinkPath()));
}

// Resync connects a linked chart to its plan again, or says it could not.
TEST_F(UpdateViewTest, ResyncConnectsToThePlanAgain)
{
    const CInstalledMSProjectLink installed;
    CProjectData& model = *m_project;
    EXPECT_FALSE(DocumentLink().Reconnect(model)) << "not linked";
    model.SetLinkPath(m_path);
    EXPECT_TRUE(DocumentLink().Reconnect(model));
    // A successful reconnect is silent; the user sees no message.
    EXPECT_TRUE(m_ui.messages.empty());

    // The link path stays set from here on, so the refusal below comes from the absent application
    // and not from an unlinked chart.
    m_plan.Project().Release();
    m_plan.Application().Release();
    m_running.Release();
    CStandInScope::Uninstall();
    EXPECT_FALSE(DocumentLink().Reconnect(model));
    EXPECT_FALSE(DocumentLink().IsAvailable());
    EXPECT_EQ(DocumentLink().UnavailableText(), QStringLiteral("Microsoft Project is not installed"));
}

} // namespace
