// Total slack, free slack and the Critical flag.
#include "ScheduleTestSupport.h"

#include <vector>

using namespace ScheduleTest;

namespace {

TEST(ScheduleSlack, FreeSlackFollowsTheLinkTypeAndLag)
{
    // K (3 days) holds Q (2 days) to Thursday 08:00 - Friday 17:00; P (1
    // day, Monday) is linked to Q as the row says.
    const struct
    {
        const char* name;
        int type, lag;
        double freeSlack, totalSlack;
    } cases[] = {
        {"finishToStart", FS, 0, 2, 2},
        {"finishToStartNoElapsedDays", FS, CPackedDuration(0, DurationUnit::ElapsedDays).Packed(), 2, 2},
        {"finishToStartNoPercent", FS, CPackedDuration(0, DurationUnit::Percent).Packed(), 2, 2},
        {"finishToStartPlusADay", FS, Days(1), 1, 1},
        {"finishToStartMinusADay", FS, Days(-1), 3, 3},
        {"startToStart", SS, 0, 3, 3},
        {"startToStartPlusADay", SS, Days(1), 2, 2},
        {"finishToFinish", FF, 0, 4, 4},
        {"startToFinishCappedByTotalSlack", SF, 0, 4, 4},
    };
    for (const auto& c : cases) {
        CPlan plan;
        const int k = plan.Task("K", 3);
        const int q = plan.Task("Q", 2);
        const int p = plan.Task("P", 1);
        plan.Link(k, q);
        plan.Link(p, q, c.type, c.lag);
        EXPECT_TRUE(plan.Run().Succeeded()) << c.name;
        EXPECT_EQ(plan[q].earlyStart, At(7, 8)) << c.name;
        EXPECT_EQ(InDays(plan[p].freeSlack), c.freeSlack) << c.name;
        EXPECT_EQ(InDays(plan[p].totalSlack), c.totalSlack) << c.name;
        EXPECT_FALSE(plan[p].critical) << c.name;
        EXPECT_TRUE(plan[k].critical) << c.name;
        plan.ExpectInvariants();
    }
}

// A task linked to two successors: Q, held by K to Thursday, leaves P two
// days, R, held by J to Wednesday, one. Free slack is the least, whichever
// link comes first, and whichever date a link runs from: a day's lag to R
// leaves none. Total slack follows Q, which ends the project.
TEST(ScheduleSlack, FreeSlackIsTheLeastAnyLinkLeaves)
{
    struct SLinkFromP
    {
        bool toR;
        int lag;
    };
    const struct
    {
        const char* name;
        std::vector<SLinkFromP> links;
        double freeSlack;
    } cases[] = {
        {"tighter link second", {{false, 0}, {true, 0}}, 1},
        {"tighter link first", {{true, 0}, {false, 0}}, 1},
        {"a lag leaves none, link second", {{false, 0}, {true, Days(1)}}, 0},
        {"a lag leaves none, link first", {{true, Days(1)}, {false, 0}}, 0},
    };
    for (const auto& test : cases) {
        CPlan plan;
        const int k = plan.Task("K", 3);
        const int q = plan.Task("Q", 2);
        const int j = plan.Task("J", 2);
        const int r = plan.Task("R", 1);
        const int p = plan.Task("P", 1);
        plan.Link(k, q);
        plan.Link(j, r);
        for (const SLinkFromP& link : test.links)
            plan.Link(p, link.toR ? r : q, FS, link.lag);
        EXPECT_TRUE(plan.Run().Succeeded());
        EXPECT_EQ(plan[r].earlyStart, At(6, 8));
        EXPECT_EQ(InDays(plan[p].freeSlack), test.freeSlack) << test.name;
        EXPECT_EQ(InDays(plan[p].totalSlack), 2) << test.name;
        plan.ExpectInvariants();
    }
}

// An elapsed task that ends in time off slips by its start slack, more
// than the working time from its finish to its late finish: the link to
// the successor that sets that late finish still leaves only that time.
TEST(ScheduleSlack, AnElapsedTaskEndingInTimeOffLeavesItsLinksFreeSlack)
{
    CPlan plan;
    const int k = plan.Task("K", 3);
    const int q = plan.Task("Q", 2);
    const int e = plan.TaskPacked("E", CPackedDuration(600, DurationUnit::ElapsedHours).Packed());
    plan.Link(k, q);
    plan.Link(e, q);
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[e].earlyFinish, At(4, 18));
    EXPECT_EQ(plan[q].earlyStart, At(7, 8));
    EXPECT_EQ(plan[e].lateFinish, At(7, 8));
    EXPECT_EQ(InDays(plan[e].totalSlack), 3) << "Monday 08:00 to Wednesday 22:00";
    EXPECT_EQ(InDays(plan[e].freeSlack), 2) << "Monday 18:00 to Thursday 08:00";
    plan.ExpectInvariants();
}

TEST(ScheduleSlack, CriticalSettings)
{
    const struct
    {
        const char* name;
        bool multipleCriticalPaths;
        int criticalSlack;
        int percentComplete;
        bool sideCritical;
        double sideSlack;
    } cases[] = {
        {"defaults", false, 0, 0, false, 3},
        {"slackUpToThreeDays", false, Days(3), 0, true, 3},
        {"slackUpToTwoDays", false, Days(2), 0, false, 3},
        {"multipleCriticalPaths", true, 0, 0, true, 0},
        {"completeIsNeverCritical", true, 0, 100, false, 0},
    };
    for (const auto& c : cases) {
        CPlan plan;
        plan.options.multipleCriticalPaths = c.multipleCriticalPaths;
        plan.options.criticalSlack = c.criticalSlack;
        const int a = plan.Task("A", 3);
        const int b = plan.Task("B", 1);
        const int side = plan.Task("side", 1);
        plan.Link(a, b);
        plan.nodes[side].EditExtra().percentComplete = c.percentComplete;
        EXPECT_TRUE(plan.Run().Succeeded()) << c.name;
        EXPECT_EQ(plan[side].critical, c.sideCritical) << c.name;
        EXPECT_EQ(InDays(plan[side].totalSlack), c.sideSlack) << c.name;
        EXPECT_TRUE(plan[b].critical) << c.name;
        if (c.multipleCriticalPaths) {
            EXPECT_EQ(plan[side].lateFinish, plan[side].earlyFinish) << c.name;
        }
        plan.ExpectInvariants();
    }
}

TEST(ScheduleSlack, ConstraintsCanMakeSlackNegative)
{
    CPlan plan;
    const int a = plan.Task("A", 3);
    const int b = plan.Task("B", 2);
    plan.Link(a, b);
    plan.Constrain(b, ConstraintType::MustFinishOn, At(7, 17)); // a day before A's chain allows
    EXPECT_TRUE(plan.Run().Succeeded());
    EXPECT_EQ(plan[b].earlyStart, At(6, 8));
    EXPECT_EQ(plan[a].lateFinish, At(5, 17));
    EXPECT_EQ(InDays(plan[a].totalSlack), -1);
    EXPECT_EQ(InDays(plan[a].freeSlack), -1) << "never above total slack";
    EXPECT_TRUE(plan[a].critical);
}

} // namespace
