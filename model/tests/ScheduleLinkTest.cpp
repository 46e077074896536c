// Link types, lags and constraints on small projects in the default week
// (Monday to Friday, 08:00-12:00 and 13:00-17:00), from Monday 2024-03-04.
#include "ScheduleTestSupport.h"

using namespace ScheduleTest;

namespace {

struct LinkCase {
    const char* name;
    int type, lag;
    COleDateTime start, finish; // of the successor
};

TEST(ScheduleLinks, EveryTypeWithLags)
{
    // A takes 3 days from Monday 08:00 to Wednesday 17:00; B takes 2 days.
    const LinkCase cases[] = {
        {"finishToStart", FS, 0, At(7, 8), At(8, 17)},
        // A lag of no amount in any unit is no lag.
        {"finishToStartNoElapsedDays", FS, CPackedDuration(0, DurationUnit::ElapsedDays).Packed(), At(7, 8),
         At(8, 17)},
        {"finishToStartPlusADay", FS, Days(1), At(8, 8), At(11, 17)},
        {"finishToStartMinusADay", FS, Days(-1), At(6, 8), At(7, 17)},
        {"finishToStartHalfOfA", FS, CPackedDuration(50, DurationUnit::Percent).Packed(), At(8, 13),
         At(12, 12)},
        {"finishToStartTwoElapsedDays", FS, CPackedDuration(2880, DurationUnit::ElapsedDays).Packed(),
         At(11, 8), At(12, 17)},
        {"finishToStartMinusAnElapsedHour", FS, CPackedDuration(-60, DurationUnit::ElapsedHours).Packed(),
         At(6, 16), At(8, 16)},
        {"startToStart", SS, 0, At(4, 8), At(5, 17)},
        {"startToStartPlusADay", SS, Days(1), At(5, 8), At(6, 17)},
        {"startToStartHalfOfA", SS, CPackedDuration(50, DurationUnit::Percent).Packed(), At(5, 13),
         At(7, 12)},
        {"finishToFinish", FF, 0, At(5, 8), At(6, 17)},
        {"finishToFinishNoPercent", FF, CPackedDuration(0, DurationUnit::Percent).Packed(), At(5, 8),
         At(6, 17)},
        {"finishToFinishPlusADay", FF, Days(1), At(6, 8), At(7, 17)},
        {"startToFinish", SF, 0, At(29, 8, 0, 2), At(1, 17)},
        {"startToFinishPlusTwoDays", SF, Days(2), At(4, 8), At(5, 17)},
    };
    for (const LinkCase& c : cases) {
        CPlan plan;
        const int a = plan.Task("A", 3);
        const int b = plan.Task("B", 2);
        plan.Link(a, b, c.type, c.lag);
        EXPECT_TRUE(plan.Run().Succeeded()) << c.name;
        EXPECT_EQ(plan[a].earlyStart, At(4, 8)) << c.name;
        EXPECT_EQ(plan[a].earlyFinish, At(6, 17)) << c.name;
        EXPECT_EQ(plan[b].earlyStart, c.start) << c.name;
        EXPECT_EQ(plan[b].earlyFinish, c.finish) << c.name;
        EXPECT_EQ(plan[b].start, c.start) << c.name;
        plan.ExpectInvariants();
    }
}

TEST(ScheduleLinks, ChainIsCriticalWithLateDates)
{
    CPlan plan;
    const int a = plan.Task("A", 3);
    const int b = plan.Task("B", 2);
    const int c = plan.Task("C", 1);
    plan.Link(a, b);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[b].lateStart, At(7, 8));
    EXPECT_EQ(plan[b].lateFinish, At(8, 17));
    EXPECT_EQ(plan[a].lateFinish, At(6, 17));
    EXPECT_TRUE(plan[a].critical);
    EXPECT_TRUE(plan[b].critical);
    // C alone may slip until B's finish on Friday.
    EXPECT_EQ(plan[c].lateStart, At(8, 8));
    EXPECT_EQ(InDays(plan[c].totalSlack), 4);
    EXPECT_EQ(InDays(plan[c].freeSlack), 4);
    EXPECT_FALSE(plan[c].critical);
    EXPECT_EQ(plan[0].finish, At(8, 17));
    plan.ExpectInvariants();
}

TEST(ScheduleLinks, MilestonesAreNotSnapped)
{
    CPlan plan;
    const int a = plan.Task("A", 3);
    const int m = plan.Task("M", 0);
    const int d = plan.Task("D", 1);
    plan.Link(a, m);
    plan.Link(m, d);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[m].earlyStart, At(6, 17));
    EXPECT_EQ(plan[m].earlyFinish, At(6, 17));
    EXPECT_EQ(plan[d].earlyStart, At(7, 8));
    EXPECT_TRUE(plan[m].critical);
}

TEST(ScheduleLinks, WeekendsExceptionsAndElapsedDurations)
{
    CPlan plan;
    plan.calendar.SetExceptionRange(At(12, 0), COleDateTime::Null(), {}); // Tuesday the 12th off
    const int t = plan.Task("overWeekendAndHoliday", 4);
    plan.Constrain(t, ConstraintType::StartNoEarlierThan, At(7, 8));
    const int e = plan.TaskPacked("elapsed", CPackedDuration(2880, DurationUnit::ElapsedDays).Packed());
    plan.Constrain(e, ConstraintType::StartNoEarlierThan, At(8, 8));
    const int f = plan.Task("afterElapsed", 1);
    plan.Link(e, f);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[t].earlyStart, At(7, 8));
    EXPECT_EQ(plan[t].earlyFinish, At(13, 17)) << "Thursday, Friday, Monday, Wednesday";
    EXPECT_EQ(plan[e].earlyFinish, At(10, 8)) << "two calendar days, Sunday included";
    EXPECT_EQ(plan[f].earlyStart, At(11, 8));
}

TEST(ScheduleLinks, ALinkWhoseDateCannotBeComputedFailsTheSchedule)
{
    // In a calendar of a single working week (no weekday works, Friday 1 to
    // Friday 8 March by exception) the working time runs out; elsewhere the
    // years a date can hold do.
    const int longest =
        CPackedDuration(CPackedDuration::kMaxAmount, DurationUnit::ElapsedDays).Packed(); // 127 years
    const struct
    {
        const char* name;
        COleDateTime projectStart;
        bool oneWeek;
        double aDays;
        int type, lag;
        bool outOfRange, runsOut;
    } cases[] = {
        {"lagPastTheYear9999", COleDateTime(9950, 1, 3, 8, 0, 0), false, 1, FS, longest, true, false},
        {"lagBeforeTheYear100", COleDateTime(101, 1, 3, 8, 0, 0), false, 1, FS, -longest, true, false},
        {"lagPastTheLastWorkingDay", At(4, 8), true, 1, FS, Days(10), false, true},
        {"lagBeforeTheFirstWorkingDay", At(4, 8), true, 1, SS, Days(-4), false, true},
        {"aTaskLongerThanTheWorkingTimeLeft", At(4, 8), true, 10, FS, 0, false, true},
        // A date at the very end of the working time is one past it: B ends on Thursday.
        {"fitsTheWorkingWeek", At(4, 8), true, 1, FS, Days(2), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPlan plan;
        plan.options.projectStart = c.projectStart;
        if (c.oneWeek) {
            for (int weekday = 0; weekday < 7; ++weekday)
                plan.calendar.SetDayOfWeekHours(weekday, {});
            plan.calendar.SetExceptionRange(At(1, 0), At(8, 0), {480, 720, 780, 1020});
        }
        const int a = plan.Task("A", c.aDays);
        const int b = plan.Task("B", 1);
        plan.Link(a, b, c.type, c.lag);
        const CScheduleOutcome outcome = plan.Run();
        EXPECT_EQ(outcome.datesOutOfRange, c.outOfRange);
        EXPECT_EQ(outcome.workingTimeRunsOut, c.runsOut);
        EXPECT_EQ(outcome.Succeeded(), !c.outOfRange && !c.runsOut);
        if (outcome.Succeeded()) {
            EXPECT_EQ(plan[b].earlyStart, At(7, 8));
            plan.ExpectInvariants();
        }
    }
}

TEST(ScheduleLinks, AnElapsedLagCountsBackFromTheEndOfTheTimeOff)
{
    // B must finish no earlier than a calendar day before A starts (Monday
    // 09:00): Sunday 09:00 is no working time, so B ends on Friday 17:00,
    // the same working moment as Monday 08:00, and C follows on Monday.
    // Counted back from Friday 17:00, A would have to start by Monday 08:00,
    // before its early start, and have no slack; counted from Monday 08:00
    // it may start until C ends the project.
    CPlan plan;
    const int a = plan.Task("A", 0.5);
    const int b = plan.Task("B", 0.5);
    const int c = plan.Task("C", 1);
    plan.Constrain(a, ConstraintType::StartNoEarlierThan, At(11, 9));
    plan.Link(a, b, SF, CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed());
    plan.Link(b, c);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[b].earlyStart, At(8, 13));
    EXPECT_EQ(plan[c].earlyStart, At(11, 8));
    EXPECT_EQ(plan[b].lateFinish, At(8, 17));
    EXPECT_EQ(plan[a].lateStart, At(11, 13));
    EXPECT_EQ(InDays(plan[a].totalSlack), 0.375) << "09:00-12:00";
    plan.ExpectInvariants();
}

struct ConstraintCase {
    const char* name;
    int type;
    COleDateTime date;
    COleDateTime start, finish;
};

TEST(ScheduleConstraints, EveryTypeOnALinkedTask)
{
    // T (2 days) follows A (3 days): Thursday 08:00 to Friday 17:00 unconstrained.
    const ConstraintCase cases[] = {
        {"asSoonAsPossible", ConstraintType::AsSoonAsPossible, {}, At(7, 8), At(8, 17)},
        {"mustStartOnLater", ConstraintType::MustStartOn, At(11, 8), At(11, 8), At(12, 17)},
        {"mustStartOnOverridesTheLink", ConstraintType::MustStartOn, At(5, 8), At(5, 8), At(6, 17)},
        {"mustFinishOn", ConstraintType::MustFinishOn, At(15, 17), At(14, 8), At(15, 17)},
        {"startNoEarlierThanLater", ConstraintType::StartNoEarlierThan, At(11, 8), At(11, 8), At(12, 17)},
        {"startNoEarlierThanEarlier", ConstraintType::StartNoEarlierThan, At(5, 8), At(7, 8), At(8, 17)},
        {"startNoEarlierThanBeforeTheProject", ConstraintType::StartNoEarlierThan, At(1, 8), At(7, 8), At(8, 17)},
        {"startNoLaterThanEarlier", ConstraintType::StartNoLaterThan, At(5, 8), At(5, 8), At(6, 17)},
        {"startNoLaterThanLater", ConstraintType::StartNoLaterThan, At(11, 8), At(7, 8), At(8, 17)},
        {"finishNoEarlierThan", ConstraintType::FinishNoEarlierThan, At(13, 17), At(12, 8), At(13, 17)},
        {"finishNoLaterThan", ConstraintType::FinishNoLaterThan, At(7, 17), At(6, 8), At(7, 17)},
    };
    for (const ConstraintCase& c : cases) {
        CPlan plan;
        const int a = plan.Task("A", 3);
        const int t = plan.Task("T", 2);
        plan.Link(a, t);
        plan.Constrain(t, c.type, c.date);
        EXPECT_TRUE(plan.Run().Succeeded()) << c.name;
        EXPECT_EQ(plan[t].earlyStart, c.start) << c.name;
        EXPECT_EQ(plan[t].earlyFinish, c.finish) << c.name;
        EXPECT_GE(InDays(plan[t].totalSlack), InDays(plan[t].freeSlack)) << c.name;
    }
}

// A finish-no-earlier-than date in the time off before Monday's work holds
// a task that would end with Friday's work, however its start came: T, two
// days from Thursday 08:00 after P, finishes on Monday 07:00 as it would
// unlinked, and E (an elapsed day after T) starts there, not on Friday
// evening.
TEST(ScheduleConstraints, AFinishNoEarlierThanInTimeOffHoldsWhateverStartsTheTask)
{
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "after P" : "unlinked");
        CPlan plan;
        const int p = plan.Task("P", 3);
        const int t = plan.Task("T", 2);
        const int e = plan.TaskPacked("E", CPackedDuration(1440, DurationUnit::ElapsedDays).Packed());
        plan.Constrain(t, ConstraintType::FinishNoEarlierThan, At(11, 7));
        if (linked)
            plan.Link(p, t);
        plan.Link(t, e);
        ASSERT_TRUE(plan.Run().Succeeded());
        EXPECT_EQ(plan[t].earlyStart, At(7, 8));
        EXPECT_EQ(plan[t].earlyFinish, At(11, 7));
        EXPECT_EQ(plan[e].earlyStart, At(11, 7));
        EXPECT_EQ(plan[0].finish, At(12, 7));
    }
}

TEST(ScheduleConstraints, StartNoEarlierThanBeforeTheProjectStartsAnUnlinkedTaskThere)
{
    CPlan plan;
    const int t = plan.Task("T", 1);
    plan.Constrain(t, ConstraintType::StartNoEarlierThan, At(1, 8));
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[t].earlyStart, At(1, 8));
    EXPECT_EQ(plan[t].earlyFinish, At(1, 17));
}

TEST(ScheduleConstraints, AsLateAsPossibleTakesItsLateDatesAndHasNoSlack)
{
    CPlan plan;
    const int a = plan.Task("A", 3);
    const int b = plan.Task("B", 1);
    const int c = plan.Task("C", 1);
    plan.Link(a, c);
    plan.Link(b, c);
    plan.Constrain(b, ConstraintType::AsLateAsPossible);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[b].earlyStart, At(4, 8));
    EXPECT_EQ(plan[b].start, At(6, 8));
    EXPECT_EQ(plan[b].finish, At(6, 17));
    EXPECT_EQ(plan[b].schedulingMode, SchedulingMode::LateAsPossible);
    EXPECT_EQ(InDays(plan[b].totalSlack), 0);
    EXPECT_TRUE(plan[b].critical);
    EXPECT_EQ(plan[c].earlyStart, At(7, 8));
    plan.ExpectInvariants();
}

TEST(ScheduleBackward, FromTheProjectFinish)
{
    CPlan plan;
    plan.options.scheduleFromStart = false;
    plan.options.projectStart = COleDateTime();
    plan.options.projectFinish = At(15, 17);
    const int x = plan.Task("X", 2);
    const int y = plan.Task("Y", 2);
    const int z = plan.Task("Z", 2);
    plan.Link(x, y);
    // Both dated after the project finish: X is held by Y, Z is not held at all.
    plan.Constrain(x, ConstraintType::FinishNoLaterThan, At(20, 17));
    plan.Constrain(z, ConstraintType::FinishNoLaterThan, At(20, 17));
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[y].lateStart, At(14, 8));
    EXPECT_EQ(plan[y].lateFinish, At(15, 17));
    EXPECT_EQ(plan[x].lateStart, At(12, 8));
    EXPECT_EQ(plan[x].lateFinish, At(13, 17));
    EXPECT_EQ(plan[z].lateFinish, At(20, 17));
    EXPECT_EQ(plan[z].lateStart, At(19, 8));
    // The forward pass starts at the earliest late start.
    EXPECT_EQ(plan[x].earlyStart, At(12, 8));
    EXPECT_EQ(plan[z].earlyStart, At(12, 8));
    EXPECT_EQ(plan[z].earlyFinish, At(13, 17));
    EXPECT_EQ(InDays(plan[z].totalSlack), 5);
    EXPECT_TRUE(plan[x].critical);
    EXPECT_TRUE(plan[y].critical);
    EXPECT_EQ(plan[y].schedulingMode, SchedulingMode::SoonAsPossible);
    EXPECT_EQ(plan[0].start, At(12, 8));
    plan.ExpectInvariants();
}

// Where elapsed time meets time off, the late dates keep to calendar time:
// a start due by Saturday 08:00 is a start by Friday's last working minute,
// and an elapsed task may take every moment a working date stands for.
// Each plan is checked against what its total slack promises too.
struct ElapsedBoundCase
{
    const char* name;
    void (*build)(CPlan&);
    int task;
    COleDateTime lateStart, lateFinish;
    int slackMinutes;
};

TEST(ScheduleLinks, ElapsedTimeTellsAFridayEveningFromTheMondayAfter)
{
    const ElapsedBoundCase cases[] = {
        // Weekdays round the clock. B starts a calendar day before A, so
        // from Monday 00:00 and ends Tuesday 08:00; C ends the project on
        // Monday 11th 16:00. B may start by Friday 8th 08:00: A by Saturday
        // 08:00, time off, so before Friday's work ends at midnight (a start
        // at midnight itself reads as Monday). Monday 08:00 to Friday
        // midnight is 16 + 72 + 24 hours, 14 days of 8 hours.
        {"startToStartLessAnElapsedDay",
         [](CPlan& plan) {
             plan.calendar.SetNormalHours({0, 1440});
             const int a = plan.TaskPacked("A", CPackedDuration(180, DurationUnit::Hours).Packed());
             const int b = plan.Task("B", 4);
             const int c = plan.Task("C", 2);
             plan.Constrain(c, ConstraintType::StartNoEarlierThan, At(9, 13));
             plan.Link(a, b, SS, CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed());
         },
         1, At(9, 0), At(11, 3), 6720},
        // E runs 10 elapsed hours from Monday 08:00; W starts 4 working hours
        // after E (13:00, after lunch) and ends the project on Tuesday 12:00.
        // E must start by Monday 08:00, which working time also calls Friday
        // 17:00: an elapsed task takes the Monday, and ends at 18:00.
        {"elapsedTaskStartToStart",
         [](CPlan& plan) {
             const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed());
             const int w = plan.Task("W", 1);
             plan.Link(e, w, SS, CPackedDuration(240, DurationUnit::Hours).Packed());
         },
         1, At(4, 8), At(4, 18), 0},
        // A (Friday 8th 13:00 to Monday 12:00) finishes E 4 working hours
        // before E ends: Tuesday 08:00, so E runs from Monday 22:00. B's
        // start a working day on must reach S by then: before Monday's work
        // ends at 17:00, so B must start before Friday 17:00, 5 days after
        // its start.
        {"startToFinishIntoASummaryOfElapsedTime",
         [](CPlan& plan) {
             const int a = plan.Task("A", 1);
             const int b = plan.Task("B", 1);
             const int s = plan.Summary("S");
             const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed(), 2);
             plan.Constrain(a, ConstraintType::StartNoEarlierThan, At(8, 12));
             plan.Link(a, e, FF, CPackedDuration(240, DurationUnit::Hours).Packed());
             plan.Link(b, s, SF, Days(1));
         },
         2, At(8, 17), At(11, 17), 2400},
        // E starts 4 working hours after T (13:00, after lunch) and runs 10
        // elapsed hours. Counted back in working time from 13:00, T starts
        // by Monday 08:00: where it does, with no slack.
        {"workingLagToAnElapsedTask",
         [](CPlan& plan) {
             const int t = plan.TaskPacked("T", CPackedDuration(180, DurationUnit::Hours).Packed());
             const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed());
             plan.Link(t, e, SS, CPackedDuration(240, DurationUnit::Hours).Packed());
         },
         1, At(4, 8), At(4, 11), 0},
        // E starts a working day before A ends: Monday 08:00 counted back,
        // which working time calls Friday 17:00, and runs an elapsed day
        // into Saturday. E must start by Sunday 17:00 (W ends with A); a
        // date taken back from A's finish lands on the end of a working
        // period, Friday 17:00 at the latest, so A may finish on Monday
        // 17:00, where it does.
        {"negativeWorkingLagToAnElapsedTask",
         [](CPlan& plan) {
             const int a = plan.Task("A", 1);
             const int e = plan.TaskPacked("E", CPackedDuration(1440, DurationUnit::ElapsedDays).Packed());
             const int w = plan.TaskPacked("W", CPackedDuration(240, DurationUnit::Hours).Packed());
             plan.Link(a, e, FS, Days(-1));
             plan.Link(e, w, FF);
         },
         1, At(4, 8), At(4, 17), 0},
        // E (Monday 08:00 to 18:00) holds S's milestone M a working day
        // after its finish: Wednesday 08:00. M must finish a working day
        // before W (Thursday): by Tuesday 17:00, which stands for Wednesday
        // 08:00. So E may finish by Monday 17:00 in working time, any moment
        // of the evening: it ends by Tuesday 08:00 and starts by Monday
        // 22:00, a working day after its start.
        {"finishToFinishIntoASummaryThatAMilestoneStarts",
         [](CPlan& plan) {
             const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed());
             const int s = plan.Summary("S");
             const int m = plan.Task("M", 0, 2);
             const int w = plan.Task("W", 1);
             plan.Link(e, s, FF, Days(1));
             plan.Link(m, w, FS, Days(1));
         },
         1, At(4, 22), At(5, 8), 480},
        // A milestone M an elapsed day before A ends (Sunday 17:00) holds W
        // a working day later, Tuesday 08:00. M may finish by Friday 17:00
        // in working time, that is by Monday 08:00: A by an elapsed day
        // after, Tuesday 08:00, which is Monday 17:00 where A ends.
        {"elapsedLagToAMilestone",
         [](CPlan& plan) {
             const int a = plan.Task("A", 1);
             const int m = plan.Task("M", 0);
             const int w = plan.Task("W", 1);
             plan.Link(a, m, FS, CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed());
             plan.Link(m, w, FS, Days(1));
         },
         1, At(4, 8), At(4, 17), 0},
        // Three shifts (06-10, 11-15, 16-20). E (10 elapsed hours from
        // Monday 08:00) holds S's elapsed task F two calendar hours after
        // its finish: 20:00, the end of the last shift, where F starts. F's
        // start is a date of calendar time, not the Tuesday 06:00 that
        // working time would read it as: E must end by 18:00.
        {"elapsedLagToASummaryOfElapsedTime",
         [](CPlan& plan) {
             plan.calendar.SetNormalHours({360, 600, 660, 900, 960, 1200});
             const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed());
             const int s = plan.Summary("S");
             plan.TaskPacked("F", CPackedDuration(600, DurationUnit::ElapsedHours).Packed(), 2);
             plan.Link(e, s, FS, CPackedDuration(120, DurationUnit::ElapsedHours).Packed());
         },
         1, At(4, 8), At(4, 18), 0},
        // W (no earlier than Monday 11th 08:00) starts 44 elapsed hours
        // after the milestone M, which E (10 elapsed hours) holds: M is due
        // by Saturday 12:00 counted back in calendar time, and so is E
        // before it, not by the Monday 08:00 that working time would read
        // Saturday noon as.
        {"elapsedTaskBeforeAMilestoneHeldInCalendarTime",
         [](CPlan& plan) {
             const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed());
             const int m = plan.Task("M", 0);
             const int w = plan.Task("W", 1);
             plan.Constrain(w, ConstraintType::StartNoEarlierThan, At(11, 8));
             plan.Link(e, m);
             plan.Link(m, w, FS, CPackedDuration(2640, DurationUnit::ElapsedHours).Packed());
         },
         1, At(9, 2), At(9, 12), 2400},
        // E (10 elapsed hours) must finish no earlier than Friday 14:00, so
        // it starts at 04:00; the milestone M before it may come by then, a
        // date of calendar time. M ends a working day after T starts: T
        // before Wednesday's work ends at 17:00, since from 17:00 itself,
        // which reads as Thursday 08:00, a working day reaches Friday 08:00.
        {"startToFinishToAMilestoneHeldInCalendarTime",
         [](CPlan& plan) {
             const int t = plan.TaskPacked("T", CPackedDuration(240, DurationUnit::Hours).Packed());
             const int m = plan.Task("M", 0);
             const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed());
             plan.Constrain(e, ConstraintType::FinishNoEarlierThan, At(8, 14));
             plan.Link(t, m, SF, Days(1));
             plan.Link(m, e);
         },
         1, At(6, 17), At(7, 12), 1440},
        // Weekdays round the clock. E (an elapsed day from Friday 15:00)
        // holds T's finish: Saturday 15:00, which working time reads as
        // Monday 00:00, so T runs from Friday 16:00 to the end of Friday, and
        // W after it on Monday. E may end by Monday 00:00 and start by
        // Sunday 00:00: 9 working hours after its start, though its finish
        // has none to spend.
        {"elapsedTaskEndingInTheWeekend",
         [](CPlan& plan) {
             plan.calendar.SetNormalHours({0, 1440});
             const int e = plan.TaskPacked("E", CPackedDuration(1440, DurationUnit::ElapsedDays).Packed());
             const int t = plan.Task("T", 1);
             const int w = plan.Task("W", 1);
             plan.Constrain(e, ConstraintType::StartNoEarlierThan, At(8, 15));
             plan.Link(e, t, FF);
             plan.Link(t, w);
         },
         1, At(10, 0), At(11, 0), 540},
        // F (10 elapsed hours, to finish no earlier than Friday 14:00) runs
        // from 04:00; A's finish holds S's tasks, so E must end by then, a
        // date of calendar time: not the Friday 08:00 working time reads.
        {"finishToFinishBetweenSummariesOfElapsedTime",
         [](CPlan& plan) {
             const int a = plan.Summary("A");
             plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed(), 2);
             const int s = plan.Summary("S");
             const int f = plan.TaskPacked("F", CPackedDuration(600, DurationUnit::ElapsedHours).Packed(), 2);
             plan.Constrain(f, ConstraintType::FinishNoEarlierThan, At(8, 14));
             plan.Link(a, s, FF);
         },
         2, At(7, 18), At(8, 4), 1920},
        // B (no earlier than Friday 08:00) must start no earlier than an
        // elapsed day before S, and end no earlier than S starts. S must
        // start by Friday 17:00 in working time, which stands for Monday
        // 08:00, and by Saturday 08:00 in calendar time: the earlier is
        // Saturday, so T, which starts S, must start before Friday's work
        // ends at 17:00.
        {"startLinksFromASummaryInWorkingAndCalendarTime",
         [](CPlan& plan) {
             const int s = plan.Summary("S");
             plan.Task("T", 1, 2);
             const int b = plan.Task("B", 1);
             const int w = plan.Task("W", 1);
             plan.Constrain(b, ConstraintType::StartNoEarlierThan, At(8, 8));
             plan.Link(s, b, SS, CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed());
             plan.Link(s, b, SF);
             plan.Link(b, w);
         },
         2, At(8, 17), At(11, 17), 2400},
    };
    for (const ElapsedBoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlan plan;
        c.build(plan);
        ASSERT_TRUE(plan.Run().Succeeded());
        EXPECT_EQ(plan[c.task].lateStart, c.lateStart);
        EXPECT_EQ(plan[c.task].lateFinish, c.lateFinish);
        EXPECT_EQ(CPackedDuration::FromPacked(plan[c.task].totalSlack).Amount(), c.slackMinutes);
        for (int task = 1; task < static_cast<int>(plan.nodes.size()); ++task)
            if (!plan[task].summary)
                ExpectSlackHolds(c.build, plan, task);
    }
}

// As late as possible on late dates before its early ones (a must-start-on
// successor holds the finish earlier than the task can end): the slack says
// so instead of showing none. A may finish by Friday 1st 17:00, so it starts
// then at 08:00, a working day before its early start.
TEST(ScheduleLinks, AsLateAsPossibleBeforeItsEarlyDatesHasNegativeSlack)
{
    CPlan plan;
    const int a = plan.Task("A", 1);
    const int b = plan.Task("B", 1);
    plan.Constrain(a, ConstraintType::AsLateAsPossible);
    plan.Constrain(b, ConstraintType::MustStartOn, At(4, 8));
    plan.Link(a, b);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[a].start, At(1, 8));
    EXPECT_EQ(InDays(plan[a].totalSlack), -1);
    EXPECT_TRUE(plan[a].critical);
}

// The same for an elapsed task, whose late start may fall in the time off
// before its early start: E (10 elapsed hours from Monday 08:00) must end
// by Monday 16:00, a working day before B, so it starts at 06:00. Its start
// shows nothing in working time; its finish shows the hour.
TEST(ScheduleLinks, AsLateAsPossibleElapsedTaskShowsTheSlackItsFinishLacks)
{
    CPlan plan;
    const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed());
    const int b = plan.Task("B", 1);
    plan.Constrain(e, ConstraintType::AsLateAsPossible);
    plan.Constrain(b, ConstraintType::MustStartOn, At(5, 16));
    plan.Link(e, b, FS, Days(1));
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[e].start, At(4, 6));
    EXPECT_EQ(plan[e].lateFinish, At(4, 16));
    EXPECT_EQ(CPackedDuration::FromPacked(plan[e].totalSlack).Amount(), -60);
    EXPECT_TRUE(plan[e].critical);
}

// A milestone held by a summary's start link of calendar time stands at
// that moment: in a week that works round the clock on weekdays, F (an
// elapsed day, finish no earlier than Sunday 12:00) runs from Saturday
// 12:00, so S2 must start by then for its start-to-finish link into S4, and
// its milestone M with it. A, as late as possible, finishes into M by
// Saturday 12:00 too, not at Monday 00:00 after the weekend: there M would
// follow it and push F and the project's finish half a day later.
TEST(ScheduleLinks, AMilestoneHeldInCalendarTimeHoldsItsElapsedPredecessor)
{
    CPlan plan;
    plan.calendar.SetNormalHours({0, 1440});
    const int elapsedDay = CPackedDuration(1440, DurationUnit::ElapsedDays).Packed();
    const int a = plan.TaskPacked("A", elapsedDay, 2);
    const int s2 = plan.Summary("S2", 2);
    const int m = plan.Task("M", 0, 3);
    const int s4 = plan.Summary("S4", 1);
    const int f = plan.TaskPacked("F", elapsedDay, 2);
    plan.Constrain(a, ConstraintType::AsLateAsPossible);
    plan.Constrain(f, ConstraintType::FinishNoEarlierThan, At(10, 12));
    plan.Link(a, m);
    plan.Link(s2, s4, SF);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[f].start, At(9, 12));
    EXPECT_EQ(plan[m].start, At(9, 12));
    EXPECT_EQ(plan[a].start, At(8, 12));
    EXPECT_EQ(plan[a].finish, At(9, 12));
    EXPECT_EQ(plan[0].finish, At(10, 12));
}

// A milestone's latest date of calendar time comes before one of working
// time that stands for the same weekend: in a week that works round the
// clock on weekdays, E (10 elapsed hours, in S after M) must start by Sunday
// 22:00 to end the project on Monday 08:00, so M must come by then, not by
// "Friday 24:00", the working time up to Monday 00:00 that its
// start-to-finish link into E leaves it. A, 8 working hours before M, must
// finish before Friday 16:00: from 16:00 itself its lag ends with Friday's
// work, which reads as Monday 00:00.
TEST(ScheduleLinks, AMilestoneDueInTheWeekendInCalendarTimeIsDueThere)
{
    CPlan plan;
    plan.calendar.SetNormalHours({0, 1440});
    const int a = plan.TaskPacked("A", CPackedDuration(1440, DurationUnit::ElapsedDays).Packed());
    const int m = plan.Task("M", 0);
    const int s = plan.Summary("S");
    const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed(), 2);
    plan.Constrain(a, ConstraintType::StartNoEarlierThan, At(6, 16));
    plan.Constrain(m, ConstraintType::StartNoEarlierThan, At(9, 15));
    plan.Link(a, m, FS, Days(1));
    plan.Link(m, e, SF, Days(1));
    plan.Link(m, s);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[e].start, At(10, 22));
    EXPECT_EQ(plan[0].finish, At(11, 8));
    EXPECT_EQ(plan[m].lateStart, At(10, 22));
    EXPECT_EQ(plan[a].lateFinish, At(8, 16));
    EXPECT_EQ(CPackedDuration::FromPacked(plan[a].totalSlack).Amount(), 1440);
}

// The same for the bound a summary passes to its tasks: in that week, E
// (an elapsed day from Friday 08:00) in S must finish by Saturday 08:00,
// a day after B, as late as possible, starts (S finishes an elapsed day
// before B starts), not by "Friday 24:00", the working time up to Monday
// 00:00 that its finish-to-finish link to B leaves it. L holds the
// project's finish on Monday 00:00.
TEST(ScheduleLinks, ASummarysBoundInCalendarTimeHoldsItsElapsedTask)
{
    CPlan plan;
    plan.calendar.SetNormalHours({0, 1440});
    const int elapsedDay = CPackedDuration(1440, DurationUnit::ElapsedDays).Packed();
    const int s = plan.Summary("S");
    const int e = plan.TaskPacked("E", elapsedDay, 2);
    const int b = plan.Task("B", 2);
    const int l = plan.TaskPacked("L", elapsedDay);
    plan.Constrain(e, ConstraintType::StartNoEarlierThan, At(8, 8));
    plan.Constrain(b, ConstraintType::AsLateAsPossible);
    plan.Constrain(l, ConstraintType::FinishNoEarlierThan, At(11, 0));
    plan.Link(s, b, FF);
    plan.Link(s, b, FS, CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed());
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[0].finish, At(11, 0));
    EXPECT_EQ(plan[b].start, At(8, 8));
    EXPECT_EQ(plan[e].lateFinish, At(9, 8));
    EXPECT_EQ(InDays(plan[e].totalSlack), 0);
    EXPECT_TRUE(plan[e].critical);
}

// A task of working time may start in the evening's time off when an
// elapsed task puts it there: W starts on Monday at 23:00, when E (15
// elapsed hours) ends, and Z (two elapsed days, ending the project) starts
// with it. W may start no later, and its late start says Monday 23:00, not
// a minute before the evening's time off; E, before it, has no slack either.
TEST(ScheduleLinks, AStartInTheEveningsTimeOffIsItsOwnLatestStart)
{
    CPlan plan;
    const int e = plan.TaskPacked("E", CPackedDuration(900, DurationUnit::ElapsedHours).Packed());
    const int w = plan.Task("W", 1);
    const int z = plan.TaskPacked("Z", CPackedDuration(2880, DurationUnit::ElapsedDays).Packed());
    plan.Link(e, w);
    plan.Link(w, z, SS);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[w].earlyStart, At(4, 23));
    EXPECT_EQ(plan[w].earlyFinish, At(5, 17));
    EXPECT_EQ(plan[0].finish, At(6, 23));
    EXPECT_EQ(plan[w].lateStart, At(4, 23));
    EXPECT_EQ(InDays(plan[w].totalSlack), 0);
    EXPECT_EQ(plan[e].lateFinish, At(4, 23));
    EXPECT_EQ(InDays(plan[e].totalSlack), 0);
    plan.ExpectInvariants();
}

// A milestone held on its start-no-earlier date in the weekend stands there
// in calendar time, where E (an elapsed day, ending the project) starts
// after it, even when a bound of working time came first: S's start must
// come by Thursday 17:00 for X (must start on Thursday 09:00, starting no
// earlier than a day before S), which M cannot keep. In a week that works
// round the clock on weekdays, P before M must start before Friday's work
// ends at midnight, not by the Monday 00:00 that Sunday noon stands for in
// working time.
TEST(ScheduleLinks, AMilestoneHeldOnItsConstraintDateInTheWeekendIsDueThere)
{
    CPlan plan;
    plan.calendar.SetNormalHours({0, 1440});
    const int p = plan.Task("P", 0.5);
    const int s = plan.Summary("S");
    const int m = plan.Task("M", 0, 2);
    const int x = plan.TaskPacked("X", CPackedDuration(180, DurationUnit::Hours).Packed());
    const int e = plan.TaskPacked("E", CPackedDuration(1440, DurationUnit::ElapsedDays).Packed());
    plan.Constrain(m, ConstraintType::StartNoEarlierThan, At(10, 12));
    plan.Constrain(x, ConstraintType::MustStartOn, At(7, 9));
    plan.Link(p, m, SS);
    plan.Link(s, x, SS, Days(-1));
    plan.Link(m, e);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[m].start, At(10, 12));
    EXPECT_EQ(plan[e].start, At(10, 12));
    EXPECT_EQ(plan[0].finish, At(11, 12));
    EXPECT_EQ(plan[m].lateStart, At(10, 12));
    EXPECT_EQ(plan[p].lateStart, At(9, 0));
    EXPECT_EQ(CPackedDuration::FromPacked(plan[p].totalSlack).Amount(), 6720);
}

// A link from a summary's finish is held by the task that alone finishes
// it: M, alone in S2, holds B (after S2) at Monday 08:00, so the two start
// S1 together only because of M, and S1's start link holds C there. M
// delayed delays C and the finish: it has no slack. B alone may slip until
// the project's finish.
TEST(ScheduleLinks, ALinkFromASummarysFinishIsHeldByWhatFinishesIt)
{
    CPlan plan;
    const int s1 = plan.Summary("S1");
    const int s2 = plan.Summary("S2", 2);
    const int m = plan.Task("M", 0, 3);
    const int b = plan.Task("B", 1, 2);
    const int c = plan.Task("C", 4);
    plan.Link(s2, b);
    plan.Link(s1, c, SS);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[c].start, At(4, 8));
    EXPECT_EQ(plan[0].finish, At(7, 17));
    EXPECT_EQ(InDays(plan[m].totalSlack), 0);
    EXPECT_TRUE(plan[m].critical);
    EXPECT_EQ(InDays(plan[b].totalSlack), 3);
}

// The project's finish is a date of working time: for a milestone it stands
// for every moment up to the next working time. M (after P with a lag of a
// day) must come by Saturday 08:00, an elapsed day after B's latest start,
// and that is before Monday 08:00, the moment L's finish on Friday 17:00
// stands for. A milestone reached at Friday 17:00 is on Monday morning, so
// P must finish before Thursday's work ends at 17:00, not by Friday 08:00:
// started on Thursday,
// it would push B and the project's finish into the next week.
void BuildWeekendMilestonePlan(CPlan& plan)
{
    const int p = plan.Task("P", 1);
    const int m = plan.Task("M", 0);
    const int b = plan.Task("B", 1);
    plan.Task("L", 5);
    plan.Link(p, m, FS, Days(1));
    plan.Link(m, b, SS, CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed());
}

TEST(ScheduleLinks, AMilestoneDueInTheWeekendBeforeTheProjectsFinishIsDueThere)
{
    CPlan plan;
    BuildWeekendMilestonePlan(plan);
    const int p = 1, m = 2, b = 3, l = 4;
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[m].earlyStart, At(6, 8));
    EXPECT_EQ(plan[b].earlyStart, At(5, 8));
    EXPECT_EQ(plan[b].lateStart, At(8, 8));
    EXPECT_EQ(plan[l].finish, At(8, 17));
    EXPECT_EQ(plan[p].lateFinish, At(7, 17));
    plan.ExpectInvariants();
    EXPECT_EQ(FinishWithPinned(BuildWeekendMilestonePlan, p, ConstraintType::MustStartOn, At(7, 8)),
              At(11, 17));
    ExpectSlackHolds(BuildWeekendMilestonePlan, plan, p);
    ExpectSlackHolds(BuildWeekendMilestonePlan, plan, m);
}

// Working time taken away lands on the start of the next working period, not
// on the end of the last. In three shifts (06-10, 11-15, 16-20, Saturdays
// too) E (10 elapsed hours, in S) must start by Thursday 15:00 to leave F its
// four days before L ends the project on Monday 15:00. P (an elapsed day)
// starts S a day of work before it starts: from Friday 10:00 or 11:00 that
// day lands on Thursday 16:00, an hour too late for E, so P must start
// before Friday 10:00.
void BuildLandingBackPlan(CPlan& plan)
{
    plan.calendar.SetNormalHours({360, 600, 660, 900, 960, 1200});
    plan.calendar.SetUsesNormalHours(6, true);
    const int p = plan.TaskPacked("P", CPackedDuration(1440, DurationUnit::ElapsedDays).Packed());
    const int s = plan.Summary("S");
    const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed(), 2);
    const int f = plan.Task("F", 4);
    const int l = plan.Task("L", 1);
    plan.Constrain(l, ConstraintType::StartNoEarlierThan, At(10, 15));
    plan.Link(p, s, SS, Days(-1));
    plan.Link(e, f, FS, CPackedDuration(300, DurationUnit::ElapsedHours).Packed());
}

TEST(ScheduleLinks, WorkingTimeTakenAwayLandsOnTheNextPeriodsStart)
{
    CPlan plan;
    BuildLandingBackPlan(plan);
    const int p = 1, s = 2, e = 3;
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[0].finish, At(11, 15));
    EXPECT_EQ(plan[e].lateStart, At(7, 15));
    EXPECT_EQ(plan[s].lateStart, At(7, 15));
    EXPECT_EQ(plan[p].lateStart, At(8, 10));
    plan.ExpectInvariants();
    EXPECT_EQ(FinishWithPinned(BuildLandingBackPlan, p, ConstraintType::MustStartOn, At(8, 11)), At(11, 17));
    ExpectSlackHolds(BuildLandingBackPlan, plan, p);
    ExpectSlackHolds(BuildLandingBackPlan, plan, e);
}

} // namespace
