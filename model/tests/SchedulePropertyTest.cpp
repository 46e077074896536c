// What total slack promises, over random small projects: summaries, every
// link type with lags, constraints and a few calendars. Seeded, so that a
// failure names the project that shows it.
#include "RandomProject.h"
#include "ScheduleTestSupport.h"

#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>

using namespace ScheduleTest;

namespace {

// Elapsed durations and lags tell a Friday evening from the Monday morning
// after it, which working-time slack cannot: the passes count those dates in
// calendar time. Seeds 1-1000000 keep every promise; a long run beyond
// them lists any seed to look into. A run of one seed prints its schedule.
//
// Links run down the rows and never between a summary and its own tasks,
// so that no loop forms. Constraints that override links (must start or
// finish on, no later than) give negative slack on purpose, and hold the
// finish however late a critical task runs: where one is drawn, only the
// first promise is checked, and only on tasks that have slack to spend.
SRandomProject MakeRandomProject(unsigned seed)
{
    std::mt19937 random(seed);
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    // Two draws in one call's arguments come in an order each compiler
    // chooses: draw them in statements so every build makes the same plans.
    const auto pickDate = [&] {
        const int hour = 8 + pick(9);
        const int day = 4 + pick(8);
        return At(day, hour);
    };
    SRandomProject project;
    project.calendarKind = pick(4);
    DrawOutline(project, pick);
    const int durations[] = {Days(0),
                             Days(0.5),
                             Days(1),
                             Days(1),
                             Days(2),
                             Days(3),
                             CPackedDuration(180, DurationUnit::Hours).Packed(),
                             Days(4),
                             CPackedDuration(1440, DurationUnit::ElapsedDays).Packed(),
                             CPackedDuration(600, DurationUnit::ElapsedHours).Packed()};
    const int overridingTypes[] = {ConstraintType::MustStartOn, ConstraintType::MustFinishOn,
                                   ConstraintType::StartNoLaterThan, ConstraintType::FinishNoLaterThan};
    for (SRandomRow& row : project.rows) {
        if (row.summary)
            continue;
        row.duration = durations[pick(10)];
        const int kind = pick(14);
        switch (kind) {
        case 0:
            row.constraintType = ConstraintType::StartNoEarlierThan;
            row.constraintDate = pickDate();
            break;
        case 1:
            row.constraintType = ConstraintType::FinishNoEarlierThan;
            row.constraintDate = pickDate();
            break;
        case 2:
            row.constraintType = ConstraintType::AsLateAsPossible;
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            row.constraintType = overridingTypes[kind - 3];
            row.constraintDate = pickDate();
            project.overriding = true;
            break;
        default:
            break;
        }
    }

    const int lags[] = {0,
                        0,
                        0,
                        Days(1),
                        Days(-1),
                        CPackedDuration(240, DurationUnit::Hours).Packed(),
                        CPackedDuration(50, DurationUnit::Percent).Packed(),
                        CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed()};
    DrawLinks(project, pick, lags, [&](int& lag) {
        // Now and then a lag no date can hold.
        if (pick(40) == 0) {
            project.farFuture = true;
            lag = CPackedDuration(CPackedDuration::kMaxAmount, DurationUnit::ElapsedDays).Packed();
        }
    });
    return project;
}

TEST(ScheduleProperties, TotalSlackIsWhatATaskMayBeDelayedWithoutMovingTheFinish)
{
    int failed = 0;
    const SSeedRange range = SeedRangeFromEnvironment();
    std::vector<unsigned> failingSeeds;
    const auto failuresSoFar = [] {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    };
    for (unsigned seed = range.first; seed <= range.last; ++seed) {
        const int partsBefore = failuresSoFar();
        const SRandomProject project = MakeRandomProject(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + project.Describe());
        const auto build = [&](CPlan& plan) { project.Build(plan); };
        CPlan plan;
        build(plan);
        const CScheduleOutcome outcome = plan.Run();
        if (range.first == range.last)
            std::cout << DescribeSchedule(plan);
        if (!outcome.Succeeded()) {
            ++failed;
            EXPECT_TRUE(project.farFuture) << "only a lag of a hundred years from 9900 fails";
            if (failuresSoFar() != partsBefore)
                failingSeeds.push_back(seed);
            continue;
        }
        // No late date before its early date without a failure, or a
        // constraint broken on purpose (negative slack). In working time: a
        // milestone's Friday 17:00 is the Monday 08:00 after it.
        for (int i = 0; i < static_cast<int>(plan.nodes.size()); ++i) {
            if (project.overriding && CPackedDuration::FromPacked(plan[i].totalSlack).Amount() < 0)
                continue;
            EXPECT_GE(plan.WorkingMinutes(plan[i].earlyStart, plan[i].lateStart), 0) << i;
            EXPECT_GE(plan.WorkingMinutes(plan[i].earlyFinish, plan[i].lateFinish), 0) << i;
        }
        for (int task = 1; task < static_cast<int>(plan.nodes.size()); ++task)
            if (!plan[task].summary)
                ExpectSlackHolds(build, plan, task, !project.overriding);
        if (failuresSoFar() != partsBefore) {
            failingSeeds.push_back(seed);
            if (!range.longRun || failingSeeds.size() >= 200)
                break;
        }
    }
    if (range.longRun) {
        std::ostringstream seeds;
        for (const unsigned seed : failingSeeds)
            seeds << " " << seed;
        std::cout << "failing seeds (" << failingSeeds.size() << " of " << range.last - range.first + 1
                  << "):" << seeds.str() << std::endl;
    }
    if (!range.longRun) {
        EXPECT_GT(failed, 0) << "some projects must fail";
    }
}

} // namespace
