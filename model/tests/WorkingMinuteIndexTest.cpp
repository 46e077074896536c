// Working time counted as places on a count of minutes must answer as the
// calendar's own walk does, bit for bit, on any calendar, date and amount.
#include "model/calendar/WorkingMinuteIndex.h"

#include "model/calendar/DayMinute.h"

#include "CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

using namespace CalendarTest;

namespace {

// Hours of one to three shifts, or none, on the minute grid or a little off.
WorkingHours DrawHours(std::mt19937& random)
{
    const int shifts = static_cast<int>(random() % 4);
    WorkingHours hours;
    int at = static_cast<int>(random() % 300);
    for (int i = 0; i < shifts && at < 1400; ++i) {
        const int start = at + static_cast<int>(random() % 120);
        const int finish = std::min(1440, start + 1 + static_cast<int>(random() % 480));
        if (start >= finish)
            break;
        hours.push_back(static_cast<std::uint16_t>(start));
        hours.push_back(static_cast<std::uint16_t>(finish));
        at = finish + 1 + static_cast<int>(random() % 60);
    }
    if (random() % 5 == 0 && !hours.empty()) // a shift that runs to midnight
        hours.back() = 1440;
    return hours;
}

// A calendar of random weekdays and exceptions around 2024: some weeks
// have no working time at all, so that only exceptions work.
CCalendar DrawCalendar(std::mt19937& random)
{
    CCalendar calendar;
    WorkingHours normal = DrawHours(random);
    if (!normal.empty())
        calendar.SetNormalHours(normal);
    const bool emptyWeek = random() % 6 == 0;
    for (int weekday = 0; weekday < 7; ++weekday) {
        const unsigned kind = random() % 3;
        calendar.SetDayOfWeekHours(weekday, emptyWeek || kind == 0 ? WorkingHours{}
                                            : kind == 1            ? calendar.GetNormalHours()
                                                                   : DrawHours(random));
    }
    const int exceptions = static_cast<int>(random() % 12);
    for (int i = 0; i < exceptions; ++i) {
        const long long first = COleDateTime::DayNumber(2024, 1, 1) + static_cast<long long>(random() % 400);
        const long long last = first + static_cast<long long>(random() % 4);
        int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
        COleDateTime::CivilDate(first, y1, m1, d1);
        COleDateTime::CivilDate(last, y2, m2, d2);
        const WorkingHours hours = random() % 3 == 0 ? calendar.GetNormalHours() : DrawHours(random);
        calendar.SetExceptionRange(COleDateTime(y1, m1, d1), COleDateTime(y2, m2, d2), hours);
    }
    return calendar;
}

// Dates mostly near the exceptions, on the minute or with seconds, at the
// ends of the years a date holds, and null or not valid; centuries away
// only where far is set (the days laid out then grow to their limit).
COleDateTime DrawDate(std::mt19937& random, bool far)
{
    switch (random() % 20) {
    case 0:
        return COleDateTime::Null();
    case 1:
        return COleDateTime::Invalid();
    case 2:
        return COleDateTime(9999, 12, 30, static_cast<int>(random() % 24), 0, 0);
    case 3:
        return COleDateTime(100, 1, 2, static_cast<int>(random() % 24), 0, 0);
    case 4:
        if (!far)
            break;
        return COleDateTime(1700 + static_cast<int>(random() % 600), 6, 1, 9, 0, 0);
    default:
        break;
    }
    const long long day = COleDateTime::DayNumber(2023, 11, 1) + static_cast<long long>(random() % 520);
    int year = 0, month = 0, date = 0;
    COleDateTime::CivilDate(day, year, month, date);
    const int minute =
        random() % 3 == 0 ? static_cast<int>(random() % 48) * 30 : static_cast<int>(random() % 1440);
    const int second = random() % 8 == 0 ? static_cast<int>(random() % 60) : 0;
    return COleDateTime(year, month, date, minute / 60, minute % 60, second);
}

int DrawPacked(std::mt19937& random)
{
    const int amounts[] = {0, 1, 59, 60, 240, 480, 2400, 9600, 60000, 400000, CPackedDuration::kMaxAmount};
    const int amount =
        random() % 4 == 0 ? static_cast<int>(random() % 5000) : amounts[random() % std::size(amounts)];
    const int unit = static_cast<int>(random() % DurationUnit::Count);
    return CPackedDuration(random() % 6 == 0 ? -amount : amount, unit).Packed();
}

// A date moved onto one of its day's period ends half the time, where
// the snaps turn: the spans of a task meet them at every step.
COleDateTime OnAPeriodEnd(const CCalendar& calendar, const COleDateTime& date, std::mt19937& random)
{
    COleDateTime::Parts parts;
    if (random() % 2 == 0 || !date.GetParts(parts))
        return date;
    const WorkingHours hours = calendar.GetDayHours(parts.year, parts.month, parts.day);
    if (hours.empty())
        return date;
    const int minute = hours[random() % hours.size()];
    return DayMinute::Join(COleDateTime::DayNumber(parts.year, parts.month, parts.day), minute);
}

TEST(WorkingMinuteIndex, AnswersAsTheCalendarDoes)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const CCalendar calendar = DrawCalendar(random);
        const CWorkingMinuteIndex index(calendar);
        for (int i = 0; i < 400; ++i) {
            const bool far = seed % 10 == 0;
            const COleDateTime date = DrawDate(random, far), other = DrawDate(random, far);
            const int packed = DrawPacked(random);
            const bool negate = random() % 2 == 0;
            const std::string text = "seed " + std::to_string(seed) + " at " + testing::PrintToString(date) +
                                     " packed " + std::to_string(packed);
            ASSERT_EQ(index.AddDuration(date, packed, negate), calendar.AddDuration(date, packed, negate))
                << text << (negate ? " back" : " on");
            ASSERT_EQ(index.GetDuration(date, other, packed & 0xF),
                      calendar.GetDuration(date, other, packed & 0xF))
                << text << " to " << testing::PrintToString(other);
            COleDateTime expected = date, answered = date;
            ASSERT_EQ(index.SnapBackToWorkingFinish(answered, packed),
                      calendar.SnapBackToWorkingFinish(expected, packed))
                << text;
            ASSERT_EQ(answered, expected) << text << " back";
            expected = answered = date;
            ASSERT_EQ(index.SnapForwardToWorkingStart(answered, packed),
                      calendar.SnapForwardToWorkingStart(expected, packed))
                << text;
            ASSERT_EQ(answered, expected) << text << " forward";
            // Whether a date is working time turns on its period's ends.
            const COleDateTime moment = OnAPeriodEnd(calendar, other, random);
            for (const bool orAtAnEnd : {false, true})
                ASSERT_EQ(index.IsWithinWorkingTime(moment, orAtAnEnd),
                          calendar.IsWithinWorkingTime(moment, orAtAnEnd))
                    << "seed " << seed << " at " << testing::PrintToString(moment)
                    << (orAtAnEnd ? " or at an end" : "");
        }
    }
}

// A task's span by the three steps: the date snapped, the duration added
// or taken away, the other end snapped.
CWorkingMinuteIndex::SSpan ThreeSteps(const CCalendar& calendar, const COleDateTime& date, int packed,
                                      bool forward)
{
    CWorkingMinuteIndex::SSpan span{date, date};
    if (forward) {
        span.snapped = calendar.SnapForwardToWorkingStart(span.start, packed);
        span.finish = calendar.AddDuration(span.start, packed);
        calendar.SnapBackToWorkingFinish(span.finish, packed);
    } else {
        span.snapped = calendar.SnapBackToWorkingFinish(span.finish, packed);
        span.start = calendar.AddDuration(span.finish, packed, true);
        calendar.SnapForwardToWorkingStart(span.start, packed);
    }
    return span;
}

testing::AssertionResult SpansAsThreeSteps(const CCalendar& calendar, const CWorkingMinuteIndex& index,
                                           const COleDateTime& date, int packed)
{
    for (const bool forward : {true, false}) {
        const CWorkingMinuteIndex::SSpan expected = ThreeSteps(calendar, date, packed, forward);
        const CWorkingMinuteIndex::SSpan span =
            forward ? index.SpanForward(date, packed) : index.SpanBackward(date, packed);
        if (span.start != expected.start || span.finish != expected.finish ||
            span.snapped != expected.snapped)
            return testing::AssertionFailure()
                   << (forward ? "forward " : "backward ") << testing::PrintToString(span.start) << " - "
                   << testing::PrintToString(span.finish) << (span.snapped ? "" : " unsnapped")
                   << ", the steps give " << testing::PrintToString(expected.start) << " - "
                   << testing::PrintToString(expected.finish) << (expected.snapped ? "" : " unsnapped");
    }
    return testing::AssertionSuccess();
}

// A task's span in one step gives what the three steps give.
TEST(WorkingMinuteIndex, SpansAsTheThreeStepsDo)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const CCalendar calendar = DrawCalendar(random);
        const CWorkingMinuteIndex index(calendar);
        for (int i = 0; i < 400; ++i) {
            const COleDateTime date = OnAPeriodEnd(calendar, DrawDate(random, seed % 10 == 0), random);
            const int packed = DrawPacked(random);
            ASSERT_TRUE(SpansAsThreeSteps(calendar, index, date, packed))
                << "seed " << seed << " at " << testing::PrintToString(date) << " packed " << packed;
        }
    }
}

// The arithmetic reaches every day a date holds and no other: a day's end
// on the last day is no date.
TEST(WorkingMinuteIndex, ReachesTheDaysADateHolds)
{
    const COleDateTime first(100, 1, 1), last(9999, 12, 31, 23, 59, 0);
    DayMinute::SDayMinute from, to;
    ASSERT_TRUE(DayMinute::Split(first, from));
    ASSERT_TRUE(DayMinute::Split(last, to));
    EXPECT_TRUE(DayMinute::IsDateDay(from.day));
    EXPECT_FALSE(DayMinute::IsDateDay(from.day - 1));
    EXPECT_TRUE(DayMinute::IsDateDay(to.day));
    EXPECT_FALSE(DayMinute::IsDateDay(to.day + 1));
    EXPECT_EQ(DayMinute::Join(from.day, 0), first);
    EXPECT_EQ(DayMinute::Join(to.day, to.minute), last);
    EXPECT_FALSE(DayMinute::Join(to.day, WorkHours::kMinutesPerDay).IsValid());
}

// Where the three steps fail at the ends of the years a date holds, the
// span fails alike, though its own ends would be dates: a task's last
// minute ending a day with no working day after it, its first starting a
// day with none before it.
TEST(WorkingMinuteIndex, SpansFailAsTheStepsDoAtTheEndsOfTime)
{
    CCalendar calendar;
    calendar.SetExceptionRange(COleDateTime(9999, 12, 20), COleDateTime(9999, 12, 31), {}); // from a Monday
    calendar.SetExceptionRange(COleDateTime(100, 1, 1), COleDateTime::Null(), {});          // a Friday
    const CWorkingMinuteIndex index(calendar);
    struct SCase
    {
        const char* name;
        COleDateTime date;
        int packed;
        bool forward;
        bool fails; // the end the duration reaches is not a date
    } cases[] = {
        {"a day before the last days off", COleDateTime(9999, 12, 17, 8, 0, 0), Working(480), true, true},
        {"an hour before the last days off", COleDateTime(9999, 12, 17, 9, 0, 0), Working(60), true, false},
        {"two days after the first day off", COleDateTime(100, 1, 5, 17, 0, 0), Working(960), false, true},
        {"a day after the first day off", COleDateTime(100, 1, 5, 17, 0, 0), Working(480), false, false},
    };
    for (const SCase& c : cases) {
        EXPECT_TRUE(SpansAsThreeSteps(calendar, index, c.date, c.packed)) << c.name;
        const CWorkingMinuteIndex::SSpan span =
            c.forward ? index.SpanForward(c.date, c.packed) : index.SpanBackward(c.date, c.packed);
        EXPECT_EQ((c.forward ? span.finish : span.start).IsValid(), !c.fails) << c.name;
        EXPECT_TRUE((c.forward ? span.start : span.finish).IsValid()) << c.name;
    }
}

} // namespace
