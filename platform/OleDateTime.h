#pragma once

#include <cmath>

// An OLE automation date: days since 1899-12-30 00:00 as a double, with a
// status. The fraction is the time of day; before 1899-12-30 the whole part
// counts back while the fraction still counts forward, so -1.25 is
// 1899-12-29 06:00. A null date is "no date" (shown as "NA"); an invalid one
// is the result of a failed calculation.
//
// Valid dates span 100-01-01 to 9999-12-31, as for the program's files.
class COleDateTime
{
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // A null date.
    COleDateTime() = default;
    explicit COleDateTime(double days) : m_dt(days), m_status(valid) {}
    // Invalid when the parts are out of range (month 1-12, day 1-last of the
    // month, hour 0-23, minute and second 0-59).
    COleDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static COleDateTime Null() { return {}; }
    static COleDateTime Invalid();
    // The current local date and time.
    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    bool IsValid() const { return m_status == valid; }
    bool IsNull() const { return m_status == null; }

    // Sets the parts; invalid parts make the date invalid. Returns 0 on
    // success, 1 when invalid (as the status values).
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second);

    // Parts of a valid date, rounded to the nearest second; -1 when not valid.
    int GetYear() const;
    int GetMonth() const;      // 1-12
    int GetDay() const;        // 1-31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 Sunday ... 7 Saturday
    int GetDayOfYear() const;  // 1-366

    // The broken-down form the formats use: everything at once.
    struct Parts {
        int year = 0, month = 0, day = 0; // month 1-12
        int hour = 0, minute = 0, second = 0;
        int dayOfWeek = 0;                // 0 Sunday ... 6 Saturday
        int dayOfYear = 0;                // 0-based
    };
    // False when the date is not valid.
    bool GetParts(Parts& parts) const;
    // The whole days since 1899-12-30 and the second of that day, rounded
    // to the nearest second as the parts are: for arithmetic that needs no
    // calendar date. False when the date is not valid. The working-time
    // arithmetic splits a date on every question: no call.
    [[gnu::always_inline]] inline bool GetDaySeconds(long long& dayNumber, int& secondOfDay) const;

    // The value as days since 1899-12-30 (meaningful when valid).
    double m_dt = 0.0;
    DateTimeStatus m_status = null;

    // Days with the time of day as a monotonic number (for arithmetic on
    // dates before 1899-12-30, whose encoding is not monotonic).
    inline double ToLinearDays() const;
    [[gnu::always_inline]] static inline COleDateTime FromLinearDays(double days);

    // Calendar helpers (proleptic Gregorian).
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    // Whole days from 1899-12-30 to a civil date and back, for any year, not
    // only those a date holds (week rules look at the neighbouring years).
    // The month must be 1-12; the day may run past the month's end.
    static long long DayNumber(int year, int month, int day);
    static void CivilDate(long long dayNumber, int& year, int& month, int& day);
};

// The scheduler reads and makes dates several times for every task and
// link: the conversions below are inline so that they cost no call.
namespace OleDateDetail {

// The range of dates on the timeline (linear days): 100-01-01 00:00 up to,
// not including, 10000-01-01 00:00.
constexpr double kMinDate = -657434.0;
constexpr double kEndOfDates = 2958466.0;

// Rounds half away from zero, as std::llround does, without its library
// call. A number below 2^53 minus its truncation is exact, so the halves
// compare exactly.
inline long long RoundToNearest(double value)
{
    const long long whole = static_cast<long long>(value);
    const double fraction = value - static_cast<double>(whole);
    if (fraction >= 0.5)
        return whole + 1;
    if (fraction <= -0.5)
        return whole - 1;
    return whole;
}

// OLE encoding to a monotonic count of days and back.
inline double LinearFromOle(double dt)
{
    if (dt >= 0)
        return dt;
    const double whole = std::ceil(dt); // -1.25 -> -1
    const double fraction = whole - dt; // 0.25
    return whole + fraction;            // -0.75
}

inline double OleFromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    const double whole = std::floor(linear); // -0.75 -> -1
    const double fraction = linear - whole;  // 0.25
    return whole - fraction;                 // -1.25
}

} // namespace OleDateDetail

inline double COleDateTime::ToLinearDays() const
{
    return OleDateDetail::LinearFromOle(m_dt);
}

inline COleDateTime COleDateTime::FromLinearDays(double days)
{
    if (!(days >= OleDateDetail::kMinDate && days < OleDateDetail::kEndOfDates))
        return Invalid();
    return COleDateTime(OleDateDetail::OleFromLinear(days));
}

inline bool COleDateTime::GetDaySeconds(long long& dayNumber, int& secondOfDay) const
{
    const double linear = OleDateDetail::LinearFromOle(m_dt);
    if (m_status != valid || !(linear >= OleDateDetail::kMinDate && linear < OleDateDetail::kEndOfDates))
        return false;
    // Round to the nearest second on the timeline.
    const long long seconds = OleDateDetail::RoundToNearest(linear * 86400.0);
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // 9999-12-31 23:59:59.6 rounds past the last date; whole days compare
    // without a conversion.
    if (days >= static_cast<long long>(OleDateDetail::kEndOfDates))
        return false;
    dayNumber = days;
    secondOfDay = static_cast<int>(rest);
    return true;
}

// Comparison and arithmetic of valid dates follow the timeline.
inline bool operator==(const COleDateTime& a, const COleDateTime& b)
{
    if (a.m_status != b.m_status)
        return false;
    return a.m_status != COleDateTime::valid || a.m_dt == b.m_dt;
}

inline bool operator<(const COleDateTime& a, const COleDateTime& b)
{
    return a.ToLinearDays() < b.ToLinearDays();
}
inline bool operator!=(const COleDateTime& a, const COleDateTime& b) { return !(a == b); }
// The same date bit for bit, status and encoding alike (operator== holds
// every null or invalid date equal, whatever it carries): what tells a
// date that moved from one that stayed.
inline bool SameBits(const COleDateTime& a, const COleDateTime& b)
{
    return a.m_dt == b.m_dt && a.GetStatus() == b.GetStatus();
}
inline bool operator>(const COleDateTime& a, const COleDateTime& b) { return b < a; }
inline bool operator<=(const COleDateTime& a, const COleDateTime& b) { return !(b < a); }
inline bool operator>=(const COleDateTime& a, const COleDateTime& b) { return !(a < b); }

// Adds a span in days (fractions are times of day); null and invalid dates
// stay as they are.
COleDateTime AddDays(const COleDateTime& date, double days);
// b - a in days (0 unless both are valid).
double DaysBetween(const COleDateTime& a, const COleDateTime& b);
