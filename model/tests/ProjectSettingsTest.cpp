/*
 * Checks how a project comes by its settings: from built-in defaults, from the Calendar entries of
 * the profile, through setters, and from defaults that another project saved. Tests of the profile
 * write an entry first and construct the CProjectData afterwards, as the new project is what picks
 * the entry up. The fixture gives each test an empty registry, so entries written by one test do
 * not reach the next. The last two tests turn to filling in a project's title and dates, and to
 * the message that belongs to a field's invalid value.
 */
#include "model/fields/FieldIds.h"
#include "model/fields/TaskKind.h"
#include "model/format/DateTimeTemplates.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

#include <cmath>
#include <limits>

namespace {

// Must be the section the project itself reads: with another one the written entries would go
// unnoticed and the project would keep its defaults.
const QString kCalendar = QStringLiteral("Calendar");

class ProjectSettingsTest : public ProjectTest
{
};

TEST_F(ProjectSettingsTest, ANewProjectTakesTheDefaultsWithoutSettings)
{
    CProjectData project;
    const CScheduleSettings& settings = project.Settings();
    EXPECT_EQ(settings.HoursPerDay(), 8.0f);
    EXPECT_EQ(settings.HoursPerWeek(), 40.0f);
    EXPECT_EQ(settings.DaysPerMonth(), 20.0f);
    EXPECT_EQ(settings.DefaultStartTime(), CScheduleSettings::TimeOfDay(8, 0));
    EXPECT_EQ(settings.DefaultFinishTime(), CScheduleSettings::TimeOfDay(17, 0));
    EXPECT_EQ(settings.CriticalSlack(), CPackedDuration(0, DurationUnit::Days).Packed());
    EXPECT_FALSE(settings.MultipleCriticalPaths());
    EXPECT_FALSE(settings.CalculateCostProgress());
    EXPECT_TRUE(settings.NotAvailableText().isEmpty());
    // A project without any tasks of its own still has row 0, the top task, and that row is a
    // summary from the start.
    EXPECT_EQ(project.GetTaskCount(), 1);
    EXPECT_TRUE(project.GetTask(0)->GetFlag(FieldId::Summary));
    EXPECT_EQ(project.GetListSeparator(), QLatin1Char(','));
    EXPECT_EQ(CProjectData::GetRefetchTaskCount(PlanVersion::Project98), 10);
    EXPECT_EQ(CProjectData::GetRefetchTaskCount(PlanVersion::Project2000), 100);
}

struct FactorCase
{
    const char* text;
    // False means that each of the three factors keeps its own default.
    bool taken;
};

TEST_F(ProjectSettingsTest, ConversionFactorsOfZeroOrLessKeepTheirDefaults)
{
    // One text serves all three factors, so it has to be good or bad for all of them: 200 is too
    // much for a day, a week and a month alike. "7,5" has no decimal point, and 1e40 is beyond the
    // range of a float.
    const FactorCase cases[] = {
        {"7.5", true},  {"0", false},   {"-8", false},  {"abc", false},  {"", false},
        {"200", false}, {"nan", false}, {"7,5", false}, {"1e40", false}, {"0.0001", true},
    };
    for (const FactorCase& test : cases) {
        SCOPED_TRACE(test.text);
        const QString text = QString::fromLatin1(test.text);
        ASSERT_TRUE(WriteProfileString(kCalendar, QStringLiteral("HoursPerDay"), text));
        ASSERT_TRUE(WriteProfileString(kCalendar, QStringLiteral("HoursPerWeek"), text));
        ASSERT_TRUE(WriteProfileString(kCalendar, QStringLiteral("DaysPerMonth"), text));
        CProjectData project;
        const float expected = test.taken ? text.toFloat() : 8.0f;
        EXPECT_EQ(project.Settings().HoursPerDay(), expected);
        EXPECT_EQ(project.Settings().HoursPerWeek(), test.taken ? text.toFloat() : 40.0f);
        EXPECT_EQ(project.Settings().DaysPerMonth(), test.taken ? text.toFloat() : 20.0f);
        // The number format holds a double widened from the float setting, so the expected value
        // is widened too. Parsing "0.0001" directly as a double would give a slightly different
        // number.
        EXPECT_EQ(project.GetNumberFormat().HoursPerDay(), static_cast<double>(expected));
    }
}

TEST_F(ProjectSettingsTest, SettersRefuseFactorsThatWouldBreakConversions)
{
    CProjectData project;
    for (double bad : {0.0, -1.0, 24.5, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(project.SetHoursPerDay(bad));
        // 24.5 is too long for a day but possible as days of a month, so 32 takes its place here.
        // The other values pass unchanged, NaN among them because its comparisons are false.
        EXPECT_FALSE(project.SetDaysPerMonth(bad > 0 && bad < 31 ? 32 : bad));
    }
    // A week has 7 * 24 = 168 hours, so 169 is the first whole number refused.
    EXPECT_FALSE(project.SetHoursPerWeek(169));
    EXPECT_EQ(project.Settings().HoursPerDay(), 8.0f);
    EXPECT_EQ(project.Settings().DaysPerMonth(), 20.0f);
    EXPECT_FALSE(project.IsSettingsChanged());

    ASSERT_TRUE(project.SetHoursPerDay(6));
    // The number format follows the setter at once, without a further call.
    EXPECT_EQ(project.GetNumberFormat().HoursPerDay(), 6.0);
    EXPECT_FALSE(project.IsSettingsChanged()); // not linked

    // From here on the project has a link path, and a real change of a setting marks the settings
    // as changed.
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    ASSERT_TRUE(project.SetHoursPerDay(6));
    EXPECT_FALSE(project.IsSettingsChanged()); // no change
    project.SetCriticalSlack(CPackedDuration(480, DurationUnit::Days).Packed());
    EXPECT_TRUE(project.IsSettingsChanged());
}

TEST_F(ProjectSettingsTest, DefaultTimesReadAsHoursAndMinutes)
{
    // Hours run to 23 and minutes to 59, so 24:00 and 08:60 are each one too far. The leading zero
    // of the hour may be missing, but the minutes may not: "8" alone is refused.
    const struct
    {
        const char* text;
        int hour, minute; // -1: the default stays
    } cases[] = {{"07:30", 7, 30}, {"7:30", 7, 30}, {"23:59", 23, 59}, {"24:00", -1, 0},
                 {"08:60", -1, 0}, {"8", -1, 0},    {"-1:30", -1, 0},  {"ab:cd", -1, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        ASSERT_TRUE(WriteProfileString(kCalendar, QStringLiteral("DefaultStartTime"),
                                       QString::fromLatin1(test.text)));
        CProjectData project;
        EXPECT_EQ(project.Settings().DefaultStartTime(),
                  test.hour < 0 ? CScheduleSettings::TimeOfDay(8, 0)
                                : CScheduleSettings::TimeOfDay(test.hour, test.minute));
    }
}

TEST_F(ProjectSettingsTest, TheCalendarDefaultsOfNewProjectsSaveAndReadBack)
{
    {
        // This project ends with its block, so the one constructed below can have the values only
        // from the profile.
        CProjectData project;
        project.SetNotAvailableText(QStringLiteral("n/a"));
        project.SetCriticalSlack(CPackedDuration(960, DurationUnit::Days).Packed());
        project.SetMultipleCriticalPaths(true);
        project.SetCalculateCostProgress(true);
        ASSERT_TRUE(project.SaveDefaultScheduleSettings());
    }
    // The slack is saved as text in days: 960 minutes at 8 hours, or 480 minutes, a day make 2d.
    EXPECT_EQ(GetProfileString(kCalendar, QStringLiteral("CriticalSlack")), QStringLiteral("2d"));
    EXPECT_EQ(GetProfileString(kCalendar, QStringLiteral("MultipleCriticalPaths")), QStringLiteral("Yes"));
    CProjectData project;
    EXPECT_EQ(project.Settings().NotAvailableText(), QStringLiteral("n/a"));
    // A null date shows the text, so it has reached the date format as well as the settings.
    EXPECT_EQ(project.GetDateTimeFormat().FormatDateTime(COleDateTime::Null(), DateTimeCodes::DateEdit),
              QStringLiteral("n/a"));
    EXPECT_EQ(project.Settings().CriticalSlack(), CPackedDuration(960, DurationUnit::Days).Packed());
    EXPECT_TRUE(project.Settings().MultipleCriticalPaths());
    EXPECT_TRUE(project.Settings().CalculateCostProgress());
    // With cost progress calculated, actual and remaining cost are the program's.
    EXPECT_TRUE(project.IsFieldReadOnly(project.GetCurrentRow(), FieldId::ActualCost, TaskKind::Ordinary));
    EXPECT_TRUE(project.IsFieldReadOnly(project.GetCurrentRow(), FieldId::RemainingCost, TaskKind::Ordinary));
}

TEST_F(ProjectSettingsTest, TitleAndMissingProjectDates)
{
    CProjectData project;
    project.SetCurrentRow(0);
    project.GetTask(0)->SetText(FieldId::Name, QStringLiteral("Bridge"));
    // The start is set before the call and has to survive it, while the finish is left missing for
    // the call to fill in at the default finish time, 17:00.
    project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 9, 0));
    project.InitTitleAndDates(QStringLiteral("bridge.vok"));
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectName), QStringLiteral("bridge.vok"));
    // The title comes from the top task's name, the project name from the text passed in.
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectTitle), QStringLiteral("Bridge"));
    EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectStart), COleDateTime(2024, 3, 4, 9, 0));
    const COleDateTime finish = project.Summary().GetDate(FieldId::ProjectFinish);
    ASSERT_TRUE(finish.IsValid());
    EXPECT_EQ(finish.GetHour(), 17);
    EXPECT_EQ(project.Summary().GetDuration(FieldId::ProjectDuration),
              CPackedDuration(0, DurationUnit::Days).Packed());
    EXPECT_EQ(project.Summary().GetDuration(FieldId::ProjectWork),
              CPackedDuration(0, DurationUnit::Hours).Packed());
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectStart), QString()); // a date field is no text
}

TEST_F(ProjectSettingsTest, InvalidValueMessagesByKind)
{
    // Duration and Work share a message. Name, ConstraintType and a number such as 999 fall
    // through to the general one.
    const struct
    {
        int field;
        int message;
    } cases[] = {
        {FieldId::Milestone, StringId::InvalidFlagValue},
        {FieldId::Start, StringId::InvalidDateOrTime},
        {FieldId::Duration, StringId::InvalidDuration},
        {FieldId::Work, StringId::InvalidDuration},
        {FieldId::Cost, StringId::InvalidCurrencyValue},
        {FieldId::Number1, StringId::InvalidNumber},
        {FieldId::PercentComplete, StringId::InvalidPercentage},
        {FieldId::ResourceNames, StringId::InvalidResourceName},
        {FieldId::ResourceInitials, StringId::InvalidResourceInitials},
        {FieldId::Predecessors, StringId::InvalidDependency},
        {FieldId::Name, StringId::InvalidFieldValue},
        {FieldId::ConstraintType, StringId::InvalidFieldValue},
        {999, StringId::InvalidFieldValue},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CProjectData::GetInvalidValueMessageId(test.field), test.message) << test.field;
}

} // namespace
