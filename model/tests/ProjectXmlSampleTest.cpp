// The hand-written sample project element: every form a value may take.
#include "model/fields/FieldIds.h"
#include "model/tests/ProjectXmlTestSupport.h"

#include <QFile>

namespace {

// Reads the sample anew for each test, as GoogleTest builds a fixture object per test. A test may
// therefore change the project without touching the others.
class ProjectXmlSampleTest : public ProjectXmlTest
{
protected:
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a missing file or a failed
    // parse is only recorded here and the test body still runs on what was read.
    ProjectXmlSampleTest()
    {
        QFile file(QStringLiteral(TESSIVAL_SAMPLES_DIR "/project-element.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        bool parsed = false;
        project = Read(file.readAll(), context, &parsed);
        EXPECT_TRUE(parsed) << context.Text().toStdString();
    }

    // Takes a row, not a key, and the row must exist: the pointer is dereferenced unchecked.
    const CTaskFieldValues& Task(int row) const { return *project->GetTask(row); }
    // Unpacks a duration and drops its unit; the amount is in minutes for every unit of time.
    static int Minutes(int packed) { return CPackedDuration::FromPacked(packed).Amount(); }

    // Kept as a member because the last test looks at the messages that the constructor's read
    // left here.
    CReadContext context;
    std::unique_ptr<CProjectData> project;
};

TEST_F(ProjectXmlSampleTest, SettingsTakeTheirValuesOrStayAtTheirDefaults)
{
    const CScheduleSettings& settings = project->Settings();
    EXPECT_EQ(project->GetListSeparator(), QLatin1Char(';'));
    // Exact comparison is fine for these floats: 7.5, 37.5 and 20 have exact binary forms.
    EXPECT_EQ(settings.HoursPerDay(), 7.5f);
    EXPECT_EQ(settings.HoursPerWeek(), 37.5f);
    EXPECT_EQ(settings.DaysPerMonth(), 20.0f) << "not given";
    EXPECT_EQ(settings.DefaultStartTime(), CScheduleSettings::TimeOfDay(8, 0)) << "not given";
    EXPECT_EQ(settings.DefaultFinishTime(), CScheduleSettings::TimeOfDay(16, 30));
    EXPECT_EQ(settings.NotAvailableText(), QStringLiteral("TBD"));
    EXPECT_TRUE(settings.MultipleCriticalPaths());
    // Two days of 7.5 hours are 2 * 450 = 900 minutes. With an 8-hour day it would be 960, so the
    // sample's own hours per day must be in force when the number is converted.
    EXPECT_EQ(Minutes(settings.CriticalSlack()), 2 * 450) << "a bare number in the default unit, days";
    EXPECT_TRUE(project->HasReadCalendar());
    // 29 March 2024 is a Friday, so the day off can come only from the exception, not from the
    // weekend.
    EXPECT_EQ(project->GetCalendar().GetDayStatus(2024, 3, 29), CCalendar::DayOffByException);
    EXPECT_EQ(project->GetCurrencyFormat().GetSymbol(), Text("€"));
    EXPECT_EQ(project->GetCurrencyFormat().GetNegativeOrder(), 8);
}

TEST_F(ProjectXmlSampleTest, SummaryValuesTakeTheProjectsUnitsAndTimes)
{
    const CProjectSummary& summary = project->Summary();
    EXPECT_EQ(summary.GetText(FieldId::ProjectManager), Text("R. Grün"));
    EXPECT_EQ(summary.GetText(FieldId::ProjectTitle), Text("Harbour wall, phase 1"));
    EXPECT_EQ(summary.GetDuration(FieldId::ProjectBaselineWork),
              CPackedDuration(120 * 60, DurationUnit::Hours).Packed());
    // Three weeks of 37.5 hours are 3 * 37.5 * 60 = 6750 minutes. A 40-hour week would give 7200.
    EXPECT_EQ(summary.GetDuration(FieldId::ProjectBaselineDuration),
              CPackedDuration(3 * 37.5 * 60, DurationUnit::Weeks).Packed());
    EXPECT_EQ(summary.GetCost(FieldId::ProjectBaselineCost), COleCurrency(25000, 0));
    EXPECT_EQ(summary.GetPercent(FieldId::ProjectPercentComplete), 10);
    EXPECT_EQ(summary.GetDate(FieldId::ProjectStart), At(2024, 3, 4, 8));
    EXPECT_EQ(summary.GetDate(FieldId::ProjectBaselineFinish), At(2024, 4, 12, 16, 30))
        << "a finish date takes the default finish time";
    EXPECT_TRUE(summary.GetDate(FieldId::ProjectActualStart).IsNull());
}

TEST_F(ProjectXmlSampleTest, TitlesRollUpsAndResources)
{
    // Titles are kept under two numberings. GetTitle takes a field's number, such as 74 for Flag3,
    // and the column calls take a column style's number, such as 10 for Flag2.
    EXPECT_EQ(project->FieldTitles().GetTitle(51), QStringLiteral("Supplier"));
    EXPECT_EQ(project->FieldTitles().GetColumnDisplayTitle(10), QStringLiteral("Needs permit")) << "Flag2's box style";
    EXPECT_EQ(project->FieldTitles().GetTitle(74), QStringLiteral("On hold")) << "box style Flag3 is field Flag3";
    EXPECT_EQ(project->FieldTitles().GetColumnTitle(36), QStringLiteral("Done"));
    // One mode serves two kinds of field: it sums a cost and takes the earliest of a date, so
    // Cost1 and Date1 end up with the same value.
    EXPECT_EQ(project->GetFieldRollup(FieldId::Cost1), RollupMode::SumOrEarliest);
    EXPECT_EQ(project->GetFieldRollup(FieldId::Date1), RollupMode::SumOrEarliest)
        << "earliest is kept as a sum";

    const CResourceTable& resources = project->Resources();
    // ASSERT, as the lines below index entries 1 and 2.
    ASSERT_EQ(resources.GetCount(), 3);
    EXPECT_EQ(resources.At(1), (CResourceTable::SResource{2, 11, QStringLiteral("Crane"), {}, {}}));
    // The new resource gets the next ID, 3, and the unused number 1 beside it. Assignments refer
    // to that second number: the drawings task below holds "1" for this resource.
    EXPECT_EQ(resources.At(2), (CResourceTable::SResource{3, 1, QStringLiteral("Diver"), QStringLiteral("D"), {}}))
        << "a name no resource has is added";
}

TEST_F(ProjectXmlSampleTest, TasksTakeEveryFormOfValue)
{
    ASSERT_EQ(project->GetTaskCount(), 6);
    EXPECT_EQ(DisplayLevels(*project), (std::vector<int>{0, 1, 2, 2, 1, 2}));
    EXPECT_EQ(DisplayKeys(*project), (std::vector<std::uint32_t>{0, 1, 2, 3, 7, 8}));
    // One past the highest key, 8, and not the count of tasks, which is 6: the keys have a gap
    // between 3 and 7.
    EXPECT_EQ(project->GetNextTaskId(), 9u);

    const CTaskFieldValues& survey = Task(2);
    const QChar a = AssignmentSeparator();
    // Assignments are stored by the resources' second number, so Crane, {2, 11}, appears as 11.
    // They are joined by the internal separator rather than the project's ';'.
    EXPECT_EQ(survey.GetText(FieldId::TaskResourceInfo),
              QStringLiteral("10[50%]") + a + QStringLiteral("11"));
    EXPECT_EQ(survey.GetDuration(FieldId::Duration),
              static_cast<std::uint32_t>(CPackedDuration(5 * 450, DurationUnit::Days).Packed()))
        << "a bare duration is in days";
    EXPECT_EQ(survey.GetWork(FieldId::Work),
              static_cast<std::uint32_t>(CPackedDuration(12 * 60, DurationUnit::Hours).Packed()))
        << "bare work is in hours";
    EXPECT_EQ(survey.GetPercent(FieldId::PercentComplete), 40);
    EXPECT_EQ(survey.GetText(FieldId::Text1), QStringLiteral("Sea & Shore Ltd"));
    EXPECT_TRUE(survey.GetFlag(FieldId::Flag1));
    EXPECT_TRUE(survey.GetFlag(FieldId::Flag2));
    // The second argument counts ten-thousandths: (1234, 5000) is 1234.50, and (99, 9900) below is
    // 99.99.
    EXPECT_EQ(survey.GetCostRef(FieldId::Cost1), COleCurrency(1234, 5000));
    EXPECT_EQ(survey.GetCostRef(FieldId::FixedCost), COleCurrency(99, 9900));
    EXPECT_EQ(survey.GetNumber(FieldId::Number1), -2.25);
    EXPECT_EQ(survey.GetDateRef(FieldId::Date1), At(2024, 5, 2, 8));
    EXPECT_EQ(survey.GetListValue(FieldId::Priority), 5) << "High";
    // An elapsed day has 24 hours whatever the project's working day is, so three are 3 * 1440 =
    // 4320 minutes, while Duration2's two working days are 2 * 450 = 900.
    EXPECT_EQ(survey.GetDuration(FieldId::Duration1),
              static_cast<std::uint32_t>(CPackedDuration(3 * 1440, DurationUnit::ElapsedDays).Packed()));
    EXPECT_EQ(survey.GetDuration(FieldId::Duration2),
              static_cast<std::uint32_t>(CPackedDuration(2 * 450, DurationUnit::Days, true).Packed()));
    // The field returns an unsigned number, so it is cast back to int before unpacking to recover
    // the sign. -450 is one working day early.
    EXPECT_EQ(
        CPackedDuration::FromPacked(static_cast<int>(survey.GetDuration(FieldId::StartVariance))).Amount(),
        -450);

    const CTaskFieldValues& drawings = Task(3);
    EXPECT_EQ(drawings.GetText(FieldId::TaskResourceInfo),
              QStringLiteral("10[25%]") + a + QStringLiteral("1"));
    EXPECT_EQ(drawings.GetListValue(FieldId::ConstraintType), 4);
    EXPECT_EQ(drawings.GetDateRef(FieldId::ConstraintDate), At(2024, 3, 18, 8));
    EXPECT_TRUE(drawings.GetFlag(FieldId::Marked));
    // A percentage below zero is kept as given, not raised to 0.
    EXPECT_EQ(drawings.GetPercent(FieldId::PhysicalPercentComplete), -5);
    EXPECT_EQ(Task(1).GetText(FieldId::Vok), QStringLiteral("P"));
    // Row and key differ here: the keys run 0, 1, 2, 3, 7, 8, so row 5 is the task with key 8.
    EXPECT_EQ(Task(5).GetDateRef(FieldId::Deadline), At(2024, 4, 5, 12));
}

TEST_F(ProjectXmlSampleTest, LinksOutlineStateAndOnlyTheUnknownFieldReported)
{
    const int oneDay = CPackedDuration(450, DurationUnit::Days).Packed();
    // Compared in order, with the packed lag: a lag of 0 still carries its unit, and a percentage
    // is stored as the plain number 50, not as minutes.
    EXPECT_EQ(LinksOf(*project), (std::vector<CTaskLink>{
                                     {Key(2), Key(3), 1, oneDay},
                                     {Key(3), Key(8), 1, CPackedDuration(0, DurationUnit::Days).Packed()},
                                     {Key(2), Key(8), 3, CPackedDuration(50, DurationUnit::Percent).Packed()},
                                 }));
    EXPECT_EQ(project->GetCurrentRow(), 3);
    // The focus is checked by key and the current row by number. Key 8 is on row 5, so the two are
    // on different tasks.
    EXPECT_EQ(project->GetFocusKey(), Key(8));
    EXPECT_EQ(project->CollapsedKeys().Keys(), std::vector<CTaskKey>{Key(1)});
    EXPECT_EQ(project->HiddenKeys().Keys(), std::vector<CTaskKey>{Key(8)});
    // Exactly one message also shows that every other value in the sample was accepted without
    // complaint.
    ASSERT_EQ(context.Messages().size(), 1u) << context.Text().toStdString();
    EXPECT_TRUE(context.Text().contains(QStringLiteral("No Such Field")));
    EXPECT_FALSE(project->GetTask(5)->GetDateRef(FieldId::Start).IsNull()) << "the schedule ran at the end";
}

} // namespace
