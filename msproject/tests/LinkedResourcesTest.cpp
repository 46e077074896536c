/*
 * Checks who removes, adds or changes a resource when the chart is linked to a plan and when it is
 * not. The fixture starts unlinked with one assigned resource; a test creates the fake link, calls
 * Link and then compares the recorded calls with what the chart holds. A deletion waits in the
 * chart for the next fetch, while new and changed resources show there at once.
 */
#include "msproject/link/LinkedResources.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "msproject/tests/FakePlanLink.h"

namespace {

// Bob (unique id 5) works on task 101.
class LinkedResourcesTest : public ProjectTest
{
protected:
    LinkedResourcesTest()
    {
        BuildOutline(project, {0, 1});
        project.Resources().Add(1, 5, QStringLiteral("Bob"), QStringLiteral("B"), QStringLiteral("Crew"));
        project.SetCurrentRow(1);
        // Assignments name resources by unique id, so "5" is Bob, whose row number is 1.
        project.SetTaskAssignments(1, QStringLiteral("5"));
    }
    void Link() { project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp")); }

    CProjectData project;
};

TEST_F(LinkedResourcesTest, DeletedResourcesGoFromThePlanOrFromTheChart)
{
    {
        // The fake lives only in this block, so the deletion after it has no plan to reach.
        CFakePlanLink link;
        Link();
        DeleteLinkedResources(project, {5});
        EXPECT_EQ(link.calls, std::vector<std::string>{"delete resource 5"}) << "by unique id";
        // FindByUID gives an index, so 0 means Bob is still there; a missing resource gives -1.
        EXPECT_EQ(project.Resources().FindByUID(5), 0) << "the chart follows with the next fetch";
        EXPECT_TRUE(project.IsOutOfDate());
    }
    // Without a plan to reach the chart removes them itself.
    project.SetLinkPath({});
    project.DeleteResources({5});
    EXPECT_EQ(project.Resources().FindByUID(5), -1);
    project.SetCurrentRow(1);
    EXPECT_EQ(project.GetTaskAssignments(project.GetCurrentRow()), QString());
}

TEST_F(LinkedResourcesTest, ALinkedPlanGetsNewResourcesAndOnlyTheTextsThatChanged)
{
    CFakePlanLink link;
    Link();
    // The result is -1 when nothing changed, 1 when the plan was sent something and 0 when an
    // empty row was passed over.
    EXPECT_EQ(
        SetLinkedResource(project, 1, 5, QStringLiteral("Bob"), QStringLiteral("B"), QStringLiteral("Crew")),
        -1);
    EXPECT_TRUE(link.calls.empty()) << "nothing changed, nothing sent";
    EXPECT_EQ(
        SetLinkedResource(project, 1, 5, QStringLiteral("Bob"), QStringLiteral("BB"), QStringLiteral("Crew")),
        1);
    // Unique id 0 stands for a resource the plan does not have yet.
    EXPECT_EQ(SetLinkedResource(project, 2, 0, QStringLiteral("Ann"), QStringLiteral("A"), QString()), 1);
    EXPECT_EQ(SetLinkedResource(project, 3, 0, QString(), QString(), QString()), 0)
        << "an empty row adds nothing";
    // The texts are name, initials and group. "|BB|" leaves the unchanged name and group empty.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"update resource 5 |BB|", "add resource Ann|A|"}));
    ASSERT_GE(project.Resources().FindByUID(77), 0) << "the plan's unique id";
    EXPECT_EQ(project.Resources().At(project.Resources().FindByUID(5)).initials, QStringLiteral("BB"));
}

} // namespace
