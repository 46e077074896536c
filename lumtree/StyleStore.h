#pragma once

#include "lumtree/BoxGrid.h"
#include "lumtree/FontTable.h"
#include "lumtree/LumTreeRecords.h"

#include <cstdint>
#include <vector>

// What the chart shows beside its items: fonts, the box grid of each box
// kind, the chart attributes and orientation, progress marks, the page
// layout and the chart grid's row and column sizes.
class CLtStyleStore
{
public:
    CLtStyleStore();

    CLtFontTable fonts;

    // Box grids by box kind; a kind without a grid shows a 1 x 1 grid.
    void SetGridCount(int count);
    int GridCount() const { return static_cast<int>(m_grids.size()); }
    CLtBoxGrid* Grid(int index); // null when out of range
    const CLtBoxGrid& GridForKind(int kind) const;

    LumTreeChartAttrs attrs;
    int orientation = 0;
    bool progressMarks = false;
    LumTreePageLayout page;

    // The six page sizes are all non-zero.
    bool HasPageGrid() const;

    // Chart-grid sizes: one per chart-grid row and column.
    std::vector<std::int32_t> gridRows;
    std::vector<std::int32_t> gridColumns;

private:
    std::vector<CLtBoxGrid> m_grids;
    CLtBoxGrid m_fallback;
};
