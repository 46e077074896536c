// Tasks on calendars of their own beside tasks on the project's week
// (Monday to Friday, 08:00-12:00 and 13:00-17:00), from Monday 2024-03-04.
#include "ScheduleTestSupport.h"

using namespace ScheduleTest;

namespace {

// Every day of the week works the normal hours.
CCalendar EveryDay()
{
    CCalendar calendar;
    for (int weekday = 0; weekday < 7; ++weekday)
        calendar.SetDayOfWeekHours(weekday, calendar.GetNormalHours());
    return calendar;
}

constexpr std::uint16_t kProject = 0, kEveryDay = 1;

TEST(ScheduleTaskCalendars, ATaskCountsItsDurationInItsOwnCalendar)
{
    // A takes three working days to Wednesday evening; B five days of every
    // day from Thursday, over the weekend; C goes on in the project's week.
    const CCalendar everyDay = EveryDay();
    CPlan plan;
    plan.taskCalendars = {&everyDay};
    const int a = plan.Task("A", 3);
    const int b = plan.Task("B", 5);
    const int c = plan.Task("C", 1);
    const int d = plan.Task("D", 5);
    plan.nodes[b].calendar = kEveryDay;
    plan.Link(a, b);
    plan.Link(b, c);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[b].start, At(7, 8));
    EXPECT_EQ(plan[b].finish, At(11, 17));
    EXPECT_EQ(plan[c].start, At(12, 8));
    EXPECT_EQ(plan[c].finish, At(12, 17));
    // D, beside them in the project's week, ends with the working week.
    EXPECT_EQ(plan[d].finish, At(8, 17));
    EXPECT_EQ(plan[0].finish, At(12, 17));
    EXPECT_TRUE(plan[b].critical);
    plan.ExpectInvariants();
}

struct LagCase
{
    const char* name;
    std::uint16_t predecessorCalendar, successorCalendar;
    int lag;
    COleDateTime start; // of the successor
};

TEST(ScheduleTaskCalendars, ALinksLagCountsInItsSuccessorsCalendar)
{
    // A takes the working week to Friday 17:00; B takes a day.
    const LagCase cases[] = {
        {"bothInTheProjectsWeek", kProject, kProject, Days(1), At(12, 8)},
        {"aDayOfTheSuccessorsEveryDay", kProject, kEveryDay, Days(1), At(10, 8)},
        {"noLagBeforeASaturdayThatWorks", kProject, kEveryDay, 0, At(9, 8)},
        // Counted in A's calendar the lag would end with Saturday.
        {"notThePredecessorsEveryDay", kEveryDay, kProject, Days(1), At(12, 8)},
        {"backFromSaturdayInTheSuccessorsEveryDay", kProject, kEveryDay, Days(-1), At(8, 8)},
        // Twelve hours to Saturday 05:00 go by in any calendar; B starts with Saturday's work.
        {"elapsedTimeIsEveryonesTime", kProject, kEveryDay,
         CPackedDuration(720, DurationUnit::ElapsedHours).Packed(), At(9, 8)},
    };
    const CCalendar everyDay = EveryDay();
    for (const LagCase& c : cases) {
        CPlan plan;
        plan.taskCalendars = {&everyDay};
        const int a = plan.Task("A", 5);
        const int b = plan.Task("B", 1);
        plan.nodes[a].calendar = c.predecessorCalendar;
        plan.nodes[b].calendar = c.successorCalendar;
        plan.Link(a, b, FS, c.lag);
        EXPECT_TRUE(plan.Run().Succeeded()) << c.name;
        EXPECT_EQ(plan[a].finish, At(8, 17)) << c.name;
        EXPECT_EQ(plan[b].start, c.start) << c.name;
        plan.ExpectInvariants();
    }
}

TEST(ScheduleTaskCalendars, LateDatesAndSlackCountInEachTasksCalendar)
{
    // A (2 days) -> B (3 days of every day) -> C (1 day), beside D of two
    // working weeks, which sets the finish on Friday the 15th.
    const CCalendar everyDay = EveryDay();
    CPlan plan;
    plan.taskCalendars = {&everyDay};
    const int a = plan.Task("A", 2);
    const int b = plan.Task("B", 3);
    const int c = plan.Task("C", 1);
    plan.Task("D", 10);
    plan.nodes[b].calendar = kEveryDay;
    plan.Link(a, b);
    plan.Link(b, c);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[b].start, At(6, 8));
    EXPECT_EQ(plan[b].finish, At(8, 17));
    EXPECT_EQ(plan[c].start, At(11, 8));
    // C must start by Friday 08:00, so B end by Thursday evening: three days
    // of every day from Tuesday; A ends by Monday evening, from Friday.
    EXPECT_EQ(plan[c].lateStart, At(15, 8));
    EXPECT_EQ(plan[b].lateFinish, At(14, 17));
    EXPECT_EQ(plan[b].lateStart, At(12, 8));
    EXPECT_EQ(plan[a].lateFinish, At(11, 17));
    EXPECT_EQ(plan[a].lateStart, At(8, 8));
    // Wednesday to Tuesday is six days of every day, four of the project's week.
    EXPECT_EQ(InDays(plan[b].totalSlack), 6);
    EXPECT_EQ(InDays(plan[a].totalSlack), 4);
    EXPECT_EQ(InDays(plan[c].totalSlack), 4);
    // A holds B to its start; B may take Saturday and Sunday before C starts on Monday.
    EXPECT_EQ(InDays(plan[a].freeSlack), 0);
    EXPECT_EQ(InDays(plan[b].freeSlack), 2);
    plan.ExpectInvariants();
}

TEST(ScheduleTaskCalendars, FromTheFinishEachTaskCountsBackInItsOwnCalendar)
{
    // Due on Monday the 18th at 17:00: B, three days of every day, starts on
    // Saturday (on the project's week it would start on Thursday); A, a day
    // before it in the project's week, takes Friday.
    const CCalendar everyDay = EveryDay();
    CPlan plan;
    plan.taskCalendars = {&everyDay};
    plan.options.scheduleFromStart = false;
    plan.options.projectFinish = At(18, 17);
    const int a = plan.Task("A", 1);
    const int b = plan.Task("B", 3);
    plan.nodes[b].calendar = kEveryDay;
    plan.Link(a, b);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[b].lateStart, At(16, 8));
    EXPECT_EQ(plan[b].lateFinish, At(18, 17));
    EXPECT_EQ(plan[a].lateStart, At(15, 8));
    EXPECT_EQ(plan[a].lateFinish, At(15, 17));
    EXPECT_EQ(plan[0].start, At(15, 8));
    plan.ExpectInvariants();
}

TEST(ScheduleTaskCalendars, ACalendarWithoutWorkingTimeOrANumberWithoutOneIsTheProjects)
{
    CCalendar idle;
    for (int weekday = 0; weekday < 7; ++weekday)
        idle.SetDayOfWeekHours(weekday, {});
    CPlan plan;
    plan.taskCalendars = {&idle};
    const int a = plan.Task("A", 3);
    const int b = plan.Task("B", 3);
    plan.nodes[a].calendar = 1;
    plan.nodes[b].calendar = 2;
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[a].finish, At(6, 17));
    EXPECT_EQ(plan[b].finish, At(6, 17));
}

TEST(ScheduleTaskCalendars, ATaskWhoseCalendarRunsOutOfWorkingTimeSaysSo)
{
    // The task's calendar works one Tuesday only: three days never end.
    CCalendar oneDay;
    for (int weekday = 0; weekday < 7; ++weekday)
        oneDay.SetDayOfWeekHours(weekday, {});
    oneDay.SetExceptionRange(At(5, 0), At(5, 0), oneDay.GetNormalHours());
    CPlan plan;
    plan.taskCalendars = {&oneDay};
    const int a = plan.Task("A", 3);
    plan.Task("B", 3);
    plan.nodes[a].calendar = 1;
    const CScheduleOutcome outcome = plan.Run();
    EXPECT_TRUE(outcome.workingTimeRunsOut);
    EXPECT_FALSE(outcome.datesOutOfRange);
}

TEST(ScheduleTaskCalendars, ASummaryCountsInTheProjectsCalendar)
{
    // S holds B, five days of every day from Thursday to Monday: S spans
    // three working days of the project's week, whatever S names.
    const CCalendar everyDay = EveryDay();
    CPlan plan;
    plan.taskCalendars = {&everyDay};
    const int a = plan.Task("A", 3);
    const int s = plan.Summary("S");
    const int b = plan.Task("B", 5, 2);
    plan.nodes[b].calendar = kEveryDay;
    plan.nodes[s].calendar = kEveryDay;
    plan.Link(a, s);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[s].start, At(7, 8));
    EXPECT_EQ(plan[s].finish, At(11, 17));
    EXPECT_EQ(InDays(plan[s].duration), 3);
}

} // namespace
