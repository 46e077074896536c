#pragma once

#include "ScheduleTestSupport.h"
#include "model/tests/SeedRange.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <vector>

// Random small projects for the scheduling property tests: what a seed
// draws, the plan it builds, and how a failing seed is shown.
namespace ScheduleTest {

struct SRandomRow
{
    int level = 1;
    bool summary = false;
    int duration = 0; // packed
    int constraintType = ConstraintType::AsSoonAsPossible;
    COleDateTime constraintDate;
};

// A project drawn from a seed, and the plan it makes.
struct SRandomProject
{
    int calendarKind = 0;
    bool farFuture = false;
    bool overriding = false; // a constraint that may break a link
    // Scheduled from this start (Monday 08:00 when none), or back from it as
    // the project's finish.
    bool fromStart = true;
    COleDateTime passDate;
    std::vector<SRandomRow> rows;
    std::vector<CScheduleLink> links;

    void Build(CPlan& plan) const
    {
        plan.options.scheduleFromStart = fromStart;
        const COleDateTime date = farFuture            ? COleDateTime(9900, 3, 6, 8, 0, 0)
                                  : passDate.IsValid() ? passDate
                                                       : At(4, 8);
        (fromStart ? plan.options.projectStart : plan.options.projectFinish) = date;
        switch (calendarKind) {
        case 1: // a day off and a short day
            plan.calendar.SetExceptionRange(At(6, 0), COleDateTime::Null(), {});
            plan.calendar.SetExceptionRange(At(11, 0), COleDateTime::Null(), {600, 720});
            break;
        case 2: // three shifts, Saturdays too
            plan.calendar.SetNormalHours({360, 600, 660, 900, 960, 1200});
            plan.calendar.SetUsesNormalHours(6, true);
            break;
        case 3: // round the clock, weekdays only
            plan.calendar.SetNormalHours({0, 1440});
            break;
        default:
            break;
        }
        for (const SRandomRow& row : rows) {
            const int node =
                row.summary ? plan.Summary("S", row.level) : plan.TaskPacked("T", row.duration, row.level);
            plan.Constrain(node, row.constraintType, row.constraintDate);
        }
        for (const CScheduleLink& link : links)
            plan.Link(link.predecessor, link.successor, link.type, link.lag);
    }

    std::string Describe() const
    {
        std::ostringstream text;
        text << "calendar " << calendarKind << (farFuture ? ", year 9900" : "");
        if (passDate.IsValid())
            text << (fromStart ? ", from the start " : ", back from the finish ")
                 << testing::PrintToString(passDate);
        text << "\n";
        for (size_t i = 0; i < rows.size(); ++i) {
            const SRandomRow& row = rows[i];
            text << i + 1 << ": level " << row.level;
            if (row.summary)
                text << " summary";
            else
                text << " duration " << CPackedDuration::FromPacked(row.duration).Amount() << "m unit "
                     << CPackedDuration::FromPacked(row.duration).Unit() << " constraint "
                     << row.constraintType << " "
                     << (row.constraintDate.IsValid() ? testing::PrintToString(row.constraintDate) : "");
            text << "\n";
        }
        for (const CScheduleLink& link : links)
            text << link.predecessor << " -> " << link.successor << " type " << link.type << " lag "
                 << CPackedDuration::FromPacked(link.lag).Amount() << " unit "
                 << CPackedDuration::FromPacked(link.lag).Unit() << "\n";
        return text.str();
    }
};

// The last row of each row's outline: its own tasks lie between. Links
// drawn after it never join a summary and its own tasks.
inline std::vector<int> LastRowsOfOutlines(const std::vector<SRandomRow>& rows)
{
    const int count = static_cast<int>(rows.size());
    std::vector<int> last(rows.size());
    for (int i = count - 1; i >= 0; --i) {
        last[static_cast<size_t>(i)] = i;
        for (int j = i + 1;
             j < count && rows[static_cast<size_t>(j)].level > rows[static_cast<size_t>(i)].level; ++j)
            last[static_cast<size_t>(i)] = j;
    }
    return last;
}

// Draws the rows of a project: so many, each at most one level below the
// row before it and never deeper than three; a row with deeper rows after
// it is their summary.
template <class Pick> void DrawOutline(SRandomProject& project, Pick& pick, int rowCount)
{
    int level = 1;
    for (int i = 0; i < rowCount; ++i) {
        level = 1 + pick(std::min(level + 1, 3));
        SRandomRow row;
        row.level = level;
        project.rows.push_back(row);
    }
    for (size_t i = 0; i + 1 < project.rows.size(); ++i)
        project.rows[i].summary = project.rows[i + 1].level > project.rows[i].level;
}

// The same for three to ten rows.
template <class Pick> void DrawOutline(SRandomProject& project, Pick& pick)
{
    DrawOutline(project, pick, 3 + pick(8));
}

// Draws the links of a project whose rows are drawn: up to three more
// than there are rows, each from a row to one after its outline, of any
// type, with a lag from lags that adjust may change (it draws after the
// lag, before the type). A percentage of a summary's span shrinks as its
// first task is delayed, so that the finish may come earlier and slack
// means nothing: a summary's percentage lag becomes a day.
template <class Pick, class Adjust>
void DrawLinks(SRandomProject& project, Pick& pick, std::span<const int> lags, const Adjust& adjust)
{
    const int rowCount = static_cast<int>(project.rows.size());
    const std::vector<int> last = LastRowsOfOutlines(project.rows);
    const int linkCount = pick(rowCount + 3);
    for (int l = 0; l < linkCount; ++l) {
        const int from = pick(rowCount);
        const int firstAfter = last[static_cast<size_t>(from)] + 1;
        if (firstAfter >= rowCount)
            continue;
        const int to = firstAfter + pick(rowCount - firstAfter);
        int lag = lags[static_cast<size_t>(pick(static_cast<int>(lags.size())))];
        if (project.rows[static_cast<size_t>(from)].summary &&
            CPackedDuration::FromPacked(lag).Unit() == DurationUnit::Percent)
            lag = Days(1);
        adjust(lag);
        // Node 0 is the plan's top task: rows start at 1.
        project.links.push_back({from + 1, to + 1, pick(4), lag});
    }
}

// Every task's dates and slack, for a look at one seed by hand.
inline std::string DescribeSchedule(const CPlan& plan)
{
    std::ostringstream text;
    const auto date = [](const COleDateTime& value) { return testing::PrintToString(value); };
    for (int i = 0; i < static_cast<int>(plan.nodes.size()); ++i) {
        const CScheduleNode& node = plan[i];
        text << i << (node.summary ? " S" : " T") << " ES " << date(node.earlyStart) << " EF "
             << date(node.earlyFinish) << " LS " << date(node.lateStart) << " LF " << date(node.lateFinish)
             << " slack " << InDays(node.totalSlack) << (node.critical ? " critical" : "") << "\n";
    }
    return text.str();
}

// The seeds to try: 1-1000, or the range in TESSIVAL_SCHEDULE_SEEDS
// ("1-20000") for a long run; a long run goes on past a failing seed and
// names every one.
using ::SSeedRange;

inline SSeedRange SeedRangeFromEnvironment()
{
    return ::SeedRangeFromEnvironment("TESSIVAL_SCHEDULE_SEEDS", 1000);
}

} // namespace ScheduleTest
