// New tasks of a linked chart: the plan that holds the place makes them
// first, an inserted project's plan for a place among its rows.
#include "msproject/link/LinkedInsert.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/InsertPlaceFixture.h"
#include "model/tests/ProjectTestSupport.h"
#include "msproject/tests/FakePlanLink.h"

#include <string>

namespace {

using LinkedInsertTest = InsertPlaceFixture;

const char* const kThreeRows = "ID\tName\tOutline Level\tDuration\r\n"
                               "7\tA\t1\t2d\r\n"
                               "8\tB\t2\t1d\r\n"
                               "9\tC\t1\t3d\r\n";

class LinkedPasteTest : public ProjectTest
{
protected:
    // Rows 1-4 at levels 1, 2, 2, 1 with IDs 1-4 and keys 101-104.
    LinkedPasteTest()
    {
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2026, 3, 2, 8, 0, 0));
        BuildOutline(project, {0, 1, 2, 2, 1});
        project.SetNextTaskId(105);
    }

    CProjectData project;
};

// The plan row of a place is the plan's ID of the task at the display
// position, one further for the first child of a childless task; after a
// subtree that ends the plan's rows, the rows go last.
TEST_F(LinkedInsertTest, ALinkedPlaceNamesThePlansRowAndTarget)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    struct Case
    {
        const char* name;
        int index;
        InsertRelation relation;
        int row; // the fake plan's row of a key is its ID part
        std::uint32_t target;
        QString path;
    };
    const Case cases[] = {
        {"before", 3, InsertRelation::Before, 103, 103, QStringLiteral("C:\\plans\\a.mpp")},
        {"after a subtree", 1, InsertRelation::AfterSubtree, 104, 101, QStringLiteral("C:\\plans\\a.mpp")},
        {"after the chart's own last row", 5, InsertRelation::AfterSubtree, 0, 105,
         QStringLiteral("C:\\plans\\a.mpp")},
        {"first child of a summary", 1, InsertRelation::AsFirstChild, 102, 101,
         QStringLiteral("C:\\plans\\a.mpp")},
        {"first child of a childless task", 4, InsertRelation::AsFirstChild, 105, 104,
         QStringLiteral("C:\\plans\\a.mpp")},
        {"before the top task: the plan's first row", 0, InsertRelation::Before, 1, 0,
         QStringLiteral("C:\\plans\\a.mpp")},
        {"among an inserted project's rows", 6, InsertRelation::Before, 3, 3,
         QStringLiteral("C:\\plans\\sub.mpp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakePlanLink link;
        project.SetComplete(true); // the paste before asked for a refresh the fake plan cannot give
        EXPECT_EQ(PasteLinkedTasks(project, QStringLiteral("Name\nX\n"), c.relation, c.index, false), 900);
        ASSERT_EQ(link.places.size(), 1u);
        EXPECT_EQ(link.places[0].row, c.row);
        EXPECT_EQ(link.places[0].relation, c.relation);
        EXPECT_EQ(link.places[0].target, CTaskKey(c.target));
        ASSERT_FALSE(link.openedPaths.empty());
        EXPECT_EQ(link.openedPaths.front(), c.path);
    }
}

// A task inserted among an inserted project's tasks is made in that
// project's plan, and its key there is taken into that project's part of
// the chart's keys.
TEST_F(LinkedInsertTest, ALinkedInsertGoesToThePlanThatHoldsThePlace)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    CFakePlanLink link;
    ASSERT_TRUE(project.SetCurrentRow(6));
    const CTaskKey key = InsertLinkedTask(project, 6, InsertRelation::Before, CTaskKey(0), {}, {});
    EXPECT_EQ(key, CTaskKey(kOtherPart + 500));
    EXPECT_EQ(link.calls, (std::vector<std::string>{"insert 3 1 0"}));
    ASSERT_FALSE(link.openedPaths.empty());
    EXPECT_EQ(link.openedPaths.front(), QStringLiteral("C:\\plans\\sub.mpp"));
    EXPECT_EQ(project.FindTaskIndex(key), 6);
}

TEST_F(LinkedPasteTest, ALinkedProjectHandsTheRowsToThePlan)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    const QString text = QString::fromUtf8(kThreeRows);
    {
        CFakePlanLink link; // the first pasted row becomes task 900
        EXPECT_EQ(PasteLinkedTasks(project, text, InsertRelation::AfterSubtree, 1, false), 900);
        EXPECT_EQ(link.calls, (std::vector<std::string>{"paste 101 2"}));
    }
    EXPECT_EQ(project.GetTaskCount(), 5); // the rows come with the next refresh
    EXPECT_TRUE(project.IsOutOfDate());
    // Without a plan nothing is pasted.
    EXPECT_EQ(PasteLinkedTasks(project, text, InsertRelation::AfterSubtree, 1, false), -1);
}

// A paste goes to the plan that holds the place: an inserted project's for
// a place among its tasks (named by its own unique id there), the chart's
// own plan otherwise, never whichever plan Microsoft Project has active.
// Rows the program copied are read in its file formats, others in the
// user's.
TEST_F(LinkedPasteTest, ALinkedPasteGoesToThePlanThatHoldsThePlace)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    const std::uint32_t base = 1u << 22;
    project.AddSubproject(QStringLiteral("C:\\plans\\sub.mpp"), QStringLiteral("sub"), base, 1);
    project.SetTaskUID(4, CTaskKey(base + 7));
    project.SetListSeparator(QLatin1Char(';'));
    const QString text = QString::fromUtf8(kThreeRows);
    CFakePlanLink link;
    EXPECT_EQ(PasteLinkedTasks(project, text, InsertRelation::AfterSubtree, 4, false), 900);
    ASSERT_FALSE(link.openedPaths.empty());
    EXPECT_EQ(link.openedPaths.front(), QStringLiteral("C:\\plans\\sub.mpp"));
    link.openedPaths.clear();
    EXPECT_EQ(PasteLinkedTasks(project, text, InsertRelation::Before, 1, true), 900);
    ASSERT_FALSE(link.openedPaths.empty());
    EXPECT_EQ(link.openedPaths.front(), QStringLiteral("C:\\plans\\a.mpp"));
    EXPECT_EQ(link.calls, (std::vector<std::string>{"paste 7 2", "paste 101 1"}));
    EXPECT_EQ(link.pastedListSeparator, QLatin1Char(',')) << "the program's own rows";
    EXPECT_EQ(project.GetListSeparator(), QLatin1Char(';')) << "the user's formats are back";
    int fetches = 0;
    link.fetchPlanTasks = [&](CProjectData&) {
        ++fetches;
        return false;
    };
    PasteLinkedTasks(project, text, InsertRelation::AfterSubtree, 1, false);
    EXPECT_EQ(link.pastedListSeparator, QLatin1Char(';')) << "rows from elsewhere";
    // A place after a subtree is found in the plan's whole outline, then
    // the pasted rows are read from the plan.
    EXPECT_EQ(fetches, 2) << "the outline for the place, then the pasted rows";
}

} // namespace
