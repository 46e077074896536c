#pragma once

#include "model/format/PackedDuration.h"
#include "platform/OleDateTime.h"

#include <QString>

#include <cstdint>

class CNumberFormat;

// The schedule settings of one project: how durations convert between units
// (8 hours a day, 40 a week, 20 days a month unless set), the default times
// of day and units for values typed without them, and the options of the
// critical-path calculation. New projects take their defaults from the
// registry section "Calendar".
//
// The three conversion factors divide every duration conversion, so each
// stays within (0, 24] hours a day, (0, 168] hours a week and (0, 31] days a
// month: a setter refuses anything else and keeps the value it had, and a
// registry value outside the range keeps the default.
class CScheduleSettings
{
public:
    static constexpr float kDefaultHoursPerDay = 8.0f, kDefaultHoursPerWeek = 40.0f,
                           kDefaultDaysPerMonth = 20.0f;

    float HoursPerDay() const { return m_hoursPerDay; }
    float HoursPerWeek() const { return m_hoursPerWeek; }
    float DaysPerMonth() const { return m_daysPerMonth; }
    // False, keeping the old value, for a value outside its range.
    bool SetHoursPerDay(double hours);
    bool SetHoursPerWeek(double hours);
    bool SetDaysPerMonth(double days);
    static bool IsValidHoursPerDay(double hours) { return hours > 0 && hours <= 24; }
    static bool IsValidHoursPerWeek(double hours) { return hours > 0 && hours <= 168; }
    static bool IsValidDaysPerMonth(double days) { return days > 0 && days <= 31; }

    // Packed durations whose unit is used (the amount is 0).
    int DefaultDurationUnit() const { return m_defaultDurationUnit; }
    void SetDefaultDurationUnit(int packed) { m_defaultDurationUnit = UnitOnly(packed); }
    int DefaultWorkUnit() const { return m_defaultWorkUnit; }
    void SetDefaultWorkUnit(int packed) { m_defaultWorkUnit = UnitOnly(packed); }
    // One working day in the default duration unit: what a new task, or one
    // whose duration did not read, takes.
    std::uint32_t OneWorkingDay() const;

    // Times of day (dates of 1899-12-30).
    const COleDateTime& DefaultStartTime() const { return m_defaultStartTime; }
    void SetDefaultStartTime(const COleDateTime& time) { m_defaultStartTime = time; }
    const COleDateTime& DefaultFinishTime() const { return m_defaultFinishTime; }
    void SetDefaultFinishTime(const COleDateTime& time) { m_defaultFinishTime = time; }

    bool MultipleCriticalPaths() const { return m_multipleCriticalPaths; }
    void SetMultipleCriticalPaths(bool on) { m_multipleCriticalPaths = on; }
    // Slack up to which a task counts as critical (packed duration).
    int CriticalSlack() const { return m_criticalSlack; }
    void SetCriticalSlack(int packed) { m_criticalSlack = packed; }
    bool CalculateCostProgress() const { return m_calculateCostProgress; }
    void SetCalculateCostProgress(bool on) { m_calculateCostProgress = on; }
    // The text shown for a date that is not set; empty keeps the locale's word.
    const QString& NotAvailableText() const { return m_notAvailableText; }
    void SetNotAvailableText(const QString& text) { m_notAvailableText = text; }
    // 1: scheduled forward from the project start; 0: backward from its finish.
    bool ScheduleFromStart() const { return m_scheduleFromStart; }
    void SetScheduleFromStart(bool on) { m_scheduleFromStart = on; }

    // What a project's reset reads: "DefaultStartTime", "DefaultEndTime"
    // ("hh:mm"), "HoursPerDay", "HoursPerWeek" and "DaysPerMonth" (numbers in
    // the file format); the default units become days and hours. A missing,
    // unreadable or out-of-range value gives the default.
    void ReadResetDefaults(const CNumberFormat& fileFormat);
    // What a new project reads: "NADate", "CriticalSlack" (a duration, days
    // when no unit is given), "MultipleCriticalPaths" and
    // "CalculateCostProgress" (yes/no words); empty values give "", 0 days
    // and no.
    void ReadCalendarDefaults(const CNumberFormat& fileFormat);
    // Writes the four values ReadCalendarDefaults reads, in the file format;
    // false when any could not be saved.
    bool SaveCalendarDefaults(const CNumberFormat& fileFormat) const;

    // "hh:mm" (0-23 hours, 0-59 minutes); false for any other text.
    static bool ParseTimeOfDay(const QString& text, COleDateTime& time);
    static COleDateTime TimeOfDay(int hour, int minute);

private:
    static int UnitOnly(int packed)
    {
        return CPackedDuration(0, CPackedDuration::FromPacked(packed).Unit()).Packed();
    }

    float m_hoursPerDay = kDefaultHoursPerDay;
    float m_hoursPerWeek = kDefaultHoursPerWeek;
    float m_daysPerMonth = kDefaultDaysPerMonth;
    int m_defaultDurationUnit = CPackedDuration(0, DurationUnit::Days).Packed();
    int m_defaultWorkUnit = CPackedDuration(0, DurationUnit::Hours).Packed();
    COleDateTime m_defaultStartTime = TimeOfDay(8, 0);
    COleDateTime m_defaultFinishTime = TimeOfDay(17, 0);
    bool m_multipleCriticalPaths = false;
    int m_criticalSlack = CPackedDuration(0, DurationUnit::Days).Packed();
    bool m_calculateCostProgress = false;
    QString m_notAvailableText;
    bool m_scheduleFromStart = true;
};
