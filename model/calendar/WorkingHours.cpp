#include "model/calendar/WorkingHours.h"

#include "platform/OleDateTime.h"

#include <algorithm>

namespace WorkHours {

bool IsValid(const WorkingHours& hours)
{
    if (hours.size() % 2 != 0 || hours.size() > 2 * kMaxShifts)
        return false;
    int previous = -1;
    for (const int minute : hours) {
        if (minute <= previous || minute > kMinutesPerDay)
            return false;
        previous = minute;
    }
    return true;
}

int WorkingMinutes(const WorkingHours& hours)
{
    int minutes = 0;
    for (size_t i = 0; i + 1 < hours.size(); i += 2)
        minutes += hours[i + 1] - hours[i];
    return minutes;
}

int MinutesAfter(const WorkingHours& hours, int minute)
{
    int minutes = 0;
    for (size_t i = 0; i + 1 < hours.size(); i += 2) {
        const int start = hours[i], finish = hours[i + 1];
        if (minute <= start)
            minutes += finish - start;
        else if (minute < finish)
            minutes += finish - minute;
    }
    return minutes;
}

int MinutesBefore(const WorkingHours& hours, int minute)
{
    return WorkingMinutes(hours) - MinutesAfter(hours, minute);
}

int TimeAtOffset(const WorkingHours& hours, int offset)
{
    for (size_t i = 0; i + 1 < hours.size(); i += 2) {
        const int length = hours[i + 1] - hours[i];
        if (length > offset)
            return hours[i] + std::max(offset, 0);
        offset -= length;
    }
    return hours.empty() ? 0 : hours.back();
}

} // namespace WorkHours

COleDateTime MinutesToTime(int minutes)
{
    minutes = ((minutes % WorkHours::kMinutesPerDay) + WorkHours::kMinutesPerDay) % WorkHours::kMinutesPerDay;
    return COleDateTime(2000, 1, 1, minutes / 60, minutes % 60, 0);
}

int TimeToMinutes(const COleDateTime& time)
{
    COleDateTime::Parts parts;
    if (!time.GetParts(parts))
        return -1;
    return parts.hour * 60 + parts.minute;
}

bool ReadHours(WorkingHours& hours, const std::array<COleDateTime, 6>& times)
{
    size_t used = 0;
    while (used < times.size() && !times[used].IsNull())
        ++used;
    for (size_t i = used; i < times.size(); ++i)
        if (!times[i].IsNull())
            return false;
    if (used % 2 != 0)
        return false;

    WorkingHours read;
    int previous = -1;
    for (size_t i = 0; i < used; ++i) {
        int minute = TimeToMinutes(times[i]);
        if (minute < 0)
            return false;
        if (i % 2 == 1 && minute == 0)
            minute = WorkHours::kMinutesPerDay;
        if (minute <= previous && minute <= 720)
            minute += 720;
        if (minute <= previous)
            return false;
        read.push_back(static_cast<std::uint16_t>(minute));
        previous = minute;
    }
    hours = std::move(read);
    return true;
}
