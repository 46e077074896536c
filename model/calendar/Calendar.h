#pragma once

#include "model/calendar/DayHours.h"
#include "model/calendar/WorkingHours.h"
#include "model/xml/XmlHandler.h"
#include "platform/OleDateTime.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class CReadContext;
class CXmlWriter;

// The working-time calendar of a project: the normal hours of a working
// day in up to three shifts, which weekdays work them, weekdays with hours
// of their own, and dated exceptions (a day off, or a day with other hours).
// The defaults are Monday to Friday 08:00-12:00 and 13:00-17:00.
//
// The scheduler adds durations in working time: 8 hours from Monday 08:00
// end on Tuesday 08:00, the start of the next working period, and
// SnapBackToWorkingFinish turns that finish into Monday 17:00. 60 minutes
// from Friday 16:30 end on Monday 08:30.
//
// Weekdays count 0 Sunday ... 6 Saturday. A calendar without any working
// time makes the working-time operations fail (an invalid date) instead of
// searching for ever; so does a result beyond the years a date holds.
class CCalendar : public CXmlHandler
{
public:
    // The kinds of day that GetDayStatus reports.
    enum DayStatus {
        DayOffByException = 0,
        NormalHours = 1,            // by exception, or the weekday's normal state
        OwnHoursByException = 2,
        WeekdayHours = 3,           // the weekday's own hours
    };

    CCalendar();
    CCalendar(const CCalendar& other);
    CCalendar& operator=(const CCalendar& other);
    ~CCalendar() override = default;

    void Reset();
    void CopyFrom(const CCalendar& other);
    void Assign(const CCalendar& other) { CopyFrom(other); }
    bool operator==(const CCalendar& other) const;

    const WorkingHours& GetNormalHours() const { return m_normalHours; }
    // False, keeping the hours, for a list that is not valid (WorkHours::IsValid).
    bool SetNormalHours(const WorkingHours& hours);

    void SetUsesNormalHours(int weekday, bool uses);
    bool UsesNormalHours(int weekday) const;
    int CountNormalHourDays() const;
    // The weekday's own hours, else the normal hours when it works them, else none.
    WorkingHours GetDayOfWeekHours(int weekday) const;
    // An empty list makes the weekday a day off, the normal hours make it
    // work them, any other list becomes its own hours. False, changing
    // nothing, for a list that is not valid.
    bool SetDayOfWeekHours(int weekday, const WorkingHours& hours);

    // The hours that apply on a date: its exception, else its weekday's
    // hours. A date that does not exist (a negative part, month 13) has none.
    WorkingHours GetDayHours(int year, int month, int day) const;
    int GetDayStatus(int year, int month, int day) const;

    int GetExceptionCount() const { return static_cast<int>(m_exceptions.size()); }
    // The index-th exception in date order: its date, whether it is worked
    // and its hours (own, or the normal hours); past the end a null date.
    WorkingHours GetException(int index, COleDateTime& date, bool& working) const;
    // Sets every date from first to last inclusive to the hours: an empty
    // list is a day off, the weekday's own hours its normal state, any other
    // list an exception with these hours. A null last date, or one equal to
    // the first, sets one day; a last date before the first sets nothing.
    // False, changing nothing, for a list that is not valid.
    bool SetExceptionRange(const COleDateTime& first, const COleDateTime& last, const WorkingHours& hours);

    // Working hours of a week of the weekdays' hours.
    double GetWeeklyHours() const;
    // False when no weekday and no exception has working time.
    bool HasWorkingTime() const;
    // False when no weekday works: the working time, if any, is that of
    // exceptions and ends with the last of them.
    bool HasWeeklyWorkingTime() const;

    // Adds a packed duration (unit codes 0-5 in working time, 6 and up in
    // calendar time), subtracting it when negate is set. A null start stays
    // null; a failure gives an invalid date.
    COleDateTime AddDuration(const COleDateTime& start, int packed, bool negate = false) const;
    // The working minutes from first to second (negative when second is
    // earlier), packed with the unit code of unit; saturates at the largest
    // packed amount.
    int GetDuration(const COleDateTime& first, const COleDateTime& second, int unit) const;
    // A finish that lies at the start of a working period becomes the end
    // of the working period before; a start that lies at the end of one
    // becomes the start of the next. Only for working units with a positive
    // amount; other durations leave the date as it is. False, with an
    // invalid date, when no working time is found.
    bool SnapBackToWorkingFinish(COleDateTime& date, int packed) const;
    bool SnapForwardToWorkingStart(COleDateTime& date, int packed) const;
    // True for a whole minute within a working period, or at the start of a
    // day's first (or at the end of any, with orAtAnEnd): a moment that is
    // its own working time, whichever way it is reached. False otherwise
    // (not necessarily time off).
    bool IsWithinWorkingTime(const COleDateTime& date, bool orAtAnEnd = false) const;

    // The <calendar> element.
    bool WriteXml(CXmlWriter& writer) const;
    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

    // The default calendar file: "Calendar.qvc" in the program's folder.
    // Saving writes the whole file at once, replacing the old one only when
    // every byte is written. Loading a file that is missing or does not
    // read leaves the calendar at the defaults and fails; error receives
    // the reason.
    bool SaveToFile(const QString& path, QString* error = nullptr) const;
    bool LoadFromFile(const QString& path, QString* error = nullptr);
    // The same for the text of a calendar file.
    bool LoadFromText(QByteArrayView text, QString* error = nullptr);
    bool SaveDefault(const QString& programFolder) const;
    // A default file that exists but cannot be read adds a notice to report
    // when given; a missing one fails quietly.
    bool LoadDefault(const QString& programFolder, CReadContext* report = nullptr);

private:
    // Loads through parse (a parse of a file or a text with the handler given).
    bool Load(const std::function<bool(CXmlReader&, CXmlHandler&)>& parse, QString* error);

    struct SException {
        int year = 0, month = 0, day = 0;
        bool nonWorking = true;
        WorkingHours hours; // empty when working: the normal hours
        long long dayNumber = 0;
        CDayHours dayHours; // its hours as the arithmetic reads them, kept by the index
    };
    friend class CWorkingTimeWalker;
    friend class CWorkingMinuteIndex;

    // The day lookups run on every step of the working-time arithmetic:
    // inline, with the search of a sparse index out of line.
    // The exception of a date, or null.
    const SException* FindException(long long dayNumber) const
    {
        const size_t index = LowerException(dayNumber);
        if (index < m_exceptions.size() && m_exceptions[index].dayNumber == dayNumber)
            return &m_exceptions[index];
        return nullptr;
    }
    // The first exception on or after a day (index; the count when none).
    size_t LowerException(long long dayNumber) const
    {
        if (m_exceptions.empty()) // most calendars: nothing to search
            return 0;
        if (!m_denseIndex)
            return SearchException(dayNumber);
        if (dayNumber <= m_lowerBase)
            return 0;
        const auto offset = static_cast<size_t>(dayNumber - m_lowerBase);
        return offset < m_lowerException.size() ? m_lowerException[offset] : m_exceptions.size();
    }
    size_t SearchException(long long dayNumber) const;
    const WorkingHours& HoursOf(const SException& exception) const
    {
        if (exception.nonWorking)
            return s_noHours;
        return exception.hours.empty() ? m_normalHours : exception.hours;
    }
    // The hours of a day as the arithmetic sees them.
    const WorkingHours& HoursOnDay(long long dayNumber) const
    {
        if (const SException* exception = FindException(dayNumber))
            return HoursOf(*exception);
        return m_effectiveWeekday[WeekdayOf(dayNumber)];
    }
    // 0 Sunday ... 6 Saturday.
    static int WeekdayOf(long long dayNumber)
    {
        return static_cast<int>(((dayNumber + 6) % 7 + 7) % 7); // day 0 was a Saturday
    }
    void InsertException(SException exception);
    void RefreshWeekdayCache();
    // Rebuilds the sums and the day index of the exceptions.
    void RefreshExceptionIndex();
    // Extends them by the first exception they leave out.
    void AppendExceptionIndex();

    WorkingHours m_normalHours;
    std::vector<SException> m_exceptions; // sorted by date, one a date
    std::uint8_t m_weekdayFlags = 0;      // bit n: weekday n works the normal hours
    std::array<WorkingHours, 7> m_weekdayHours;

    // Derived from the above: the hours each weekday works, and their minutes.
    std::array<WorkingHours, 7> m_effectiveWeekday;
    std::array<CDayHours, 7> m_weekdayDayHours; // the same as the arithmetic reads them
    std::array<int, 7> m_weekdayMinutes{};
    long long m_weekMinutes = 0; // their sum
    static inline const WorkingHours s_noHours{};
    // Entry i: the working minutes the first i exceptions add to their
    // weekdays' (negative for days off), so that measuring a long span
    // does not walk every exception in it.
    std::vector<long long> m_exceptionSums{0};
    // LowerException by day for the days from the first exception to the
    // last, when they span no more than a few lifetimes; searched otherwise.
    std::vector<std::uint32_t> m_lowerException;
    long long m_lowerBase = 0; // the day of entry 0
    bool m_denseIndex = false;

    // While reading <calendar>: the depth of its end tag.
    int m_endDepth = 0;
};

// The program folder followed by "Calendar.qvc"; an empty folder gives an
// empty path.
QString GetDefaultCalendarPath(const QString& programFolder);
// The folder of the default calendar in force: the user's data folder once
// the user set a default there, else the program folder, which comes with
// the program and is not written.
QString FindDefaultCalendarFolder(const QString& programFolder);
// Stores the calendar as the user's default; false when the file could
// not be written.
bool SaveUsersDefaultCalendar(const CCalendar& calendar);
