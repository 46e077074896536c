#pragma once

#include "model/calendar/Calendar.h"
#include "model/project/TaskKey.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <deque>
#include <vector>

// The calendars that tasks of a chart work in instead of the project's,
// each under its name, and which task works in which. A plan read once into
// a chart of its own may put a task on "Seven days": its 5 days from a
// Thursday then end on Monday, where its neighbours on the project's week of
// five days end a week after they start. A task that is not listed works in
// the project's calendar.
//
// Tasks are held by key, so that moving a task keeps its calendar; a copy
// takes its original's. A task that is deleted stays listed, so that Undo
// gives it back its calendar; a task whose key is freed again (the Undo of
// a copy) is dropped, so that a new task under that key starts on the
// project's calendar.
class CTaskCalendars
{
public:
    // Calendars are numbered from 1 as the scheduling engine's nodes name
    // them (CScheduleNode::calendar); 0 is the project's.
    static constexpr int kMaxCalendars = 0xFFFF;

    // No task is listed: the chart counts in the project's calendar alone.
    bool IsEmpty() const { return m_uses.isEmpty(); }
    int Count() const { return static_cast<int>(m_calendars.size()); }
    const QString& Name(int number) const { return m_calendars[static_cast<size_t>(number - 1)].name; }
    const CCalendar& Calendar(int number) const
    {
        return m_calendars[static_cast<size_t>(number - 1)].calendar;
    }
    CCalendar& Calendar(int number) { return m_calendars[static_cast<size_t>(number - 1)].calendar; }
    // The number of the calendar of that name (exactly as written), 0 for none.
    int Find(const QString& name) const;
    // A calendar under a name no other holds; its number, or 0 when the
    // list is full (kMaxCalendars) or the name is taken or empty.
    int Add(const QString& name, const CCalendar& calendar);

    // The number of the task's calendar, 0 for the project's.
    int NumberOf(CTaskKey key) const { return m_uses.value(key, 0); }
    // The task's own calendar, null for the project's. Which one it counts
    // in is CProjectData::GetTaskCalendar's to say.
    const CCalendar* CalendarOf(CTaskKey key) const
    {
        const int number = NumberOf(key);
        return number == 0 ? nullptr : &Calendar(number);
    }
    // The name of the task's calendar, empty for the project's.
    QString NameOf(CTaskKey key) const;
    // Puts the task on calendar number (0: back on the project's); a number
    // no calendar has is refused (false).
    bool Assign(CTaskKey key, int number);

    // Tasks whose keys changed, pair by pair.
    void Remap(const std::vector<CTaskKey>& oldKeys, const std::vector<CTaskKey>& newKeys);
    // Copies (newKeys) take the calendars of their originals (oldKeys).
    void Copy(const std::vector<CTaskKey>& oldKeys, const std::vector<CTaskKey>& newKeys);
    // Tasks that no longer exist and whose keys may be given again.
    void Forget(const std::vector<CTaskKey>& keys);
    void Clear();

    // The calendars in number order, as the scheduling engine takes them;
    // they stay where they are until the next Add or Clear.
    std::vector<const CCalendar*> Calendars() const;
    // Every listed task with its calendar's number.
    const QHash<CTaskKey, std::uint16_t>& Uses() const { return m_uses; }

private:
    struct SNamed
    {
        QString name;
        CCalendar calendar;
    };
    std::deque<SNamed> m_calendars; // a deque: a calendar being read stays where it is
    QHash<QString, int> m_numbers;  // by name: a chart may hold thousands
    QHash<CTaskKey, std::uint16_t> m_uses;
};
