/*
 * Turns an item's text and grid into a box shape: the total size plus row and column boundaries.
 * The text is split at tabs, each origin cell is measured with its font and padding, and single
 * cells set the sizes before spans add what they lack. The border inset and, for an ellipse, a
 * larger outline are then put around the content, and StretchBox widens the result to the item's
 * minimum size. Sizes end up as running boundaries, from which CellRect gives the painter its
 * rectangles.
 */
#include "lumtree/BoxMeasurer.h"

#include "lumtree/BoxGrid.h"
#include "lumtree/FontTable.h"
#include "lumtree/ItemStore.h"

#include <algorithm>
#include <cmath>

namespace {

// The size a cell's content needs, padding included.
struct Need {
    int width = 0;
    int height = 0;
};

// A cell that spans more than one row or column adds its need after the
// single cells have set the sizes.
struct Span {
    int first;
    int last;
    int need;
};

QString CellText(const LumTreeCellRecord& cell, const std::vector<QString>& entries)
{
    // An index past the entries gives an empty text, so an item with fewer tabs than its cells
    // expect leaves the rest blank.
    if (cell.textIndex < 0 || cell.textIndex >= static_cast<int>(entries.size()))
        return {};
    QString text = entries[static_cast<size_t>(cell.textIndex)];
    if (cell.type == LtCellType::Text && cell.charLength > 0 && text.size() > cell.charLength)
        text.truncate(cell.charLength);
    return text;
}

Need MeasureCell(const LumTreeCellRecord& cell, const std::vector<QString>& entries, CLtFontTable& fonts)
{
    int pad = fonts.TextPadding();
    Need need;
    need.width = std::max(0, cell.padLeft) + std::max(0, cell.padRight) + 2 * pad;
    need.height = std::max(0, cell.padTop) + std::max(0, cell.padBottom) + 2 * pad;
    if (cell.textIndex < 0)
        return need;
    QString text = CellText(cell, entries);
    QSizeF size;
    if (cell.type == LtCellType::WrappedText && cell.charLength > 0) {
        double limit = cell.charLength * fonts.AverageCharWidth(cell.font);
        std::vector<QString> lines = fonts.Wrap(cell.font, text, limit);
        double width = 0;
        for (const QString& line : lines)
            width = std::max(width, fonts.TextSize(cell.font, line).width());
        size = QSizeF(width, fonts.LineHeight(cell.font) * static_cast<double>(lines.size()));
    } else {
        size = fonts.TextSize(cell.font, text);
        // Even an empty text takes one line's height, so a cell doesn't collapse when its entry is
        // blank.
        size.setHeight(std::max(size.height(), fonts.LineHeight(cell.font)));
    }
    // Turned text swaps its sides: 300 x 60 needs a cell 60 wide and 300 high. The padding added
    // above isn't turned.
    if (fonts.Rotation(cell.font) != 0)
        size.transpose();
    need.width += static_cast<int>(std::ceil(size.width()));
    need.height += static_cast<int>(std::ceil(size.height()));
    return need;
}

void Boundaries(const std::vector<int>& sizes, CLtCellBounds& bounds)
{
    bounds.resize(static_cast<qsizetype>(sizes.size()) + 1);
    bounds[0] = 0;
    for (size_t i = 0; i < sizes.size(); ++i)
        bounds[static_cast<qsizetype>(i) + 1] = bounds[static_cast<qsizetype>(i)] + sizes[i];
}

// Sizes from single cells first (`sizes` holds them, sized to count), then
// spans add what they still lack to their last row or column; the
// boundaries of the sizes go to `bounds`.
void ResolveBounds(int count, std::vector<int>& sizes, const std::vector<Span>& spans, CLtCellBounds& bounds)
{
    sizes.resize(static_cast<size_t>(count), 0);
    for (const Span& span : spans) {
        // Spans go in the order met, and each sees what earlier ones added. With sizes 20 and 30,
        // a span over both needing 70 adds 20 to the last, giving boundaries 0, 20, 70.
        int have = 0;
        for (int i = span.first; i <= span.last; ++i)
            have += sizes[static_cast<size_t>(i)];
        if (have < span.need)
            sizes[static_cast<size_t>(span.last)] += span.need - have;
    }
    Boundaries(sizes, bounds);
}

void Spread(CLtCellBounds& bounds, const CLtBoxGrid& grid, bool columns, int extra)
{
    if (extra <= 0 || bounds.size() < 2)
        return;
    int count = static_cast<int>(bounds.size()) - 1;
    std::vector<int> sizes(static_cast<size_t>(count));
    std::vector<int> stretching;
    for (int i = 0; i < count; ++i) {
        sizes[static_cast<size_t>(i)] = bounds[i + 1] - bounds[i];
        if (columns ? grid.IsColumnStretch(i) : grid.IsRowStretch(i))
            stretching.push_back(i);
    }
    if (stretching.empty())
        stretching.push_back(count - 1);
    // Integer division leaves a remainder, which the last stretching row or column takes so that
    // the sizes add up exactly: 10 over three gives 3, 3 and 4.
    int share = extra / static_cast<int>(stretching.size());
    int rest = extra - share * static_cast<int>(stretching.size());
    for (int i : stretching)
        sizes[static_cast<size_t>(i)] += share;
    sizes[static_cast<size_t>(stretching.back())] += rest;
    Boundaries(sizes, bounds);
}

} // namespace

// The last column a multi-cell text may run into: the following cells of
// its row that are single, empty origins.
int MultiCellEnd(const CLtBoxGrid& grid, int row, int column)
{
    // A covered, merged or filled neighbour ends the run. With text in columns 0 and 3 and single,
    // empty cells between, a text at column 0 runs to 2.
    int last = column;
    while (last + 1 < grid.Columns() && grid.IsOrigin(row, last + 1) && grid.LastRow(row, last + 1) == row &&
           grid.LastColumn(row, last + 1) == last + 1 && grid.Cell(row, last + 1).textIndex < 0)
        ++last;
    return last;
}

QRect CLtBoxShape::CellRect(int row, int lastRow, int column, int lastColumn) const
{
    int left = insetX + columnX[column];
    int top = insetY + rowY[row];
    int right = insetX + columnX[lastColumn + 1];
    int bottom = insetY + rowY[lastRow + 1];
    // Built from a width, because QRect's own right() is one less than left plus width. Boundaries
    // 0, 20, 70 and inset 8 give columns 0 to 1 a left of 8 and a width of 70.
    return QRect(left, top, right - left, bottom - top);
}

int BorderInset(const LumTreeBoxFormat& format)
{
    if (format.style == LTLS::NONE)
        return 0;
    int line = std::max(0, format.width);
    // A line of 20 gives 2 * 20 + 30 = 70; lines thinner than 15 count as 15, so the least is 60.
    if (IsDoubleShape(format.shape))
        return 2 * std::max(line, 15) + 30; // two lines and the gap between them
    // A single line is centred on the outline, so half of it lies inside, rounded up: 15 gives 8.
    return (line + 1) / 2;
}

void SplitTextEntries(const QString& text, std::vector<QString>& entries)
{
    entries.clear();
    for (qsizetype from = 0;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\t'), from);
        const bool last = end < 0;
        // A text without tabs is handed on whole, which shares its data instead of copying it.
        // There is at least one entry, and empty ones are kept: "a\t\tb" gives "a", "" and "b".
        entries.push_back(from == 0 && last ? text : text.mid(from, last ? -1 : end - from));
        if (last)
            return;
        from = end + 1;
    }
}

std::vector<QString> TextEntries(const QString& text)
{
    std::vector<QString> entries;
    SplitTextEntries(text, entries);
    return entries;
}

CLtBoxShape MeasureBox(const CLtNode& node, const CLtBoxGrid& grid, CLtFontTable& fonts)
{
    // Kept from box to box: a large chart measures many boxes in a row.
    struct SScratch
    {
        std::vector<QString> entries;
        std::vector<int> colSingle, rowSingle;
        std::vector<Span> colSpans, rowSpans;
    };
    // The vectors keep their contents between calls on a thread, so each must be cleared or
    // reassigned before use, or one box's sizes and spans would leak into the next.
    thread_local SScratch scratch;
    std::vector<QString>& entries = scratch.entries;
    SplitTextEntries(node.text, entries);
    int rows = grid.Rows();
    int columns = grid.Columns();
    std::vector<int>& colSingle = scratch.colSingle;
    std::vector<int>& rowSingle = scratch.rowSingle;
    colSingle.assign(static_cast<size_t>(columns), 0);
    rowSingle.assign(static_cast<size_t>(rows), 0);
    std::vector<Span>& colSpans = scratch.colSpans;
    std::vector<Span>& rowSpans = scratch.rowSpans;
    colSpans.clear();
    rowSpans.clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (!grid.IsOrigin(r, c))
                continue;
            const LumTreeCellRecord& cell = grid.Cell(r, c);
            Need need = MeasureCell(cell, entries, fonts);
            if (node.cellSizes)
                for (const LumTreeItemBox& fixed : *node.cellSizes)
                    if (fixed.row == r && fixed.column == c) {
                        need.width = std::max(need.width, fixed.rect.right - fixed.rect.left);
                        need.height = std::max(need.height, fixed.rect.bottom - fixed.rect.top);
                    }
            int lastRow = grid.LastRow(r, c);
            int lastCol = grid.LastColumn(r, c);
            // An unmerged spanning text is measured as a span over the empty cells it runs into,
            // so its width is asked of those columns together. PaintCells uses the same end.
            if (cell.type == LtCellType::SpanningText && lastCol == c)
                lastCol = MultiCellEnd(grid, r, c);
            if (lastCol == c)
                colSingle[static_cast<size_t>(c)] = std::max(colSingle[static_cast<size_t>(c)], need.width);
            else
                colSpans.push_back({c, lastCol, need.width});
            if (lastRow == r)
                rowSingle[static_cast<size_t>(r)] = std::max(rowSingle[static_cast<size_t>(r)], need.height);
            else
                rowSpans.push_back({r, lastRow, need.height});
        }
    CLtBoxShape shape;
    ResolveBounds(columns, colSingle, colSpans, shape.columnX);
    ResolveBounds(rows, rowSingle, rowSpans, shape.rowY);
    int inset = BorderInset(*node.format);
    int contentWidth = shape.columnX.back();
    int contentHeight = shape.rowY.back();
    if (node.format->shape == LtBoxShape::Ellipse) {
        // An ellipse holds its content rectangle when its axes are √2 times the content's.
        shape.width = static_cast<int>(std::ceil(contentWidth * M_SQRT2)) + 2 * inset;
        shape.height = static_cast<int>(std::ceil(contentHeight * M_SQRT2)) + 2 * inset;
        // Content 100 wide with inset 8 gives 142 + 16 = 158, and the cells begin at (158 - 100) /
        // 2 = 29.
        shape.insetX = (shape.width - contentWidth) / 2;
        shape.insetY = (shape.height - contentHeight) / 2;
    } else {
        shape.width = contentWidth + 2 * inset;
        shape.height = contentHeight + 2 * inset;
        shape.insetX = shape.insetY = inset;
    }
    shape.naturalWidth = shape.width;
    shape.naturalHeight = shape.height;
    StretchBox(shape, grid, node.minWidth, node.minHeight);
    return shape;
}

void StretchBox(CLtBoxShape& shape, const CLtBoxGrid& grid, int width, int height)
{
    // The extra goes wholly to the cells while the insets stay, also for an ellipse. It is worked
    // out from the old width, so that is updated last. A size no larger than the current one
    // changes nothing.
    if (width > shape.width) {
        Spread(shape.columnX, grid, true, width - shape.width);
        shape.width = width;
    }
    if (height > shape.height) {
        Spread(shape.rowY, grid, false, height - shape.height);
        shape.height = height;
    }
}
