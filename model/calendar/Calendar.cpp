// The calendar's data: normal hours, weekdays and dated exceptions.
#include "model/calendar/Calendar.h"

#include "model/calendar/CalendarDates.h"

#include <algorithm>
#include <iterator>

namespace {

bool IsWeekday(int weekday)
{
    return weekday >= 0 && weekday < 7;
}

bool IsCivilDate(int year, int month, int day)
{
    // The month is tested before DaysInMonth is called, which therefore sees 1 to 12 only.
    return year >= 0 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

} // namespace

CCalendar::CCalendar()
{
    Reset();
}

CCalendar::CCalendar(const CCalendar& other) : CXmlHandler(other)
{
    CopyFrom(other);
}

CCalendar& CCalendar::operator=(const CCalendar& other)
{
    Assign(other);
    return *this;
}

void CCalendar::Reset()
{
    // Start and end pairs in minutes from midnight: 480 is 08:00 and 1020 is 17:00.
    m_normalHours = {480, 720, 780, 1020};
    m_exceptions.clear();
    m_weekdayFlags = 0x3E; // Monday to Friday
    for (WorkingHours& hours : m_weekdayHours)
        hours.clear();
    RefreshWeekdayCache();
}

// Copies the derived members along with the data instead of rebuilding them, so a new member of
// either kind has to be added here. m_endDepth belongs to a read in progress and stays out.
void CCalendar::CopyFrom(const CCalendar& other)
{
    if (this == &other)
        return;
    m_normalHours = other.m_normalHours;
    m_weekdayFlags = other.m_weekdayFlags;
    m_exceptions = other.m_exceptions;
    m_weekdayHours = other.m_weekdayHours;
    m_effectiveWeekday = other.m_effectiveWeekday;
    m_weekdayDayHours = other.m_weekdayDayHours;
    m_weekdayMinutes = other.m_weekdayMinutes;
    m_weekMinutes = other.m_weekMinutes;
    m_exceptionSums = other.m_exceptionSums;
    m_lowerException = other.m_lowerException;
    m_lowerBase = other.m_lowerBase;
    m_denseIndex = other.m_denseIndex;
}

bool CCalendar::operator==(const CCalendar& other) const
{
    // Only the data is compared, since the caches and sums follow from it. The sizes must match
    // before std::equal runs, because it is given no end for the second list.
    if (m_normalHours != other.m_normalHours || m_weekdayFlags != other.m_weekdayFlags ||
        m_weekdayHours != other.m_weekdayHours || m_exceptions.size() != other.m_exceptions.size())
        return false;
    return std::equal(m_exceptions.begin(), m_exceptions.end(), other.m_exceptions.begin(),
                      [](const SException& a, const SException& b) {
                          return a.dayNumber == b.dayNumber && a.nonWorking == b.nonWorking && a.hours == b.hours;
                      });
}

bool CCalendar::SetNormalHours(const WorkingHours& hours)
{
    if (!WorkHours::IsValid(hours))
        return false;
    m_normalHours = hours;
    RefreshWeekdayCache();
    return true;
}

void CCalendar::SetUsesNormalHours(int weekday, bool uses)
{
    if (!IsWeekday(weekday))
        return;
    const auto bit = static_cast<std::uint8_t>(1u << weekday);
    // Own hours of the weekday outrank this bit, so changing it shows only on a weekday without
    // them. Clearing Monday (bit 1) in 0x3E leaves 0x3C.
    m_weekdayFlags = uses ? (m_weekdayFlags | bit) : (m_weekdayFlags & ~bit);
    RefreshWeekdayCache();
}

bool CCalendar::UsesNormalHours(int weekday) const
{
    return IsWeekday(weekday) && (m_weekdayFlags & (1u << weekday)) != 0;
}

int CCalendar::CountNormalHourDays() const
{
    int count = 0;
    for (int weekday = 0; weekday < 7; ++weekday)
        count += UsesNormalHours(weekday) ? 1 : 0;
    return count;
}

WorkingHours CCalendar::GetDayOfWeekHours(int weekday) const
{
    return IsWeekday(weekday) ? m_effectiveWeekday[weekday] : WorkingHours();
}

bool CCalendar::SetDayOfWeekHours(int weekday, const WorkingHours& hours)
{
    if (!IsWeekday(weekday) || !WorkHours::IsValid(hours))
        return false;
    // Own hours go first: as long as they stand, RefreshWeekdayCache ignores the flag that the
    // next two branches set.
    m_weekdayHours[weekday].clear();
    if (hours.empty())
        SetUsesNormalHours(weekday, false);
    else if (hours == m_normalHours)
        SetUsesNormalHours(weekday, true);
    else
        m_weekdayHours[weekday] = hours;
    RefreshWeekdayCache();
    return true;
}

// Works out what each weekday works, own hours before normal hours before none, and everything
// that depends on it. Every change to the normal hours, the flags or the own hours has to end
// here, or the lookups keep answering from the old state.
void CCalendar::RefreshWeekdayCache()
{
    for (int weekday = 0; weekday < 7; ++weekday) {
        if (!m_weekdayHours[weekday].empty())
            m_effectiveWeekday[weekday] = m_weekdayHours[weekday];
        else if (UsesNormalHours(weekday))
            m_effectiveWeekday[weekday] = m_normalHours;
        else
            m_effectiveWeekday[weekday].clear();
        m_weekdayDayHours[weekday] = CDayHours(m_effectiveWeekday[weekday]);
        m_weekdayMinutes[weekday] = m_weekdayDayHours[weekday].WorkingMinutes();
    }
    m_weekMinutes = 0;
    for (const int minutes : m_weekdayMinutes)
        m_weekMinutes += minutes;
    // Comes last because the sums subtract the weekday minutes just computed, and because a worked
    // exception without own hours follows the normal hours.
    RefreshExceptionIndex();
}

void CCalendar::RefreshExceptionIndex()
{
    // Keeps the leading 0, the sum over no exceptions, on which AppendExceptionIndex builds.
    m_exceptionSums.resize(1);
    m_lowerException.clear();
    m_denseIndex = false;
    while (m_exceptionSums.size() <= m_exceptions.size())
        AppendExceptionIndex();
}

void CCalendar::AppendExceptionIndex()
{
    // The sums hold one entry more than the exceptions already indexed, so this is the first one
    // left out.
    const size_t index = m_exceptionSums.size() - 1;
    SException& exception = m_exceptions[index];
    exception.dayHours = CDayHours(HoursOf(exception));
    // An exception counts by its difference from the weekday it replaces: a day off on a Monday of
    // 480 minutes adds -480, a Saturday worked for 240 minutes instead of none adds 240.
    m_exceptionSums.push_back(m_exceptionSums.back() + exception.dayHours.WorkingMinutes() -
                              m_weekdayMinutes[WeekdayOf(exception.dayNumber)]);
    if (index == 0) {
        m_lowerBase = exception.dayNumber;
        m_lowerException.assign(1, 0);
        m_denseIndex = true;
        return;
    }
    if (!m_denseIndex)
        return;
    constexpr long long kMaxDenseDays = 1 << 16;
    // Both ends count. Exceptions on days 100 and 103 give 4 days and the table 0, 1, 1, 1: day
    // 100 leads to the first exception, days 101 to 103 to the second.
    const long long days = exception.dayNumber - m_lowerBase + 1;
    if (days > kMaxDenseDays) {
        // Later appends then skip the table and LowerException searches instead, until a rebuild
        // starts over with the first exception.
        m_denseIndex = false;
        m_lowerException = {};
        return;
    }
    // The days after the exception before up to this one's own.
    m_lowerException.resize(static_cast<size_t>(days), static_cast<std::uint32_t>(index));
}

// Relies on the exceptions being sorted by day; gives their count when none lies on or after the
// day.
size_t CCalendar::SearchException(long long dayNumber) const
{
    const auto it = std::lower_bound(m_exceptions.begin(), m_exceptions.end(), dayNumber,
                                     [](const SException& e, long long day) { return e.dayNumber < day; });
    return static_cast<size_t>(it - m_exceptions.begin());
}

WorkingHours CCalendar::GetDayHours(int year, int month, int day) const
{
    if (!IsCivilDate(year, month, day))
        return {};
    return HoursOnDay(COleDateTime::DayNumber(year, month, day));
}

int CCalendar::GetDayStatus(int year, int month, int day) const
{
    // DayStatus has no kind of its own for a date that does not exist or for a weekday that is
    // off, so both are reported as DayOffByException.
    if (!IsCivilDate(year, month, day))
        return DayOffByException;
    const long long dayNumber = COleDateTime::DayNumber(year, month, day);
    if (const SException* exception = FindException(dayNumber)) {
        if (exception->nonWorking)
            return DayOffByException;
        // A worked exception with an empty list stands for the normal hours.
        return exception->hours.empty() ? NormalHours : OwnHoursByException;
    }
    const int weekday = WeekdayOf(dayNumber);
    if (!m_weekdayHours[weekday].empty())
        return WeekdayHours;
    return UsesNormalHours(weekday) ? NormalHours : DayOffByException;
}

WorkingHours CCalendar::GetException(int index, COleDateTime& date, bool& working) const
{
    if (index < 0 || index >= GetExceptionCount()) {
        date = COleDateTime::Null();
        working = false;
        return {};
    }
    const SException& exception = m_exceptions[static_cast<size_t>(index)];
    date = COleDateTime(exception.year, exception.month, exception.day);
    working = !exception.nonWorking;
    return HoursOf(exception);
}

bool CCalendar::SetExceptionRange(const COleDateTime& first, const COleDateTime& last, const WorkingHours& hours)
{
    if (!WorkHours::IsValid(hours))
        return false;
    COleDateTime::Parts from, to;
    if (!first.GetParts(from))
        return false;
    // A last date that cannot be split into parts is treated like a null one: only the first day
    // is set.
    if (last.IsNull() || !last.GetParts(to))
        to = from;
    const long long firstDay = COleDateTime::DayNumber(from.year, from.month, from.day);
    const long long lastDay = COleDateTime::DayNumber(to.year, to.month, to.day);
    if (lastDay < firstDay)
        return true;

    // Rebuilt in one merge, so that a long range costs its days, not days
    // times exceptions.
    const size_t begin = LowerException(firstDay);
    // The exceptions from begin up to, not including, end lie in the range and are dropped. Both
    // positions must be found before the merge moves entries out of the list.
    const size_t end = LowerException(lastDay + 1);
    std::vector<SException> merged(std::make_move_iterator(m_exceptions.begin()),
                                   std::make_move_iterator(m_exceptions.begin() + static_cast<std::ptrdiff_t>(begin)));
    // With an empty list from Friday to Monday in a Monday to Friday week, Friday and Monday
    // become days off, while Saturday and Sunday are skipped because they have no hours anyway.
    for (long long dayNumber = firstDay; dayNumber <= lastDay; ++dayNumber) {
        // A date keeps no exception when the hours are those of its weekday
        // (own or normal); otherwise it becomes a day off or a day with these hours.
        if (hours == m_effectiveWeekday[WeekdayOf(dayNumber)])
            continue;
        // The zeros are filled in by CivilDate just below, and dayHours by RefreshExceptionIndex.
        SException exception{0, 0, 0, hours.empty(), hours, dayNumber, {}};
        COleDateTime::CivilDate(dayNumber, exception.year, exception.month, exception.day);
        merged.push_back(std::move(exception));
    }
    // Everything from end on lies after the last day, so the list stays sorted without a sort.
    merged.insert(merged.end(), std::make_move_iterator(m_exceptions.begin() + static_cast<std::ptrdiff_t>(end)),
                  std::make_move_iterator(m_exceptions.end()));
    m_exceptions = std::move(merged);
    RefreshExceptionIndex();
    return true;
}

void CCalendar::InsertException(SException exception)
{
    // Taken from the date parts, whatever number the record came with, because order and lookup go
    // by it.
    exception.dayNumber = COleDateTime::DayNumber(exception.year, exception.month, exception.day);
    const size_t index = LowerException(exception.dayNumber);
    if (index < m_exceptions.size() && m_exceptions[index].dayNumber == exception.dayNumber) {
        m_exceptions[index] = std::move(exception); // the later record of a date wins
        // The new hours change every sum from this entry on, so appending is not enough.
        RefreshExceptionIndex();
        return;
    }
    m_exceptions.insert(m_exceptions.begin() + static_cast<std::ptrdiff_t>(index), std::move(exception));
    // A file lists its exceptions in date order: each one read extends the sums.
    if (index + 1 == m_exceptions.size())
        AppendExceptionIndex();
    else
        RefreshExceptionIndex();
}

// Dated exceptions do not count. The default calendar gives 5 days of 480 minutes, 2400 in all, or
// 40 hours.
double CCalendar::GetWeeklyHours() const
{
    int minutes = 0;
    for (const WorkingHours& hours : m_effectiveWeekday)
        minutes += WorkHours::WorkingMinutes(hours);
    return minutes / 60.0;
}

bool CCalendar::HasWeeklyWorkingTime() const
{
    return std::any_of(m_effectiveWeekday.begin(), m_effectiveWeekday.end(),
                       [](const WorkingHours& hours) { return !hours.empty(); });
}

bool CCalendar::HasWorkingTime() const
{
    if (HasWeeklyWorkingTime())
        return true;
    // HoursOf also counts a worked exception without own hours, through the normal hours.
    return std::any_of(m_exceptions.begin(), m_exceptions.end(),
                       [this](const SException& e) { return !HoursOf(e).empty(); });
}

QString GetDefaultCalendarPath(const QString& programFolder)
{
    if (programFolder.isEmpty())
        return {};
    QString path = programFolder;
    // "app" and "app/" both lead to "app/Calendar.qvc".
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + QStringLiteral("Calendar.qvc");
}
