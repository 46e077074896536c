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
        // What a task and a summary naming each calendar count in, worked
        // out once: the passes ask for every date they move.
        for (const bool summary : {false, true}) {
            std::vector<const CScheduleCalendar*>& counted = summary ? m_summaryCounted : m_taskCounted;
            counted.reserve(m_tasks.size());
            for (const CScheduleCalendar& own : m_tasks)
                counted.push_back(&CountedCalendar(m_project, &own, summary));
        }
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
        for (const CScheduleCalendar* calendar : m_taskCounted)
            if (!calendar->HasWeeklyWorkingTime())
                return false;
        return true;
    }
    // One calculation holds one: its tables of answers are not copied.
    CScheduleCalendars(const CScheduleCalendars&) = delete;
    CScheduleCalendars& operator=(const CScheduleCalendars&) = delete;
    const CScheduleCalendar& Of(const CScheduleNode& node) const
    {
        // Without task calendars the node is not read at all; a node that
        // names none, or a number no calendar has, counts in the project's.
        if (m_tasks.empty() || node.calendar == 0 || node.calendar > m_tasks.size())
            return m_project;
        return *(node.summary ? m_summaryCounted : m_taskCounted)[node.calendar - 1u];
    }

private:
    CScheduleCalendar m_project;
    std::vector<CScheduleCalendar> m_tasks; // reserved whole: each stays where it is made
    // What a task and a summary naming each calendar count in.
    std::vector<const CScheduleCalendar*> m_taskCounted, m_summaryCounted;
};
