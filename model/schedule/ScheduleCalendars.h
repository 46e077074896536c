#pragma once

#include "model/schedule/CountedCalendar.h"
#include "model/schedule/ScheduleCalendar.h"
#include "model/schedule/ScheduleNode.h"

#include <cstddef>
#include <vector>

// The calendars one calculation counts in: the project's, and the task
// calendars that nodes name by number (CScheduleNode::calendar, 0 for the
// project's). A task of 5 days on a calendar that works every day, starting
// on Thursday, finishes on Monday evening, where its neighbours on the
// project's week of five days finish a week after they start.
//
// A task counts its own duration, its constraint and its slack in its own
// calendar; a link's lag counts in its successor's calendar, as the
// successor is what waits (a finish-to-start lag of 2 days before a task on
// a calendar of every day is 2 days of that calendar, weekend or not).
// Summaries count in the project's calendar, and so does a task on a
// calendar without any working time or on a number no calendar has
// (CountedCalendar).
class CScheduleCalendars
{
public:
    // Every calendar must outlive this and not change while it is used.
    CScheduleCalendars(const CCalendar& project, const std::vector<const CCalendar*>& taskCalendars,
                       const std::vector<CScheduleNode>& nodes)
        : m_project(project, nodes.size())
    {
        if (taskCalendars.empty())
            return;
        // Each remembers about as many answers as its tasks ask.
        std::vector<size_t> users(taskCalendars.size(), 0);
        m_tasks.reserve(taskCalendars.size());
        for (const CScheduleNode& node : nodes)
            if (node.calendar != 0 && node.calendar <= taskCalendars.size())
                ++users[node.calendar - 1u];
        for (size_t i = 0; i < taskCalendars.size(); ++i)
            m_tasks.emplace_back(taskCalendars[i] ? *taskCalendars[i] : project, users[i]);
    }

    const CScheduleCalendar& Project() const { return m_project; }
    // The project's calendar when there are no task calendars (every node
    // counts in it), else null.
    const CScheduleCalendar* Only() const { return m_tasks.empty() ? &m_project : nullptr; }
    // Whether every calendar works some time of every week: a date that
    // cannot be computed then lies beyond the years a date holds, else
    // perhaps past the last working time of a calendar whose time ends.
    bool HaveWeeklyWorkingTime() const
    {
        if (!m_project.HasWeeklyWorkingTime())
            return false;
        // A calendar that never works is counted as the project's.
        for (const CScheduleCalendar& calendar : m_tasks)
            if (calendar.HasWorkingTime() && !calendar.HasWeeklyWorkingTime())
                return false;
        return true;
    }
    // One calculation holds one: its tables of answers are not copied.
    CScheduleCalendars(const CScheduleCalendars&) = delete;
    CScheduleCalendars& operator=(const CScheduleCalendars&) = delete;
    const CScheduleCalendar& Of(const CScheduleNode& node) const
    {
        // Without task calendars the node is not read at all.
        if (m_tasks.empty())
            return m_project;
        const bool named = node.calendar != 0 && node.calendar <= m_tasks.size();
        return CountedCalendar(m_project, named ? &m_tasks[node.calendar - 1u] : nullptr, node.summary);
    }

private:
    CScheduleCalendar m_project;
    std::vector<CScheduleCalendar> m_tasks; // reserved whole: each stays where it is made
};
