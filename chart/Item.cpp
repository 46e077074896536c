/*
 * Sizes an item's box from its text and the grid its style names, then derives the inner, outer
 * and connector rectangles. Column widths must be settled before row heights, because wrapped text
 * grows taller in a narrow column, and the rectangles are rebuilt once the height is set. SetSize
 * does this for one item; SetSizes does it for many while matching the sizes of grouped items. An
 * item whose grid is not found gets size 0.
 */
#include "chart/Item.h"

#include "chart/Grid.h"
#include "chart/StyleSet.h"

#include <algorithm>
#include <map>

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

void CItem::FitSizes(const CGrid& grid)
{
    // Sizes kept from another grid would index past its rows and columns.
    m_colWidths.resize(std::size_t(grid.NumCols()), 0);
    m_rowHeights.resize(std::size_t(grid.NumRows()), 0);
}

void CItem::BoxSizeSet(const CStyleSet& styleSet)
{
    const CGrid* grid = Grid(styleSet);
    if (!grid)
        return;
    FitSizes(*grid);
    // AddBorder and the sums below work on these copies, so the stored sizes stay as they were
    // calculated.
    std::vector<int> widths = m_colWidths;
    std::vector<int> heights = m_rowHeights;
    m_outerBox = grid->AddBorder(m_border, styleSet, widths, heights);
    const CChartRect& region = grid->InnerRgn();
    int x = 0;
    // The inner box starts after the columns left of the inner region: with region.left 1 and
    // widths 5 and 40, x is 5. Positions count from the item's own origin, so an earlier Shift of
    // this box is lost and has to be repeated.
    for (int c = 0; c < region.left && c < int(widths.size()); ++c)
        x += widths[std::size_t(c)];
    int y = 0;
    for (int r = 0; r < region.top && r < int(heights.size()); ++r)
        y += heights[std::size_t(r)];
    m_innerBox = {x, y, x + grid->InnerWidth(widths), y + grid->InnerHeight(heights)};
    m_connectorRect = m_border.AddBox(m_innerBox, styleSet.GetResolution());
}

int CItem::CalculateWidth(CChartDC* dc, const CStyleSet& styleSet)
{
    const CGrid* grid = Grid(styleSet);
    if (!grid)
        return 0;
    // Without a drawing context nothing is measured and the stored widths are used again.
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
    // The widths are fitted first because the row calculation reads them; the second call fits the
    // heights it has filled in.
    FitSizes(*grid);
    if (dc)
        grid->CalculateRowHeights(*dc, styleSet, m_text, m_colWidths, m_rowHeights);
    FitSizes(*grid);
    return grid->InnerHeight(m_rowHeights);
}

void CItem::SetWidth(int w, const CStyleSet& styleSet)
{
    if (const CGrid* grid = Grid(styleSet)) {
        FitSizes(*grid);
        // Leaves the rectangles alone: they are out of step until SetHeight rebuilds them, so
        // width has to be set before height.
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

void CItem::SetSize(CChartDC* dc, const CStyleSet& styleSet)
{
    SetWidth(CalculateWidth(dc, styleSet), styleSet);
    SetHeight(CalculateHeight(dc, styleSet), styleSet);
}

void CItem::SetSizes(CChartDC* dc, const CStyleSet& styleSet, const std::vector<CItem*>& items)
{
    std::map<int, int> widest;
    std::map<int, int> tallest;
    // A group of -1 means no matching, and the ignore flag takes an item out of its group. Such an
    // item neither widens the others nor follows them.
    auto inWidthGroup = [](const CItem& item) { return item.m_widthGroup != -1 && !item.m_ignoreWidthMatch; };
    auto inHeightGroup = [](const CItem& item) {
        return item.m_heightGroup != -1 && !item.m_ignoreHeightMatch;
    };
    for (CItem* item : items) {
        const int w = item->CalculateWidth(dc, styleSet);
        if (inWidthGroup(*item))
            widest[item->m_widthGroup] = std::max(widest[item->m_widthGroup], w);
        else
            item->SetWidth(w, styleSet);
    }
    // Needs a second pass, as a group's width is known only once its last member is measured.
    // Heights are then calculated from the final widths.
    for (CItem* item : items) {
        if (inWidthGroup(*item))
            item->SetWidth(widest[item->m_widthGroup], styleSet);
        const int h = item->CalculateHeight(dc, styleSet);
        if (inHeightGroup(*item))
            tallest[item->m_heightGroup] = std::max(tallest[item->m_heightGroup], h);
        else
            item->SetHeight(h, styleSet);
    }
    // Grouped heights wait for the full maximum in the same way, and setting them also builds
    // those items' rectangles.
    for (CItem* item : items)
        if (inHeightGroup(*item))
            item->SetHeight(tallest[item->m_heightGroup], styleSet);
}
