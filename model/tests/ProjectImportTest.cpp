/*
 * Checks how imported tasks are placed and how subprojects are worked out from them. The first
 * test adds tasks out of order and follows the rows they land on; the second marks rows with
 * project texts and keys, builds the subprojects and shifts their outline levels.
 */
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"

namespace {

using ProjectImportTest = ProjectTest;

TEST_F(ProjectImportTest, TasksReadInOrderFindTheirPlaceByProjectAndId)
{
    CProjectData project;
    const auto add = [&](int id, std::uint32_t key, std::uint32_t base) {
        auto record = std::make_unique<CTaskFieldValues>(id, key, 1);
        return project.AddTaskFromLine(std::move(record), base);
    };
    // Row 0 is the top task. ID 3 lands on row 1, ID 1 then goes in front of it, and ID 2 between
    // them.
    EXPECT_EQ(add(3, 3, 0), 1);
    EXPECT_EQ(add(1, 1, 0), 1);
    EXPECT_EQ(add(2, 2, 0), 2);
    EXPECT_EQ(add(1, 1, 0x00400000), 4); // an inserted project's task takes its key base
    EXPECT_EQ(add(5, 0x00400009, 0), 5); // a key with its own project part keeps it
    EXPECT_EQ(DisplayKeys(project), (std::vector<std::uint32_t>{0, 1, 2, 3, 0x00400001, 0x00400009}));
    // One past the largest id in any project: 0x00400009 has id 9.
    EXPECT_EQ(project.GetNextTaskId(), 10u);
}

TEST_F(ProjectImportTest, SubprojectsComeFromProjectAndSubprojectTexts)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 2, 1, 2});
    project.SetOutlineLevel(3, 1);
    project.SetTaskUID(3, CTaskKey(0x00800003));
    project.SetTaskUID(4, CTaskKey(0x00800004));
    project.GetTask(1)->SetText(FieldId::Project, QStringLiteral("Main"));
    project.GetTask(3)->SetText(FieldId::Subproject, QStringLiteral("C:\\plans\\Roads.mpp"));
    project.GetTask(4)->SetText(FieldId::Project, QStringLiteral("Roads"));
    project.GetTask(2)->SetFlag(FieldId::ExternalTask, true);
    EXPECT_TRUE(project.BuildSubprojects(true));
    ASSERT_EQ(project.GetSubprojectCount(), 2);
    EXPECT_EQ(project.GetSubproject(0)->Name(), QStringLiteral("Main"));
    EXPECT_EQ(project.GetSubproject(1)->Path(), QStringLiteral("C:\\plans\\Roads.mpp"));
    EXPECT_EQ(project.GetSubproject(1)->KeyBase(), 0x00800000u);
    EXPECT_EQ(project.GetSubproject(1)->OutlineOffset(), 1);
    EXPECT_EQ(project.FindSubprojectOfKey(CTaskKey(0x00800004)), 1);
    EXPECT_EQ(project.GetTaskProjectName(4), QStringLiteral("Roads"));

    // The offset of 1 lifts rows 3 and 4 from levels 1 and 2 to 2 and 3.
    project.ApplySubprojectOutlineOffsets(true);
    EXPECT_EQ(project.GetOutlineLevel(3), 2);
    EXPECT_EQ(project.GetOutlineLevel(4), 3);
    project.ApplySubprojectOutlineOffsets(false);
    EXPECT_EQ(project.GetSubprojectOutlineOffset(CTaskKey(0x00800004)), 0);
}

} // namespace
