/*
 * Builds the coarse grid of headings, groups and time bands behind the network chart, and maps
 * points and rectangles onto it. BuildChartGrid fixes the order of rows and columns; the other
 * grid functions walk that same order, adding up the heights and widths the caller supplies by
 * index, so those lists must belong to the same SChartGrid. A missing or negative size counts as
 * 0. The band position passed to the hit tests should be the one the grid was built with, since
 * they use it to tell which end holds a band heading.
 */
#include "charts/networklayout/NetworkChartGrid.h"

#include <algorithm>

namespace netlayout {

// Rows are pushed from top to bottom: band heading, then heading and content of the groups in list
// order, then the lower band heading. The functions below rely on this order, for instance when
// they look for band headings in the first and last row.
SChartGrid BuildChartGrid(const CNetworkLayoutGrid& grid, BandHeadings bandPosition, bool emptyBands,
                          bool obscure, bool locked)
{
    SChartGrid chart;
    const bool groupsPresent = grid.groupsShown && !grid.groups.empty();
    const bool bandsPresent = grid.bandsShown && !grid.bands.empty();
    // Starting at -1 makes an empty chart count 0 rows and columns, and boxes without a cell (-1)
    // add nothing. For boxes in rows 0 to 4 the count is 5.
    int greatestRow = -1;
    int greatestColumn = -1;
    for (const SLayoutBox& box : grid.boxes) {
        greatestRow = std::max(greatestRow, box.row);
        greatestColumn = std::max(greatestColumn, box.column);
    }
    const bool headingAtTop = bandsPresent && HeadingsAtTop(bandPosition);
    const bool headingAtBottom = bandsPresent && HeadingsAtBottom(bandPosition);
    if (headingAtTop)
        chart.rows.push_back({EGridRowKind::BandHeading, -1, 0});
    bool anyGroupRow = false;
    if (groupsPresent) {
        for (std::size_t i = 0; i < grid.groups.size(); ++i) {
            const SLayoutGroup& group = grid.groups[i];
            // A skipped group gets no row, but the index stored for later ones is still their
            // place in grid.groups, so it can be used for lookup directly.
            if (group.hidden || group.omitted)
                continue;
            if (group.headerShown) {
                chart.rows.push_back({EGridRowKind::GroupHeading, static_cast<int>(i), 0});
                anyGroupRow = true;
            }
            if (group.contentShown) {
                chart.rows.push_back({EGridRowKind::GroupContent, static_cast<int>(i), group.rowCount});
                anyGroupRow = true;
            }
        }
    }
    // Without groups (or with all of them folded away) one row spans all rows.
    if (!anyGroupRow)
        chart.rows.push_back({EGridRowKind::AllRows, -1, groupsPresent ? 0 : greatestRow + 1});
    if (headingAtBottom)
        chart.rows.push_back({EGridRowKind::BandHeading, -1, 0});

    if (bandsPresent) {
        for (std::size_t i = 0; i < grid.bands.size(); ++i) {
            if (grid.bands[i].columnCount > 0 || emptyBands)
                chart.columns.push_back({static_cast<int>(i), grid.bands[i].columnCount});
        }
    }
    // Keeps the column list from being empty, even when bands are on but all were skipped for
    // having no columns; the column then spans 0 layout columns.
    if (chart.columns.empty())
        chart.columns.push_back({-1, bandsPresent ? 0 : greatestColumn + 1});

    // The obscure flag has an effect only with groups or bands; a plain chart can carry just the
    // locked bit.
    if (groupsPresent || bandsPresent)
        chart.mode = (obscure ? LTGM::OBSCURING : LTGM::PLAIN) | (locked ? LTGM::LOCKED : LTGM::NONE);
    else
        chart.mode = locked ? LTGM::LOCKED : LTGM::NONE;
    return chart;
}

// Here y is both input and output: the caller passes a chart position and gets back one inside the
// group. It stays unchanged when -1 is returned. The result is an index into the group list, not a
// group id.
int GroupAtY(const SChartGrid& chartGrid, const std::vector<int>& gridRowHeights, BandHeadings bandPosition,
             int& y)
{
    if (y < 0)
        return -1;
    int top = 0;
    int lastRowTop = 0;
    bool anyGroupRow = false;
    for (std::size_t i = 0; i < chartGrid.rows.size(); ++i) {
        const SChartGridRow& row = chartGrid.rows[i];
        const int height = i < gridRowHeights.size() ? std::max(gridRowHeights[i], 0) : 0;
        if (row.kind == EGridRowKind::BandHeading) {
            // Only the upper band heading ends the search. A lower one just adds its height, so a
            // point on it falls through to the last group below.
            if (i == 0 && HeadingsAtTop(bandPosition) && y < top + height)
                return -1;
            top += height;
            continue;
        }
        if (row.group < 0) {
            top += height;
            continue;
        }
        // With a heading from 0 to 20 and content from 20 to 80, y = 50 returns the group with y =
        // 30, while y = 10 sets y to -1.
        if (y >= top && y < top + height) {
            y = row.kind == EGridRowKind::GroupHeading ? -1 : y - top;
            return row.group;
        }
        anyGroupRow = true;
        lastRowTop = top;
        top += height;
    }
    if (!anyGroupRow)
        return -1;
    // Below the group rows: the last group whose heading shows (the first
    // group when none does), measured from the last row when its content shows.
    int chosen = 0;
    // The test before the decrement lets the unsigned index reach 0 and stop without wrapping.
    for (std::size_t i = chartGrid.rows.size(); i-- > 0;) {
        if (chartGrid.rows[i].kind == EGridRowKind::GroupHeading && chartGrid.rows[i].group >= 0) {
            chosen = chartGrid.rows[i].group;
            break;
        }
    }
    const bool content =
        std::any_of(chartGrid.rows.begin(), chartGrid.rows.end(), [&](const SChartGridRow& row) {
            return row.kind == EGridRowKind::GroupContent && row.group == chosen;
        });
    // The distance may exceed the height of the row: with the last group row from 100 to 160, y =
    // 170 becomes 70, which lets a caller place the point beyond the existing rows.
    y = content ? y - lastRowTop : -1;
    return chosen;
}

// A first pass finds the outermost group rows, which decide where separator lines give way to a
// band heading; the second makes lines for every row and cells for heading rows only.
SGridHeadings BuildGridHeadings(const SChartGrid& chartGrid, const CNetworkLayoutGrid& grid,
                                const GroupLabelFunction& groupLabel, const BandLabelFunction& bandLabel)
{
    SGridHeadings headings;
    const int rowCount = static_cast<int>(chartGrid.rows.size());
    const int columnCount = static_cast<int>(chartGrid.columns.size());
    int firstGroupRow = -1;
    int lastGroupRow = -1;
    for (int r = 0; r < rowCount; ++r) {
        if (chartGrid.rows[At(r)].group >= 0) {
            if (firstGroupRow < 0)
                firstGroupRow = r;
            lastGroupRow = r;
        }
    }
    const bool bandAbove = firstGroupRow > 0 && chartGrid.rows[0].kind == EGridRowKind::BandHeading;
    const bool bandBelow = lastGroupRow >= 0 && lastGroupRow + 1 < rowCount &&
                           chartGrid.rows[At(rowCount - 1)].kind == EGridRowKind::BandHeading;
    // The loop stops one short, so the last column keeps 0 and gets no dividing line.
    headings.lineRight.assign(At(columnCount), 0);
    for (int c = 0; c + 1 < columnCount; ++c)
        headings.lineRight[At(c)] = chartGrid.columns[At(c)].band >= 0 ? 1 : 0;
    headings.rows.reserve(At(rowCount));
    for (int r = 0; r < rowCount; ++r) {
        const SChartGridRow& row = chartGrid.rows[At(r)];
        // An index outside the group list gives a null group: the row then keeps level 0 and no
        // lines, and its heading text is empty.
        const SLayoutGroup* group =
            row.group >= 0 && At(row.group) < grid.groups.size() ? &grid.groups[At(row.group)] : nullptr;
        SGridRowLines lines;
        lines.kind = row.kind;
        if (group != nullptr) {
            lines.level = group->level;
            lines.lineAbove = !(r == firstGroupRow && bandAbove);
            lines.lineBelow = !(r == lastGroupRow && bandBelow);
        }
        headings.rows.push_back(lines);
        if (row.kind == EGridRowKind::GroupHeading) {
            SGridCell cell;
            cell.row = r;
            cell.kind = row.kind;
            cell.level = lines.level;
            // The column stays at its default 0, so the cell covers the full width of the grid.
            cell.lastColumn = columnCount - 1;
            cell.indent = GroupHeadingIndent(cell.level);
            // Taken before the push, the size is the index the new text will get. Cells and texts
            // do not run in step, since a band cell without a band adds no text.
            cell.textIndex = static_cast<int>(headings.texts.size());
            // The label function is tested first because calling an empty std::function throws.
            headings.texts.push_back(group != nullptr && groupLabel ? groupLabel(*group) : QString());
            headings.cells.push_back(cell);
        } else if (row.kind == EGridRowKind::BandHeading) {
            for (int c = 0; c < columnCount; ++c) {
                SGridCell cell;
                cell.row = r;
                cell.column = cell.lastColumn = c;
                cell.kind = row.kind;
                const int band = chartGrid.columns[At(c)].band;
                if (band >= 0 && At(band) < grid.bands.size()) {
                    cell.textIndex = static_cast<int>(headings.texts.size());
                    headings.texts.push_back(bandLabel ? bandLabel(grid.bands[At(band)]) : QString());
                }
                headings.cells.push_back(cell);
            }
        }
    }
    return headings;
}

namespace {

// The grid row holding y and its top; -1 past the rows or above them.
int HeadingGridRowAt(const std::vector<int>& heights, std::size_t count, int y, int* top)
{
    int at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int height = i < heights.size() ? std::max(heights[i], 0) : 0;
        // The bottom edge belongs to the next row, and a row of height 0 can never be hit.
        if (y >= at && y < at + height) {
            if (top != nullptr)
                *top = at;
            return static_cast<int>(i);
        }
        at += height;
    }
    return -1;
}

} // namespace

bool IsInTimeBandHeading(const SChartGrid& chartGrid, const std::vector<int>& gridRowHeights,
                         BandHeadings bandPosition, int y)
{
    const int row = HeadingGridRowAt(gridRowHeights, chartGrid.rows.size(), y, nullptr);
    if (row < 0 || chartGrid.rows[At(row)].kind != EGridRowKind::BandHeading)
        return false;
    const bool top = HeadingsAtTop(bandPosition);
    const bool bottom = HeadingsAtBottom(bandPosition);
    // The kind of the row is not enough: it must also sit at an end where the position calls for
    // headings.
    return (top && row == 0) || (bottom && At(row) + 1 == chartGrid.rows.size());
}

SHeaderHit HeaderAtPoint(const SChartGrid& chartGrid, const std::vector<int>& gridRowHeights,
                         const std::vector<int>& gridColumnWidths, BandHeadings bandPosition, int x, int y)
{
    SHeaderHit hit;
    // Summed in a wider type so that many wide columns cannot overflow an int.
    long long width = 0;
    for (std::size_t c = 0; c < chartGrid.columns.size(); ++c)
        width += c < gridColumnWidths.size() ? std::max(gridColumnWidths[c], 0) : 0;
    // Points beside the grid hit nothing. Below it the row search gives -1, so the result is None
    // too, unlike GroupAtY, which falls back to a group there.
    if (x < 0 || x >= width || y < 0)
        return hit;
    if (IsInTimeBandHeading(chartGrid, gridRowHeights, bandPosition, y)) {
        hit.kind = EHeaderHit::Timeband;
        return hit;
    }
    const int row = HeadingGridRowAt(gridRowHeights, chartGrid.rows.size(), y, nullptr);
    if (row >= 0 && chartGrid.rows[At(row)].kind == EGridRowKind::GroupHeading) {
        hit.kind = EHeaderHit::Group;
        hit.group = chartGrid.rows[At(row)].group;
    }
    return hit;
}

// The rectangle is written only on success; a group that is hidden, omitted or shown without its
// header has no heading row and leaves rect as it was.
bool GroupHeadingRect(const SChartGrid& chartGrid, const std::vector<int>& gridRowHeights,
                      const std::vector<int>& gridColumnWidths, int groupIndex, SGridRect& rect)
{
    int top = 0;
    for (std::size_t i = 0; i < chartGrid.rows.size(); ++i) {
        const int height = i < gridRowHeights.size() ? std::max(gridRowHeights[i], 0) : 0;
        const SChartGridRow& row = chartGrid.rows[i];
        if (row.kind == EGridRowKind::GroupHeading && row.group == groupIndex) {
            int width = 0;
            for (std::size_t c = 0; c < chartGrid.columns.size(); ++c)
                width += c < gridColumnWidths.size() ? std::max(gridColumnWidths[c], 0) : 0;
            rect = {0, top, width, top + height};
            return true;
        }
        top += height;
    }
    return false;
}

SGridRect FoldSymbolRect(const SGridRect& heading, int level)
{
    // A square in the heading's indent, left of where the label starts.
    constexpr int kSide = 144;
    constexpr int kInset = 36;
    const int height = heading.bottom - heading.top;
    // An eighth of the height stays free above and below: a height of 80 gives a side of 60, a
    // height of 240 would give 180 and is capped at 144. A height of 0 or less gives an empty
    // square.
    const int side = std::max(0, std::min(kSide, height - 2 * (height / 8)));
    // Taking off the base indent of 216 leaves 144 per level. At level 1 with the heading at 0 the
    // square starts at 180 and ends at 324 at most, before the label at 360.
    const int left = heading.left + GroupHeadingIndent(level) - 216 + kInset;
    const int top = heading.top + (height - side) / 2;
    return {left, top, left + side, top + side};
}

QString LimitLabel(const QString& text, bool limitOn, int limit)
{
    // Tested before the limit, so an empty text becomes a blank even with a limit of 0.
    if (text.isEmpty())
        return QStringLiteral(" ");
    // The ellipsis comes on top of the limit: with a limit of 5, "Finish" becomes "Finis...",
    // eight characters, while a text of exactly five stays whole.
    if (!limitOn || text.size() <= limit)
        return text;
    return (limit > 0 ? text.left(limit) : QString()) + QStringLiteral("...");
}

} // namespace netlayout
