#pragma once

#include "document/BoxOffsetAxis.h"
#include "model/project/TaskKey.h"
#include "platform/Document.h"

#include <cstdint>
#include <vector>

// The numbered notices a document sends its views.
namespace Hint {
enum : int {
    Everything = 0,        // no particular change (the first update): views show everything anew
    ShowCurrentView = 1,   // the current view changed; only when the view list did not show it itself
    BeforeChange = 2,      // before a structural change and before saving: views store their state
    FieldChanged = 3,      // a task field without roll-up changed (record)
    Rebuild = 4,           // after a structural change: views rebuild from the model
    Reformat = 5,          // values must be formatted again (record: the field id; with the flag set,
                           // a schedule changed only the tasks in the list, the edited one first)
    RollupChanged = 6,     // roll-up values changed (record: the field id)
    TaskAdded = 7,         // record: the new task key
    TasksMoved = 8,        // record: first value the first new task's key, the new keys in the list
    TasksCopied = 9,       // likewise
    PagesChanged = 10,     // page setup or page layout
    BoxStylesChanged = 11, // the 37 box or text styles of a view
    BoxGridChanged = 12,   // record: second value the box kind
    LineStyleChanged = 13,
    BoxMoved = 14,    // record: task key, the BoxOffsetAxis as count, the new offset as value
    TasksPasted = 15, // record: the first new task's key; the list is empty (the keys follow it)
    TimescaleShown = 16,
    GroupsChanged = 17,
    NetworkLayout = 18, // record for a layout: first value the first key, the keys in the list;
                        // count 1: the boxes take the cells saved with the view
    ResourcesChanged = 19,
    ColumnsChanged = 20,
    TimescaleStyle = 21,
    TitlesChanged = 22, // Save As changed the project title
    CountTasks = 23,    // record that the views fill: shown tasks and whether the root is among them
};
} // namespace Hint

// The record that goes with some hints: "task 4711, field 35 changed" is
// first value 4711 and second value 35. Built on the stack for one broadcast.
class CViewUpdateHint : public CUpdateObject
{
public:
    explicit CViewUpdateHint(int hint, int first = -1, int second = -1)
        : m_hint(hint), m_first(first), m_second(second)
    {
    }

    // The task a change hint names. The document's field edits send the
    // field id as both values and the task's key in the list; other
    // senders name the task by its key as the first value. None when the
    // record names no task: the change is the current task's.
    CTaskKey ChangedTaskKey() const
    {
        if (!m_keys.empty())
            return m_keys.front();
        if (m_first >= 0 && m_first != m_second)
            return CTaskKey(static_cast<std::uint32_t>(m_first));
        return CTaskKey::None();
    }

    // The offset a BoxMoved record moves; a number from no sender reads as itself.
    BoxOffsetAxis MovedAxis() const { return static_cast<BoxOffsetAxis>(m_count); }
    void SetMovedAxis(BoxOffsetAxis axis) { m_count = static_cast<int>(axis); }

    // A schedule that redid a few tasks names them in the list, the edited
    // task first: of those, the first RestyledCount() may look different
    // (the edit wrote them, or their critical flag or % complete changed);
    // the others show other values alone.
    int RestyledCount() const { return m_count; }
    void SetRestyledCount(int count) { m_count = count; }

    int m_hint;
    int m_first;  // a task key or an index; -1 when none
    int m_second; // a field id or a box kind; -1 when none
    std::vector<CTaskKey> m_keys;
    // The rows of m_keys in the same order, when the sender knows them (a
    // schedule's list of redone tasks): a view then need not look each key
    // up again. Empty otherwise.
    std::vector<int> m_rows;
    int m_count = 0;
    bool m_flag = false;
    int m_value = 0;
};
