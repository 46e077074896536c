#pragma once

#include "model/calendar/WorkingHours.h"

#include <array>
#include <cstddef>

// A day's working hours as the working-minute index reads them on every
// question: always three pairs, those not in use empty at the last finish,
// and the day's working minutes kept. The loops over a day then have a
// fixed length and read no list through a pointer. 08:00-12:00 and
// 13:00-17:00 are {480, 720, 780, 1020, 1020, 1020}, two pairs in use, 480
// minutes; a day off is all zeros with none in use.
//
// Every answer is the one the functions of WorkHours give for the list.
class CDayHours
{
public:
    CDayHours() = default;
    explicit CDayHours(const WorkingHours& hours)
    {
        for (size_t i = 0; i < hours.size() && i < m_at.size(); ++i)
            m_at[i] = hours[i];
        m_size = hours.size() < m_at.size() ? hours.size() : m_at.size();
        for (size_t i = m_size; i < m_at.size(); ++i)
            m_at[i] = m_size > 0 ? m_at[m_size - 1] : 0;
        m_minutes = WorkHours::WorkingMinutes(hours);
    }

    // As the list's: the times in use.
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    int front() const { return m_at[0]; }
    int back() const { return m_at[m_at.size() - 1]; }
    int operator[](size_t i) const { return m_at[i]; }

    int WorkingMinutes() const { return m_minutes; }

    // Within each pair, the minutes between its start and the time. Most
    // dates a schedule measures are a day's first start or last finish.
    int MinutesBefore(int minute) const
    {
        if (minute >= back())
            return m_minutes;
        if (minute <= front())
            return 0;
        int before = 0;
        for (size_t i = 0; i < m_at.size(); i += 2) {
            const int into = minute - m_at[i], length = m_at[i + 1] - m_at[i];
            before += into <= 0 ? 0 : into < length ? into : length;
        }
        return before;
    }

    // An empty pair is passed as it is not there; for a day off every pair
    // is empty at 0, which is the answer.
    int TimeAtOffset(int offset) const
    {
        for (size_t i = 0; i < m_at.size(); i += 2) {
            const int length = m_at[i + 1] - m_at[i];
            if (length > offset)
                return m_at[i] + (offset > 0 ? offset : 0);
            offset -= length;
        }
        return back();
    }

    // As CCalendar::IsWithinWorkingTime for a whole minute of the day: an
    // empty pair's end is the last pair's, asked already.
    bool IsWithinWorkingTime(int minute, bool orAtAnEnd) const
    {
        if (m_size == 0)
            return false;
        if (minute == m_at[0])
            return true;
        for (size_t i = 0; i < m_at.size(); i += 2)
            if ((minute > m_at[i] && minute < m_at[i + 1]) || (orAtAnEnd && minute == m_at[i + 1]))
                return true;
        return false;
    }

private:
    std::array<int, 2 * WorkHours::kMaxShifts> m_at{};
    size_t m_size = 0;
    int m_minutes = 0;
};
