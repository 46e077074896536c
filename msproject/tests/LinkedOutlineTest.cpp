// A linked chart's outline edits: the plan changes first, the chart follows.
#include "msproject/link/LinkedOutline.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/FakePlanLink.h"
#include "model/tests/ProjectTestSupport.h"

#include <string>

namespace {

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
    const CTaskKey key =
        project.InsertTask(1, CTaskKey(0), -1, InsertRelation::Before, CTaskKey(102),
                           {FieldId::Text1, FieldId::Successors}, {QStringLiteral("x"), QStringLiteral("2")});
    EXPECT_EQ(key, CTaskKey(500));
    EXPECT_EQ(project.GetTaskID(1), 9); // the plan's ID
    EXPECT_EQ(project.FindTaskByUID(key)->GetText(FieldId::Text1), QStringLiteral("x"));
    EXPECT_TRUE(project.IsOutOfDate());
    DeleteLinkedTask(project, 1, false);
    project.DeleteTask(1, true); // the model only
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
    EXPECT_TRUE(IndentLinkedTasks(project, {Key(102), Key(103)}, false));
    EXPECT_EQ(link.calls, std::vector<std::string>{"indent 102 0"});
    EXPECT_EQ(DisplayLevels(project), (std::vector<int>{0, 1, 1, 2}));
}

} // namespace
