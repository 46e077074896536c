// What a user is shown of a schedule, over random small projects full of
// elapsed durations and lags, constraints dated in time off and projects
// scheduled back from their finish: the dates the passes keep a minute
// before the time off never show that minute, and Critical says what the
// total slack shows. Seeded as the slack properties are, through the same
// TESSIVAL_SCHEDULE_SEEDS.
#include "RandomProject.h"
#include "ScheduleTestSupport.h"

#include "model/format/NumberFormat.h"

#include <cstdlib>
#include <iostream>
#include <random>

using namespace ScheduleTest;

namespace {

// Every duration, lag, working hour and date of these projects is a whole
// half hour, so every date a schedule shows is one too; a shown date a
// minute off the boundary of a working period is the passes' own step.
SRandomProject MakeElapsedProject(unsigned seed)
{
    std::mt19937 random(seed);
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    // Draws in statements of their own, so that every compiler makes the
    // same plans (the order of a call's arguments is its own).
    const auto pickDate = [&](int firstDay, int days) {
        const int hour = pick(24);
        const int day = firstDay + pick(days);
        return At(day, hour);
    };
    SRandomProject project;
    project.calendarKind = pick(4);
    project.fromStart = pick(4) != 0;
    {
        const int hour = 6 + pick(14);
        const int day = project.fromStart ? 4 + pick(3) : 15 + pick(4);
        project.passDate = At(day, hour);
    }
    DrawOutline(project, pick);
    const int durations[] = {Days(0),
                             Days(0.5),
                             Days(1),
                             Days(2),
                             CPackedDuration(180, DurationUnit::Hours).Packed(),
                             CPackedDuration(1440, DurationUnit::ElapsedDays).Packed(),
                             CPackedDuration(2880, DurationUnit::ElapsedDays).Packed(),
                             CPackedDuration(600, DurationUnit::ElapsedHours).Packed(),
                             CPackedDuration(180, DurationUnit::ElapsedHours).Packed(),
                             CPackedDuration(0, DurationUnit::ElapsedDays).Packed()};
    for (SRandomRow& row : project.rows) {
        if (row.summary)
            continue;
        row.duration = durations[pick(10)];
        // Any constraint, its date at any hour of any day (weekends too).
        const int kind = pick(12);
        if (kind <= ConstraintType::FinishNoLaterThan) {
            row.constraintType = kind;
            if (ConstraintType::HasDate(kind))
                row.constraintDate = pickDate(4, 10);
        }
    }
    const int lags[] = {0,
                        0,
                        Days(1),
                        Days(-1),
                        CPackedDuration(240, DurationUnit::Hours).Packed(),
                        CPackedDuration(50, DurationUnit::Percent).Packed(),
                        CPackedDuration(-1440, DurationUnit::ElapsedDays).Packed(),
                        CPackedDuration(120, DurationUnit::ElapsedHours).Packed(),
                        CPackedDuration(1440, DurationUnit::ElapsedDays).Packed(),
                        CPackedDuration(-180, DurationUnit::ElapsedHours).Packed()};
    DrawLinks(project, pick, lags, [](int&) {});
    return project;
}

// The working-period boundary of its day that the date lies one minute
// before or after, as minutes after midnight; -1 for none.
int MinuteOffABoundary(const CCalendar& calendar, const COleDateTime& date)
{
    COleDateTime::Parts parts;
    if (!date.GetParts(parts))
        return -1;
    const int minute = parts.hour * 60 + parts.minute;
    for (const int boundary : calendar.GetDayHours(parts.year, parts.month, parts.day))
        if (minute == boundary - 1 || minute == boundary + 1)
            return boundary;
    return -1;
}

TEST(ScheduleProperties, ShownDatesLandOnWorkingTimeAndCriticalMeansNoSlackAsShown)
{
    const SSeedRange range = SeedRangeFromEnvironment();
    const CNumberFormat format;
    std::vector<unsigned> failingSeeds;
    int scheduled = 0, tried = 0;
    for (unsigned seed = range.first; seed <= range.last; ++seed, ++tried) {
        const int failuresBefore =
            testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        const SRandomProject project = MakeElapsedProject(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + project.Describe());
        CPlan plan;
        project.Build(plan);
        if (!plan.Run().Succeeded())
            continue;
        ++scheduled;
        if (range.first == range.last)
            std::cout << DescribeSchedule(plan);
        for (int i = 0; i < static_cast<int>(plan.nodes.size()); ++i) {
            const CScheduleNode& node = plan[i];
            const std::pair<const char*, const COleDateTime*> dates[] = {{"start", &node.start},
                                                                         {"finish", &node.finish},
                                                                         {"early start", &node.earlyStart},
                                                                         {"early finish", &node.earlyFinish},
                                                                         {"late start", &node.lateStart},
                                                                         {"late finish", &node.lateFinish}};
            for (const auto& [name, date] : dates)
                EXPECT_EQ(MinuteOffABoundary(plan.calendar, *date), -1)
                    << "row " << i << " " << name << " " << testing::PrintToString(*date);
            // Slack is whole half hours as well: a minute of it is the step
            // showing, which would make or unmake a critical task.
            const int slack = CPackedDuration::FromPacked(node.totalSlack).Amount();
            const std::string shown =
                format.FormatPackedDurationEx(node.totalSlack, DurationStyle::Letters).toStdString();
            EXPECT_EQ(slack % 30, 0) << "row " << i << " total slack " << shown;
            if (node.Extra().percentComplete < 100 && !(node.summary && !node.hasChildren)) {
                EXPECT_EQ(node.critical, slack <= 0) << "row " << i << " total slack " << shown;
            }
        }
        if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() !=
            failuresBefore) {
            failingSeeds.push_back(seed);
            if (!range.longRun || failingSeeds.size() >= 200)
                break;
        }
    }
    if (range.longRun) {
        std::cout << "scheduled " << scheduled << "; failing seeds (" << failingSeeds.size() << " of "
                  << range.last - range.first + 1 << "):";
        for (const unsigned seed : failingSeeds)
            std::cout << " " << seed;
        std::cout << std::endl;
    }
    EXPECT_GT(scheduled, tried / 2) << "most projects schedule";
}

} // namespace
