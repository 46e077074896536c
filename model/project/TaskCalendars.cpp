/*
 * Keeps named calendars in a list and, by task key, the number of the calendar each listed task
 * uses. A number is a position in that list counted from 1, so calendars are appended or all
 * cleared together, and numbers already given out keep their meaning. Number 0 is not stored: a
 * key that is absent stands for it.
 */
#include "model/project/TaskCalendars.h"

#include <algorithm>

int CTaskCalendars::Find(const QString& name) const
{
    return m_numbers.value(name, 0);
}

int CTaskCalendars::Add(const QString& name, const CCalendar& calendar)
{
    // The limit on the count also keeps every number within the 16 bits that a task's entry has.
    if (name.isEmpty() || Count() >= kMaxCalendars || Find(name) != 0)
        return 0;
    m_calendars.push_back({name, calendar});
    // Counted after the append, so the first calendar gets 1, which Name and Calendar read at
    // index 0.
    m_numbers.insert(name, Count());
    return Count();
}

QString CTaskCalendars::NameOf(CTaskKey key) const
{
    const int number = NumberOf(key);
    return number == 0 ? QString() : Name(number);
}

bool CTaskCalendars::Assign(CTaskKey key, int number)
{
    if (number < 0 || number > Count())
        return false;
    if (number == 0)
        m_uses.remove(key);
    else
        m_uses.insert(key, static_cast<std::uint16_t>(number));
    return true;
}

void CTaskCalendars::Remap(const std::vector<CTaskKey>& oldKeys, const std::vector<CTaskKey>& newKeys)
{
    if (m_uses.isEmpty())
        return;
    // Taken out first and put back after: a key may move to one that
    // another task of the list leaves.
    std::vector<std::pair<CTaskKey, std::uint16_t>> moved;
    const size_t count = std::min(oldKeys.size(), newKeys.size());
    for (size_t n = 0; n < count; ++n) {
        const auto found = m_uses.constFind(oldKeys[n]);
        if (found != m_uses.constEnd() && oldKeys[n] != newKeys[n])
            moved.emplace_back(newKeys[n], *found);
    }
    // With A on calendar 2 moving to B, and B on calendar 1 moving to C, both old entries go
    // before B gets 2 and C gets 1. Inserting earlier would let this loop remove B's new entry.
    for (size_t n = 0; n < count; ++n)
        if (oldKeys[n] != newKeys[n])
            m_uses.remove(oldKeys[n]);
    for (const auto& [key, number] : moved)
        m_uses.insert(key, number);
}

void CTaskCalendars::Copy(const std::vector<CTaskKey>& oldKeys, const std::vector<CTaskKey>& newKeys)
{
    if (m_uses.isEmpty())
        return;
    const size_t count = std::min(oldKeys.size(), newKeys.size());
    for (size_t n = 0; n < count; ++n)
        if (const int number = NumberOf(oldKeys[n]); number != 0)
            m_uses.insert(newKeys[n], static_cast<std::uint16_t>(number));
}

void CTaskCalendars::Forget(const std::vector<CTaskKey>& keys)
{
    if (m_uses.isEmpty())
        return;
    // Only the tasks' entries go; the calendars stay, as other tasks may use their numbers.
    for (const CTaskKey key : keys)
        m_uses.remove(key);
}

void CTaskCalendars::Clear()
{
    m_calendars.clear();
    m_numbers.clear();
    m_uses.clear();
}

std::vector<const CCalendar*> CTaskCalendars::Calendars() const
{
    std::vector<const CCalendar*> calendars;
    calendars.reserve(m_calendars.size());
    for (const SNamed& named : m_calendars)
        calendars.push_back(&named.calendar);
    return calendars;
}
