/*
 * Checks what else changes when one field of a task is edited. CalcTaskFields turns an edit into a
 * list of fields and texts, and storing those in order must leave a consistent model. The fixture
 * supplies the same small scheduled project to each case, and the tests compare the list as one
 * string before applying it. The later tests cover TestFieldEdit, which sorts an edit into
 * rejected, unchanged, single or several, and RunOnTask, which addresses a task by key.
 */
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/project/ProjectData.h"
#include "model/tests/EditTestSupport.h"
#include "model/tests/ProjectTestSupport.h"

#include <functional>
#include <string>

namespace {

class FieldEditRulesTest : public ProjectTest
{
protected:
    // One 4-day task (row 1, key 101) scheduled from Monday 2026-03-02.
    FieldEditRulesTest() { Fresh(); }
    // Puts the project back to its starting state; the table test calls it again for each case.
    // The start date and the duration have to be set before CalculateSchedule, which works from
    // them.
    void Fresh()
    {
        project.SetScheduleFromStart(true);
        project.SetCalculateCostProgress(false);
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2026, 3, 2, 8, 0, 0));
        // One task at level 0 with two below it, in rows 0 to 2, so row 1 is an ordinary task and
        // not a summary.
        BuildOutline(project, {0, 1, 1});
        project.SetNextTaskId(103);
        project.SetCurrentRow(1);
        project.SetFieldFromText(1, FieldId::Duration, QStringLiteral("4d"), true);
        project.CalculateSchedule(false);
        // Selected again so that the edits below do not depend on which row the calculation leaves
        // current.
        project.SetCurrentRow(1);
    }

    // The pairs as "field=text;" for one edit of the current task.
    std::string Pairs(int field, const QString& text)
    {
        // A cleared field appears with nothing after the equals sign, as in "42=;", so it differs
        // from a field that is not listed.
        std::vector<int> fields;
        QStringList texts;
        project.CalcTaskFields(1, field, text, fields, texts);
        std::string out;
        for (size_t i = 0; i < fields.size(); ++i)
            out += std::to_string(fields[i]) + "=" + texts[static_cast<qsizetype>(i)].toStdString() + ";";
        return out;
    }

    // Stores every pair as the document does, then checks the model.
    void Apply(int field, const QString& text)
    {
        std::vector<int> fields;
        QStringList texts;
        // With an empty list, as for the name "Roof", the loop stores nothing, not even the edited
        // field, and only the consistency check runs.
        project.CalcTaskFields(project.GetCurrentRow(), field, text, fields, texts);
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_NE(project.SetFieldFromText(project.GetCurrentRow(), fields[i],
                                               texts[static_cast<qsizetype>(i)], true),
                      FieldEditResult::Refused)
                << "field " << fields[i];
        ExpectConsistentModel(project);
        project.SetCurrentRow(1);
    }

    CProjectData project;
};

struct RuleCase
{
    const char* name;
    // Runs after Fresh and before the edit, to give the task a value the rule needs.
    std::function<void(CProjectData&)> setUp;
    int field;
    const char* text;
    const char* pairs;
};

TEST_F(FieldEditRulesTest, EachEditListsItsFollowOnChanges)
{
    const auto none = [](CProjectData&) {};
    // The numbers in the pairs are field ids: 28 is the actual, 29 the whole and 31 the remaining
    // duration, 32 the percentage, 41 and 42 the actual start and finish. So 50 % of 4 days gives
    // 2d done and 2d left. The edited field need not be listed: a new Start appears only as
    // constraint date 18 and type 17.
    const RuleCase cases[] = {
        {"50 % of 4 days", none, FieldId::PercentComplete, "50",
         "32=50;41=2026-03-02T08:00;42=;28=2d;31=2d;"},
        {"actual duration beyond the duration", none, FieldId::ActualDuration, "6d",
         "28=6d;29=6d;32=100%;41=2026-03-02T08:00;42=2026-03-09T17:00;31=0d;"},
        {"start scheduled from the start", none, FieldId::Start, "3/4/2026",
         "18=2026-03-04T08:00;17=Start No Earlier Than;"},
        {"start scheduled from the finish", [](CProjectData& p) { p.SetScheduleFromStart(false); },
         FieldId::Start, "3/4/2026", "18=2026-03-04T08:00;17=Start No Later Than;"},
        {"constraint date cleared from the finish", [](CProjectData& p) { p.SetScheduleFromStart(false); },
         FieldId::ConstraintDate, "", "18=;17=As Late As Possible;"},
        {"actual cost with cost progress", [](CProjectData& p) { p.SetCalculateCostProgress(true); },
         FieldId::ActualCost, "$10.00", ""},
        {"actual cost without", none, FieldId::ActualCost, "$10.00", "7=$10.00;8=$10.00;"},
        {"hyperlink split at #", none, FieldId::HyperlinkHref, "http://a.org/x#part",
         "127=http://a.org/x#part;128=http://a.org/x;129=part;130=http://a.org/x#part;"},
        {"no consequences", none, FieldId::Name, "Roof", ""},
        {"remaining duration", none, FieldId::RemainingDuration, "1d", "31=1d;29=1d;32=0%;41=;42=;"},
        {"duration below the actual duration",
         [](CProjectData& p) {
             // With 3d already done, a duration of 2d is too short, so the actual duration comes
             // down to 2d and the task counts as complete.
             p.SetFieldFromText(p.GetCurrentRow(), FieldId::ActualDuration, QStringLiteral("3d"), true);
         },
         FieldId::Duration, "2d", "29=2d;28=2d;32=100%;41=2026-03-02T08:00;42=2026-03-05T17:00;31=0d;"},
        {"half the work",
         [](CProjectData& p) {
             // Half of 16h gives 8h of actual work (2) and 8h remaining (4).
             p.SetFieldFromText(p.GetCurrentRow(), FieldId::Work, QStringLiteral("16h"), true);
         },
         FieldId::PercentWorkComplete, "50", "33=50;2=8h;4=8h;"},
        {"actual work beyond the work",
         [](CProjectData& p) {
             // 20h done exceeds the 16h planned, so the work (0) rises to 20h and nothing remains.
             p.SetFieldFromText(p.GetCurrentRow(), FieldId::Work, QStringLiteral("16h"), true);
         },
         FieldId::ActualWork, "20h", "2=20h;0=20h;33=100%;4=0h;"},
        {"actual finish", none, FieldId::ActualFinish, "3/5/2026",
         "42=3/5/2026;32=100%;41=2026-03-02T08:00;29=4d;28=4d;31=0d;"},
        {"actual start cleared", none, FieldId::ActualStart, "", "41=;42=;28=0d;31=4d;"},
        {"constraint type takes the start", none, FieldId::ConstraintType, "Must Start On",
         "18=2026-03-02T08:00;17=Must Start On;"},
        {"the first predecessor clears the constraint",
         [](CProjectData& p) {
             p.SetFieldFromText(p.GetCurrentRow(), FieldId::ConstraintType, QStringLiteral("Must Start On"),
                                true);
         },
         FieldId::Predecessors, "2", "47=2;18=;17=As Soon As Possible;"},
        {"remaining cost",
         [](CProjectData& p) {
             // The cost is the sum of both parts: 5 spent and 3 remaining make $8.00.
             p.SetFieldFromText(p.GetCurrentRow(), FieldId::ActualCost, QStringLiteral("5"), true);
         },
         FieldId::RemainingCost, "$3.00", "10=$3.00;8=$8.00;"},
        // Values worked out keep every minute and every cent they have.
        {"a duration more exact than shown", none, FieldId::Duration, "1.0417d",
         "29=1.0417d;32=0%;41=;42=;31=1.042d;"},
        {"a duration of 100 minutes", none, FieldId::Duration, "0.2083d",
         "29=0.2083d;32=0%;41=;42=;31=0.208d;"},
        {"progress on an exact duration",
         [](CProjectData& p) {
             // At 480 minutes a day 1.0417d is 500 minutes. 30 % is 150 minutes, listed as 0.313d,
             // and the other 350 as 0.73d, since 0.73 * 480 = 350.4 rounds back to 350.
             p.SetFieldFromText(p.GetCurrentRow(), FieldId::Duration, QStringLiteral("1.0417d"), true);
         },
         FieldId::PercentComplete, "30", "32=30;41=2026-03-02T08:00;42=;28=0.313d;31=0.73d;"},
        {"cost less an exact actual cost",
         [](CProjectData& p) {
             // 10 less 5.1234 is 4.8766, listed with all four decimals; rounding to cents would
             // lose part of it.
             p.SetFieldFromText(p.GetCurrentRow(), FieldId::ActualCost, QStringLiteral("5.1234"), true);
         },
         FieldId::Cost, "$10.00", "8=$10.00;10=$4.8766;"},
    };
    for (const RuleCase& test : cases) {
        SCOPED_TRACE(test.name);
        Fresh();
        test.setUp(project);
        // Compared before Apply, which changes the task and with it the list the same edit would
        // give.
        EXPECT_EQ(Pairs(test.field, QString::fromUtf8(test.text)), test.pairs);
        Apply(test.field, QString::fromUtf8(test.text));
    }
}

TEST_F(FieldEditRulesTest, OnlyARealChangeRunsItsFollowOnChanges)
{
    std::vector<int> fields;
    QStringList texts;
    using Edit = CProjectData::EFieldEdit;
    EXPECT_EQ(project.TestFieldEdit(project.GetCurrentRow(), FieldId::PercentComplete, QStringLiteral("150"),
                                    fields, texts),
              Edit::Rejected);
    // The task is already at 0 %, so the same value again must list nothing.
    EXPECT_EQ(project.TestFieldEdit(project.GetCurrentRow(), FieldId::PercentComplete, QStringLiteral("0"),
                                    fields, texts),
              Edit::Unchanged);
    EXPECT_TRUE(fields.empty());
    EXPECT_EQ(project.TestFieldEdit(project.GetCurrentRow(), FieldId::PercentComplete, QStringLiteral("50"),
                                    fields, texts),
              Edit::Several);
    // The five pairs of the first table case: percentage, actual start and finish, actual and
    // remaining duration.
    EXPECT_EQ(fields.size(), 5u);
    EXPECT_EQ(
        project.TestFieldEdit(project.GetCurrentRow(), FieldId::Name, QStringLiteral("Roof"), fields, texts),
        Edit::Single);
    EXPECT_TRUE(fields.empty());
    EXPECT_EQ(project.GetPercent(project.GetCurrentRow(), FieldId::PercentComplete), 0); // nothing was stored
    // Linked, the plan works the consequences out.
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    EXPECT_EQ(project.TestFieldEdit(project.GetCurrentRow(), FieldId::PercentComplete, QStringLiteral("50"),
                                    fields, texts),
              Edit::Single);
}

TEST_F(FieldEditRulesTest, RunOnTaskKeepsTheCurrentTask)
{
    std::vector<int> fields;
    QStringList texts;
    // Makes another row than the edited task's current, so that a lost selection would show.
    project.SetCurrentRow(2);
    EXPECT_EQ(
        project.RunOnTask(CTaskKey(101), FieldId::PercentComplete, QStringLiteral("100"), fields, texts), 5);
    EXPECT_EQ(project.GetCurrentRow(), 2);
    // No task has key 999; -1 keeps that apart from 0, an edit without pairs.
    EXPECT_EQ(
        project.RunOnTask(CTaskKey(999), FieldId::PercentComplete, QStringLiteral("100"), fields, texts), -1);
}

} // namespace
