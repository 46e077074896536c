/*
 * Works out membership from three stores that must agree: a cell is selected when it is in
 * m_added, or in a rectangle and not in m_removed. Add, Remove and AddRange keep m_added outside
 * every rectangle and m_removed inside one, so no key is in both sets.
 */
#include "grid/GridSelection.h"

#include <algorithm>

bool CGridSelection::InRanges(int row, int col) const
{
    return std::any_of(m_ranges.begin(), m_ranges.end(),
                       [row, col](const CCellRange& range) { return range.Contains(row, col); });
}

bool CGridSelection::Contains(int row, int col) const
{
    const std::uint64_t key = Key(row, col);
    if (m_added.count(key) != 0)
        return true;
    return !m_ranges.empty() && InRanges(row, col) && m_removed.count(key) == 0;
}

void CGridSelection::Clear()
{
    m_ranges.clear();
    m_added.clear();
    m_removed.clear();
}

void CGridSelection::Add(int row, int col)
{
    const std::uint64_t key = Key(row, col);
    m_removed.erase(key);
    // A cell that a rectangle covers needs only its removal undone; stored here too, it would be
    // visited twice, through Ranges and SingleCells.
    if (!InRanges(row, col))
        m_added.insert(key);
}

void CGridSelection::Remove(int row, int col)
{
    const std::uint64_t key = Key(row, col);
    m_added.erase(key);
    if (InRanges(row, col))
        m_removed.insert(key);
}

void CGridSelection::AddRange(const CCellRange& range)
{
    if (!range.IsValid())
        return;
    // A range inside one already held adds nothing; ranges it covers go.
    for (const CCellRange& held : m_ranges)
        if (held.Contains(range.minRow, range.minCol) && held.Contains(range.maxRow, range.maxCol)) {
            // Selecting an area again brings back cells removed from it: with 0,0 to 4,4 held and
            // 2,2 removed, adding 1,1 to 3,3 selects 2,2 again and stores no new rectangle.
            std::erase_if(m_removed, [&range](std::uint64_t key) {
                return range.Contains(int(key >> 32), int(std::uint32_t(key)));
            });
            return;
        }
    std::erase_if(m_ranges, [&range](const CCellRange& held) {
        return range.Contains(held.minRow, held.minCol) && range.Contains(held.maxRow, held.maxCol);
    });
    m_ranges.push_back(range);
    const auto inside = [&range](std::uint64_t key) {
        return range.Contains(int(key >> 32), int(std::uint32_t(key)));
    };
    std::erase_if(m_removed, inside);
    std::erase_if(m_added, inside);
}

std::vector<CellId> CGridSelection::SingleCells() const
{
    std::vector<CellId> cells;
    cells.reserve(m_added.size());
    // The row is the key's high half, the column its low half. The cells come in the hash set's
    // order, not sorted.
    for (std::uint64_t key : m_added)
        cells.emplace_back(int(key >> 32), int(std::uint32_t(key)));
    return cells;
}

CCellRange CGridSelection::Bounds() const
{
    CCellRange bounds;
    const auto grow = [&bounds](int r0, int c0, int r1, int c1) {
        // A negative minRow marks bounds as not yet set, so the first rectangle replaces it;
        // taking the minimum would keep the negative values.
        if (bounds.minRow < 0) {
            bounds = CCellRange(r0, c0, r1, c1);
            return;
        }
        bounds.minRow = std::min(bounds.minRow, r0);
        bounds.minCol = std::min(bounds.minCol, c0);
        bounds.maxRow = std::max(bounds.maxRow, r1);
        bounds.maxCol = std::max(bounds.maxCol, c1);
    };
    for (const CCellRange& range : m_ranges)
        grow(range.minRow, range.minCol, range.maxRow, range.maxCol);
    for (std::uint64_t key : m_added)
        grow(int(key >> 32), int(std::uint32_t(key)), int(key >> 32), int(std::uint32_t(key)));
    return bounds;
}
