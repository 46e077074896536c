/*
 * Looks up and stores a chart item and a border key per task key; lookups go through constFind and
 * so never add an entry.
 */
#include "styles/ChartItemMap.h"

LumTreeHandle CChartItemMap::ItemOf(CTaskKey key) const
{
    const auto found = m_entries.constFind(key);
    return found != m_entries.constEnd() ? found->item : 0;
}

CBorderKey CChartItemMap::BorderKeyOf(CTaskKey key) const
{
    const auto found = m_entries.constFind(key);
    return found != m_entries.constEnd() ? found->borderKey : CBorderKey();
}

void CChartItemMap::SetItem(CTaskKey key, LumTreeHandle item)
{
    // Creates a missing entry, whose border key then stays at its default.
    m_entries[key].item = item;
}

void CChartItemMap::SetBorderKey(CTaskKey key, CBorderKey borderKey)
{
    m_entries[key].borderKey = borderKey;
}
