#pragma once

#include "lumtree/LumTreeTypes.h"
#include "model/fields/BorderKey.h"
#include "model/project/TaskKey.h"

#include <QHash>

// What one view shows of each task, by task key: the chart item of its box
// (none in a task sheet) and the border key the view last took from the
// task, which picks the box's border or the row's text style; and the
// border policy the boxes were last styled under. Each view owns its own
// and lends it to the view style that fills or refreshes it, so a tree
// chart, a network chart and a task sheet of one document work side by side
// without touching each other or the project, and a chart keeps its items
// when it is shown in another view style. Keys survive tasks moving; a task
// the view never showed has item 0 and border key 0.
class CChartItemMap
{
public:
    // The item that shows the task; 0 when none.
    LumTreeHandle ItemOf(CTaskKey key) const;
    // The border key last stored for the task; key 0 when none.
    CBorderKey BorderKeyOf(CTaskKey key) const;
    void SetItem(CTaskKey key, LumTreeHandle item);
    void SetBorderKey(CTaskKey key, CBorderKey borderKey);
    // Both at once, as a fill stores them.
    void Set(CTaskKey key, LumTreeHandle item, CBorderKey borderKey)
    {
        m_entries.insert(key, {item, borderKey});
    }

    // The border policy the chart's boxes were last styled under; -1 before
    // a chart was filled.
    int StyledPolicy() const { return m_styledPolicy; }
    void SetStyledPolicy(int policy) { m_styledPolicy = policy; }

    // Before a fill: no task has an item or a border key, no policy styled.
    void Clear()
    {
        m_entries.clear();
        m_styledPolicy = -1;
    }
    void Reserve(int count) { m_entries.reserve(count); }
    int Count() const { return static_cast<int>(m_entries.size()); }

private:
    struct SEntry
    {
        LumTreeHandle item = 0;
        CBorderKey borderKey;
    };
    QHash<CTaskKey, SEntry> m_entries;
    int m_styledPolicy = -1;
};
