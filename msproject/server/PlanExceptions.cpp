#include "msproject/server/PlanExceptions.h"

#include "msproject/server/Plan.h"

#include <algorithm>
#include <vector>

namespace PlanExceptions {

namespace {

// What a monthly or yearly rule counts in its month ("MonthItem"): any day,
// weekdays, weekend days, or one day of the week from Sunday to Saturday.
namespace MonthItem {
constexpr int Day = 0, Weekday = 1, WeekendDay = 2, Sunday = 3, Saturday = 9;
}

// What a recurring exception says; counts and steps the plan leaves out
// or gives as nonsense are those of a plain recurrence.
struct SRule
{
    Recurrence kind = Recurrence::None;
    QDate from;
    QDate to;              // the last day it may fall on
    int occurrences = 0;   // 0: as many as the period holds
    int period = 1;        // every period-th day, week, month or year
    int daysOfWeek = 0;    // Sunday 1, Monday 2, ... Saturday 64
    int monthItem = MonthItem::Day;
    int monthPosition = 0; // 0 first ... 3 fourth, 4 last
    int month = 0;         // 1 January ... 12 December
    int monthDay = 1;
};

// A recurrence without an end would never stop: it runs a century at most.
constexpr int kLongestYears = 100;
constexpr int kLastPosition = 4;

QDate DateOf(const QString& text)
{
    const COleDateTime date = PlanText::ParseDate(text);
    return date.IsValid() ? QDate(date.GetYear(), date.GetMonth(), date.GetDay()) : QDate();
}

SRule RuleOf(const CPlanElement& exception)
{
    SRule rule;
    if (const CPlanElement* period = exception.Child(u"TimePeriod")) {
        rule.from = DateOf(period->ChildText(u"FromDate"));
        rule.to = DateOf(period->ChildText(u"ToDate"));
    }
    const int kind = PlanText::ParseInt(exception.ChildText(u"Type"), 0);
    if (kind >= static_cast<int>(Recurrence::Daily) && kind <= static_cast<int>(Recurrence::ByWeekdayCount))
        rule.kind = static_cast<Recurrence>(kind);
    rule.occurrences = std::max(0, PlanText::ParseInt(exception.ChildText(u"Occurrences"), 0));
    rule.period = std::max(1, PlanText::ParseInt(exception.ChildText(u"Period"), 1));
    rule.daysOfWeek = PlanText::ParseInt(exception.ChildText(u"DaysOfWeek"), 0) & 0x7F;
    rule.monthItem = std::clamp(PlanText::ParseInt(exception.ChildText(u"MonthItem"), MonthItem::Day),
                                MonthItem::Day, MonthItem::Saturday);
    rule.monthPosition =
        std::clamp(PlanText::ParseInt(exception.ChildText(u"MonthPosition"), 0), 0, kLastPosition);
    const QString month = exception.ChildText(u"Month");
    rule.month = month.isEmpty() ? (rule.from.isValid() ? rule.from.month() : 1)
                                 : std::clamp(PlanText::ParseInt(month, 0), 0, 11) + 1;
    rule.monthDay = std::clamp(PlanText::ParseInt(exception.ChildText(u"MonthDay"), 1), 1, 31);
    return rule;
}

// Sunday 1, Monday 2, ... Saturday 64.
int DayBit(QDate day)
{
    return 1 << (day.dayOfWeek() % 7);
}

bool IsWeekday(QDate day)
{
    return day.dayOfWeek() <= 5;
}

// The day of a month a monthly or yearly recurrence by day falls on: a day
// past the month's end is its last day.
QDate MonthDay(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return first.addDays(std::min(day, first.daysInMonth()) - 1);
}

bool IsMonthItem(QDate day, int item)
{
    switch (item) {
    case MonthItem::Day:
        return true;
    case MonthItem::Weekday:
        return IsWeekday(day);
    case MonthItem::WeekendDay:
        return !IsWeekday(day);
    default: // a day of the week
        return day.dayOfWeek() % 7 == item - MonthItem::Sunday;
    }
}

// "The second Tuesday", "the last weekday" of a month; invalid when the
// month has no such day.
QDate PositionInMonth(int year, int month, int position, int item)
{
    std::vector<QDate> days;
    const QDate first(year, month, 1);
    for (QDate day = first; day.month() == month; day = day.addDays(1)) {
        if (IsMonthItem(day, item))
            days.push_back(day);
    }
    if (days.empty())
        return {};
    if (position == kLastPosition)
        return days.back();
    return position < static_cast<int>(days.size()) ? days[static_cast<size_t>(position)] : QDate();
}

// Walks the candidate days of the rule in order; each is offered to emit,
// which answers false to stop.
void WalkCandidates(const SRule& rule, int weekStartDay, const QDate& last,
                    const std::function<bool(QDate)>& emit)
{
    switch (rule.kind) {
    case Recurrence::None:
        for (QDate day = rule.from; day <= last; day = day.addDays(1))
            if (!emit(day))
                return;
        return;
    case Recurrence::Daily:
    case Recurrence::ByDayCount:
        for (QDate day = rule.from; day <= last; day = day.addDays(rule.period))
            if (!emit(day))
                return;
        return;
    case Recurrence::ByWeekdayCount: {
        int weekday = 0;
        for (QDate day = rule.from; day <= last; day = day.addDays(1)) {
            if (IsWeekday(day) && weekday++ % rule.period == 0 && !emit(day))
                return;
        }
        return;
    }
    case Recurrence::Weekly: {
        const int mask = rule.daysOfWeek != 0 ? rule.daysOfWeek : DayBit(rule.from);
        const int back = ((rule.from.dayOfWeek() % 7) - weekStartDay + 7) % 7;
        for (QDate week = rule.from.addDays(-back); week <= last; week = week.addDays(7 * rule.period)) {
            for (int offset = 0; offset < 7; ++offset) {
                const QDate day = week.addDays(offset);
                if (day >= rule.from && day <= last && (DayBit(day) & mask) != 0 && !emit(day))
                    return;
            }
        }
        return;
    }
    case Recurrence::MonthlyByMonthDay:
    case Recurrence::MonthlyByPosition:
        for (QDate month(rule.from.year(), rule.from.month(), 1); month <= last;
             month = month.addMonths(rule.period)) {
            const QDate day =
                rule.kind == Recurrence::MonthlyByMonthDay
                    ? MonthDay(month.year(), month.month(), rule.monthDay)
                    : PositionInMonth(month.year(), month.month(), rule.monthPosition, rule.monthItem);
            if (day.isValid() && day >= rule.from && day <= last && !emit(day))
                return;
        }
        return;
    case Recurrence::YearlyByMonthDay:
    case Recurrence::YearlyByPosition:
        for (int year = rule.from.year(); year <= last.year(); year += rule.period) {
            const QDate day = rule.kind == Recurrence::YearlyByMonthDay
                                  ? MonthDay(year, rule.month, rule.monthDay)
                                  : PositionInMonth(year, rule.month, rule.monthPosition, rule.monthItem);
            if (day.isValid() && day >= rule.from && day <= last && !emit(day))
                return;
        }
        return;
    }
}

} // namespace

void ForEachDay(const CPlanElement& exception, int weekStartDay, const std::function<bool(QDate)>& visit)
{
    const SRule rule = RuleOf(exception);
    if (!rule.from.isValid())
        return;
    const bool counted = rule.kind != Recurrence::None && rule.occurrences > 0;
    QDate last = rule.to;
    if (!last.isValid())
        last = rule.kind == Recurrence::None || !counted ? rule.from : rule.from.addYears(kLongestYears);
    if (last < rule.from)
        return;
    int left = rule.occurrences;
    WalkCandidates(rule, std::clamp(weekStartDay, 0, 6), last, [&](QDate day) {
        if (!visit(day))
            return false;
        return !counted || --left > 0;
    });
}

bool Covers(const CPlanElement& exception, int weekStartDay, QDate day)
{
    bool covered = false;
    ForEachDay(exception, weekStartDay, [&](QDate occurrence) {
        covered = occurrence == day;
        return occurrence < day;
    });
    return covered;
}

bool Recurs(const CPlanElement& exception)
{
    return RuleOf(exception).kind != Recurrence::None;
}

} // namespace PlanExceptions
