/*
 * Places legend entries column by column and reports the top left corner of each one shown. The
 * row count comes from the height, the columns are then taken while they fit the width, and only
 * after that is the size of the block known and aligned.
 */
#include "styles/LegendLayout.h"

#include <algorithm>
#include <numeric>

namespace {

int Aligned(int start, int room, int size, LtAlign align)
{
    // A block larger than its room has no spare and begins at start; with room 50 and size 40,
    // Centre moves it by 5 and End by 10.
    const int spare = std::max(room - size, 0);
    return align == LtAlign::Centre ? start + spare / 2 : align == LtAlign::End ? start + spare : start;
}

} // namespace

SLegendPlacement LayoutLegend(const std::vector<int>& entryWidths, int entryHeight, const QRect& available,
                              LtAlign hAlign, LtAlign vAlign)
{
    SLegendPlacement placement;
    const int count = static_cast<int>(entryWidths.size());
    if (entryHeight <= 0 || count == 0)
        return placement;
    const int rows = std::min(available.height() / entryHeight, count);
    if (rows <= 0)
        return placement;
    placement.rows = rows;
    // Rounded up, so a last column that is only partly filled counts too: 3 entries in 2 rows make
    // 2 columns.
    const int columns = (count + rows - 1) / rows;
    int used = 0;
    for (int column = 0; column < columns; ++column) {
        const auto first = entryWidths.begin() + column * rows;
        const auto last = entryWidths.begin() + std::min((column + 1) * rows, count);
        const int width = *std::max_element(first, last);
        // Stops at the first column too wide, even if a later one would fit, so the entries shown
        // are an unbroken run from the first.
        if (used + width > available.width())
            break;
        placement.columnWidths.push_back(width);
        used += width;
    }
    const int shown = std::min(static_cast<int>(placement.columnWidths.size()) * rows, count);
    const int left = Aligned(available.left(), available.width(), used, hAlign);
    const int top = Aligned(available.top(), available.height(), rows * entryHeight, vAlign);
    for (int i = 0; i < shown; ++i) {
        const int column = i / rows;
        const int x = std::accumulate(placement.columnWidths.begin(), placement.columnWidths.begin() + column, left);
        placement.positions.emplace_back(x, top + (i % rows) * entryHeight);
    }
    return placement;
}
