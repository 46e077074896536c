/*
 * Checks the dotted outline numbers a project derives from its tasks' levels, first for whole
 * outlines, regular and irregular, and then after single edits. BuildOutline creates one row per
 * level, with row 0 as the top task numbered 0, and NumbersOf reads the numbers back in row order.
 */
#include "model/fields/FieldIds.h"
#include "model/project/OutlineNumbers.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"

#include <climits>

namespace {

struct OutlineCase
{
    const char* name;
    std::vector<int> levels;
    QStringList numbers;
};

QStringList NumbersOf(const CProjectData& project)
{
    QStringList numbers;
    for (int i = 0; i < project.GetTaskCount(); ++i)
        numbers << project.FormatOutlineNumber(i);
    return numbers;
}

TEST_F(ProjectTest, OutlineNumbersCountWithinEachLevel)
{
    const QString deep = QStringLiteral("1") + QStringLiteral(".1").repeated(COutlineNumbers::kMaxDepth - 1);
    // A row raises the count at its own level and restarts the deeper ones. A skipped level counts
    // as 1: in 0, 1, 3, 2 the third row becomes 1.1.1, and the level 2 row after it is the second
    // there, 1.2.
    const OutlineCase cases[] = {
        {"a well-formed outline", {0, 1, 2, 2, 1, 2}, {"0", "1", "1.1", "1.2", "2", "2.1"}},
        {"back up two levels", {0, 1, 2, 3, 1, 2, 3}, {"0", "1", "1.1", "1.1.1", "2", "2.1", "2.1.1"}},
        {"the top task alone", {0}, {"0"}},
        // Imported plans: skipped levels count as there, levels below 1 as 1.
        {"a jump of two levels", {0, 1, 3, 2}, {"0", "1", "1.1.1", "1.2"}},
        {"a jump after an earlier branch", {0, 1, 2, 2, 1, 3}, {"0", "1", "1.1", "1.2", "2", "2.1.1"}},
        {"a first task deeper than 1", {0, 2, 1}, {"0", "1.1", "2"}},
        {"levels below 1", {0, 0, -5, 1}, {"0", "1", "2", "3"}},
        {"a top task with a bad level", {3, 1}, {"0", "1"}},
        {"a level past the deepest counted", {0, 1, INT_MAX}, {"0", "1", deep}},
    };
    for (const OutlineCase& test : cases) {
        SCOPED_TRACE(test.name);
        CProjectData project;
        BuildOutline(project, test.levels);
        EXPECT_EQ(NumbersOf(project), test.numbers);
    }
}

TEST_F(ProjectTest, OutlineNumbersFollowEdits)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 2, 1});
    EXPECT_EQ(project.FormatOutlineNumber(3), QStringLiteral("2"));
    // Four rows make 3 the last valid index; a row outside the chart gives an empty text.
    EXPECT_EQ(project.FormatOutlineNumber(4), QString());
    EXPECT_EQ(project.FormatOutlineNumber(-1), QString());
    // Row 3 moves below row 1, where row 2 already holds 1.1, so it becomes 1.2.
    project.SetOutlineLevel(3, 2);
    EXPECT_EQ(project.FormatOutlineNumber(3), QStringLiteral("1.2"));
    // The new level 1 row takes number 1, so the old branch moves to 2 with its children; removing
    // it moves them back.
    project.InsertTaskAt(1, 9, Key(109), 1);
    EXPECT_EQ(NumbersOf(project), (QStringList{"0", "1", "2", "2.1", "2.2"}));
    project.RemoveTasksAt(1, 1);
    EXPECT_EQ(NumbersOf(project), (QStringList{"0", "1", "1.1", "1.2"}));
    // Levels written into a record directly count once the outline hears of it.
    project.GetTask(2)->SetInt(FieldId::OutlineLevel, 1);
    project.OutlineEdited();
    EXPECT_EQ(NumbersOf(project), (QStringList{"0", "1", "2", "2.1"}));
}

} // namespace
