/*
 * Converts between civil dates and days counted from 1899-12-30, and builds, splits and shifts
 * dates on that count. Setters check the parts, then store day number plus fraction of a day in
 * the OLE encoding. Reading goes back through GetDaySeconds, which rounds to the second, and
 * CivilFromDays. Shifts and differences work on linear days, because the OLE encoding does not
 * grow steadily before 1899-12-30.
 */
#include "platform/OleDateTime.h"

#include <QDateTime>

namespace {

// Days from 1899-12-30 to a civil date (proleptic Gregorian), after the
// well-known days-from-civil algorithm.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // January and February count as the end of the year before, so that a leap day is the last day
    // of its counted year.
    y -= m <= 2;
    // Division truncates toward zero; the -399 makes it round down, so year -1 falls in era -1
    // with yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on March 1: March 1 gives 0, April 1 gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long fromEpoch1970 = era * 146097 + static_cast<long long>(doe) - 719468;
    return fromEpoch1970 + 25569; // 1970-01-01 is OLE day 25569
}

void CivilFromDays(long long oleDays, int& year, int& month, int& day)
{
    long long z = oleDays - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and stays in year 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

} // namespace

bool COleDateTime::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int COleDateTime::DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

long long COleDateTime::DayNumber(int year, int month, int day)
{
    if (month < 1 || month > 12)
        return 0;
    // Counts from the first of the month, so DayNumber(2024, 1, 32) is February 1.
    return DaysFromCivil(year, static_cast<unsigned>(month), 1) + day - 1;
}

void COleDateTime::CivilDate(long long dayNumber, int& year, int& month, int& day)
{
    CivilFromDays(dayNumber, year, month, day);
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::Invalid()
{
    COleDateTime date;
    date.m_status = invalid;
    return date;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    // Read once, so that date and time cannot come from either side of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return COleDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        m_dt = 0;
        m_status = invalid;
        return invalid;
    }
    const double days = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                                           static_cast<unsigned>(day)));
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    // For 1899-12-29 06:00 the linear value is -1 + 0.25 = -0.75, stored as -1.25.
    m_dt = OleDateDetail::OleFromLinear(days + time);
    m_status = valid;
    return valid;
}

int COleDateTime::SetTime(int hour, int minute, int second)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        m_dt = 0;
        m_status = invalid;
        return invalid;
    }
    // Replaces the whole value: the day becomes 1899-12-30 and an earlier date is not kept.
    m_dt = (hour * 3600 + minute * 60 + second) / 86400.0;
    m_status = valid;
    return valid;
}

bool COleDateTime::GetParts(Parts& parts) const
{
    long long days = 0;
    int rest = 0;
    if (!GetDaySeconds(days, rest))
        return false;
    CivilFromDays(days, parts.year, parts.month, parts.day);
    parts.hour = rest / 3600;
    parts.minute = rest / 60 % 60;
    parts.second = rest % 60;
    // 1899-12-30 was a Saturday.
    parts.dayOfWeek = static_cast<int>(((days % 7) + 7 + 6) % 7);
    parts.dayOfYear = static_cast<int>(days - DaysFromCivil(parts.year, 1, 1));
    return true;
}

// Each getter splits the date anew, so code that needs several parts does better with one GetParts
// call. The adjustment turns 0-based fields into 1-based results.
#define TESSIVAL_PART(getter, field, adjust)                                                                 \
    int COleDateTime::getter() const                                                                         \
    {                                                                                                        \
        Parts parts;                                                                                         \
        return GetParts(parts) ? parts.field + (adjust) : -1;                                               \
    }
TESSIVAL_PART(GetYear, year, 0)
TESSIVAL_PART(GetMonth, month, 0)
TESSIVAL_PART(GetDay, day, 0)
TESSIVAL_PART(GetHour, hour, 0)
TESSIVAL_PART(GetMinute, minute, 0)
TESSIVAL_PART(GetSecond, second, 0)
TESSIVAL_PART(GetDayOfWeek, dayOfWeek, 1)
TESSIVAL_PART(GetDayOfYear, dayOfYear, 1)
#undef TESSIVAL_PART

COleDateTime AddDays(const COleDateTime& date, double days)
{
    if (!date.IsValid())
        return date;
    // Half a day added to -1.25 goes -0.75, -0.25, -1.75, which is 18:00 of the same day; adding
    // to the raw value would land on the next day. A result outside the range of dates comes back
    // invalid.
    return COleDateTime::FromLinearDays(date.ToLinearDays() + days);
}

double DaysBetween(const COleDateTime& a, const COleDateTime& b)
{
    if (!a.IsValid() || !b.IsValid())
        return 0;
    return b.ToLinearDays() - a.ToLinearDays();
}
