/*
 * Holds the chart's settings and its box grids by kind, answering a kind that has none with a
 * fallback grid set up in the constructor.
 */
#include "lumtree/StyleStore.h"

#include "lumtree/LumTreeMessages.h"

#include <algorithm>

namespace {

constexpr int kMaxGrids = 256;

} // namespace

CLtStyleStore::CLtStyleStore()
{
    attrs.mask = LTCA::ALL;
    attrs.hSpacing = LT_UNITS_PER_INCH / 4;
    attrs.vSpacing = LT_UNITS_PER_INCH / 4;
    page.lineSetting = 5;
    // A chart that was given no grids shows each item's first text entry.
    LumTreeCellRecord cell;
    cell.textIndex = 0;
    m_fallback.SetCell(cell);
}

void CLtStyleStore::SetGridCount(int count)
{
    // A count of 300 gives 256 grids and -1 gives none. Resizing may move the grids, so a pointer
    // had from Grid before this call must be fetched again.
    m_grids.resize(static_cast<size_t>(std::clamp(count, 0, kMaxGrids)));
}

CLtBoxGrid* CLtStyleStore::Grid(int index)
{
    if (index < 0 || index >= GridCount())
        return nullptr;
    return &m_grids[static_cast<size_t>(index)];
}

const CLtBoxGrid& CLtStyleStore::GridForKind(int kind) const
{
    if (kind < 0 || kind >= GridCount())
        return m_fallback;
    return m_grids[static_cast<size_t>(kind)];
}

bool CLtStyleStore::HasPageGrid() const
{
    return page.firstWidth > 0 && page.firstHeight > 0 && page.pageWidth > 0 && page.pageHeight > 0 &&
           page.lastWidth > 0 && page.lastHeight > 0;
}
