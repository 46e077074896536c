#pragma once

#include "grid/GridDefs.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

// The selected cells of a grid: whole rectangles (a select-all or a drag
// stores one entry, never one per cell) and single cells added to or taken
// from them. Keys hold the full row and column, so large grids never mix
// up rows.
class CGridSelection
{
public:
    static std::uint64_t Key(int row, int col)
    {
        return (std::uint64_t(std::uint32_t(row)) << 32) | std::uint32_t(col);
    }

    bool Contains(int row, int col) const;
    bool IsEmpty() const { return m_ranges.empty() && m_added.empty(); }
    void Clear();
    void Add(int row, int col);
    void Remove(int row, int col);
    void AddRange(const CCellRange& range);
    // The single cells and rectangles, for visiting the selected cells.
    const std::vector<CCellRange>& Ranges() const { return m_ranges; }
    std::vector<CellId> SingleCells() const;
    // The smallest range that holds every selected cell; empty when none.
    CCellRange Bounds() const;

private:
    bool InRanges(int row, int col) const;

    std::vector<CCellRange> m_ranges;
    std::unordered_set<std::uint64_t> m_added;
    std::unordered_set<std::uint64_t> m_removed;
};
