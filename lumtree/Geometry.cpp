/*
 * Turns an item's handle and a part code into a rectangle, and a client point into the item and
 * cell under it. PartRect and CellRectInChart look up the slot and take body and shape from the
 * chart's layout through ShownBox; HitTest goes the other way and tries cell after cell in CellAt.
 * Both directions meet in CellRect, which works in chart units, so the viewport converts
 * rectangles last and points first.
 */
#include "lumtree/Geometry.h"

#include "lumtree/Chart.h"
#include "lumtree/LumTreeMessages.h"
#include "lumtree/Viewport.h"

namespace {

// The origin of the cell that covers (row, column); false outside the grid.
bool CellOrigin(const CLtBoxGrid& grid, int& row, int& column)
{
    if (row < 0 || column < 0 || row >= grid.Rows() || column >= grid.Columns())
        return false;
    if (grid.IsOrigin(row, column))
        return true;
    // An origin lies at or above and left of what it covers, so the search runs up and left. For a
    // cell merged from (1, 1) to (2, 3), asking for (2, 3) passes over row 2, then reaches (1, 1),
    // whose last row 2 and last column 3 take the position in.
    for (int r = row; r >= 0; --r)
        for (int c = column; c >= 0; --c)
            if (grid.IsOrigin(r, c) && grid.LastRow(r, c) >= row && grid.LastColumn(r, c) >= column) {
                row = r;
                column = c;
                return true;
            }
    return false;
}

// The box kind in the item's fields picks the grid, so items of one kind share their cell
// division.
const CLtBoxGrid& GridOf(CLtChart& chart, int slot)
{
    return chart.styles.GridForKind(chart.items.Node(slot).fields->boxKind);
}

// The body and shape of a shown item, or of the chart grid when it is drawn.
bool ShownBox(CLtChart& chart, int slot, QRect& body, const CLtBoxShape*& shape)
{
    const CLtChartLayout& layout = chart.Layout();
    if (slot == CLtItemStore::kChartGridSlot) {
        body = chart.ChartGridRect();
        shape = &layout.shapes[static_cast<size_t>(slot)];
        return !body.isEmpty();
    }
    if (!layout.IsShown(slot))
        return false;
    body = layout.body[static_cast<size_t>(slot)];
    // The pointer leads into the chart's layout, not to a copy, so it is good only as long as that
    // layout stands.
    shape = &layout.shapes[static_cast<size_t>(slot)];
    return true;
}

bool CellRect(CLtChart& chart, int slot, int row, int column, QRect& rect)
{
    QRect body;
    const CLtBoxShape* shape = nullptr;
    if (!ShownBox(chart, slot, body, shape))
        return false;
    const CLtBoxGrid& grid = GridOf(chart, slot);
    if (!CellOrigin(grid, row, column))
        return false;
    int lastRow = grid.LastRow(row, column);
    int lastColumn = grid.LastColumn(row, column);
    // A cell ends at the line after its last row and column: one ending in row 2 needs rowY[3]. A
    // shape with fewer lines than the grid asks for gives no rectangle.
    if (lastRow + 1 >= static_cast<int>(shape->rowY.size()) || lastColumn + 1 >= static_cast<int>(shape->columnX.size()))
        return false;
    // The shape's coordinates start at the body's corner, so the same shape works wherever the
    // body is placed.
    rect = shape->CellRect(row, lastRow, column, lastColumn).translated(body.topLeft());
    return true;
}

int CellAt(CLtChart& chart, int slot, const QPoint& point)
{
    const CLtBoxGrid& grid = GridOf(chart, slot);
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c) {
            // Only origins are tried, so a merged cell is tested once, with its whole rectangle,
            // and answers with its origin's index.
            QRect rect;
            if (grid.IsOrigin(r, c) && CellRect(chart, slot, r, c, rect) && rect.contains(point))
                return grid.CellIndex(r, c);
        }
    return -1;
}

} // namespace

bool CellRectInChart(CLtChart& chart, LumTreeHandle item, int row, int column, QRect& rect)
{
    int slot = chart.items.SlotOf(item);
    return slot >= 0 && CellRect(chart, slot, row, column, rect);
}

bool PartRect(CLtChart& chart, const CLtViewport& view, LumTreeHandle item, int part, QRect& rect)
{
    int slot = chart.items.SlotOf(item);
    if (slot < 0)
        return false;
    const CLtChartLayout& layout = chart.Layout();
    // Handled ahead of ShownBox, which would turn away an item that is not shown; such an item has
    // its box measured here on the spot.
    if (part == LTPART::MEASURED) {
        if (slot == CLtItemStore::kChartGridSlot)
            return false;
        QPoint at = layout.IsShown(slot) ? layout.body[static_cast<size_t>(slot)].topLeft() : QPoint(0, 0);
        CLtBoxShape shape = layout.IsShown(slot)
                                ? layout.shapes[static_cast<size_t>(slot)]
                                : MeasureBox(chart.items.Node(slot), GridOf(chart, slot), chart.styles.fonts);
        rect = QRect(at, QSize(shape.width, shape.height));
        return true;
    }
    QRect body;
    const CLtBoxShape* shape = nullptr;
    if (!ShownBox(chart, slot, body, shape))
        return false;
    QRect extent = slot == CLtItemStore::kChartGridSlot ? body : layout.extent[static_cast<size_t>(slot)];
    switch (part) {
    case LTPART::BOX:
    case LTPART::DRAGFRAME:
        rect = view.ChartToClient(body);
        return true;
    case LTPART::OUTER:
        rect = view.ChartToClient(extent);
        return true;
    case LTPART::BODY:
        rect = body;
        return true;
    case LTPART::EXTENT:
        rect = extent;
        return true;
    default:
        break;
    }
    // The negative codes with a meaning are dealt with above; any other has no rectangle.
    if (part < 0)
        return false;
    const CLtBoxGrid& grid = GridOf(chart, slot);
    QRect cell;
    // With 4 columns, part 6 is row 1, column 2.
    if (!CellRect(chart, slot, part / grid.Columns(), part % grid.Columns(), cell))
        return false;
    rect = view.ChartToClient(cell);
    return true;
}

void HitTest(CLtChart& chart, const CLtViewport& view, LumTreeHitTest& hit)
{
    // Cleared first, so a point that meets nothing reports no flags, item 0 and part -1.
    hit.flags = 0;
    hit.item = 0;
    hit.part = -1;
    QPoint point = view.ClientToChart(QPoint(hit.x, hit.y));
    std::vector<int> boxes, connectors, lines;
    chart.Visible(QRect(point, QSize(1, 1)), boxes, connectors, lines);
    const CLtChartLayout& layout = chart.Layout();
    // Read from the back, so that of overlapping boxes the last in the list wins.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        if (!layout.body[static_cast<size_t>(*it)].contains(point))
            continue;
        hit.flags = LTHT::ONITEM;
        hit.item = chart.items.HandleOf(*it);
        hit.part = CellAt(chart, *it, point);
        if (hit.part >= 0)
            hit.flags |= LTHT::PART;
        // A box hides the chart grid even where the point meets none of its cells.
        return;
    }
    if (chart.ChartGridRect().contains(point)) {
        int cell = CellAt(chart, CLtItemStore::kChartGridSlot, point);
        if (cell >= 0) {
            hit.flags = LTHT::OUTSIDEPART | LTHT::PART;
            hit.item = chart.items.HandleOf(CLtItemStore::kChartGridSlot);
            hit.part = cell;
        }
    }
}
