/*
 * Checks how a plan's calendar and language shape the project that takes them in. The first two
 * tests fill the calendar, call ApplyWorkingTimeSettings and read the outcome from the settings,
 * the summary dates and the changed flag. Calendar, schedule direction, date and link path are all
 * in place before that call, since the expected values depend on them. The last test switches the
 * plan language under a fixed German locale and checks that the date format changes as a whole,
 * both ways.
 */
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "platform/LocaleInfo.h"

#include <gtest/gtest.h>

namespace {

using PlanWorkingTimeTest = ProjectTest;

} // namespace

TEST_F(PlanWorkingTimeTest, TheCalendarGivesDefaultTimesFactorsAndTheProjectStartsTime)
{
    struct Case
    {
        const char* name;
        // Start and end of each shift in turn, in minutes after midnight: {480, 720, 780, 1020} is
        // 08:00-12:00 and 13:00-17:00, so 240 + 240 minutes make the 8 hours expected per day.
        WorkingHours normal;
        int workingDays; // Monday onwards work the normal hours
        bool fromStart;
        COleDateTime planDate; // the project start or finish as the plan gave it
        bool linked;
        // In these rows the week is the day's hours times the working days, and the month is four
        // such weeks: six days of 6 hours give 36 hours and 24 days.
        float hoursPerDay, hoursPerWeek, daysPerMonth;
        COleDateTime date; // the project start or finish afterwards
        // True just in the linked rows whose date moves; the same move in an unlinked chart leaves
        // the flag down.
        bool changed;
    };
    const Case cases[] = {
        {"standard week, start already at 08:00",
         {480, 720, 780, 1020},
         5,
         true,
         COleDateTime(2026, 3, 2, 8, 0, 0),
         true,
         8,
         40,
         20,
         COleDateTime(2026, 3, 2, 8, 0, 0),
         false},
        {"early shifts move a linked start",
         {420, 660, 720, 960},
         5,
         true,
         COleDateTime(2026, 3, 2, 8, 0, 0),
         true,
         8,
         40,
         20,
         COleDateTime(2026, 3, 2, 7, 0, 0),
         true},
        {"an unlinked chart changes no settings flag",
         {420, 660, 720, 960},
         5,
         true,
         COleDateTime(2026, 3, 2, 8, 0, 0),
         false,
         8,
         40,
         20,
         COleDateTime(2026, 3, 2, 7, 0, 0),
         false},
        {"six short days, scheduled from the finish",
         {360, 720},
         6,
         false,
         COleDateTime(2026, 3, 6, 17, 0, 0),
         true,
         6,
         36,
         24,
         COleDateTime(2026, 3, 6, 12, 0, 0),
         true},
        {"a shift to midnight finishes the next day at 00:00",
         {960, 1440},
         5,
         false,
         COleDateTime(2026, 3, 6, 17, 0, 0),
         false,
         8,
         40,
         20,
         COleDateTime(2026, 3, 7, 0, 0, 0),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectData project;
        CCalendar& calendar = project.GetCalendar();
        ASSERT_TRUE(calendar.SetNormalHours(c.normal));
        // Weekday 0 is Sunday and stays free in all rows; with workingDays 6, Saturday (weekday 6)
        // works too.
        for (int weekday = 0; weekday < 7; ++weekday)
            calendar.SetUsesNormalHours(weekday, weekday >= 1 && weekday <= c.workingDays);
        project.SetScheduleFromStart(c.fromStart);
        const int field = c.fromStart ? FieldId::ProjectStart : FieldId::ProjectFinish;
        project.Summary().SetDate(field, c.planDate);
        if (c.linked)
            project.SetLinkPath(QStringLiteral("C:\\Plans\\Bridge.mpp"));
        project.ApplyWorkingTimeSettings();
        const CScheduleSettings& settings = project.Settings();
        // Whole-hour division is enough while a case's first start and last end fall on full
        // hours; a shift from 07:30 would need its minutes passed as well. The shift to midnight
        // gives TimeOfDay(24, 0).
        EXPECT_EQ(settings.DefaultStartTime(), CScheduleSettings::TimeOfDay(c.normal.front() / 60, 0));
        EXPECT_EQ(settings.DefaultFinishTime(), CScheduleSettings::TimeOfDay(c.normal.back() / 60, 0));
        EXPECT_EQ(settings.HoursPerDay(), c.hoursPerDay);
        EXPECT_EQ(settings.HoursPerWeek(), c.hoursPerWeek);
        EXPECT_EQ(settings.DaysPerMonth(), c.daysPerMonth);
        // The day comes from the plan and the time from the calendar: 6 March 17:00 with a last
        // shift ending at 720 becomes 12:00 that day, while 1440 carries over to 7 March 00:00.
        EXPECT_EQ(project.Summary().GetDate(field), c.date);
        EXPECT_EQ(project.IsSettingsChanged(), c.changed);
    }
}

TEST_F(PlanWorkingTimeTest, AProjectWithoutDatesOrWorkingTimeKeepsItsSettings)
{
    CProjectData project;
    for (int weekday = 0; weekday < 7; ++weekday)
        ASSERT_TRUE(project.GetCalendar().SetDayOfWeekHours(weekday, {}));
    project.ApplyWorkingTimeSettings();
    EXPECT_EQ(project.Settings().DaysPerMonth(), 20.0f) << "a week without work keeps the month";
    EXPECT_EQ(project.Settings().HoursPerWeek(), 40.0f) << "no week of no hours";
    EXPECT_TRUE(project.Summary().GetDate(FieldId::ProjectStart).IsNull());
}

TEST_F(PlanWorkingTimeTest, APlanInAnotherLanguageReloadsTheWholeDateFormat)
{
    // A German user: day-month-year with points, a 24-hour clock, German names.
    CFixedLocaleInfo german = CFixedLocaleInfo::German();
    // Declared after the locale, so it is destroyed before it, and ahead of the project, which
    // must start out with the German format.
    const CScopedLocaleInfo scope(german);
    CProjectData project;
    project.SetNotAvailableText(QStringLiteral("offen"));
    ASSERT_EQ(project.GetDateTimeFormat().m_dateOrder, DateOrder::DayMonthYear);

    // An English plan: the locale answers nothing for English, so the
    // format falls back to its defaults everywhere, not only in its names.
    project.SetPlanLanguage(9);
    // The cast gives both list elements the same pointer type, without which the loop's list would
    // not compile.
    for (const CDateTimeFormat* format :
         {&project.GetDateTimeFormat(),
          static_cast<const CDateTimeFormat*>(&project.ImportDateTimeFormat())}) {
        EXPECT_EQ(format->m_dateOrder, DateOrder::MonthDayYear);
        EXPECT_EQ(format->m_dateSeparator, QStringLiteral("/"));
        EXPECT_EQ(format->m_24HourClock, 0);
        EXPECT_EQ(format->m_monthNames[2], QStringLiteral("March"));
    }
    EXPECT_EQ(project.GetDateTimeFormat().m_missingDateText, QStringLiteral("offen"))
        << "the project's own word for a missing date stays";

    project.SetPlanLanguage(7);
    EXPECT_EQ(project.GetDateTimeFormat().m_dateOrder, DateOrder::DayMonthYear);
    EXPECT_EQ(project.GetDateTimeFormat().m_dateSeparator, QStringLiteral("."));
    EXPECT_EQ(project.GetDateTimeFormat().m_monthNames[2], QStringLiteral("März"));
    COleDateTime date;
    // Only the day-first order reads this text as 2 March; month-first would make it 3 February.
    ASSERT_TRUE(project.GetDateTimeFormat().ParseDateTime(QStringLiteral("2.3.2026"), date, COleDateTime()));
    EXPECT_EQ(date, COleDateTime(2026, 3, 2, 0, 0, 0));
}
