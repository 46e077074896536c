/*
 * Draws the lines that join one tree item to its children. Draw moves the parent's exit point,
 * connector rectangle and stem coordinate by the offset and hands them to the routine for the
 * requested path. Those routines read each child's connection point and rectangle from the child
 * and move them by the same offset. Drawing changes neither the connector nor the items, so the
 * positions must have been laid out beforehand.
 */
#include "chartobjects/Connector.h"

#include "chartobjects/TreeItem.h"

#include <algorithm>
#include <cstdlib>
#include <map>

const CChartClass CConnector::classRecord = {"CConnector", 0x80000000, &CChartObject::classRecord,
                                             [] { return static_cast<CChartObject*>(new CConnector); }};

const CChartClass* CConnector::GetRuntimeClass() const
{
    return &classRecord;
}

namespace {

CChartPoint Moved(CChartPoint p, CChartPoint offset)
{
    return {p.x + offset.x, p.y + offset.y};
}

CChartRect Moved(CChartRect r, CChartPoint offset)
{
    r.Offset(offset.x, offset.y);
    return r;
}

} // namespace

// The path drawn is the argument, not the stored m_path, and a value without a case draws nothing.
// Only the first parent is used. The children must not be null, as each is dereferenced directly.
void CConnector::Draw(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet,
                      TreeOrientation orientation, int path, int stemCoordinate,
                      const std::vector<CTreeItem*>& parents, const std::vector<CTreeItem*>& children) const
{
    if (parents.empty() || !parents.front())
        return;
    const CTreeItem& parent = *parents.front();
    // horizontal describes the common bar, not the direction of growth: a tree that grows
    // vertically has a horizontal bar. The stem coordinate is then a y and takes offset.y, so 100
    // with an offset of (5, 20) becomes 120.
    const bool horizontal = GrowsVertically(orientation);
    const CChartPoint out = Moved(parent.GetConnectOut(), offset);
    const int stem = stemCoordinate + (horizontal ? offset.y : offset.x);
    const CChartPoint stemPoint = horizontal ? CChartPoint{out.x, stem} : CChartPoint{stem, out.y};
    const CChartRect parentRect = Moved(parent.GetConnectorRect(), offset);
    switch (path) {
    case DropStem:
        DrawDropStem(dc, offset, styleSet, horizontal, stem, parent, children);
        break;
    case Diagonals:
        DrawDiagonals(dc, offset, styleSet, out, parentRect, children);
        break;
    case DiagonalStem:
        DrawDiagonalStem(dc, offset, styleSet, out, stemPoint, parentRect, children);
        break;
    case Direct:
        DrawDirect(dc, offset, styleSet, horizontal, out, parentRect, children);
        break;
    default:
        break;
    }
}

// An empty child list draws nothing here, whereas the two paths with a stem still draw the line
// out of the parent.
void CConnector::DrawDiagonals(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet, CChartPoint out,
                               const CChartRect& parentRect, const std::vector<CTreeItem*>& children) const
{
    for (const CTreeItem* child : children)
        child->GetConnector().LineIn().Draw(dc, styleSet, true, out, Moved(child->GetConnectIn(), offset),
                                            parentRect, Moved(child->GetConnectorRect(), offset));
}

void CConnector::DrawDiagonalStem(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet,
                                  CChartPoint out, CChartPoint stemPoint, const CChartRect& parentRect,
                                  const std::vector<CTreeItem*>& children) const
{
    // These lines start at the stem point, away from the parent's box, so the rectangle passed for
    // their start is empty.
    for (const CTreeItem* child : children)
        child->GetConnector().LineIn().Draw(dc, styleSet, true, stemPoint,
                                            Moved(child->GetConnectIn(), offset), {},
                                            Moved(child->GetConnectorRect(), offset));
    m_out.Draw(dc, styleSet, true, out, stemPoint, parentRect, {});
}

void CConnector::DrawDirect(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet, bool horizontal,
                            CChartPoint out, const CChartRect& parentRect,
                            const std::vector<CTreeItem*>& children) const
{
    for (const CTreeItem* child : children) {
        const CChartPoint in = Moved(child->GetConnectIn(), offset);
        // A child straight across from the parent's box is joined by a straight line.
        const CChartPoint along = horizontal ? CChartPoint{in.x, out.y} : CChartPoint{out.x, in.y};
        // With a parent box from x 0 to 100, out at (50, 40) and a vertical tree, a child entered
        // at x 30 gets a vertical line from (30, 40). A child entered at x 150 lies outside the
        // box, so its line slants from out.
        const CChartPoint start = parentRect.Contains(along) ? along : out;
        child->GetConnector().LineIn().Draw(dc, styleSet, true, start, in, parentRect,
                                            Moved(child->GetConnectorRect(), offset));
    }
}

// Collects the lines into the children before drawing them, because the ends of the bar and the
// length of each trunk are known only after every child has been seen.
void CConnector::DrawDropStem(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet, bool horizontal,
                              int stem, const CTreeItem& parent,
                              const std::vector<CTreeItem*>& children) const
{
    const CChartPoint out = Moved(parent.GetConnectOut(), offset);
    const CChartPoint stemPoint = horizontal ? CChartPoint{out.x, stem} : CChartPoint{stem, out.y};
    const CChartRect parentRect = Moved(parent.GetConnectorRect(), offset);
    m_out.Draw(dc, styleSet, false, out, stemPoint, parentRect, {});

    struct Entry
    {
        CChartPoint start, end;
        CChartRect endRect;
        const CLine* line;
    };
    std::vector<Entry> entries;
    // The bar's range starts at the parent's stem point, so the bar reaches the parent even when
    // all children lie to one side. A stem at x 50 with children at 20 and 40 gives a bar from 20
    // to 50.
    int low = horizontal ? stemPoint.x : stemPoint.y;
    int high = low;
    std::map<int, int> trunks; // trunk coordinate -> farthest entry along it
    for (const CTreeItem* child : children) {
        const CChartRect childRect = Moved(child->GetConnectorRect(), offset);
        const CLine& line = child->GetConnector().LineIn();
        // A child that is not listed hangs directly from the bar, at the coordinate of its own
        // entry point.
        if (!child->IsListed()) {
            const CChartPoint in = Moved(child->GetConnectIn(), offset);
            const CChartPoint start = horizontal ? CChartPoint{in.x, stem} : CChartPoint{stem, in.y};
            entries.push_back({start, in, childRect, &line});
            low = std::min(low, horizontal ? start.x : start.y);
            high = std::max(high, horizontal ? start.x : start.y);
            continue;
        }
        // A listed child is entered from the side of its trunk.
        const CChartRect connect = Moved(child->GetConnectSpacedExtent(), offset);
        const CChartRect box = Moved(child->GetBox(), offset);
        const CChartRect inner = Moved(child->GetAlignmentRect(), offset);
        CChartPoint entry;
        int trunk = 0;
        if (horizontal) {
            // The spaced extent reaches past the box on the side where the trunk runs. If it does
            // not do so on the left, the right side is taken.
            const bool left = connect.left < box.left;
            trunk = left ? connect.left : connect.right;
            // The entry lies on the inner rectangle's edge facing the trunk; right is one past the
            // last unit, hence the - 1. The connection code is resolved for a tree growing right,
            // since this line enters sideways, and only its y is used.
            entry = {left ? inner.left : inner.right - 1,
                     Moved(child->ConPoint(child->GetConnectionCodeIn(), TreeOrientation::Right), offset).y};
        } else {
            const bool top = connect.top < box.top;
            trunk = top ? connect.top : connect.bottom;
            entry = {Moved(child->ConPoint(child->GetConnectionCodeIn(), TreeOrientation::Down), offset).x,
                     top ? inner.top : inner.bottom - 1};
        }
        const CChartPoint start = horizontal ? CChartPoint{trunk, entry.y} : CChartPoint{entry.x, trunk};
        entries.push_back({start, entry, childRect, &line});
        low = std::min(low, trunk);
        high = std::max(high, trunk);
        const int along = horizontal ? entry.y : entry.x;
        // Listed children with the same trunk coordinate share one trunk, which has to reach the
        // entry farthest from the stem. With the stem at 100 and entries at 130 and 170, the trunk
        // runs from 100 to 170.
        auto [it, added] = trunks.emplace(trunk, along);
        if (!added && std::abs(along - stem) > std::abs(it->second - stem))
            it->second = along;
    }
    for (const Entry& e : entries)
        e.line->Draw(dc, styleSet, false, e.start, e.end, {}, e.endRect);
    // A single child straight in line with the stem leaves low equal to high, and there is no bar
    // to draw.
    if (low != high) {
        const CChartPoint a = horizontal ? CChartPoint{low, stem} : CChartPoint{stem, low};
        const CChartPoint b = horizontal ? CChartPoint{high, stem} : CChartPoint{stem, high};
        m_common.Draw(dc, styleSet, true, a, b, {}, {});
    }
    for (const auto& [trunk, farthest] : trunks) {
        const CChartPoint a = horizontal ? CChartPoint{trunk, stem} : CChartPoint{stem, trunk};
        const CChartPoint b = horizontal ? CChartPoint{trunk, farthest} : CChartPoint{farthest, trunk};
        m_common.Draw(dc, styleSet, true, a, b, {}, {});
    }
    // The line out and the lines in were drawn with false above; their arrows come last so that
    // the bar and trunks do not paint over them.
    m_out.DrawArrows(dc, styleSet, out, stemPoint, parentRect, {});
    for (const Entry& e : entries)
        e.line->DrawArrows(dc, styleSet, e.start, e.end, {}, e.endRect);
}
