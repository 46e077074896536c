#pragma once

#include "model/schedule/ScheduleGraph.h"
#include "platform/OleDateTime.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// A value for each node that few nodes ever set (the dates a link pushes a
// task to, a bound kept for one task, the task that frees another): the
// column's default (a null date, -1 for "no task") for every node until the
// first is set, so that a project without them spends no memory on them.
template <typename T> class CScheduleNodeColumn
{
public:
    explicit CScheduleNodeColumn(std::size_t count, T none = T()) : m_count(count), m_none(none) {}

    // The default when never set.
    const T& operator[](std::size_t node) const { return m_values.empty() ? m_none : m_values[node]; }
    // For setting: the first call makes the column.
    T& At(std::size_t node)
    {
        if (m_values.empty())
            m_values.resize(m_count, m_none);
        return m_values[node];
    }
    void Reset(std::size_t node)
    {
        if (!m_values.empty())
            m_values[node] = m_none;
    }
    void Clear() { std::fill(m_values.begin(), m_values.end(), m_none); }

private:
    std::size_t m_count;
    std::vector<T> m_values; // empty until a value is set
    T m_none;
};

using CScheduleDateColumn = CScheduleNodeColumn<COleDateTime>;

// A value for each summary with tasks and none for other nodes, which read
// the column's default (a null date, -1 for "no task"): a summary's bounds
// and the tasks that start or finish it, kept once a summary instead of once
// a task. The slot of a summary is its roll-up vertex's place after the tasks'.
template <typename T> class CScheduleSummaryColumn
{
public:
    explicit CScheduleSummaryColumn(const CScheduleGraph& graph, T none = T())
        : m_graph(graph), m_values(static_cast<std::size_t>(graph.VertexCount() - graph.NodeCount()), none),
          m_none(none)
    {
    }

    const T& operator[](int node) const
    {
        const int slot = Slot(node);
        return slot < 0 ? m_none : m_values[static_cast<std::size_t>(slot)];
    }
    // For setting, of a summary with tasks only.
    T& At(int node) { return m_values[static_cast<std::size_t>(Slot(node))]; }
    void Clear() { std::fill(m_values.begin(), m_values.end(), m_none); }

private:
    int Slot(int node) const { return m_graph.RollUp(node) - m_graph.NodeCount(); }

    const CScheduleGraph& m_graph; // not owned
    std::vector<T> m_values;
    T m_none;
};

using CScheduleSummaryDates = CScheduleSummaryColumn<COleDateTime>;
