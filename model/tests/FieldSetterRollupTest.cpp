/*
 * Checks what a typed task value changes beyond its own field. A value typed into a child rolls up
 * through its summaries by the mode set for the field, a duration can switch the milestone flag,
 * and the top task's values can reach the project summary. Type makes a row current and then
 * applies the text, so each test acts like a user editing one task after another. Several tests
 * set a link path halfway, because a linked plan follows other rules than an unlinked one.
 */
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "platform/OleDateTime.h"

#include <algorithm>

namespace {

class FieldSetterRollupTest : public ProjectTest
{
protected:
    // Row 0 is the top task, row 1 a summary with children 2 and 3, and row 4 a plain task beside
    // row 1.
    FieldSetterRollupTest() { BuildOutline(project, {0, 1, 2, 2, 1}); }

    // An Equal result passes too; only a refusal fails. The ASSERT macros leave just this helper,
    // so the calling test goes on after a failure here.
    void Type(int row, int field, const QString& text)
    {
        ASSERT_TRUE(project.SetCurrentRow(row));
        ASSERT_NE(project.SetFieldFromText(project.GetCurrentRow(), field, text, true),
                  FieldEditResult::Refused)
            << field << " " << text.toStdString();
    }

    CProjectData project;
};

// Row 1 sums up rows 2 and 3; the top task sums up rows 1 and 4.
TEST_F(FieldSetterRollupTest, ATypedValueRollsUpSummaryBySummary)
{
    // The texts first, second and other go into rows 2, 3 and 4; phase is then expected in row 1
    // and top in row 0.
    struct Case
    {
        const char* name;
        int field;
        RollupMode mode;
        QString first, second, other;
        QString phase, top;
    };
    // One mode acts differently by kind of field: LargestOrFirst takes the largest number but the
    // first child's date. Each summary looks at its direct children only. For the cost, row 1 gets
    // 10.00 + 5.50 = 15.50 and row 0 gets 15.50 + 1.00 = 16.50, so rows 2 and 3 are not counted
    // twice.
    const Case cases[] = {
        {"cost, sum", FieldId::Cost1, RollupMode::SumOrEarliest, "$10.00", "$5.50", "$1.00", "$15.50",
         "$16.50"},
        {"number, smallest", FieldId::Number1, RollupMode::SmallestOrLatest, "4", "9", "-2", "4", "-2"},
        {"number, largest", FieldId::Number1, RollupMode::LargestOrFirst, "4", "9", "-2", "9", "9"},
        {"date, earliest", FieldId::Date1, RollupMode::Smallest, "5/3/2024", "5/9/2024", "5/1/2024",
         "5/3/2024", "5/1/2024"},
        {"date, latest", FieldId::Date1, RollupMode::Largest, "5/3/2024", "5/9/2024", "5/1/2024", "5/9/2024",
         "5/9/2024"},
        {"date, first child's", FieldId::Date1, RollupMode::LargestOrFirst, "5/3/2024", "5/1/2024",
         "5/9/2024", "5/3/2024", "5/3/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildOutline(project, {0, 1, 2, 2, 1});
        // Drops the mode of the case before, so that only this case's field is set to roll up.
        project.ClearFieldRollups();
        // The mode has to be in place before the typing, since the summaries are updated by the
        // edits themselves; nothing here asks for a recalculation.
        project.SetFieldRollup(c.field, c.mode);
        Type(2, c.field, c.first);
        Type(3, c.field, c.second);
        Type(4, c.field, c.other);
        EXPECT_EQ(project.FormatTaskFieldAt(1, c.field, 0), c.phase);
        EXPECT_EQ(project.FormatTaskFieldAt(0, c.field, 0), c.top);
        EXPECT_EQ(project.GetCurrentRow(), 4) << "the edited task stays current";
    }
}

// Children without the date take no part: a summary none of whose
// children has one keeps what it has, a date or none.
TEST_F(FieldSetterRollupTest, ASummaryWhoseChildrenHaveNoDateKeepsItsOwn)
{
    project.ClearFieldRollups();
    project.SetFieldRollup(FieldId::Date1, RollupMode::SumOrEarliest);
    // Taken before any edit, so that the later check compares with whatever the phase showed at
    // first.
    const QString none = project.FormatTaskFieldAt(1, FieldId::Date1, 0);
    Type(4, FieldId::Date1, QStringLiteral("5/9/2024"));
    project.RecalculateRollups();
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Date1, 0), none) << "the phase's children have no date";
    // Row 1 has no date and is passed over, which leaves row 4's as the earliest.
    EXPECT_EQ(project.FormatTaskFieldAt(0, FieldId::Date1, 0), QStringLiteral("5/9/2024"));
    // Written straight into the record, so the top task learns of it only through the next
    // RecalculateRollups.
    project.GetTask(1)->SetDate(FieldId::Date1, COleDateTime(2024, 5, 2, 0, 0, 0));
    project.RecalculateRollups();
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Date1, 0), QStringLiteral("5/2/2024"));
    // The phase's own date now takes part one level up: 5/2 is earlier than row 4's 5/9.
    EXPECT_EQ(project.FormatTaskFieldAt(0, FieldId::Date1, 0), QStringLiteral("5/2/2024"));
}

TEST_F(FieldSetterRollupTest, ASummedDurationIsElapsedWhenAnyChildsIs)
{
    project.SetFieldRollup(FieldId::Duration1, RollupMode::SumOrEarliest);
    Type(2, FieldId::Duration1, QStringLiteral("1d"));
    Type(3, FieldId::Duration1, QStringLiteral("2ed"));
    const CPackedDuration sum =
        CPackedDuration::FromPacked(static_cast<int>(project.GetTask(1)->GetDuration(FieldId::Duration1)));
    // A working day counts 480 minutes and an elapsed day 1440, so 1d + 2ed is 480 + 2880 = 3360
    // minutes.
    EXPECT_EQ(sum.Amount(), 480 + 2 * 1440);
    EXPECT_TRUE(sum.IsElapsed());
    EXPECT_EQ(sum.Unit(), DurationUnit::ElapsedDays) << "the project's default unit, elapsed";
}

TEST_F(FieldSetterRollupTest, ADurationOfNothingMakesAMilestoneAndADurationUndoesIt)
{
    // The typed duration and the flag go together into one edit.
    const auto edit = [&](const char* typed, bool milestone) -> QString {
        project.SetCurrentRow(2);
        project.GetTask(2)->SetFlag(FieldId::Milestone, milestone);
        std::vector<int> fields;
        QStringList texts;
        project.TestFieldEdit(2, FieldId::Duration, QLatin1String(typed), fields, texts);
        const auto it = std::find(fields.begin(), fields.end(), FieldId::Milestone);
        // The two lists run in parallel: the text at an index belongs to the field at the same
        // index.
        return it == fields.end() ? QStringLiteral("unchanged") : texts[it - fields.begin()];
    };
    Type(2, FieldId::Duration, QStringLiteral("2d"));
    EXPECT_EQ(edit("0d", false), QStringLiteral("Yes"));
    EXPECT_EQ(edit("3d", true), QStringLiteral("unchanged")) << "one duration to another";
    // From here on the edits start from a duration of nothing instead of 2d.
    Type(2, FieldId::Duration, QStringLiteral("0d"));
    EXPECT_EQ(edit("3d", true), QStringLiteral("No"));
    EXPECT_EQ(edit("0d", true), QStringLiteral("unchanged")) << "no change at all";
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    // The same edit gave "No" before the link path was set.
    EXPECT_EQ(edit("3d", true), QStringLiteral("unchanged")) << "a linked plan decides itself";
}

TEST_F(FieldSetterRollupTest, TheTopTasksNameIsTheProjects)
{
    Type(0, FieldId::Name, QStringLiteral("Bridge"));
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectName), QStringLiteral("Bridge"));
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectTitle), QStringLiteral("Bridge"));
    Type(1, FieldId::Name, QStringLiteral("Piers"));
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectTitle), QStringLiteral("Bridge"))
        << "only the top task";
}

// A linked top task's totals, dates and progress are the project's; an
// unlinked chart's come from its schedule.
TEST_F(FieldSetterRollupTest, ALinkedTopTasksValuesAreTheProjects)
{
    Type(0, FieldId::PercentComplete, QStringLiteral("30%"));
    EXPECT_EQ(project.Summary().GetPercent(FieldId::ProjectPercentComplete), 0) << "not linked";
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    // Differs from the 30% typed above, so that this is a real change and not an Equal result.
    Type(0, FieldId::PercentComplete, QStringLiteral("40%"));
    EXPECT_EQ(project.Summary().GetPercent(FieldId::ProjectPercentComplete), 40);
    Type(0, FieldId::ActualStart, QStringLiteral("5/4/2026"));
    EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectActualStart).GetDay(), 4);
    Type(0, FieldId::Duration, QStringLiteral("6d"));
    // Compares the packed values, so unit and amount must both agree.
    EXPECT_EQ(project.Summary().GetDuration(FieldId::ProjectDuration),
              static_cast<int>(project.GetTask(0)->GetDuration(FieldId::Duration)));
    Type(0, FieldId::Cost, QStringLiteral("$12.00"));
    EXPECT_EQ(project.Summary().GetCost(FieldId::ProjectCost), project.GetTask(0)->GetCostRef(FieldId::Cost));
}

TEST_F(FieldSetterRollupTest, ALinkedTopTasksNameIsTheProjectsAsThePlanHasIt)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    // Longer than the 255 characters the project's name and title keep, so that the cut shows.
    const QString longName(300, QLatin1Char('n'));
    Type(0, FieldId::Name, longName);
    EXPECT_EQ(project.GetTask(0)->GetText(FieldId::Name), longName) << "the chart keeps it whole";
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectName), longName.left(255));
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectTitle), longName.left(255));
}

} // namespace
