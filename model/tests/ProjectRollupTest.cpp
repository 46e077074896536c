/*
 * Checks how a project rolls child tasks' field values up into summary tasks, and which field and
 * mode pairs it accepts for that. The first test works on the settings alone: defaults are
 * installed, a project is built after them, and its lookups and count show which pairs survived.
 * The second fills the leaves of a small outline, sets a mode for several fields and recalculates,
 * first the whole outline and then only the ancestors of one edited leaf.
 */
#include "model/fields/FieldIds.h"
#include "model/fields/TaskKind.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "platform/SettingScope.h"

namespace {

class ProjectRollupTest : public ProjectTest
{
};

TEST_F(ProjectRollupTest, DefaultsIgnoreFieldsAndModesOutsideTheirTable)
{
    // The two lists pair up by position, so Number1 meets the out-of-range mode and the seventh
    // mode has no field. Only Cost1 and Duration1 form valid pairs, hence the count of 2 below.
    const CSettingScope defaults(
        CProjectData::SetDefaultRollups,
        {{FieldId::Cost1, -1, FieldRange::Blank, 5000, FieldId::Number1, FieldId::Duration1},
         {RollupMode::SumOrEarliest, RollupMode::SumOrEarliest, RollupMode::SumOrEarliest,
          RollupMode::SumOrEarliest, static_cast<RollupMode>(kRollupModeCount), RollupMode::LargestOrFirst,
          RollupMode::Largest /* no field */}});
    CProjectData project;
    EXPECT_EQ(project.GetFieldRollup(FieldId::Cost1), RollupMode::SumOrEarliest);
    EXPECT_EQ(project.GetFieldRollup(FieldId::Number1), RollupMode::None);
    EXPECT_EQ(project.GetFieldRollup(FieldId::Duration1), RollupMode::LargestOrFirst);
    EXPECT_EQ(project.GetFieldRollup(-1), RollupMode::None);
    EXPECT_EQ(project.GetFieldRollup(FieldRange::Blank), RollupMode::None);
    EXPECT_EQ(project.CountFieldRollups(), 2);

    // Number1 has no mode yet, so accepting any of these three calls would raise the count above
    // 2.
    project.SetFieldRollup(FieldId::Number1, static_cast<RollupMode>(kRollupModeCount + 1));
    project.SetFieldRollup(FieldRange::RollupCount, RollupMode::SumOrEarliest);
    project.SetFieldRollup(-4, RollupMode::SumOrEarliest);
    EXPECT_EQ(project.CountFieldRollups(), 2);
    project.ClearFieldRollups();
    EXPECT_EQ(project.CountFieldRollups(), 0);
}

TEST_F(ProjectRollupTest, SummariesTakeTheirChildrensValuesFromTheBottomUp)
{
    CProjectData project;
    // The numbers are outline levels by row: row 0 holds rows 1 and 4, and row 1 holds rows 2 and
    // 3.
    BuildOutline(project, {0, 1, 2, 2, 1});
    const struct
    {
        int row;
        double cost, number;
        int days;
        COleDateTime date;
    } leaves[] = {{2, 10, 4, 1, COleDateTime(2024, 5, 3)},
                  {3, 5, 9, 3, COleDateTime::Null()},
                  {4, 1, -2, 2, COleDateTime(2024, 5, 1)}};
    for (const auto& leaf : leaves) {
        CTaskFieldValues& task = *project.GetTask(leaf.row);
        task.SetCost(FieldId::Cost1, COleCurrency::FromDouble(leaf.cost));
        task.SetNumber(FieldId::Number1, leaf.number);
        // Durations count 480 minutes to a day, so the leaves hold 480, 1440 and 960.
        task.SetDuration(
            FieldId::Duration1,
            static_cast<std::uint32_t>(CPackedDuration(leaf.days * 480, DurationUnit::Days).Packed()));
        task.SetDate(FieldId::Date1, leaf.date);
    }
    project.SetFieldRollup(FieldId::Cost1, RollupMode::SumOrEarliest);
    project.SetFieldRollup(FieldId::Number1, RollupMode::SmallestOrLatest);
    project.SetFieldRollup(FieldId::Duration1, RollupMode::LargestOrFirst);
    project.SetFieldRollup(FieldId::Date1, RollupMode::SumOrEarliest); // a date's earliest
    project.SetFieldRollup(FieldId::Text1, RollupMode::SumOrEarliest); // texts do not roll up
    project.RecalculateRollups();

    EXPECT_EQ(project.GetTask(1)->GetCostRef(FieldId::Cost1), COleCurrency::FromDouble(15));
    // Row 0 adds row 1's rolled-up 15 to row 4's 1; adding the leaves below row 1 again would give
    // 31.
    EXPECT_EQ(project.GetTask(0)->GetCostRef(FieldId::Cost1), COleCurrency::FromDouble(16));
    EXPECT_EQ(project.GetTask(0)->GetNumber(FieldId::Number1), -2);
    EXPECT_EQ(project.GetTask(1)->GetNumber(FieldId::Number1), 4);
    EXPECT_EQ(
        CPackedDuration::FromPacked(static_cast<int>(project.GetTask(0)->GetDuration(FieldId::Duration1)))
            .Amount(),
        3 * 480);
    EXPECT_EQ(project.GetTask(1)->GetDateRef(FieldId::Date1),
              COleDateTime(2024, 5, 3)); // the null date takes no part
    EXPECT_EQ(project.GetTask(0)->GetDateRef(FieldId::Date1), COleDateTime(2024, 5, 1));
    EXPECT_FALSE(project.IsRollingUp());
    EXPECT_TRUE(project.IsFieldReadOnly(project.GetCurrentRow(), FieldId::Cost1, TaskKind::Summary));
    EXPECT_FALSE(project.IsFieldReadOnly(project.GetCurrentRow(), FieldId::Cost1, TaskKind::Ordinary));

    // One changed leaf recalculates its ancestors.
    project.GetTask(3)->SetCost(FieldId::Cost1, COleCurrency::FromDouble(50));
    project.RecalculateAncestorRollups(3);
    // Row 1 becomes 10 + 50 = 60, and row 0 adds row 4's 1.
    EXPECT_EQ(project.GetTask(0)->GetCostRef(FieldId::Cost1), COleCurrency::FromDouble(61));
}

} // namespace
