#include "lumtree/Chart.h"

#include "lumtree/BoxExtent.h"
#include "lumtree/Connectors.h"
#include "lumtree/LumTreeMessages.h"
#include "lumtree/PageGrid.h"
#include "lumtree/TreeLayout.h"

#include <QPaintDevice>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <map>

void CLtChart::SetMeasureDevice(const QPaintDevice* device)
{
    double dpi = device != nullptr ? device->logicalDpiY() : 0.0;
    double before = styles.fonts.MeasureDpi();
    styles.fonts.SetMeasureDpi(dpi);
    if (styles.fonts.MeasureDpi() != before)
        AllSizesChanged();
}

void CLtChart::ItemSizeChanged(int slot)
{
    if (slot >= 0 && slot < static_cast<int>(m_measured.size()))
        m_measured[static_cast<size_t>(slot)] = 0;
    m_layoutDirty = true;
}

void CLtChart::ItemContentChanged(int slot)
{
    // The chart-grid item is measured with the whole layout only.
    if (slot < 0 || slot >= static_cast<int>(m_measured.size()) || slot == CLtItemStore::kChartGridSlot) {
        ItemSizeChanged(slot);
        return;
    }
    m_measured[static_cast<size_t>(slot)] = 0;
    // Once the layout is to be redone anyway, the box is measured with the rest.
    if (!m_layoutDirty && !m_allSizesDirty)
        m_remeasure.push_back(slot);
}

void CLtChart::RemeasureChanged(std::vector<int>& changed)
{
    const auto same = [](const CLtBoxShape& a, const CLtBoxShape& b) {
        return a.width == b.width && a.height == b.height && a.naturalWidth == b.naturalWidth &&
               a.naturalHeight == b.naturalHeight && a.insetX == b.insetX && a.insetY == b.insetY &&
               a.columnX == b.columnX && a.rowY == b.rowY;
    };
    changed.clear();
    for (const int slot : m_remeasure) {
        const size_t i = static_cast<size_t>(slot);
        // A box not shown plays no part in the layout; it is measured once shown.
        if (m_measured[i] || !m_layout.IsShown(slot))
            continue;
        const CLtNode& node = items.Node(slot);
        CLtBoxShape shape = MeasureBox(node, styles.GridForKind(node.fields.boxKind), styles.fonts);
        m_measured[i] = 1;
        if (!same(shape, m_layout.Natural(slot))) {
            // The layout is redone from the measured shapes.
            m_layout.natural.erase(slot);
            m_layout.shapes[i] = std::move(shape);
            changed.push_back(slot);
        }
    }
}

bool CLtChart::RelayOutAround(const std::vector<int>& changed)
{
    // Pages move boxes off their breaks: one box's shape reaches beyond its
    // branch there.
    if (IsNetwork() || !m_tree.Valid() || styles.HasPageGrid())
        return false;
    if (!m_groupHeights.empty() || !m_groupWidths.empty()) {
        // A group that changes size changes every box in it.
        std::map<int, int> heights, widths;
        GroupSizes(heights, widths);
        if (heights != m_groupHeights || widths != m_groupWidths)
            return false;
    }
    m_tree.LayOutAgain(
        items, styles, m_layout, changed, [this](int slot) { StartShape(slot); }, m_moves);
    // A branch that moved whole keeps its extents and the paths inside it.
    for (const auto& [s, by] : m_moves.shifted) {
        const size_t i = static_cast<size_t>(s);
        m_layout.extent[i].translate(by);
        const int first = m_layout.firstConnector[i];
        if (first < 0)
            continue;
        const auto end = first + static_cast<std::ptrdiff_t>(m_layout.tree.ChildrenOf(s).size());
        for (auto c = m_layout.connectors.begin() + first; c != m_layout.connectors.begin() + end; ++c) {
            for (QPoint& p : c->points)
                p += by;
            c->bounds.translate(by);
        }
    }
    for (const int s : m_moves.redone) {
        const size_t i = static_cast<size_t>(s);
        const CLtNode& node = items.Node(s);
        m_layout.extent[i] = ExtentOf(m_layout.body[i], node.format, node.edges->side);
    }
    const QRect content = UnitedExtents();
    if (content.topLeft() != QPoint(0, 0)) {
        // The chart begins at 0, 0 again: everything moves.
        ShiftTree(-content.topLeft());
        BuildConnectors(items, styles, m_layout);
    } else {
        // The paths from a box laid out again to its children.
        for (const int s : m_moves.redone)
            ReconnectChildren(items, styles, m_layout, s);
    }
    FinishTreeRect(content);
    return true;
}

void CLtChart::AllSizesChanged()
{
    m_allSizesDirty = true;
    m_layoutDirty = true;
}

void CLtChart::LayoutChanged()
{
    m_layoutDirty = true;
}

void CLtChart::Recalculate(unsigned flags, int slot)
{
    const bool oneItem = (flags & LTRC::SIZES) == 0 && (flags & 0x6) != 0 && slot >= 0;
    // Every input of a box's measure clears that box's mark when it changes
    // (its text, fields, format, fixed sizes, the grids, the fonts, the
    // measuring resolution), so measuring all again redoes only the boxes
    // not yet measured: the shapes come out the same, and a chart of many
    // boxes is not measured twice while it is being built.
    if ((flags & LTRC::SIZES) != 0 || ((flags & 0x6) != 0 && slot < 0))
        LayoutChanged();
    else if (oneItem)
        ItemContentChanged(slot);
    // Positions come out as they are unless something changed: one item
    // measured again moves them only when its shape changed.
    if ((flags & LTRC::POSITIONS) != 0 && !oneItem)
        LayoutChanged();
    // The work waits for the next question about geometry, so that requests
    // made back to back while a chart is built lay it out once.
}

const CLtChartLayout& CLtChart::Layout()
{
    Update();
    return m_layout;
}

void CLtChart::Update()
{
    if (!m_layoutDirty && !m_allSizesDirty && !m_remeasure.empty()) {
        RemeasureChanged(m_changed);
        if (!m_changed.empty()) {
            if (RelayOutAround(m_changed)) {
                FinishLines();
                BuildIndexes(true);
            } else {
                m_layoutDirty = true;
            }
        }
    }
    m_remeasure.clear();
    if (!m_layoutDirty && !m_allSizesDirty)
        return;
    int slots = items.SlotCount();
    m_measured.resize(static_cast<size_t>(slots), 0);
    if (m_allSizesDirty)
        std::fill(m_measured.begin(), m_measured.end(), 0);
    m_layout.Resize(slots);
    m_layout.connectors.clear();
    m_layout.pageBreaksX.clear();
    m_layout.pageBreaksY.clear();
    m_layout.shownSlots.clear();
    m_tree.Invalidate();
    if (IsNetwork()) {
        for (int s = items.FirstTopLevel(); s >= 0; s = items.NextPreOrder(s))
            if (items.Node(s).placed)
                m_layout.shownSlots.push_back(s);
    } else {
        m_layout.tree.Build(items);
        m_layout.shownSlots = m_layout.tree.Order();
    }
    Measure();
    ApplyGroups();
    if (IsNetwork())
        PlaceNetwork();
    else
        PlaceTree();
    FinishLines();
    BuildIndexes();
    m_layout.shownCount = static_cast<int>(m_layout.shownSlots.size());
    m_allSizesDirty = false;
    m_layoutDirty = false;
}

void CLtChart::Measure()
{
    // Every box starts from its measured shape: a new one, or the one kept
    // from before an earlier layout made it larger.
    for (int s : m_layout.shownSlots) {
        size_t i = static_cast<size_t>(s);
        const auto kept = m_layout.natural.find(s);
        if (!m_measured[i]) {
            const CLtNode& node = items.Node(s);
            m_layout.shapes[i] = MeasureBox(node, styles.GridForKind(node.fields.boxKind), styles.fonts);
            m_measured[i] = 1;
            if (kept != m_layout.natural.end())
                m_layout.natural.erase(kept);
        } else if (kept != m_layout.natural.end()) {
            m_layout.shapes[i] = std::move(kept->second);
            m_layout.natural.erase(kept);
        }
        m_layout.measured[i] = 1;
    }
}

void CLtChart::GroupSizes(std::map<int, int>& heights, std::map<int, int>& widths) const
{
    heights.clear();
    widths.clear();
    for (int s : m_layout.shownSlots) {
        const LumTreeItem& f = items.Node(s).fields;
        if (f.heightGroup < 0 && f.widthGroup < 0)
            continue;
        const CLtBoxShape& shape = m_layout.Natural(s);
        if (f.heightGroup >= 0)
            heights[f.heightGroup] = std::max(heights[f.heightGroup], shape.height);
        if (f.widthGroup >= 0)
            widths[f.widthGroup] = std::max(widths[f.widthGroup], shape.width);
    }
}

void CLtChart::ApplyGroups()
{
    GroupSizes(m_groupHeights, m_groupWidths);
    if (m_groupHeights.empty() && m_groupWidths.empty())
        return;
    for (int s : m_layout.shownSlots) {
        const CLtNode& node = items.Node(s);
        const LumTreeItem& f = node.fields;
        const auto height = m_groupHeights.find(f.heightGroup);
        const auto width = m_groupWidths.find(f.widthGroup);
        m_layout.Stretch(s, styles.GridForKind(f.boxKind), width != m_groupWidths.end() ? width->second : 0,
                         height != m_groupHeights.end() ? height->second : 0);
    }
}

void CLtChart::StartShape(int slot)
{
    const auto kept = m_layout.natural.find(slot);
    if (kept != m_layout.natural.end()) {
        m_layout.shapes[static_cast<size_t>(slot)] = std::move(kept->second);
        m_layout.natural.erase(kept);
    }
    const LumTreeItem& f = items.Node(slot).fields;
    const auto height = m_groupHeights.find(f.heightGroup);
    const auto width = m_groupWidths.find(f.widthGroup);
    if (height != m_groupHeights.end() || width != m_groupWidths.end())
        m_layout.Stretch(slot, styles.GridForKind(f.boxKind),
                         width != m_groupWidths.end() ? width->second : 0,
                         height != m_groupHeights.end() ? height->second : 0);
}

void CLtChart::PlaceTree()
{
    m_tree.LayOut(items, styles, m_layout);
    for (int s : m_layout.shownSlots) {
        size_t i = static_cast<size_t>(s);
        const CLtNode& node = items.Node(s);
        m_layout.extent[i] = ExtentOf(m_layout.body[i], node.format, node.edges->side);
    }
    const QRect content = UnitedExtents();
    // The chart begins at 0, 0.
    ShiftTree(-content.topLeft());
    if (styles.HasPageGrid()) {
        LayOutPages(styles.page, m_layout, true);
        BuildConnectors(items, styles, m_layout);
        return;
    }
    BuildConnectors(items, styles, m_layout);
    FinishTreeRect(content);
}

void CLtChart::ShiftTree(QPoint shift)
{
    if (shift.isNull())
        return;
    for (int s : m_layout.shownSlots) {
        m_layout.body[static_cast<size_t>(s)].translate(shift);
        m_layout.extent[static_cast<size_t>(s)].translate(shift);
    }
    m_tree.SetShift(m_tree.Shift() + shift);
}

namespace {

// The union of many rectangles in one pass over their coordinates, as
// QRect's union makes it (null rectangles left out, others normalised);
// QRect's own is a call per rectangle.
struct SLtBoundsSum
{
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;

    void Add(const QRect& r)
    {
        if (r.isNull())
            return;
        const bool flippedX = r.width() < 0;
        const bool flippedY = r.height() < 0;
        left = std::min(left, flippedX ? r.right() : r.left());
        right = std::max(right, flippedX ? r.left() : r.right());
        top = std::min(top, flippedY ? r.bottom() : r.top());
        bottom = std::max(bottom, flippedY ? r.top() : r.bottom());
    }
    QRect Rect() const { return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom)); }
};

} // namespace

QRect CLtChart::UnitedExtents() const
{
    SLtBoundsSum sum;
    for (const int s : m_layout.shownSlots)
        sum.Add(m_layout.extent[static_cast<size_t>(s)]);
    return sum.Rect();
}

void CLtChart::FinishTreeRect(const QRect& content)
{
    SLtBoundsSum sum;
    sum.Add(content.translated(-content.topLeft()));
    for (const CLtConnectorPath& c : m_layout.connectors)
        sum.Add(c.bounds);
    m_layout.chartRect = m_layout.shownSlots.empty() ? QRect() : sum.Rect();
}

void CLtChart::PlaceNetwork()
{
    QRect chart;
    for (int s : m_layout.shownSlots) {
        size_t i = static_cast<size_t>(s);
        const CLtNode& node = items.Node(s);
        const CLtBoxShape& shape = m_layout.shapes[i];
        m_layout.body[i] = QRect(node.center.x - shape.width / 2, node.center.y - shape.height / 2, shape.width,
                                 shape.height);
        m_layout.extent[i] = ExtentOf(m_layout.body[i], node.format, node.edges->side);
        m_layout.shown[i] = 1;
        chart |= m_layout.extent[i];
    }
    m_chartGrid = QRect();
    const CLtNode& gridNode = items.Node(CLtItemStore::kChartGridSlot);
    if ((gridNode.fields.collate & 6) != 0 && !styles.gridRows.empty() && !styles.gridColumns.empty()) {
        CLtBoxShape shape;
        shape.columnX.push_back(0);
        for (std::int32_t w : styles.gridColumns)
            shape.columnX.push_back(shape.columnX.back() + std::max(0, w));
        shape.rowY.push_back(0);
        for (std::int32_t h : styles.gridRows)
            shape.rowY.push_back(shape.rowY.back() + std::max(0, h));
        shape.width = shape.naturalWidth = shape.columnX.back();
        shape.height = shape.naturalHeight = shape.rowY.back();
        m_chartGrid = QRect(0, 0, shape.width, shape.height);
        m_layout.shapes[CLtItemStore::kChartGridSlot] = std::move(shape);
        m_layout.body[CLtItemStore::kChartGridSlot] = m_chartGrid;
        chart |= m_chartGrid;
    }
    m_layout.chartRect = chart;
    if (styles.HasPageGrid()) {
        QRect content = chart;
        LayOutPages(styles.page, m_layout, false);
        m_layout.chartRect |= content;
    }
}

void CLtChart::FinishLines()
{
    lines.ComputePaths(items, m_layout, styles.fonts);
    for (const CLtLine& line : lines.Lines())
        if (!line.bounds.isEmpty())
            m_layout.chartRect |= line.bounds;
}

void CLtChart::BuildIndexes(bool moved)
{
    const auto build = [this, moved](CLtSpatialIndex& index, const std::vector<QRect>& rects) {
        if (moved)
            index.Refill(rects, m_layout.chartRect);
        else
            index.Build(rects, m_layout.chartRect);
    };
    std::vector<QRect> rects(m_layout.shownSlots.size());
    for (size_t k = 0; k < rects.size(); ++k)
        rects[k] = m_layout.extent[static_cast<size_t>(m_layout.shownSlots[k])];
    build(m_boxIndex, rects);
    rects.clear();
    for (const CLtConnectorPath& c : m_layout.connectors)
        rects.push_back(c.bounds.adjusted(-200, -200, 200, 200)); // room for arrow heads
    build(m_connectorIndex, rects);
    rects.clear();
    for (const CLtLine& line : lines.Lines())
        rects.push_back(line.bounds);
    build(m_lineIndex, rects);
}

void CLtChart::Visible(const QRect& window, std::vector<int>& boxes, std::vector<int>& connectors,
                       std::vector<int>& lineIndexes)
{
    Update();
    boxes.clear();
    for (int k : m_boxIndex.Query(window))
        boxes.push_back(m_layout.shownSlots[static_cast<size_t>(k)]);
    connectors = m_connectorIndex.Query(window);
    lineIndexes = m_lineIndex.Query(window);
}

QRect CLtChart::ChartGridRect()
{
    Update();
    return IsNetwork() ? m_chartGrid : QRect();
}
