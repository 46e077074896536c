/*
 * Fits a laid-out chart to a grid of pages. LayOutPages first moves boxes off the breaks if that
 * is asked for, then measures the content, takes from CLtPageAxis how many pages it needs, and
 * otherwise shifts the whole chart to its placement. Measuring has to follow the moves, because
 * they can lengthen the chart and so add pages. Both axes go through the same code, with
 * AxisAccess choosing the coordinate.
 */
#include "lumtree/PageGrid.h"

#include "lumtree/ChartLayout.h"
#include "lumtree/PagePlacement.h"

#include <algorithm>

namespace {

constexpr int kMaxPages = 10000;
constexpr int kTwipsPerPoint = 20;

struct AxisAccess {
    bool horizontal;
    int Start(const QRect& r) const { return horizontal ? r.x() : r.y(); }
    int Length(const QRect& r) const { return horizontal ? r.width() : r.height(); }
    QRect Moved(const QRect& r, int by) const { return horizontal ? r.translated(by, 0) : r.translated(0, by); }
};

// Moves every box that would cross a break past it, and everything that
// starts after it along the axis with it: one sweep over the boxes in the
// order of their extents' starts.
void MoveOffBreaks(const CLtPageAxis& axis, const AxisAccess& access, int clearance, CLtChartLayout& layout,
                   std::vector<QPoint>* moves, const std::vector<int>& slots)
{
    int shift = 0;
    for (int slot : slots) {
        size_t s = static_cast<size_t>(slot);
        QRect extent = access.Moved(layout.extent[s], shift);
        int start = access.Start(extent);
        int end = start + access.Length(extent);
        // A box that cannot fit on one page with its clearance on both sides is not moved off a
        // break, though it still takes the shift gathered so far.
        if (access.Length(extent) + 2 * clearance <= axis.page) {
            // The first break after the box's start: first + k * page.
            int k = start < axis.first ? 0 : (start - axis.first) / axis.page + 1;
            int brk = axis.first + k * axis.page;
            // With first 1000, page 800 and no clearance, a box from 950 to 1050 crosses the break
            // at 1000, so it and the boxes after it move by 50. A box starting at 1000 is already
            // past that break and is tested against 1800.
            if (end + clearance > brk && k < kMaxPages)
                shift += brk + clearance - start;
        }
        layout.extent[s] = access.Moved(layout.extent[s], shift);
        layout.body[s] = access.Moved(layout.body[s], shift);
        if (moves != nullptr)
            (*moves)[s] += access.horizontal ? QPoint(shift, 0) : QPoint(0, shift);
    }
}

} // namespace

// With first 1000, page 800 and last 900, one page holds 1100, two hold 1900 and three 2700. A
// single page without positive room falls back to first, or to 1, so the result stays above zero
// there.
int CLtPageAxis::Capacity(int pages) const
{
    if (pages <= 1) {
        int room = first + last - page;
        return room > 0 ? room : std::max(first, 1);
    }
    return first + (pages - 2) * page + last;
}

int CLtPageAxis::PagesFor(int length) const
{
    int pages = 1;
    // The limit ends the loop even when a page adds no room and the length is never reached.
    while (Capacity(pages) < length && pages < kMaxPages)
        ++pages;
    return pages;
}

std::vector<int> CLtPageAxis::Breaks(int pages) const
{
    std::vector<int> breaks;
    for (int k = 0; k < pages - 1; ++k)
        breaks.push_back(first + k * page);
    return breaks;
}

void LayOutPages(const LumTreePageLayout& page, CLtChartLayout& layout, bool placeContent,
                 std::vector<QPoint>* moves, CLtPageOrder* order)
{
    if (moves != nullptr)
        moves->assign(layout.body.size(), QPoint());
    CLtPageAxis ax{page.firstWidth, page.pageWidth, page.lastWidth};
    CLtPageAxis ay{page.firstHeight, page.pageHeight, page.lastHeight};
    int clearance = std::max(0, page.lineSetting) * kTwipsPerPoint;
    bool adjust = placeContent && page.adjust == 1;
    if (adjust) {
        CLtPageOrder made;
        CLtPageOrder& sorted = order != nullptr ? *order : made;
        // A valid order is used without comparing it with the extents, so its owner must clear the
        // flag once the boxes change their order.
        if (!sorted.valid) {
            // Both orders from the extents as they stand: moving boxes
            // across leaves their starts down as they were.
            const auto byStart = [&layout](const AxisAccess& access, std::vector<int>& slots) {
                slots = layout.shownSlots;
                std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
                    return access.Start(layout.extent[static_cast<size_t>(a)]) <
                           access.Start(layout.extent[static_cast<size_t>(b)]);
                });
            };
            byStart(AxisAccess{true}, sorted.across);
            byStart(AxisAccess{false}, sorted.down);
            sorted.valid = true;
        }
        MoveOffBreaks(ax, AxisAccess{true}, clearance, layout, moves, sorted.across);
        MoveOffBreaks(ay, AxisAccess{false}, clearance, layout, moves, sorted.down);
    }
    QRect content;
    for (int slot : layout.shownSlots)
        content |= layout.extent[static_cast<size_t>(slot)];
    int width = std::max(0, content.x() + content.width());
    int height = std::max(0, content.y() + content.height());
    int pagesX = ax.PagesFor(width);
    int pagesY = ay.PagesFor(height);
    int roomX = ax.Capacity(pagesX);
    int roomY = ay.Capacity(pagesY);
    // Placement is skipped after an adjustment, as a further shift could carry boxes back across
    // breaks. Centred, a width of 1500 in a room of 1900 moves by 200.
    if (placeContent && !adjust) {
        QPoint by(PlacedOffset(page.hPlacement, roomX, width), PlacedOffset(page.vPlacement, roomY, height));
        for (int slot : layout.shownSlots) {
            layout.body[static_cast<size_t>(slot)].translate(by);
            layout.extent[static_cast<size_t>(slot)].translate(by);
            if (moves != nullptr)
                (*moves)[static_cast<size_t>(slot)] += by;
        }
    }
    layout.pageBreaksX = ax.Breaks(pagesX);
    layout.pageBreaksY = ay.Breaks(pagesY);
    layout.chartRect = QRect(0, 0, roomX, roomY);
}
