/*
 * Keeps a schedule's calendar settings and moves them between memory and the profile's Calendar
 * section. Two separate reads fill them: one takes the default times and conversion factors,
 * putting a built-in value in place of an entry it can't use, the other the calculation options,
 * which the save writes back under the same entry names. Numbers, durations and yes/no texts go
 * through the file format the caller passes in. Factors must pass the same range checks whether
 * they are read or set.
 */
#include "model/schedule/ScheduleSettings.h"

#include "model/format/NumberFormat.h"
#include "platform/Profile.h"

#include <QStringList>

#include <cmath>

namespace {

const QString kCalendarSection = QStringLiteral("Calendar");

// A conversion factor from the registry; the default when it is missing, does
// not read as a number or lies outside its range.
float ReadFactor(const CNumberFormat& fileFormat, const QString& entry, float defaultValue,
                 bool (*isValid)(double))
{
    const QString text = GetProfileString(kCalendarSection, entry).trimmed();
    double value = 0;
    // The strict parse comes before the range check, so value is judged only once the whole text
    // has been read as a number. The finite test covers what a range predicate alone might let
    // through.
    if (text.isEmpty() || !fileFormat.ParseDoubleStrict(text, value) || !std::isfinite(value) ||
        !isValid(value))
        return defaultValue;
    return static_cast<float>(value);
}

COleDateTime ReadTime(const QString& entry, const COleDateTime& defaultTime)
{
    COleDateTime time;
    // The parser writes time only on success, so a failed parse falls back to the default whole,
    // never to a half-read time.
    return CScheduleSettings::ParseTimeOfDay(GetProfileString(kCalendarSection, entry), time) ? time
                                                                                              : defaultTime;
}

// Stores a checked factor, refusing NaN and values outside the range.
bool SetFactor(float& factor, double value, bool (*isValid)(double))
{
    if (!std::isfinite(value) || !isValid(value))
        return false;
    // Reached only by an accepted value: after a refusal the factor still holds what it held
    // before.
    factor = static_cast<float>(value);
    return true;
}

} // namespace

// Each factor is checked on its own; the hours per day are not compared with the hours per week.
bool CScheduleSettings::SetHoursPerDay(double hours)
{
    return SetFactor(m_hoursPerDay, hours, IsValidHoursPerDay);
}

bool CScheduleSettings::SetHoursPerWeek(double hours)
{
    return SetFactor(m_hoursPerWeek, hours, IsValidHoursPerWeek);
}

bool CScheduleSettings::SetDaysPerMonth(double days)
{
    return SetFactor(m_daysPerMonth, days, IsValidDaysPerMonth);
}

void CScheduleSettings::ReadResetDefaults(const CNumberFormat& fileFormat)
{
    // An amount of 0 makes these carriers of a unit rather than lengths of time.
    m_defaultDurationUnit = CPackedDuration(0, DurationUnit::Days).Packed();
    m_defaultWorkUnit = CPackedDuration(0, DurationUnit::Hours).Packed();
    m_defaultStartTime = ReadTime(QStringLiteral("DefaultStartTime"), TimeOfDay(8, 0));
    m_defaultFinishTime = ReadTime(QStringLiteral("DefaultEndTime"), TimeOfDay(17, 0));
    m_hoursPerDay =
        ReadFactor(fileFormat, QStringLiteral("HoursPerDay"), kDefaultHoursPerDay, IsValidHoursPerDay);
    m_hoursPerWeek =
        ReadFactor(fileFormat, QStringLiteral("HoursPerWeek"), kDefaultHoursPerWeek, IsValidHoursPerWeek);
    m_daysPerMonth =
        ReadFactor(fileFormat, QStringLiteral("DaysPerMonth"), kDefaultDaysPerMonth, IsValidDaysPerMonth);
}

void CScheduleSettings::ReadCalendarDefaults(const CNumberFormat& fileFormat)
{
    m_notAvailableText = GetProfileString(kCalendarSection, QStringLiteral("NADate"));
    const int zeroDays = CPackedDuration(0, DurationUnit::Days).Packed();
    m_criticalSlack = fileFormat.ParseDurationText(
        GetProfileString(kCalendarSection, QStringLiteral("CriticalSlack")), zeroDays);
    m_multipleCriticalPaths =
        fileFormat.IsYesText(GetProfileString(kCalendarSection, QStringLiteral("MultipleCriticalPaths")));
    m_calculateCostProgress =
        fileFormat.IsYesText(GetProfileString(kCalendarSection, QStringLiteral("CalculateCostProgress")));
}

bool CScheduleSettings::SaveCalendarDefaults(const CNumberFormat& fileFormat) const
{
    bool saved = WriteProfileString(kCalendarSection, QStringLiteral("NADate"), m_notAvailableText);
    // Using &= rather than && means a failed write does not stop the later ones, and the result is
    // true only if all four succeed.
    saved &= WriteProfileString(kCalendarSection, QStringLiteral("CriticalSlack"),
                                fileFormat.FormatPackedDurationEx(m_criticalSlack, DurationStyle::Letters));
    saved &= WriteProfileString(kCalendarSection, QStringLiteral("MultipleCriticalPaths"),
                                fileFormat.FormatYesNo(m_multipleCriticalPaths, YesNoStyle::Capitalised));
    saved &= WriteProfileString(kCalendarSection, QStringLiteral("CalculateCostProgress"),
                                fileFormat.FormatYesNo(m_calculateCostProgress, YesNoStyle::Capitalised));
    return saved;
}

bool CScheduleSettings::ParseTimeOfDay(const QString& text, COleDateTime& time)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    // The hour may have one or two characters, the minute must have two: "8:05" passes, while
    // "8:5" and "08:00:00" do not.
    if (parts.size() != 2 || parts[0].isEmpty() || parts[0].size() > 2 || parts[1].size() != 2)
        return false;
    bool hourOk = false, minuteOk = false;
    const int hour = parts[0].toInt(&hourOk);
    const int minute = parts[1].toInt(&minuteOk);
    // toInt accepts a sign; a time of day is digits only.
    const auto digitsOnly = [](const QString& part) {
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    // "+8:00" passes the length test and toInt reads 8, so only the digit check refuses it. That
    // check also rules out negatives, which is why only upper limits are tested.
    if (!hourOk || !minuteOk || !digitsOnly(parts[0]) || !digitsOnly(parts[1]) || hour > 23 || minute > 59)
        return false;
    time = TimeOfDay(hour, minute);
    return true;
}

COleDateTime CScheduleSettings::TimeOfDay(int hour, int minute)
{
    // The time is a fraction of a day: 8:30 is 510 minutes, and 510 / 1440.0 is about 0.354. The
    // divisor must stay floating-point, or every time would become midnight. The range is left to
    // the caller.
    return COleDateTime((hour * 60 + minute) / 1440.0);
}

std::uint32_t CScheduleSettings::OneWorkingDay() const
{
    // 7.5 hours a day give 450 minutes; a part of a minute is cut off, not rounded.
    const int minutes = static_cast<int>(std::trunc(m_hoursPerDay * 60.0));
    return static_cast<std::uint32_t>(CPackedDuration(minutes, m_defaultDurationUnit).Packed());
}
