/*
 * Lays out and draws a grid of cells whose rows and columns can be merged, stretched and
 * surrounded by a border. Text is measured cell by cell, and Normalize reduces the results to one
 * width per column and one height per row. Those size lists belong to the caller and are passed
 * back in for borders, rectangles and drawing, so one grid can serve many texts. Widths must be
 * calculated before heights, because a cell's height depends on the width it gets. m_inner marks,
 * with inclusive bounds, the cells inside the border; rows and columns beyond it lie outside.
 */
#include "chartobjects/Grid.h"

#include "chartobjects/Border.h"
#include "chartobjects/ChartDC.h"
#include "chartobjects/ChartFont.h"
#include "chartobjects/StyleSet.h"

#include <algorithm>

const CChartClass CGrid::classRecord = {"CGrid", 0x80000000, &CChartObject::classRecord,
                                        [] { return static_cast<CChartObject*>(new CGrid); }};

const CChartClass* CGrid::GetRuntimeClass() const
{
    return &classRecord;
}

// Resets the whole grid, not just its dimensions: flags, descenders, fixed sizes and merges are
// cleared and every cell returns to its defaults. Cells that survive the resize keep their
// addresses, while those past the new count are destroyed. Negative dimensions count as 0.
void CGrid::SetSize(int rows, int columns)
{
    m_rows = std::max(0, rows);
    m_cols = std::max(0, columns);
    const int cells = m_rows * m_cols;
    // The inner range covers the whole grid at first, so no row or column lies outside the border.
    m_inner = {0, 0, m_cols - 1, m_rows - 1};
    m_cells.resize(std::size_t(cells));
    for (auto& cell : m_cells) {
        if (!cell)
            cell = std::make_unique<CCell>();
        cell->Default();
    }
    m_rowFlags.assign(std::size_t(m_rows), 0);
    m_colFlags.assign(std::size_t(m_cols), 0);
    m_rowDescenders.assign(std::size_t(m_rows), 0);
    m_fixedRowHeights.assign(std::size_t(m_rows), 0);
    m_fixedColWidths.assign(std::size_t(m_cols), 0);
    ClearMergedCells();
}

void CGrid::Default()
{
    SetSize(1, 1);
    m_rowFlags[0] = Stretchy;
    m_colFlags[0] = Stretchy;
    m_showDiagonals = false;
}

// An index out of range answers cell 0, so the result is null only when the grid has no cells.
CCell* CGrid::GetCell(int i)
{
    if (m_cells.empty())
        return nullptr;
    return m_cells[std::size_t(ValidCell(i) ? i : 0)].get();
}

const CCell* CGrid::GetCell(int i) const
{
    return const_cast<CGrid*>(this)->GetCell(i);
}

void CGrid::ClearMergedCells()
{
    const int cells = NumCells();
    m_mergeMaster.resize(std::size_t(cells));
    m_mergeEnd.resize(std::size_t(cells));
    // A cell whose two entries hold its own index stands alone. An entry of -1 marks a cell merged
    // away into another.
    for (int i = 0; i < cells; ++i)
        m_mergeMaster[std::size_t(i)] = m_mergeEnd[std::size_t(i)] = i;
}

void CGrid::SetMergedCells(bool away, int top, int left, int bottom, int right)
{
    if (!ValidRange(top, left, bottom, right))
        return;
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) {
            const int i = Index(row, col);
            m_mergeMaster[std::size_t(i)] = m_mergeEnd[std::size_t(i)] = away ? -1 : i;
        }
}

// The master may be any cell of the range, not just its first. In a grid of 3 columns, merging
// rows 0 to 1 and columns 1 to 2 into row 1, column 1 gives cell 4 the entries 1 and 5, and cells
// 1, 2 and 5 get -1.
void CGrid::MergeCells(int row, int column, int top, int left, int bottom, int right)
{
    if (!ValidRange(top, left, bottom, right) || row < top || row > bottom || column < left || column > right)
        return;
    SetMergedCells(true, top, left, bottom, right);
    const int master = Index(row, column);
    m_mergeMaster[std::size_t(master)] = Index(top, left);
    m_mergeEnd[std::size_t(master)] = Index(bottom, right);
}

// The result is in cells, not units: left and right are columns, top and bottom are rows, and all
// four are inclusive. A merged-away cell answers just its own position.
CChartRect CGrid::GetMergeRect(int i) const
{
    int row = 0;
    int col = 0;
    RowAndCol(i, row, col);
    if (!ValidCell(i) || m_mergeMaster[std::size_t(i)] < 0)
        return {col, row, col, row};
    CChartRect range;
    RowAndCol(m_mergeMaster[std::size_t(i)], range.top, range.left);
    RowAndCol(m_mergeEnd[std::size_t(i)], range.bottom, range.right);
    return range;
}

int CGrid::GetBackgroundCell(int n) const
{
    for (int i = 0; i < NumCells(); ++i)
        if (m_cells[std::size_t(i)]->GetField() == CCell::BackgroundField(n))
            return i;
    return -1;
}

// A row's descender is the largest height below the baseline among the fonts of its cells. A
// merged cell counts only for the row its master is in.
void CGrid::SetRowDescenders(const CStyleSet& styleSet)
{
    std::fill(m_rowDescenders.begin(), m_rowDescenders.end(), 0);
    for (int i = 0; i < NumCells(); ++i) {
        if (IsMergedAway(i))
            continue;
        const CFontSpec* font = styleSet.GetFont(m_cells[std::size_t(i)]->GetFont());
        if (!font)
            continue;
        auto& descender = m_rowDescenders[std::size_t(Row(i))];
        // The clamp keeps the height within the 16 bits it is stored in.
        descender = std::uint16_t(std::max<int>(descender, std::clamp(font->GetHeightBelow(), 0, 0xFFFF)));
    }
}

// Both ends are inclusive and are limited to the list, so a last of -1 gives 0. InnerRect relies
// on that when nothing lies before the inner range.
int CGrid::Sum(const Sizes& sizes, int first, int last)
{
    int total = 0;
    for (int i = std::max(0, first); i <= last && i < int(sizes.size()); ++i)
        total += sizes[std::size_t(i)];
    return total;
}

// Shares amount by raising the smallest members first, so the sizes even out instead of all
// growing alike. For stretchy sizes 10, 20 and 40 and an amount of 25, the first rises to 20,
// which leaves 15. Two members at 20 cannot both reach 40, so they get 7 and 8, giving 27, 28 and
// 40.
void CGrid::Stretch(int first, int last, int amount, Sizes& sizes, bool rows) const
{
    first = std::max(0, first);
    last = std::min(last, int(sizes.size()) - 1);
    // An empty range has nothing to share the amount among.
    if (first > last || amount <= 0)
        return;
    // A lone row or column takes the whole amount whether or not it is stretchy.
    if (first == last) {
        sizes[std::size_t(first)] += amount;
        return;
    }
    std::vector<int> members;
    for (int i = first; i <= last; ++i)
        if ((rows ? GetRowFlags(i) : GetColFlags(i)) & Stretchy)
            members.push_back(i);
    // Without a stretchy member the whole range shares the amount, so the space asked for is still
    // provided.
    if (members.empty())
        for (int i = first; i <= last; ++i)
            members.push_back(i);
    while (amount > 0) {
        int smallest = sizes[std::size_t(members[0])];
        for (int i : members)
            smallest = std::min(smallest, sizes[std::size_t(i)]);
        int count = 0;
        bool hasNext = false;
        int next = 0;
        for (int i : members) {
            const int size = sizes[std::size_t(i)];
            if (size == smallest)
                ++count;
            else if (!hasNext || size < next) {
                next = size;
                hasNext = true;
            }
        }
        // The product is formed in 64 bits so that the comparison cannot overflow. Once it is
        // known to be at most amount, the int product below fits as well.
        if (hasNext && std::int64_t(next - smallest) * count <= amount) {
            for (int i : members)
                if (sizes[std::size_t(i)] == smallest)
                    sizes[std::size_t(i)] = next;
            amount -= (next - smallest) * count;
            continue;
        }
        for (int i : members) {
            if (sizes[std::size_t(i)] != smallest)
                continue;
            // Dividing what is left by the members still waiting hands out the remainder as well:
            // the last one divides by 1 and takes the rest.
            const int share = amount / count;
            sizes[std::size_t(i)] += share;
            amount -= share;
            --count;
        }
        break;
    }
}

void CGrid::Shrink(int first, int last, int amount, Sizes& sizes, bool rows) const
{
    first = std::max(0, first);
    last = std::min(last, int(sizes.size()) - 1);
    if (first > last || amount <= 0)
        return;
    if (first == last) {
        sizes[std::size_t(first)] -= amount;
        return;
    }
    // The first pass takes from stretchy members and the second from any, front to back and never
    // below zero. With a fixed 5, a stretchy 8 and an amount of 10, the 8 goes to 0 and the 5 to
    // 3. What exceeds the total is dropped.
    for (int pass = 0; pass < 2 && amount > 0; ++pass)
        for (int i = first; i <= last && amount > 0; ++i) {
            if (pass == 0 && !((rows ? GetRowFlags(i) : GetColFlags(i)) & Stretchy))
                continue;
            const int take = std::min(amount, std::max(0, sizes[std::size_t(i)]));
            sizes[std::size_t(i)] -= take;
            amount -= take;
        }
}

void CGrid::SetWidth(int w, Sizes& widths) const
{
    // The width asked for is a minimum for the inner columns; wider ones are left as they are.
    const int shortfall = w - InnerWidth(widths);
    if (shortfall > 0)
        StretchWidth(shortfall, widths);
}

void CGrid::SetHeight(int h, Sizes& heights) const
{
    const int shortfall = h - InnerHeight(heights);
    if (shortfall > 0)
        StretchHeight(shortfall, heights);
}

// Single cells set the sizes first. Merged cells come second, as they only need to add what their
// rows or columns together still lack.
void CGrid::Normalize(const Sizes& cellSizes, Sizes& sizes, bool rows) const
{
    sizes.assign(std::size_t(rows ? m_rows : m_cols), 0);
    const int cells = std::min(NumCells(), int(cellSizes.size()));
    for (int i = 0; i < cells; ++i) {
        if (IsMergedAway(i) || IsMaster(i))
            continue;
        int row = 0;
        int col = 0;
        RowAndCol(i, row, col);
        int& size = sizes[std::size_t(rows ? row : col)];
        size = std::max(size, cellSizes[std::size_t(i)]);
    }
    for (int i = 0; i < cells; ++i) {
        if (!IsMaster(i))
            continue;
        const CChartRect range = GetMergeRect(i);
        const int first = rows ? range.top : range.left;
        const int last = rows ? range.bottom : range.right;
        // Two stretchy columns of 30 and 40 under a merged cell of 100 lack 30. Stretch raises the
        // first to 40 and then both to 50.
        const int lack = cellSizes[std::size_t(i)] - Sum(sizes, first, last);
        if (lack > 0)
            Stretch(first, last, lack, sizes, rows);
    }
}

int CGrid::EffectiveCellWidth(int i, const Sizes& widths) const
{
    if (!ValidCell(i) || IsMergedAway(i))
        return 0;
    const CChartRect range = GetMergeRect(i);
    return Sum(widths, range.left, range.right);
}

// The result has one entry for each cell, and merged-away cells keep 0. The font selected before
// is restored after every pass, so dc leaves with the font it came with.
CGrid::Sizes CGrid::MeasureCells(CChartDC& dc, const CStyleSet& styleSet,
                                 const std::function<int(int, const CCell&, const CFontSpec&)>& measure) const
{
    Sizes cellSizes(std::size_t(NumCells()), 0);
    // One font selected at a time, each cell measured in its own.
    for (int f = 0; f < styleSet.NumFonts(); ++f) {
        const CFontSpec* font = styleSet.GetFont(f);
        const CFontSpec* previous = font->Select(dc);
        for (int i = 0; i < NumCells(); ++i) {
            const CCell& cell = *m_cells[std::size_t(i)];
            // A cell naming a font past the end uses font 0, as drawing does.
            if (styleSet.GetFont(cell.GetFont()) == font && !IsMergedAway(i))
                cellSizes[std::size_t(i)] = measure(i, cell, *font);
        }
        dc.SelectFont(previous);
    }
    return cellSizes;
}

void CGrid::CalculateColWidths(CChartDC& dc, const CStyleSet& styleSet, std::string_view text,
                               Sizes& widths) const
{
    const Sizes cellWidths = MeasureCells(dc, styleSet, [&](int, const CCell& cell, const CFontSpec& font) {
        return cell.CalculateWidth(dc, styleSet, font, text);
    });
    Normalize(cellWidths, widths, false);
}

void CGrid::CalculateRowHeights(CChartDC& dc, const CStyleSet& styleSet, std::string_view text,
                                const Sizes& widths, Sizes& heights) const
{
    const Sizes cellHeights =
        MeasureCells(dc, styleSet, [&](int i, const CCell& cell, const CFontSpec& font) {
            // The height is measured at the full width of the cell's merged range, so widths must
            // already be final.
            return cell.CalculateHeight(dc, styleSet, font, text, EffectiveCellWidth(i, widths));
        });
    Normalize(cellHeights, heights, true);
}

// Puts the border's depth into the outer columns and rows next to the inner range. The inner sizes
// stay unchanged. The returned rectangle, relative to the grid's origin, also covers any depth
// that found no such neighbour.
CChartRect CGrid::AddBorder(const CBorder& border, const CStyleSet& styleSet, Sizes& widths,
                            Sizes& heights) const
{
    const CChartRect inner{0, 0, InnerWidth(widths), InnerHeight(heights)};
    const CChartRect grown = border.AddBox(inner, styleSet.GetResolution());
    int left = inner.left - grown.left;
    int top = inner.top - grown.top;
    int right = grown.right - inner.right;
    int bottom = grown.bottom - inner.bottom;
    // Clearing depth once it is absorbed keeps it from being counted again in the result. If a
    // border 3 deep has an outer column only on its left, that column grows by 3, the result's
    // left is 0 and its right is the new width plus 3.
    auto addTo = [](Sizes& sizes, int index, int& depth) {
        if (index >= 0 && index < int(sizes.size())) {
            sizes[std::size_t(index)] += depth;
            depth = 0;
        }
    };
    if (m_inner.left > 0)
        addTo(widths, m_inner.left - 1, left);
    if (m_inner.top > 0)
        addTo(heights, m_inner.top - 1, top);
    if (m_inner.right < m_cols - 1)
        addTo(widths, m_inner.right + 1, right);
    if (m_inner.bottom < m_rows - 1)
        addTo(heights, m_inner.bottom + 1, bottom);
    return {-left, -top, Width(widths) + right, Height(heights) + bottom};
}

CChartRect CGrid::Rect(int x, int y, const Sizes& widths, const Sizes& heights) const
{
    return {x, y, x + Width(widths), y + Height(heights)};
}

CChartRect CGrid::InnerRect(int x, int y, const Sizes& widths, const Sizes& heights) const
{
    const int left = x + Sum(widths, 0, m_inner.left - 1);
    const int top = y + Sum(heights, 0, m_inner.top - 1);
    return {left, top, left + InnerWidth(widths), top + InnerHeight(heights)};
}

// Gives the cell's own place and ignores merging; EffectiveCellRect covers the merged range.
CChartRect CGrid::CellRect(int i, int x, int y, const Sizes& widths, const Sizes& heights) const
{
    if (!ValidCell(i))
        return {};
    int row = 0;
    int col = 0;
    RowAndCol(i, row, col);
    const int left = x + Sum(widths, 0, col - 1);
    const int top = y + Sum(heights, 0, row - 1);
    return {left, top, left + Sum(widths, col, col), top + Sum(heights, row, row)};
}

CChartRect CGrid::EffectiveCellRect(int i, int x, int y, const Sizes& widths, const Sizes& heights) const
{
    // A merged-away cell has an empty rectangle, which makes Draw skip it.
    if (!ValidCell(i) || IsMergedAway(i))
        return {};
    if (!IsMaster(i))
        return CellRect(i, x, y, widths, heights);
    const CChartRect range = GetMergeRect(i);
    const CChartRect first = CellRect(Index(range.top, range.left), x, y, widths, heights);
    const CChartRect last = CellRect(Index(range.bottom, range.right), x, y, widths, heights);
    return {first.left, first.top, std::max(first.right, last.right), std::max(first.bottom, last.bottom)};
}

// Only enlarges: a size that already fits is kept. The lists are brought to the grid's dimensions
// first, so empty ones may be passed.
void CGrid::SetCellSize(int i, int width, int height, Sizes& widths, Sizes& heights) const
{
    if (!ValidCell(i) || IsMergedAway(i))
        return;
    widths.resize(std::size_t(m_cols), 0);
    heights.resize(std::size_t(m_rows), 0);
    const CChartRect range = GetMergeRect(i);
    const int lackX = width - Sum(widths, range.left, range.right);
    if (lackX > 0)
        Stretch(range.left, range.right, lackX, widths, false);
    const int lackY = height - Sum(heights, range.top, range.bottom);
    if (lackY > 0)
        Stretch(range.top, range.bottom, lackY, heights, true);
}

void CGrid::MatchStretchableSize(Sizes& sizes, bool rows) const
{
    const int count = std::min(int(sizes.size()), rows ? m_rows : m_cols);
    int stretchy = 0;
    int largest = 0;
    for (int k = 0; k < count; ++k)
        if ((rows ? GetRowFlags(k) : GetColFlags(k)) & Stretchy) {
            ++stretchy;
            largest = std::max(largest, sizes[std::size_t(k)]);
        }
    // Fewer than two stretchy entries have nothing to match. Otherwise all of them take the
    // largest size, so stretchy 10, 25 and 15 become 25 each and the total grows.
    if (stretchy < 2)
        return;
    for (int k = 0; k < count; ++k)
        if ((rows ? GetRowFlags(k) : GetColFlags(k)) & Stretchy)
            sizes[std::size_t(k)] = largest;
}

// Draws only the cells that use the given font, so a grid with several fonts takes a call for
// each. Background cells are left to DrawBackground.
void CGrid::Draw(CChartDC& dc, const CStyleSet& styleSet, int font, std::string_view text, CChartPoint origin,
                 const Sizes& widths, const Sizes& heights, const CBorder& border) const
{
    const int res = styleSet.GetResolution();
    const CChartRect innerSize{0, 0, InnerWidth(widths), InnerHeight(heights)};
    const CChartRect grown = border.AddBox(innerSize, res);
    // These depths match what AddBorder added to the outer columns and rows only if the border and
    // resolution are the same as there.
    const int depthLeft = innerSize.left - grown.left;
    const int depthTop = innerSize.top - grown.top;
    const int depthRight = grown.right - innerSize.right;
    const int depthBottom = grown.bottom - innerSize.bottom;
    const CFontSpec* wanted = styleSet.GetFont(font);
    for (int i = 0; i < NumCells(); ++i) {
        const CCell& cell = *m_cells[std::size_t(i)];
        // Fonts are compared after lookup rather than by index, so a cell whose index falls back
        // to font 0 is drawn along with font 0.
        if (cell.IsBackground() || styleSet.GetFont(cell.GetFont()) != wanted)
            continue;
        CChartRect rect = EffectiveCellRect(i, origin.x, origin.y, widths, heights);
        if (rect.IsEmpty())
            continue;
        const CChartRect range = GetMergeRect(i);
        // The border's depth sits in the outer column or row next to it; the cell does not draw over it.
        if (range.right == m_inner.left - 1)
            rect.right -= depthLeft;
        if (range.left == m_inner.right + 1)
            rect.left += depthRight;
        if (range.bottom == m_inner.top - 1)
            rect.bottom -= depthTop;
        if (range.top == m_inner.bottom + 1)
            rect.top += depthBottom;
        cell.Draw(dc, styleSet, rect, text, CCell::AllParts);
    }
}

void CGrid::DrawBackground(CChartDC& dc, const CStyleSet& styleSet, CChartPoint origin, const Sizes& widths,
                           const Sizes& heights) const
{
    constexpr int edgesOnly = CCell::AllParts & ~CCell::Text;
    for (int i = 0; i < NumCells(); ++i) {
        const CCell& cell = *m_cells[std::size_t(i)];
        if (!cell.IsBackground())
            continue;
        const CChartRect range = GetMergeRect(i);
        if (cell.IsMultiCell() && range.right > range.left) {
            // Each cell of the range's first row draws its own edges; the right
            // edge between two of them takes the look of the next one's left edge.
            for (int col = range.left; col <= range.right; ++col) {
                const int index = Index(range.top, col);
                // A copy is changed, so the borrowed right edge does not alter the stored cell.
                CCell look = *m_cells[std::size_t(index)];
                if (col < range.right) {
                    const CCell& next = *m_cells[std::size_t(index + 1)];
                    look.SetEdgeStyle(CCell::Right, next.GetEdgeStyle(CCell::Left));
                    look.SetEdgeWidth(CCell::Right, next.GetEdgeWidth(CCell::Left));
                    look.SetEdgeColor(CCell::Right, next.GetEdgeColor(CCell::Left));
                }
                // CellRect is needed here because the merged-away cells of the range have an empty
                // effective rectangle.
                look.Draw(dc, styleSet, CellRect(index, origin.x, origin.y, widths, heights), {}, edgesOnly);
            }
            continue;
        }
        const CChartRect rect = EffectiveCellRect(i, origin.x, origin.y, widths, heights);
        if (!rect.IsEmpty())
            cell.Draw(dc, styleSet, rect, {}, edgesOnly);
    }
}

// Measures text and stores the result as the grid's fixed sizes, which SetSize sets back to 0.
void CGrid::SetReferenceSize(CChartDC& dc, const CStyleSet& styleSet, std::string_view text)
{
    Sizes widths;
    Sizes heights;
    CalculateColWidths(dc, styleSet, text, widths);
    CalculateRowHeights(dc, styleSet, text, widths, heights);
    m_fixedColWidths = widths;
    m_fixedRowHeights = heights;
    m_fixedColWidths.resize(std::size_t(m_cols), 0);
    m_fixedRowHeights.resize(std::size_t(m_rows), 0);
}
