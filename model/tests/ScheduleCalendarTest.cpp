// The calendar a calculation reads remembers answers in a small table: it
// must give the calendar's own answers whatever shares a slot.
#include "model/schedule/ScheduleCalendar.h"

#include "CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace CalendarTest;

namespace {

struct SRememberedQuestion
{
    COleDateTime date;
    int packed = 0;
    int kind = 0; // 0 add, 1 subtract, 2 snap forward, 3 snap back, 4 a task's span forward, 5 backward
};

// Questions drawn from a few hundred dates, so that they come back often
// and crowd the smallest table: working and elapsed amounts, none, and
// dates in and out of working time, null, invalid and near the last year
// (at the last working finish: no snap finds a start after it).
std::vector<SRememberedQuestion> DrawRememberedQuestions(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::vector<COleDateTime> dates = {COleDateTime::Null(), COleDateTime::Invalid(),
                                       COleDateTime(9999, 12, 30, 8, 0, 0),
                                       COleDateTime(9999, 12, 31, 17, 0, 0)};
    for (int i = 0; i < 300; ++i)
        dates.push_back(At(1 + static_cast<int>(random() % 28), static_cast<int>(random() % 24),
                           static_cast<int>(random() % 4) * 15, 1 + static_cast<int>(random() % 12)));
    const int amounts[] = {Working(0),
                           Working(1),
                           Working(60),
                           Working(480, DurationUnit::Days),
                           Working(2400, DurationUnit::Weeks),
                           Elapsed(1440, DurationUnit::ElapsedDays),
                           Working(-480, DurationUnit::Days),
                           Working(CPackedDuration::kMaxAmount)};
    std::vector<SRememberedQuestion> questions;
    for (int i = 0; i < count; ++i)
        questions.push_back({dates[random() % dates.size()], amounts[random() % std::size(amounts)],
                             static_cast<int>(random() % 6)});
    return questions;
}

TEST(ScheduleCalendar, AnswersAsTheCalendarDoesWhateverSharesASlot)
{
    CCalendar calendar;
    calendar.SetExceptionRange(At(15, 0), COleDateTime::Null(), {});
    calendar.SetExceptionRange(At(16, 0), COleDateTime::Null(), {600, 720});
    for (const size_t nodes : {size_t{1}, size_t{5000}}) {
        const CScheduleCalendar remembering(calendar, nodes);
        for (const SRememberedQuestion& q : DrawRememberedQuestions(static_cast<unsigned>(nodes), 20000)) {
            const std::string text = testing::PrintToString(q.date) + " kind " + std::to_string(q.kind) +
                                     " packed " + std::to_string(q.packed);
            if (q.kind >= 4) {
                // A task's two dates by the three steps; its snap and its other end are remembered.
                const bool forward = q.kind == 4;
                COleDateTime start = q.date, finish = q.date;
                bool snapped = true;
                if (forward) {
                    snapped = calendar.SnapForwardToWorkingStart(start, q.packed);
                    finish = calendar.AddDuration(start, q.packed);
                    calendar.SnapBackToWorkingFinish(finish, q.packed);
                } else {
                    snapped = calendar.SnapBackToWorkingFinish(finish, q.packed);
                    start = calendar.AddDuration(finish, q.packed, true);
                    calendar.SnapForwardToWorkingStart(start, q.packed);
                }
                const CWorkingMinuteIndex::SSpan span = forward ? remembering.SpanForward(q.date, q.packed)
                                                                : remembering.SpanBackward(q.date, q.packed);
                EXPECT_EQ(span.start, start) << text;
                EXPECT_EQ(span.finish, finish) << text;
                EXPECT_EQ(span.snapped, snapped) << text;
                continue;
            }
            if (q.kind < 2) {
                EXPECT_EQ(remembering.AddDuration(q.date, q.packed, q.kind == 1),
                          calendar.AddDuration(q.date, q.packed, q.kind == 1))
                    << text;
                continue;
            }
            COleDateTime expected = q.date, answered = q.date;
            const bool expectedResult = q.kind == 2 ? calendar.SnapForwardToWorkingStart(expected, q.packed)
                                                    : calendar.SnapBackToWorkingFinish(expected, q.packed);
            const bool answeredResult = q.kind == 2
                                            ? remembering.SnapForwardToWorkingStart(answered, q.packed)
                                            : remembering.SnapBackToWorkingFinish(answered, q.packed);
            EXPECT_EQ(answered, expected) << text;
            EXPECT_EQ(answeredResult, expectedResult) << text;
        }
    }
}

// A snap that fails leaves a date that is not valid, with the bits of
// 1899-12-30 00:00: a span remembered from it is not one from that day.
TEST(ScheduleCalendar, TakesNoSpanFromASnapThatFailed)
{
    CCalendar calendar;
    calendar.SetExceptionRange(COleDateTime(1899, 12, 30), COleDateTime::Null(), {0, 60});
    const CScheduleCalendar remembering(calendar, 1);
    const struct
    {
        COleDateTime date, start, finish;
        bool snapped;
    } cases[] = {
        {COleDateTime(9999, 12, 31, 17, 0, 0), COleDateTime::Invalid(), COleDateTime::Invalid(), false},
        {COleDateTime(1899, 12, 30, 0, 0, 0), COleDateTime(1899, 12, 30, 0, 0, 0),
         COleDateTime(1899, 12, 30, 1, 0, 0), true},
    };
    // The second round finds the snaps remembered.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            const CWorkingMinuteIndex::SSpan span = remembering.SpanForward(c.date, Working(60));
            EXPECT_EQ(span.start, c.start) << testing::PrintToString(c.date) << " round " << round;
            EXPECT_EQ(span.finish, c.finish) << testing::PrintToString(c.date) << " round " << round;
            EXPECT_EQ(span.snapped, c.snapped) << testing::PrintToString(c.date) << " round " << round;
        }
}

} // namespace
