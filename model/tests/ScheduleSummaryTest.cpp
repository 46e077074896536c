// Summaries, loops and degenerate projects.
#include "ScheduleTestSupport.h"

#include "model/schedule/ScheduleGraph.h"
#include "model/schedule/ScheduleRollUp.h"

#include <vector>

using namespace ScheduleTest;

namespace {

TEST(ScheduleSummaries, LinksReachTheWorkTheSummaryStandsFor)
{
    CPlan plan;
    const int p = plan.Task("P", 1);
    const int s = plan.Summary("S");
    const int a = plan.Task("a", 2, 2);
    const int b = plan.Task("b", 1, 2);
    const int x = plan.Task("X", 1);
    plan.Link(p, s);
    plan.Link(s, x);
    EXPECT_TRUE(plan.Run().Succeeded());

    // P before S holds back S's tasks ...
    EXPECT_EQ(plan[a].earlyStart, At(5, 8));
    EXPECT_EQ(plan[a].earlyFinish, At(6, 17));
    EXPECT_EQ(plan[b].earlyStart, At(5, 8));
    // ... S rolls them up ...
    EXPECT_EQ(plan[s].start, At(5, 8));
    EXPECT_EQ(plan[s].finish, At(6, 17));
    EXPECT_EQ(plan[s].duration, CPackedDuration(960, DurationUnit::Days).Packed());
    // ... and X after S waits for S's last task.
    EXPECT_EQ(plan[x].earlyStart, At(7, 8));

    // Backward, X's start bounds S's tasks and S's start bounds P.
    EXPECT_EQ(plan[a].lateFinish, At(6, 17));
    EXPECT_EQ(plan[b].lateStart, At(6, 8));
    EXPECT_EQ(InDays(plan[b].totalSlack), 1);
    EXPECT_EQ(plan[s].lateStart, At(5, 8));
    EXPECT_EQ(plan[p].lateFinish, At(4, 17));
    for (const int critical : {0, p, s, a, x})
        EXPECT_TRUE(plan[critical].critical) << plan.Name(critical);
    EXPECT_FALSE(plan[b].critical);

    EXPECT_EQ(plan[0].start, At(4, 8));
    EXPECT_EQ(plan[0].finish, At(7, 17));
    plan.ExpectInvariants();
}

TEST(ScheduleSummaries, NestedSummariesPassTheirBoundsDown)
{
    CPlan plan;
    const int p = plan.Task("P", 2);
    const int outer = plan.Summary("outer");
    const int inner = plan.Summary("inner", 2);
    const int leaf = plan.Task("leaf", 1, 3);
    const int after = plan.Task("after", 1);
    plan.Link(p, outer);
    plan.Link(inner, after, SS, Days(1));
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[leaf].earlyStart, At(6, 8));
    EXPECT_EQ(plan[inner].earlyStart, At(6, 8));
    EXPECT_EQ(plan[outer].earlyFinish, At(6, 17));
    EXPECT_EQ(plan[after].earlyStart, At(7, 8));
    EXPECT_EQ(plan[leaf].lateFinish, At(6, 17));
    EXPECT_TRUE(plan[leaf].critical);
    plan.ExpectInvariants();
}

TEST(ScheduleSummaries, AStartLinkFromASummaryHoldsTheTasksThatStartIt)
{
    CPlan plan;
    const int s = plan.Summary("S");
    const int first = plan.Task("first", 1, 2);
    const int second = plan.Task("second", 1, 2);
    const int b = plan.Task("B", 1);
    const int e = plan.Task("E", 3);
    plan.Link(first, second);
    plan.Link(s, b, SS);
    plan.Link(b, e);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[b].earlyStart, At(4, 8));
    EXPECT_EQ(plan[e].earlyFinish, At(7, 17));
    EXPECT_EQ(plan[first].lateFinish, At(4, 17));
    EXPECT_TRUE(plan[first].critical);
    EXPECT_EQ(plan[second].lateFinish, At(7, 17));
    EXPECT_EQ(InDays(plan[second].totalSlack), 2);
    EXPECT_FALSE(plan[second].critical);
    EXPECT_TRUE(plan[s].critical);
    plan.ExpectInvariants();
}

TEST(ScheduleSummaries, ALinkToASummarysFinishHoldsItsStartInBothPasses)
{
    // A -> S{C}: the forward pass holds C's start by the link, as if S were
    // a task of no duration; the backward pass must read it the same way.
    // "other" (when long) runs beside from Monday and sets the finish.
    const struct
    {
        const char* name;
        int type, lag;
        double aDays, cDays, otherDays;
        COleDateTime cStart, aLateFinish;
        double aSlack, aFreeSlack;
        bool aCritical;
    } cases[] = {
        {"finishToFinish", FF, 0, 2, 1, 0, At(6, 8), At(5, 17), 0, 0, true},
        {"finishToFinishPlusADay", FF, Days(1), 2, 1, 0, At(7, 8), At(5, 17), 0, 0, true},
        {"startToFinishPlusADay", SF, Days(1), 1, 2, 0, At(5, 8), At(4, 17), 0, 0, true},
        // C may start until Friday, so A may finish until Thursday; C
        // starts right after A all the same.
        {"finishToFinishWithSlack", FF, 0, 2, 1, 5, At(6, 8), At(7, 17), 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int a = 0, cTask = 0;
        const auto build = [&](CPlan& plan) {
            a = plan.Task("A", c.aDays);
            const int s = plan.Summary("S");
            cTask = plan.Task("C", c.cDays, 2);
            if (c.otherDays > 0)
                plan.Task("other", c.otherDays);
            plan.Link(a, s, c.type, c.lag);
        };
        CPlan plan;
        build(plan);
        EXPECT_TRUE(plan.Run().Succeeded());
        EXPECT_EQ(plan[cTask].earlyStart, c.cStart);
        EXPECT_EQ(plan[a].lateFinish, c.aLateFinish);
        EXPECT_EQ(InDays(plan[a].totalSlack), c.aSlack);
        EXPECT_EQ(InDays(plan[a].freeSlack), c.aFreeSlack);
        EXPECT_EQ(plan[a].critical, c.aCritical);
        plan.ExpectInvariants();
        ExpectSlackHolds(build, plan, a);
        ExpectSlackHolds(build, plan, cTask);
    }
}

TEST(ScheduleSummaries, AStartLinkFromASummaryHoldsOnlyWhatAloneStartsIt)
{
    // S{a, b} -SS-> B (1 day) -> E (3 days): B starts with S on Monday, E
    // ends on Thursday. Tasks that start S together do not alone hold its
    // start: delaying one leaves the other there.
    enum Relation {
        Independent,
        FinishToStart,
        StartToStart,
        HeldByAPredecessor,
        BothLinkedFromAPredecessor,
        StartToFinishHeldByAPredecessor,
        StartToStartAnElapsedDayEarlier
    };
    const struct
    {
        const char* name;
        Relation relation;
        double aSlack, bSlack;
        bool aCritical;
    } cases[] = {
        {"bAfterA", FinishToStart, 0, 2, true},
        {"startTogetherIndependently", Independent, 3, 3, false},
        // b starts with a because of a: a alone holds S's start.
        {"bStartsWithA", StartToStart, 0, 3, true},
        // P holds both: P is critical through S, neither a nor b is.
        {"bothAfterAPredecessor", HeldByAPredecessor, 3, 3, false},
        {"bothLinkedFromAPredecessor", BothLinkedFromAPredecessor, 3, 3, false},
        // P holds both on Tuesday; b must end 3 hours after a starts. a may
        // start by Tuesday 14:00 (5 working hours on) before it pushes b
        // past S's start.
        {"bFinishesAfterAStarts", StartToFinishHeldByAPredecessor, 0.625, 3, false},
        // b may start an elapsed day before a: Sunday, which is Monday
        // 08:00. a may start a day later before it moves b.
        {"bStartsAnElapsedDayBeforeA", StartToStartAnElapsedDayEarlier, 1, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int p = -1, a = 0, b = 0;
        const auto build = [&](CPlan& plan) {
            if (c.relation == HeldByAPredecessor || c.relation == BothLinkedFromAPredecessor ||
                c.relation == StartToFinishHeldByAPredecessor)
                p = plan.Task("P", 1);
            const int s = plan.Summary("S");
            a = plan.Task("a", 1, 2);
            b = plan.Task("b", 1, 2);
            const int bigB = plan.Task("B", 1);
            const int e = plan.Task("E", 3);
            plan.Link(s, bigB, SS);
            plan.Link(bigB, e);
            if (c.relation == FinishToStart)
                plan.Link(a, b);
            else if (c.relation == StartToStart)
                plan.Link(a, b, SS);
            else if (c.relation == HeldByAPredecessor || c.relation == StartToFinishHeldByAPredecessor)
                plan.Link(p, s);
            if (c.relation == StartToFinishHeldByAPredecessor)
                plan.Link(a, b, SF, CPackedDuration(180, DurationUnit::Hours).Packed());
            else if (c.relation == StartToStartAnElapsedDayEarlier)
                plan.Link(a, b, SS, CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed());
            if (c.relation == BothLinkedFromAPredecessor) {
                plan.Link(p, a);
                plan.Link(p, b);
            }
        };
        CPlan plan;
        build(plan);
        EXPECT_TRUE(plan.Run().Succeeded());
        EXPECT_EQ(InDays(plan[a].totalSlack), c.aSlack);
        EXPECT_EQ(InDays(plan[b].totalSlack), c.bSlack);
        EXPECT_EQ(plan[a].critical, c.aCritical);
        EXPECT_FALSE(plan[b].critical);
        if (p >= 0) {
            EXPECT_EQ(plan[p].lateFinish, At(4, 17));
            EXPECT_TRUE(plan[p].critical);
            ExpectSlackHolds(build, plan, p);
        }
        plan.ExpectInvariants();
        ExpectSlackHolds(build, plan, a);
        ExpectSlackHolds(build, plan, b);
    }
}

TEST(ScheduleSummaries, ATaskThatAloneStartsASummaryHoldsWhatItsStartLinksHold)
{
    // S{inner{x}, y} -SS-> B -> E (3 days): inner -SS-> y, so x starts
    // inner and through it y, and delayed it delays S's start and the
    // finish. With R -SS-> y beside it, y is held by two links at once:
    // delaying either moves y, but only x also moves the rest of S.
    for (const bool besideAnotherLink : {false, true}) {
        SCOPED_TRACE(besideAnotherLink ? "besideAnotherLink" : "alone");
        int r = -1, x = 0, y = 0;
        const auto build = [&](CPlan& plan) {
            if (besideAnotherLink)
                r = plan.Task("R", 0);
            const int s = plan.Summary("S");
            const int inner = plan.Summary("inner", 2);
            x = plan.Task("x", 1, 3);
            y = plan.Task("y", 1, 2);
            const int bigB = plan.Task("B", 1);
            const int e = plan.Task("E", 3);
            plan.Link(inner, y, SS);
            if (r >= 0)
                plan.Link(r, y, SS);
            plan.Link(s, bigB, SS);
            plan.Link(bigB, e);
        };
        CPlan plan;
        build(plan);
        EXPECT_TRUE(plan.Run().Succeeded());
        EXPECT_EQ(plan[0].finish, At(7, 17));
        EXPECT_EQ(plan[x].lateFinish, At(4, 17));
        EXPECT_EQ(InDays(plan[x].totalSlack), 0);
        EXPECT_TRUE(plan[x].critical);
        EXPECT_EQ(InDays(plan[y].totalSlack), 3);
        EXPECT_FALSE(plan[y].critical);
        plan.ExpectInvariants();
        for (const int task : {r, x, y})
            if (task >= 0)
                ExpectSlackHolds(build, plan, task);
    }
}

TEST(ScheduleSummaries, ATaskThatPushesEveryTaskStartingASummaryHoldsItsStart)
{
    // Q (a milestone) -> S{a, b} -SS-> B -> E (3 days): Q holds a and b on
    // Monday. P (a day, outside S) -SS -1d-> a and b asks for Friday, so
    // holds neither; started more than a day late it pushes both, and with
    // them S's start and the finish.
    int p = 0, a = 0, b = 0;
    const auto build = [&](CPlan& plan) {
        const int q = plan.Task("Q", 0);
        p = plan.Task("P", 1);
        const int s = plan.Summary("S");
        a = plan.Task("a", 1, 2);
        b = plan.Task("b", 1, 2);
        const int bigB = plan.Task("B", 1);
        const int e = plan.Task("E", 3);
        plan.Link(q, s);
        plan.Link(p, a, SS, Days(-1));
        plan.Link(p, b, SS, Days(-1));
        plan.Link(s, bigB, SS);
        plan.Link(bigB, e);
    };
    CPlan plan;
    build(plan);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[a].earlyStart, At(4, 8));
    EXPECT_EQ(plan[0].finish, At(7, 17));
    EXPECT_EQ(plan[p].lateFinish, At(5, 17));
    EXPECT_EQ(InDays(plan[p].totalSlack), 1);
    EXPECT_FALSE(plan[p].critical);
    EXPECT_EQ(InDays(plan[a].totalSlack), 3);
    EXPECT_EQ(InDays(plan[b].totalSlack), 3);
    plan.ExpectInvariants();
    for (const int task : {p, a, b})
        ExpectSlackHolds(build, plan, task);
}

TEST(ScheduleSummaries, AsLateAsPossibleTasksAndTheSummariesTheyStart)
{
    // L (5 days) sets the finish on Friday.
    // heldTasks: P (as late as possible) -> S{a, b} -SS-> B -> E (2 days).
    //   P holds a and b; S may start by Wednesday, so P runs on Tuesday,
    //   and a and b on Wednesday after it.
    // anotherStarts: S{x (as late as possible), y (no earlier than
    //   Wednesday)} -SS-> B -> E (1 day). x starts S on Monday, so S's start
    //   bound (Thursday) holds it; on its late dates y starts S in its
    //   place, and x runs on Friday, as late as the finish lets it.
    const struct
    {
        const char* name;
        bool anotherStarts;
        COleDateTime lateTaskStart, otherStart;
    } cases[] = {
        {"heldTasks", false, At(5, 8), At(6, 8)},
        {"anotherStarts", true, At(8, 8), At(6, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int late = 0, other = 0;
        const auto build = [&](CPlan& plan) {
            plan.Task("L", 5);
            if (!c.anotherStarts)
                late = plan.Task("P", 1);
            const int s = plan.Summary("S");
            if (c.anotherStarts) {
                late = plan.Task("x", 1, 2);
                other = plan.Task("y", 1, 2);
                plan.Constrain(other, ConstraintType::StartNoEarlierThan, At(6, 8));
            } else {
                other = plan.Task("a", 1, 2);
                plan.Task("b", 1, 2);
                plan.Link(late, s);
            }
            plan.Constrain(late, ConstraintType::AsLateAsPossible);
            const int bigB = plan.Task("B", 1);
            const int e = plan.Task("E", c.anotherStarts ? 1 : 2);
            plan.Link(s, bigB, SS);
            plan.Link(bigB, e);
        };
        CPlan plan;
        build(plan);
        EXPECT_TRUE(plan.Run().Succeeded());
        EXPECT_EQ(plan[0].finish, At(8, 17));
        EXPECT_EQ(plan[late].start, c.lateTaskStart);
        EXPECT_EQ(plan[other].start, c.otherStart);
        EXPECT_TRUE(plan[late].critical) << "as late as possible: no slack";
        plan.ExpectInvariants();
        ExpectSlackHolds(build, plan, late);
        ExpectSlackHolds(build, plan, other);
    }
}

// A start bound counted in working time stands for the whole time off it
// lies in. U, a day long, finishes when S starts (and so runs on Friday
// the 1st); E, ten elapsed hours after U, must start by Monday 07:00 to end
// with T at 17:00. That leaves U any finish up to Friday 17:00, and T, alone
// in S, its start on Monday 08:00: no slack, but none missing either.
TEST(ScheduleSummaries, AStartBoundInTimeOffLetsTheSummaryStartWhenWorkResumes)
{
    CPlan plan;
    const int s = plan.Summary("S");
    const int t = plan.Task("T", 1, 2);
    const int u = plan.Task("U", 1);
    const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed());
    plan.Link(s, u, SF);
    plan.Link(u, e);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[u].earlyStart, At(1, 8));
    EXPECT_EQ(plan[e].earlyStart, At(1, 17));
    EXPECT_EQ(plan[0].finish, At(4, 17));
    EXPECT_EQ(plan[e].lateStart, At(4, 7));
    EXPECT_EQ(plan[t].lateStart, At(4, 8));
    EXPECT_EQ(plan[s].lateStart, At(4, 8));
    EXPECT_EQ(InDays(plan[t].totalSlack), 0);
    EXPECT_TRUE(plan[t].critical);
    plan.ExpectInvariants();
}

// A milestone held in calendar time keeps its date inside its summary. M
// starts E, an elapsed day that must end by Monday the 11th 08:00 for Z
// to end with Q: so M must come by Sunday 08:00, which a working-time lag
// reaches only from before Friday's work ends (from 17:00 itself it lands on
// Monday 08:00). P, a day of lag before S, must finish before Thursday's
// work ends at 17:00, not by the Friday that Monday's working time would
// leave it.
TEST(ScheduleSummaries, AMilestoneHeldInCalendarTimeHoldsItsSummaryThere)
{
    CPlan plan;
    const int p = plan.Task("P", 2);
    const int s = plan.Summary("S");
    const int m = plan.Task("M", 0, 2);
    const int e = plan.TaskPacked("E", CPackedDuration(1440, DurationUnit::ElapsedDays).Packed());
    const int z = plan.Task("Z", 1);
    plan.Task("Q", 6);
    plan.Link(p, s, FS, Days(1));
    plan.Link(m, e, SS);
    plan.Link(e, z);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[0].finish, At(11, 17));
    EXPECT_EQ(plan[e].lateStart, At(10, 8));
    EXPECT_EQ(plan[m].lateStart, At(10, 8));
    EXPECT_EQ(plan[p].lateFinish, At(7, 17));
    plan.ExpectInvariants();
}

// A summary starts with its tasks' earliest early start, even where that
// task, as late as possible, stands on its late dates. L (ten elapsed hours,
// as late as possible) must finish after A starts, which puts its early start
// and so S's start on Sunday 22:00; X starts with S. A may slip while L's
// early start stays by S's start bound, Monday 08:00: A must start before
// Monday's work ends at 17:00, not by the project's end.
TEST(ScheduleSummaries, WhatPushesAnAsLateAsPossibleTaskThatStartsASummaryIsHeldByItsStart)
{
    CPlan plan;
    const int s = plan.Summary("S");
    const int a = plan.Task("A", 0.5, 2);
    const int l = plan.TaskPacked("L", CPackedDuration(600, DurationUnit::ElapsedHours).Packed(), 2);
    const int x = plan.Task("X", 4);
    plan.Constrain(l, ConstraintType::AsLateAsPossible);
    plan.Link(a, l, SF);
    plan.Link(s, x, SS);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[l].earlyStart, At(3, 22));
    EXPECT_EQ(plan[s].start, At(3, 22));
    EXPECT_EQ(plan[x].start, At(4, 8));
    EXPECT_EQ(plan[0].finish, At(7, 17));
    EXPECT_EQ(plan[l].finish, At(7, 17));
    EXPECT_EQ(plan[a].lateStart, At(4, 17));
    EXPECT_EQ(CPackedDuration::FromPacked(plan[a].totalSlack).Amount(), 480);
    plan.ExpectInvariants();
}

// An as-late-as-possible task that starts its summaries is free of a start
// bound once another task starts by it on its own. L (a day, as late as
// possible) starts I and so O on Monday 08:00; X starts with O and may start
// by Tuesday 08:00, Q ending the project on Friday. K starts on Monday 10:00
// (start no earlier than), by that bound, whether beside I in O or beside L
// in I: L, on its late dates, ends with the project.
TEST(ScheduleSummaries, AnAsLateAsPossibleTaskIsFreeOfTheStartBoundsOfSummariesOthersStart)
{
    for (const bool besideInner : {true, false}) {
        SCOPED_TRACE(besideInner ? "K in O" : "K in I");
        CPlan plan;
        const int o = plan.Summary("O");
        plan.Summary("I", 2);
        const int l = plan.Task("L", 1, 3);
        const int k = plan.Task("K", 1, besideInner ? 2 : 3);
        const int x = plan.Task("X", 4);
        plan.Task("Q", 5);
        plan.Constrain(l, ConstraintType::AsLateAsPossible);
        plan.Constrain(k, ConstraintType::StartNoEarlierThan, At(4, 10));
        plan.Link(o, x, SS);
        ASSERT_TRUE(plan.Run().Succeeded());
        EXPECT_EQ(plan[o].start, At(4, 8));
        EXPECT_EQ(plan[x].lateStart, At(5, 8));
        EXPECT_EQ(plan[l].start, At(8, 8));
        EXPECT_EQ(plan[l].finish, At(8, 17));
        EXPECT_TRUE(plan[l].critical);
        plan.ExpectInvariants();
    }
}

// A task that alone starts a summary is free of its start bound once
// another task starts the summary by the bound whatever any link does. A
// starts S on Monday, a day before K (start no earlier than Tuesday); X
// starts with S and may start by Wednesday, Q ending the project on Friday.
// Delayed, A leaves S to K: it may run as late as the project's end. K,
// which A must finish no earlier than a day before, still pushes A with it:
// K may slip until A's early start reaches Wednesday, not until Friday.
TEST(ScheduleSummaries, ATaskIsFreeOfASummarysStartBoundThatAnotherTaskKeeps)
{
    CPlan plan;
    const int s = plan.Summary("S");
    const int a = plan.Task("A", 1, 2);
    const int k = plan.Task("K", 1, 2);
    const int x = plan.Task("X", 3);
    plan.Task("Q", 5);
    plan.Constrain(k, ConstraintType::StartNoEarlierThan, At(5, 8));
    plan.Link(s, x, SS);
    plan.Link(k, a, FF, Days(-1));
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[a].start, At(4, 8));
    EXPECT_EQ(plan[x].start, At(4, 8));
    EXPECT_EQ(plan[x].lateStart, At(6, 8));
    EXPECT_EQ(plan[0].finish, At(8, 17));
    EXPECT_EQ(plan[a].lateFinish, At(8, 17));
    EXPECT_EQ(InDays(plan[a].totalSlack), 4);
    EXPECT_EQ(plan[k].lateStart, At(7, 8));
    EXPECT_EQ(InDays(plan[k].totalSlack), 2);
    plan.ExpectInvariants();
}

// A link into the other task that the delayed one cannot move leaves the
// other starting the summary by itself. As above, without K's link to A: U,
// which nothing links to A, holds K no later than Monday, so delayed, A
// still leaves S to K on Tuesday and may run to the project's end.
void BuildFreeOfUnrelatedLinkPlan(CPlan& plan)
{
    const int u = plan.Task("U", 1);
    const int s = plan.Summary("S");
    plan.Task("A", 1, 2);
    const int k = plan.Task("K", 1, 2);
    const int x = plan.Task("X", 3);
    plan.Task("Q", 5);
    plan.Constrain(k, ConstraintType::StartNoEarlierThan, At(5, 8));
    plan.Link(s, x, SS);
    plan.Link(u, k, SS);
}

TEST(ScheduleSummaries, ALinkTheTaskCannotMoveLeavesAnotherStartingTheSummary)
{
    CPlan plan;
    BuildFreeOfUnrelatedLinkPlan(plan);
    const int a = 3, k = 4, x = 5;
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[a].start, At(4, 8));
    EXPECT_EQ(plan[x].lateStart, At(6, 8));
    EXPECT_EQ(plan[0].finish, At(8, 17));
    EXPECT_EQ(plan[a].lateFinish, At(8, 17));
    EXPECT_EQ(InDays(plan[a].totalSlack), 4);
    // A starts S on Monday whatever K does.
    EXPECT_EQ(plan[k].lateStart, At(8, 8));
    EXPECT_EQ(InDays(plan[k].totalSlack), 3);
    plan.ExpectInvariants();
    ExpectSlackHolds(BuildFreeOfUnrelatedLinkPlan, plan, a);
    ExpectSlackHolds(BuildFreeOfUnrelatedLinkPlan, plan, k);
}

// Another task starts a summary by its early start, where the summary takes
// it, even when as late as possible it stands later. A (half a day) and B
// (an elapsed day), both as late as possible, start S on Monday 08:00: B must
// finish no earlier than A starts. X, starting with S and two days long,
// ends the project. A may start as late as B, started by S's start bound,
// lets it: Tuesday 08:00, where it stands; a day later it moves X.
TEST(ScheduleSummaries, AnotherTasksEarlyStartStartsTheSummaryInItsPlace)
{
    CPlan plan;
    const int s = plan.Summary("S");
    const int a = plan.Task("A", 0.5, 2);
    const int b = plan.TaskPacked("B", CPackedDuration(1440, DurationUnit::ElapsedDays).Packed(), 2);
    const int x = plan.Task("X", 2);
    plan.Constrain(a, ConstraintType::AsLateAsPossible);
    plan.Constrain(b, ConstraintType::AsLateAsPossible);
    plan.Link(a, b, SF);
    plan.Link(a, x, FF, Days(-1));
    plan.Link(s, x, SS);
    plan.Link(s, x, SF);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[b].earlyStart, At(4, 8));
    EXPECT_EQ(plan[s].start, At(4, 8));
    EXPECT_EQ(plan[x].start, At(4, 8));
    EXPECT_EQ(plan[0].finish, At(5, 17));
    EXPECT_EQ(plan[a].start, At(5, 8));
    EXPECT_EQ(plan[a].finish, At(5, 12));
    EXPECT_TRUE(plan[a].critical);
    plan.ExpectInvariants();
}

// A task that starts a summary by itself leaves an as-late-as-possible task
// free of the summary's start bound only until the task's own links push it
// past the bound. L (half a day, as late as possible) starts S on Monday;
// O (start no earlier than Monday 13:00) must start no earlier than a day
// before L. X, a day after S starts, may start by Wednesday, Q ending the
// project then: S must start by Tuesday 08:00, and O does so by itself. L
// may start by Wednesday 08:00, where it would push O past Tuesday 08:00,
// not by Wednesday 13:00, where the project's end alone would hold it.
struct SPushedStarterPlan
{
    int s, l, o, x;
};

SPushedStarterPlan BuildPushedStarterPlan(CPlan& plan)
{
    SPushedStarterPlan made{};
    made.s = plan.Summary("S");
    made.l = plan.Task("L", 0.5, 2);
    made.o = plan.Task("O", 1, 2);
    made.x = plan.Task("X", 1);
    plan.Task("Q", 3);
    plan.Constrain(made.l, ConstraintType::AsLateAsPossible);
    plan.Constrain(made.o, ConstraintType::StartNoEarlierThan, At(4, 13));
    plan.Link(made.l, made.o, SS, Days(-1));
    plan.Link(made.s, made.x, SS, Days(1));
    return made;
}

TEST(ScheduleSummaries, ATaskThatStartsASummaryByItselfStillMovesWithTheLinksPushingIt)
{
    CPlan plan;
    const SPushedStarterPlan made = BuildPushedStarterPlan(plan);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[made.s].start, At(4, 8));
    EXPECT_EQ(plan[made.o].start, At(4, 13));
    EXPECT_EQ(plan[made.x].lateStart, At(6, 8));
    EXPECT_EQ(plan[0].finish, At(6, 17));
    EXPECT_EQ(plan[made.l].start, At(6, 8));
    EXPECT_EQ(plan[made.l].finish, At(6, 12));
    plan.ExpectInvariants();
}

// There L holds a milestone P linked to its start by the date its links
// may push it to (Tuesday 08:00), not by its own late start on Wednesday:
// P later would push L, and with it S, past S's start bound.
TEST(ScheduleSummaries, APushedTaskHoldsItsPredecessorByThePushedDates)
{
    CPlan plan;
    const SPushedStarterPlan made = BuildPushedStarterPlan(plan);
    const int p = plan.Task("P", 0);
    plan.Link(p, made.l);
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[made.s].start, At(4, 8));
    EXPECT_EQ(plan[made.l].start, At(6, 8));
    EXPECT_EQ(plan[p].lateFinish, At(5, 8));
    EXPECT_EQ(InDays(plan[p].totalSlack), 1);
    plan.ExpectInvariants();
}

// What pushes a task that starts a summary reads the summary's start bound
// of working time as every moment up to the next working time, whatever the
// task's own late dates were counted in. M, a milestone an elapsed day
// before A (ten elapsed hours) ends, starts S on Sunday 18:00; X starts 4
// working hours after S and ends the project, so S must start by Monday
// 08:00, which working time also calls Friday 17:00. A starts S by then
// itself, but pushes M along: A may end by Tuesday 08:00, not by Saturday.
TEST(ScheduleSummaries, APushedTaskReadsTheSummarysBoundInWorkingTime)
{
    CPlan plan;
    const int s = plan.Summary("S");
    const int a = plan.TaskPacked("A", CPackedDuration(600, DurationUnit::ElapsedHours).Packed(), 2);
    const int m = plan.Task("M", 0, 2);
    const int f = plan.TaskPacked("F", CPackedDuration(1440, DurationUnit::ElapsedDays).Packed(), 2);
    const int x = plan.Task("X", 2);
    plan.Link(a, m, FS, CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed());
    plan.Link(m, f);
    plan.Link(s, x, SS, CPackedDuration(240, DurationUnit::Hours).Packed());
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[m].start, At(3, 18));
    EXPECT_EQ(plan[s].start, At(3, 18));
    EXPECT_EQ(plan[x].start, At(4, 13));
    EXPECT_EQ(plan[0].finish, At(6, 12));
    EXPECT_EQ(plan[f].lateFinish, At(6, 12));
    EXPECT_EQ(plan[a].lateFinish, At(5, 8));
    EXPECT_EQ(InDays(plan[a].totalSlack), 1);
    plan.ExpectInvariants();
}

// A task that holds every task starting a summary through an elapsed lag
// into the summary is held by the summary's start bound in calendar time. T
// starts S's tasks A and B (an elapsed day each) a day earlier, on Sunday
// 08:00; X follows S's start by a working day, so S may start as late as
// Monday 08:00 (a working day later still leaves X its Tuesday). That is
// no working time after Sunday, but a whole day for T: it may start on
// Tuesday 08:00.
void BuildElapsedDriverPlan(CPlan& plan)
{
    const int elapsedDay = CPackedDuration(1440, DurationUnit::ElapsedDays).Packed();
    const int t = plan.Task("T", 1);
    const int s = plan.Summary("S");
    plan.TaskPacked("A", elapsedDay, 2);
    plan.TaskPacked("B", elapsedDay, 2);
    const int x = plan.Task("X", 2);
    plan.Link(t, s, SF, CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed());
    plan.Link(s, x, SS, Days(1));
}

TEST(ScheduleSummaries, WhatHoldsASummarysTasksThroughAnElapsedLagIsHeldInCalendarTime)
{
    CPlan plan;
    BuildElapsedDriverPlan(plan);
    const int t = 1, a = 3, x = 5;
    ASSERT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[a].start, At(3, 8));
    EXPECT_EQ(plan[x].start, At(5, 8));
    EXPECT_EQ(plan[0].finish, At(6, 17));
    EXPECT_EQ(plan[t].lateStart, At(5, 8));
    EXPECT_EQ(InDays(plan[t].totalSlack), 1);
    EXPECT_FALSE(plan[t].critical);
    plan.ExpectInvariants();
    EXPECT_EQ(FinishWithPinned(BuildElapsedDriverPlan, t, ConstraintType::MustStartOn, At(6, 8)), At(7, 17));
    ExpectSlackHolds(BuildElapsedDriverPlan, plan, t);
}

TEST(ScheduleSummaries, RollUpSumsCostsWorkAndProgress)
{
    CPlan plan;
    const int s = plan.Summary("S");
    const int a = plan.Task("a", 2, 2);
    const int b = plan.Task("b", 2, 2);
    plan.nodes[a].EditExtra().actualStart = At(4, 8);
    plan.nodes[a].EditExtra().actualFinish = At(5, 17);
    plan.nodes[a].EditExtra().actualDuration = Days(2);
    plan.nodes[a].EditExtra().percentComplete = 100;
    plan.nodes[a].EditExtra().actualCost = COleCurrency(1000, 0);
    plan.nodes[b].EditExtra().remainingCost = COleCurrency(500, 0);
    plan.nodes[a].EditExtra().work = CPackedDuration(600, DurationUnit::Hours).Packed();
    plan.nodes[b].EditExtra().work = CPackedDuration(300, DurationUnit::ElapsedMinutes).Packed();
    plan.nodes[s].EditExtra().fixedCost = COleCurrency(200, 0);
    plan.nodes[s].EditExtra().fixedCostAccrual = FixedCostAccrual::AtEnd; // all of it still to spend
    EXPECT_TRUE(plan.Run().Succeeded());

    EXPECT_EQ(plan[s].Extra().percentComplete, 50);
    EXPECT_EQ(plan[s].Extra().actualStart, At(4, 8));
    EXPECT_FALSE(plan[s].Extra().actualFinish.IsValid()) << "b is not finished";
    EXPECT_EQ(plan[s].Extra().work, CPackedDuration(900, DurationUnit::ElapsedHours).Packed());
    EXPECT_EQ(plan[s].Extra().actualCost, COleCurrency(1000, 0));
    EXPECT_EQ(plan[s].Extra().remainingCost, COleCurrency(700, 0));
    EXPECT_EQ(plan[s].Cost(), COleCurrency(1700, 0));
    EXPECT_EQ(plan[s].Extra().actualDuration, CPackedDuration(480, DurationUnit::Days).Packed());
    EXPECT_EQ(plan[s].remainingDuration, CPackedDuration(480, DurationUnit::Days).Packed());
    EXPECT_FALSE(plan[a].critical) << "complete";

    plan.nodes[b].EditExtra().actualStart = At(6, 8);
    plan.nodes[b].EditExtra().actualFinish = At(7, 17);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[s].Extra().actualFinish, plan[s].earlyFinish) << "every task is finished";
}

// A summary's percent work complete is its tasks' actual work over their
// work, though none of its other fields changes with it.
TEST(ScheduleSummaries, PercentWorkCompleteIsTheTasksActualWorkOverTheirWork)
{
    CPlan plan;
    const int s = plan.Summary("S");
    const int a = plan.Task("a", 2, 2);
    plan.nodes[a].EditExtra().actualDuration = Days(0);
    plan.nodes[a].EditExtra().work = CPackedDuration(600, DurationUnit::Hours).Packed();
    plan.nodes[a].EditExtra().actualWork = CPackedDuration(240, DurationUnit::Hours).Packed();
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[s].Extra().actualDuration, Days(0));
    EXPECT_EQ(plan[s].Extra().percentWorkComplete, 40);
}

// A summary's work adds its tasks' one after another, each step as a
// duration of the first task's unit holds it: turned elapsed by an elapsed
// amount, saturated where the sum runs past what a duration holds.
TEST(ScheduleSummaries, RollUpAddsDurationsStepByStep)
{
    const auto packed = [](int amount, int unit, bool estimated = false) {
        return CPackedDuration(amount, unit, estimated).Packed();
    };
    const int max = CPackedDuration::kMaxAmount;
    const int noUnit = 60 << 5 | 13; // a unit code no unit has, as a file may carry
    const struct
    {
        const char* name;
        std::vector<int> work;
        int sum;
    } cases[] = {
        {"one task's as it came", {noUnit}, noUnit},
        {"in the first's unit, estimated as it is",
         {packed(60, DurationUnit::Hours, true), packed(480, DurationUnit::Days)},
         packed(540, DurationUnit::Hours, true)},
        {"elapsed once any is",
         {packed(60, DurationUnit::Hours), packed(480, DurationUnit::Days),
          packed(30, DurationUnit::ElapsedMinutes)},
         packed(570, DurationUnit::ElapsedHours)},
        {"no unit counts as minutes, not turned elapsed by the step that reads it",
         {noUnit, packed(1440, DurationUnit::ElapsedDays)},
         packed(1500, DurationUnit::Minutes)},
        {"no unit counts as minutes, turned elapsed by a later step",
         {noUnit, packed(60, DurationUnit::Hours), packed(1440, DurationUnit::ElapsedDays)},
         packed(1560, DurationUnit::ElapsedMinutes)},
        {"percent stays percent",
         {packed(10, DurationUnit::Percent), packed(60, DurationUnit::ElapsedHours)},
         packed(70, DurationUnit::Percent)},
        {"saturated at each step",
         {packed(max, DurationUnit::Minutes), packed(max, DurationUnit::Minutes),
          packed(-max, DurationUnit::Minutes)},
         packed(0, DurationUnit::Minutes)},
    };
    for (const auto& test : cases) {
        CPlan plan;
        const int summary = plan.Summary("S");
        for (const int work : test.work)
            plan.nodes[static_cast<size_t>(plan.Task("t", 1, 2))].EditExtra().work = work;
        const CScheduleGraph graph(plan.nodes, plan.links);
        RollUpSummaryNodes(plan.nodes, graph);
        EXPECT_EQ(plan.nodes[static_cast<size_t>(summary)].Extra().work, test.sum) << test.name;
    }
}

// A summary's dates are its first task's, then the earliest start and
// latest finish of its tasks' valid dates: a date that could not be
// computed is passed over, unless the first task holds it and no task
// after has one.
TEST(ScheduleSummaries, RollUpTakesTheEarliestStartAndLatestFinishOfValidDates)
{
    const COleDateTime none = COleDateTime::Invalid();
    const struct
    {
        const char* name;
        std::vector<COleDateTime> starts, finishes;
        COleDateTime start, finish;
    } cases[] = {
        {"earliest and latest",
         {At(5, 8), At(4, 8), At(6, 8)},
         {At(5, 17), At(7, 17), At(6, 17)},
         At(4, 8),
         At(7, 17)},
        {"a date not computed passed over", {At(5, 8), none}, {At(5, 17), none}, At(5, 8), At(5, 17)},
        {"the first's not computed, replaced", {none, At(6, 8)}, {none, At(6, 17)}, At(6, 8), At(6, 17)},
        {"the first's not computed, kept", {none, none}, {none, none}, none, none},
    };
    for (const auto& test : cases) {
        CPlan plan;
        const int summary = plan.Summary("S");
        for (size_t i = 0; i < test.starts.size(); ++i) {
            CScheduleNode& task = plan.nodes[static_cast<size_t>(plan.Task("t", 1, 2))];
            task.earlyStart = task.lateStart = test.starts[i];
            task.earlyFinish = task.lateFinish = test.finishes[i];
        }
        const CScheduleGraph graph(plan.nodes, plan.links);
        RollUpSummaryNodes(plan.nodes, graph);
        const CScheduleNode& rolledUp = plan.nodes[static_cast<size_t>(summary)];
        for (const COleDateTime* start : {&rolledUp.earlyStart, &rolledUp.lateStart})
            EXPECT_EQ(*start, test.start) << test.name;
        for (const COleDateTime* finish : {&rolledUp.earlyFinish, &rolledUp.lateFinish})
            EXPECT_EQ(*finish, test.finish) << test.name;
    }
}

TEST(ScheduleSummaries, RemainingFixedCostFollowsAccrual)
{
    const struct
    {
        const char* name;
        int accrual, percent;
        COleCurrency remaining;
    } cases[] = {
        {"atStart", FixedCostAccrual::AtStart, 0, COleCurrency(0)},
        {"atEndNotDone", FixedCostAccrual::AtEnd, 99, COleCurrency(300, 0)},
        {"atEndDone", FixedCostAccrual::AtEnd, 100, COleCurrency(0)},
        {"prorated", FixedCostAccrual::Prorated, 25, COleCurrency(225, 0)},
    };
    for (const auto& c : cases) {
        CScheduleNode node;
        node.EditExtra().fixedCost = COleCurrency(300, 0);
        node.EditExtra().fixedCostAccrual = c.accrual;
        node.EditExtra().percentComplete = c.percent;
        EXPECT_EQ(GetRemainingFixedCost(node.Extra()), c.remaining) << c.name;
    }
}

TEST(ScheduleSummaries, SummaryOnlyRollUpKeepsTheDates)
{
    CPlan plan;
    const int s = plan.Summary("S");
    const int a = plan.Task("a", 1, 2);
    plan.nodes[a].earlyStart = plan.nodes[a].lateStart = At(4, 8);
    plan.nodes[a].earlyFinish = plan.nodes[a].lateFinish = At(4, 17);
    const CScheduleEngine engine(plan.calendar, plan.options);
    engine.CalculateSummary(plan.nodes, plan.links);
    EXPECT_EQ(plan[s].start, At(4, 8));
    EXPECT_EQ(plan[s].finish, At(4, 17));
    EXPECT_EQ(plan[a].start, At(4, 8));
}

TEST(ScheduleLoops, ALoopIsReportedAndTheRestIsScheduled)
{
    CPlan plan;
    const int a = plan.Task("A", 1);
    const int b = plan.Task("B", 2);
    const int c = plan.Task("C", 1);
    const int d = plan.Task("D", 1);
    plan.Link(a, b);
    plan.Link(b, a);
    plan.Link(b, c);
    plan.Link(d, d);
    const CScheduleOutcome outcome = plan.Run();
    EXPECT_TRUE(outcome.Succeeded());
    EXPECT_EQ(outcome.loopNodes, (std::vector<int>{a, b, d}));
    EXPECT_EQ(plan[a].earlyStart, At(4, 8));
    EXPECT_EQ(plan[a].earlyFinish, At(4, 17));
    EXPECT_EQ(plan[b].earlyStart, At(4, 8));
    EXPECT_EQ(plan[b].earlyFinish, At(5, 17));
    EXPECT_EQ(plan[c].earlyStart, At(6, 8)) << "after B, although B is in a loop";
    EXPECT_EQ(plan[d].earlyStart, At(4, 8));
    plan.ExpectInvariants();
}

TEST(ScheduleLoops, ASummaryLinkedToItsOwnTaskIsALoop)
{
    CPlan plan;
    const int s = plan.Summary("S");
    const int a = plan.Task("a", 1, 2);
    plan.Link(a, s);
    const CScheduleOutcome outcome = plan.Run();
    EXPECT_EQ(outcome.loopNodes, (std::vector<int>{s, a}));
    EXPECT_EQ(plan[a].earlyStart, At(4, 8));
    EXPECT_EQ(plan[s].finish, At(4, 17));
}

TEST(ScheduleProjects, TheTopTaskAloneGetsSaneDates)
{
    CPlan plan;
    EXPECT_TRUE(plan.Run().Succeeded());
    const CScheduleNode& top = plan[0];
    EXPECT_EQ(top.earlyStart, At(4, 8));
    EXPECT_EQ(top.earlyFinish, At(4, 8));
    EXPECT_EQ(top.lateStart, At(4, 8));
    EXPECT_EQ(top.lateFinish, At(4, 8));
    EXPECT_EQ(InDays(top.totalSlack), 0);
    EXPECT_FALSE(top.critical);
    EXPECT_EQ(top.finish, At(4, 8));
}

TEST(ScheduleProjects, NothingToScheduleOrNoWayToScheduleIt)
{
    std::vector<CScheduleNode> none;
    const CCalendar calendar;
    CScheduleOptions options;
    options.projectStart = At(4, 8);
    EXPECT_TRUE(CScheduleEngine(calendar, options).Calculate(none, {}).Succeeded());

    CPlan idle;
    const int a = idle.Task("A", 1);
    for (int weekday = 0; weekday < 7; ++weekday)
        idle.calendar.SetDayOfWeekHours(weekday, {});
    const CScheduleOutcome outcome = idle.Run();
    EXPECT_TRUE(outcome.noWorkingTime);
    EXPECT_FALSE(outcome.Succeeded());
    EXPECT_TRUE(idle[a].earlyStart.IsNull()) << "nothing was touched";

    CPlan undated;
    undated.options.projectStart = COleDateTime();
    undated.Task("A", 1);
    EXPECT_TRUE(undated.Run().noProjectDate);

    CPlan endless;
    endless.options.projectStart = COleDateTime(9999, 12, 1, 8, 0, 0);
    const int b = endless.Task("B", 100);
    EXPECT_TRUE(endless.Run().datesOutOfRange);
    EXPECT_FALSE(endless[b].earlyFinish.IsValid());
}

} // namespace
