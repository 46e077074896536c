/*
 * Sizes, positions, hit-tests and draws a box whose layout comes from a grid looked up in the
 * style set. The item keeps its own column widths and row heights, free of border depths, and
 * derives three rectangles from them: inner, connector and outer. Sizing settles widths, then
 * heights, then rebuilds the rectangles with the grid at the origin, so a caller wanting the box
 * elsewhere shifts it afterwards. Cell lookups and drawing add the border depths to copies of the
 * sizes and place the grid from the current rectangles.
 */
#include "chartobjects/Item.h"

#include "chartobjects/ChartDC.h"
#include "chartobjects/Grid.h"
#include "chartobjects/StyleSet.h"

#include <algorithm>
#include <map>

// The lambda returns a new heap item as a raw base pointer, so its caller takes over ownership.
const CChartClass CItem::classRecord = {"CItem", 0x80000000, &CChartObject::classRecord,
                                        [] { return static_cast<CChartObject*>(new CItem); }};

CItem::CItem(const char* text)
{
    SetText(text);
}

const CChartClass* CItem::GetRuntimeClass() const
{
    return &classRecord;
}

// The three rectangles must move together, because cell positions are worked out from the inner
// and outer ones. Widths and heights hold no position and stay as they are.
void CItem::Shift(CChartPoint by)
{
    m_innerBox.Offset(by.x, by.y);
    m_connectorRect.Offset(by.x, by.y);
    m_outerBox.Offset(by.x, by.y);
}

const CGrid* CItem::Grid(const CStyleSet& styleSet) const
{
    return styleSet.GetGrid(m_gridStyle);
}

// Existing entries survive and new ones start at 0: widths {40, 60} under a three-column grid
// become {40, 60, 0}.
void CItem::FitSizes(const CGrid& grid)
{
    // Sizes kept from another grid would index past its rows and columns.
    m_colWidths.resize(std::size_t(grid.NumCols()), 0);
    m_rowHeights.resize(std::size_t(grid.NumRows()), 0);
}

// Rebuilds the rectangles from the stored sizes and drops any earlier shift.
void CItem::BoxSizeSet(const CStyleSet& styleSet)
{
    const CGrid* grid = Grid(styleSet);
    if (!grid)
        return;
    FitSizes(*grid);
    // AddBorder changes the sizes it is given. Working on copies keeps the border depths from
    // piling up in the members with each call.
    std::vector<int> widths = m_colWidths;
    std::vector<int> heights = m_rowHeights;
    m_outerBox = grid->AddBorder(m_border, styleSet, widths, heights);
    const CChartRect& region = grid->InnerRgn();
    // The outer columns already include the border here. With the inner region starting at column
    // 1 and column 0 grown from 0 to 3, the inner box starts at x = 3. With no outer column it
    // starts at 0 and the outer box reaches left of it.
    int x = 0;
    for (int c = 0; c < region.left && c < int(widths.size()); ++c)
        x += widths[std::size_t(c)];
    int y = 0;
    for (int r = 0; r < region.top && r < int(heights.size()); ++r)
        y += heights[std::size_t(r)];
    m_innerBox = {x, y, x + grid->InnerWidth(widths), y + grid->InnerHeight(heights)};
    m_connectorRect = m_border.AddBox(m_innerBox, styleSet.GetResolution());
}

// Without a device context nothing is measured and the stored widths are summed, which lets a
// resized cell keep its size. The result covers the inner region only, without outer columns or
// border.
int CItem::CalculateWidth(CChartDC* dc, const CStyleSet& styleSet)
{
    const CGrid* grid = Grid(styleSet);
    if (!grid)
        return 0;
    if (dc)
        grid->CalculateColWidths(*dc, styleSet, m_text, m_colWidths);
    FitSizes(*grid);
    return grid->InnerWidth(m_colWidths);
}

int CItem::CalculateHeight(CChartDC* dc, const CStyleSet& styleSet)
{
    const CGrid* grid = Grid(styleSet);
    if (!grid)
        return 0;
    // The row heights are calculated from the column widths, so those must match the grid before
    // measuring.
    FitSizes(*grid);
    if (dc)
        grid->CalculateRowHeights(*dc, styleSet, m_text, m_colWidths, m_rowHeights);
    FitSizes(*grid);
    return grid->InnerHeight(m_rowHeights);
}

// Leaves the rectangles stale; SetHeight must follow to rebuild them.
void CItem::SetWidth(int w, const CStyleSet& styleSet)
{
    if (const CGrid* grid = Grid(styleSet)) {
        FitSizes(*grid);
        grid->SetWidth(w, m_colWidths);
    }
}

void CItem::SetHeight(int h, const CStyleSet& styleSet)
{
    if (const CGrid* grid = Grid(styleSet)) {
        FitSizes(*grid);
        grid->SetHeight(h, m_rowHeights);
    }
    BoxSizeSet(styleSet);
}

// Width comes first because the row heights depend on the final column widths.
void CItem::SetSize(CChartDC* dc, const CStyleSet& styleSet)
{
    SetWidth(CalculateWidth(dc, styleSet), styleSet);
    SetHeight(CalculateHeight(dc, styleSet), styleSet);
}

// Sizes items together so that members of a group share the largest width or height. Groups 80 and
// 120 wide both end at 120. Items without a group, or told to ignore it, take their own size.
void CItem::SetSizes(CChartDC* dc, const CStyleSet& styleSet, const std::vector<CItem*>& items)
{
    std::map<int, int> widest;
    std::map<int, int> tallest;
    auto inWidthGroup = [](const CItem& item) {
        return item.m_widthGroup != NoGroup && !item.m_ignoreWidthMatch;
    };
    auto inHeightGroup = [](const CItem& item) {
        return item.m_heightGroup != NoGroup && !item.m_ignoreHeightMatch;
    };
    for (CItem* item : items) {
        const int w = item->CalculateWidth(dc, styleSet);
        if (inWidthGroup(*item))
            widest[item->m_widthGroup] = std::max(widest[item->m_widthGroup], w);
        else
            item->SetWidth(w, styleSet);
    }
    // A second pass is needed because a group's width is known only once each member is measured.
    // Heights are then taken at the final width.
    for (CItem* item : items) {
        if (inWidthGroup(*item))
            item->SetWidth(widest[item->m_widthGroup], styleSet);
        const int h = item->CalculateHeight(dc, styleSet);
        if (inHeightGroup(*item))
            tallest[item->m_heightGroup] = std::max(tallest[item->m_heightGroup], h);
        else
            item->SetHeight(h, styleSet);
    }
    // Grouped items get their rectangles only here, since SetHeight is what rebuilds them.
    for (CItem* item : items)
        if (inHeightGroup(*item))
            item->SetHeight(tallest[item->m_heightGroup], styleSet);
}

// Fits copies to the grid instead of calling FitSizes, so const methods can use it and the stored
// sizes stay free of the border.
void CItem::BorderedSizes(const CGrid& grid, const CStyleSet& styleSet, std::vector<int>& widths,
                          std::vector<int>& heights) const
{
    widths = m_colWidths;
    heights = m_rowHeights;
    widths.resize(std::size_t(grid.NumCols()), 0);
    heights.resize(std::size_t(grid.NumRows()), 0);
    grid.AddBorder(m_border, styleSet, widths, heights);
}

// Decided per axis. With an outer column the border depth lies inside the grid, so the grid starts
// at the outer box; without one the border lies outside and the grid starts at the inner box.
CChartPoint CItem::GridOrigin(const CGrid& grid) const
{
    return {grid.InnerRgn().left == 0 ? m_innerBox.left : m_outerBox.left,
            grid.InnerRgn().top == 0 ? m_innerBox.top : m_outerBox.top};
}

CChartRect CItem::EffectiveRect(const CGrid& grid, const CStyleSet& styleSet, int index) const
{
    std::vector<int> widths;
    std::vector<int> heights;
    BorderedSizes(grid, styleSet, widths, heights);
    const CChartPoint origin = GridOrigin(grid);
    return grid.EffectiveCellRect(index, origin.x, origin.y, widths, heights);
}

// Returns the cell under the point, or -1 with part left as Inside. Merged-away cells have empty
// rectangles, so a hit in a merged range reports its master.
int CItem::DetectCell(const CStyleSet& styleSet, CChartPoint point, CellPart& part) const
{
    part = CellPart::Inside;
    const CGrid* grid = Grid(styleSet);
    if (!grid)
        return -1;
    std::vector<int> widths;
    std::vector<int> heights;
    BorderedSizes(*grid, styleSet, widths, heights);
    const CChartPoint origin = GridOrigin(*grid);
    for (int i = 0; i < grid->NumCells(); ++i) {
        const CChartRect rect = grid->EffectiveCellRect(i, origin.x, origin.y, widths, heights);
        if (rect.IsEmpty() || !rect.Contains(point))
            continue;
        CChartRect core = rect;
        // The margins are 4 units at the sides and 5 at top and bottom. Sides are tested first: in
        // a cell from (0, 0) to (100, 40), point (2, 2) is in the left margin, not the top one.
        core.Inflate(-4, -5);
        part = point.x < core.left      ? CellPart::LeftMargin
               : point.x >= core.right  ? CellPart::RightMargin
               : point.y < core.top     ? CellPart::TopMargin
               : point.y >= core.bottom ? CellPart::BottomMargin
                                        : CellPart::Inside;
        return i;
    }
    return -1;
}

CChartRect CItem::CellRect(const CStyleSet& styleSet, int index) const
{
    const CGrid* grid = Grid(styleSet);
    // GetCell answers a bad index with cell 0, so the range is checked here to give an empty
    // rectangle instead.
    if (!grid || index < 0 || index >= grid->NumCells())
        return {};
    const CChartRect rect = EffectiveRect(*grid, styleSet, index);
    if (rect.IsEmpty())
        return {};
    return grid->GetCell(index)->DeflateByPadding(rect, styleSet.GetResolution());
}

CChartRect CItem::CellRect(int row, int column, const CStyleSet& styleSet) const
{
    const CGrid* grid = Grid(styleSet);
    // Row and column are checked separately because a column past the end can still give a valid
    // index: (0, 3) in a three-column grid is index 3, which is cell (1, 0).
    if (!grid || row < 0 || column < 0 || row >= grid->NumRows() || column >= grid->NumCols())
        return {};
    return CellRect(styleSet, grid->Index(row, column));
}

// Uses only the size of rect, and leaves the box at the origin.
void CItem::SetCellRect(int row, int column, const CChartRect& rect, const CStyleSet& styleSet)
{
    const CGrid* grid = Grid(styleSet);
    if (!grid || row < 0 || column < 0 || row >= grid->NumRows() || column >= grid->NumCols())
        return;
    const int index = grid->Index(row, column);
    const CChartRect wanted = grid->GetCell(index)->InflateByPadding(rect, styleSet.GetResolution());
    FitSizes(*grid);
    grid->SetCellSize(index, wanted.Width(), wanted.Height(), m_colWidths, m_rowHeights);
    SetSize(nullptr, styleSet);
}

CChartRect CItem::GetBackgroundCellRect(int number, const CStyleSet& styleSet) const
{
    const CGrid* grid = Grid(styleSet);
    // A missing background cell gives index -1, which CellRect turns into an empty rectangle.
    return grid ? CellRect(styleSet, grid->GetBackgroundCell(number)) : CChartRect{};
}

// Grows the box until the chosen background cell holds rect plus its padding. A cell that is
// already larger keeps its size. The top-left corner stays put unless centre is set.
void CItem::SurroundRect(const CChartRect& rect, const CStyleSet& styleSet, int number, bool centre)
{
    const CGrid* grid = Grid(styleSet);
    if (!grid)
        return;
    if (grid->NumCells() == 0) {
        // No cell can grow round the rectangle: the box keeps its size and
        // with centre still stands over the rectangle's centre.
        if (centre) {
            const CChartPoint target = rect.Centre();
            const CChartPoint own = m_outerBox.Centre();
            Shift({target.x - own.x, target.y - own.y});
        }
        return;
    }
    // Falls back to cell 0 when no cell shows that background.
    const int index = std::max(grid->GetBackgroundCell(number), 0);
    const CChartRect wanted = grid->GetCell(index)->InflateByPadding(rect, styleSet.GetResolution());
    FitSizes(*grid);
    grid->SetCellSize(index, wanted.Width(), wanted.Height(), m_colWidths, m_rowHeights);
    const CChartPoint corner = m_outerBox.TopLeft();
    SetSize(nullptr, styleSet);
    // The box was sized at the origin: put it back where it stood.
    Shift({corner.x - m_outerBox.left, corner.y - m_outerBox.top});
    if (!centre)
        return;
    // Read after the box is back in place, since the cell's position follows the rectangles. It is
    // this cell, not the whole box, that gets centred: from (50, 20) to (200, 100) the box shifts
    // by (150, 80).
    const CChartRect cell = EffectiveRect(*grid, styleSet, index);
    const CChartPoint cellCentre = cell.Centre();
    const CChartPoint target = rect.Centre();
    Shift({target.x - cellCentre.x, target.y - cellCentre.y});
}

CChartRect CItem::ClaimedRect(int resolution) const
{
    CChartRect claimed = m_border.ShiftForShadow(m_innerBox, resolution);
    claimed.Unite(m_connectorRect);
    claimed.Unite(m_outerBox);
    return claimed;
}

// The four fields are distances, not coordinates: inner {10, 10, 50, 30} within outer {7, 8, 55,
// 34} gives {3, 2, 5, 4}.
CChartRect CItem::SpaceOutside() const
{
    return {m_innerBox.left - m_outerBox.left, m_innerBox.top - m_outerBox.top,
            m_outerBox.right - m_innerBox.right, m_outerBox.bottom - m_innerBox.bottom};
}

// Only ever grows; a width at or below the current inner width changes nothing.
void CItem::StretchWidth(int w, const CStyleSet& styleSet)
{
    const int more = w - m_innerBox.Width();
    if (more > 0)
        AdjustWidth(w, styleSet);
}

void CItem::StretchHeight(int h, const CStyleSet& styleSet)
{
    const int more = h - m_innerBox.Height();
    if (more > 0)
        AdjustHeight(h, styleSet);
}

// Grows or shrinks to an inner width of w. The right edges move by the same change, so the left
// edge and the space outside the inner box are kept, without the return to the origin that SetSize
// brings.
void CItem::AdjustWidth(int w, const CStyleSet& styleSet)
{
    const CGrid* grid = Grid(styleSet);
    const int change = w - m_innerBox.Width();
    if (!grid || change == 0)
        return;
    FitSizes(*grid);
    if (change > 0)
        grid->StretchWidth(change, m_colWidths);
    else
        grid->ShrinkWidth(-change, m_colWidths);
    m_innerBox.right += change;
    m_connectorRect.right += change;
    m_outerBox.right += change;
}

void CItem::AdjustHeight(int h, const CStyleSet& styleSet)
{
    const CGrid* grid = Grid(styleSet);
    const int change = h - m_innerBox.Height();
    if (!grid || change == 0)
        return;
    FitSizes(*grid);
    if (change > 0)
        grid->StretchHeight(change, m_rowHeights);
    else
        grid->ShrinkHeight(-change, m_rowHeights);
    m_innerBox.bottom += change;
    m_connectorRect.bottom += change;
    m_outerBox.bottom += change;
}

namespace {
CChartRect ItemMovedBy(CChartRect r, CChartPoint offset)
{
    r.Offset(offset.x, offset.y);
    return r;
}
} // namespace

void CItem::DrawShadow(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const
{
    m_border.DrawShadow(dc, ItemMovedBy(m_innerBox, offset), styleSet);
}

void CItem::DrawBorderEdge(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const
{
    const CChartRect box = ItemMovedBy(m_innerBox, offset);
    m_border.DrawEdge(dc, box, styleSet);
    const CGrid* grid = Grid(styleSet);
    if (grid && grid->GetShowDiagonals() && styleSet.GetShowDiagonals())
        m_border.DrawDiagonal(dc, box, styleSet, m_diagonalTopLeft, m_diagonalTopRight);
}

// The interior goes first so that the background cells are painted over it.
void CItem::DrawBorderInterior(CChartDC& dc, CChartPoint offset, CStyleSet& styleSet) const
{
    m_border.DrawInterior(dc, ItemMovedBy(m_innerBox, offset), styleSet);
    DrawCells(dc, offset, styleSet, BackgroundCells);
}

void CItem::DrawCells(CChartDC& dc, CChartPoint offset, CStyleSet& styleSet, int font) const
{
    const CGrid* grid = Grid(styleSet);
    if (!grid)
        return;
    std::vector<int> widths;
    std::vector<int> heights;
    BorderedSizes(*grid, styleSet, widths, heights);
    CChartPoint origin = GridOrigin(*grid);
    origin.x += offset.x;
    origin.y += offset.y;
    // A cell's foreground colour means the box's border colour.
    CColorSet& colours = styleSet.GetColorSet();
    // The colour set belongs to the shared style set, so the old foreground is saved and put back
    // after drawing; otherwise later drawing would use this box's border colour.
    const ChartColor foreground = colours.GetForeground();
    colours.SetForeground(m_border.GetColor());
    if (font == BackgroundCells)
        grid->DrawBackground(dc, styleSet, origin, widths, heights);
    else
        grid->Draw(dc, styleSet, font, m_text, origin, widths, heights, m_border);
    colours.SetForeground(foreground);
}

void CItem::ToggleHighlight(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const
{
    m_border.ToggleHighlight(dc, ItemMovedBy(m_innerBox, offset), styleSet);
}
