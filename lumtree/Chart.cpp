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
#include <iterator>
#include <span>
#include <utility>

namespace {

// The union of many rectangles in one pass over their coordinates, as
// QRect's union makes it (null rectangles left out, others normalised);
// QRect's own is a call per rectangle.
struct SLtChartBounds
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

// Connectors are filed with room for their arrow heads.
constexpr int kArrowRoom = 200;

QRect FiledPathBounds(const CLtConnectorPath& path)
{
    return path.bounds.isNull() ? QRect()
                                : path.bounds.adjusted(-kArrowRoom, -kArrowRoom, kArrowRoom, kArrowRoom);
}

} // namespace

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
        CLtBoxShape shape = MeasureBox(node, styles.GridForKind(node.fields->boxKind), styles.fonts);
        m_measured[i] = 1;
        const CLtBoxShape& before = m_layout.Natural(slot);
        if (!same(shape, before)) {
            Regroup(m_heightGroups, node.fields->heightGroup, before.height, shape.height);
            Regroup(m_widthGroups, node.fields->widthGroup, before.width, shape.width);
            // The layout is redone from the measured shapes.
            m_layout.natural.erase(slot);
            m_layout.shapes.Set(i, shape);
            changed.push_back(slot);
        }
    }
}

bool CLtChart::RelayOutAround(std::vector<int>& changed)
{
    if (IsNetwork() || !m_tree.Valid())
        return false;
    const bool pages = styles.HasPageGrid();
    if (pages)
        TakeOffPages();
    AddGrownGroups(changed);
    m_tree.LayOutAgain(
        items, styles, m_layout, changed, [this](int slot) { StartShape(slot); }, m_moves);
    // A branch that moved whole keeps its extents and the paths inside it
    // (on pages its paths are built again where its boxes land).
    for (const auto& [s, by] : m_moves.shifted) {
        const size_t i = static_cast<size_t>(s);
        m_layout.extent[i].translate(by);
        if (!pages)
            MovePaths(s, by);
    }
    for (const int s : m_moves.redone) {
        const size_t i = static_cast<size_t>(s);
        const CLtNode& node = items.Node(s);
        m_layout.extent[i] = ExtentOf(m_layout.body[i], *node.format, node.edges->side);
    }
    std::vector<int>& movedBoxes = m_movedBoxes;
    std::vector<int>& movedParents = m_movedParents;
    movedBoxes.clear();
    movedParents.clear();
    QRect content;
    if (pages) {
        content = UnitedExtents();
    } else {
        // The boxes that moved are filed again where they stand now; the
        // index then knows the chart's extent without a walk over every box.
        movedBoxes.assign(m_moves.redone.begin(), m_moves.redone.end());
        for (const auto& shifted : m_moves.shifted)
            movedBoxes.push_back(shifted.first);
        MoveInBoxIndex(movedBoxes);
        if (!m_boxIndex.United(content))
            content = UnitedExtents();
    }
    if (content.topLeft() != QPoint(0, 0)) {
        // The chart begins at 0, 0 again: everything moves.
        ShiftTree(-content.topLeft());
        if (pages) {
            m_pageOrder.valid = false;
            LayOutPages(styles.page, m_layout, true, &m_pageMoves, &m_pageOrder);
        }
        BuildConnectors(items, styles, m_layout);
        if (!pages)
            FinishTreeRect(content);
        FinishLines();
        BuildIndexes(true);
        return true;
    }
    if (pages) {
        PutOnPages();
        MoveInBoxIndex(movedBoxes);
    } else {
        // The paths from a box laid out again to its children, and those
        // of the branches that moved whole, are filed again.
        movedParents.assign(m_moves.redone.begin(), m_moves.redone.end());
        for (const int s : m_moves.redone)
            ReconnectChildren(items, styles, m_layout, s);
        for (const auto& shifted : m_moves.shifted)
            if (m_layout.firstConnector[static_cast<size_t>(shifted.first)] >= 0)
                movedParents.push_back(shifted.first);
    }
    MoveInConnectorIndex(movedParents);
    // On pages the chart is the pages' room; else its boxes and paths,
    // which the indexes unite without a walk over them.
    QRect paths;
    if (!pages && m_connectorIndex.United(paths)) {
        SLtChartBounds sum;
        sum.Add(content);
        sum.Add(paths.isNull() ? paths : paths.adjusted(kArrowRoom, kArrowRoom, -kArrowRoom, -kArrowRoom));
        m_layout.chartRect = m_layout.shownSlots.empty() ? QRect() : sum.Rect();
    } else if (!pages) {
        FinishTreeRect(content);
    }
    FinishLines();
    FileLines(true);
    return true;
}

void CLtChart::TakeOffPages()
{
    // Every box back where the tree put it; the pages place them again
    // once the tree is laid out.
    for (const int s : m_layout.shownSlots) {
        const size_t i = static_cast<size_t>(s);
        const QPoint by = m_pageMoves[i];
        if (by.isNull())
            continue;
        m_layout.body[i].translate(-by);
        m_layout.extent[i].translate(-by);
    }
    m_pageMovesBefore.swap(m_pageMoves);
}

void CLtChart::ReorderForPages()
{
    if (!m_pageOrder.valid)
        return;
    // A branch that moved whole keeps the order of its boxes, so the old
    // order splits into runs that are each still in order: the boxes that
    // stayed, and those of each distance moved. Only the boxes laid out
    // again are sorted; the runs are then merged, as a whole sort would
    // place them.
    constexpr size_t kMostRuns = 16;
    std::vector<char>& run = m_reconnect;
    for (const bool across : {true, false}) {
        run.assign(m_layout.body.size(), 0);
        std::vector<int> distances;
        bool few = true;
        for (const auto& [s, by] : m_moves.shifted) {
            const int d = across ? by.x() : by.y();
            if (d == 0)
                continue;
            auto found = std::find(distances.begin(), distances.end(), d);
            if (found == distances.end()) {
                if (distances.size() == kMostRuns) {
                    few = false;
                    break;
                }
                distances.push_back(d);
                found = distances.end() - 1;
            }
            run[static_cast<size_t>(s)] = static_cast<char>(2 + (found - distances.begin()));
        }
        if (!few) {
            m_pageOrder.valid = false;
            return;
        }
        for (const int s : m_moves.redone)
            run[static_cast<size_t>(s)] = 1;
        const auto before = [this, across](int a, int b) {
            const QRect& ea = m_layout.extent[static_cast<size_t>(a)];
            const QRect& eb = m_layout.extent[static_cast<size_t>(b)];
            const int sa = across ? ea.x() : ea.y();
            const int sb = across ? eb.x() : eb.y();
            return sa != sb ? sa < sb
                            : m_boxEntries[static_cast<size_t>(a)] < m_boxEntries[static_cast<size_t>(b)];
        };
        std::vector<int>& order = across ? m_pageOrder.across : m_pageOrder.down;
        std::vector<std::vector<int>> runs(2 + distances.size());
        for (const int s : order)
            if (run[static_cast<size_t>(s)] != 1)
                runs[static_cast<size_t>(run[static_cast<size_t>(s)])].push_back(s);
        runs[1].assign(m_moves.redone.begin(), m_moves.redone.end());
        std::sort(runs[1].begin(), runs[1].end(), before);
        order.clear();
        std::vector<int> merged;
        for (const std::vector<int>& part : runs) {
            merged.clear();
            std::merge(order.begin(), order.end(), part.begin(), part.end(), std::back_inserter(merged),
                       before);
            order.swap(merged);
        }
    }
}

void CLtChart::PutOnPages()
{
    ReorderForPages();
    LayOutPages(styles.page, m_layout, true, &m_pageMoves, &m_pageOrder);
    // A box stands elsewhere on its page when the tree or the pages moved
    // it by a different distance than before; the paths from it and to it
    // change, and no others.
    std::vector<QPoint>& moved = m_treeMoves;
    moved.assign(m_layout.body.size(), QPoint());
    for (const auto& [s, by] : m_moves.shifted)
        moved[static_cast<size_t>(s)] += by;
    constexpr char kMarked = 1;
    constexpr char kRedone = 2;
    std::vector<char>& reconnect = m_reconnect;
    reconnect.assign(m_layout.body.size(), 0);
    for (const int s : m_moves.redone)
        reconnect[static_cast<size_t>(s)] = kRedone;
    std::vector<int>& parents = m_movedParents;
    parents.assign(m_moves.redone.begin(), m_moves.redone.end());
    const auto mark = [&reconnect, &parents](int slot) {
        if (slot >= 0 && !reconnect[static_cast<size_t>(slot)]) {
            reconnect[static_cast<size_t>(slot)] = kMarked;
            parents.push_back(slot);
        }
    };
    for (const int s : m_layout.shownSlots) {
        const size_t i = static_cast<size_t>(s);
        // From here on: how far the box stands from where it stood.
        moved[i] += m_pageMoves[i] - m_pageMovesBefore[i];
        if (moved[i].isNull() && !reconnect[i])
            continue;
        m_movedBoxes.push_back(s);
        mark(s);
        mark(m_layout.tree.ParentOf(s));
    }
    for (const int s : parents) {
        // A parent that moved as far as all its children keeps its paths,
        // moved with them.
        const QPoint by = moved[static_cast<size_t>(s)];
        const std::span<const int> children = m_layout.tree.ChildrenOf(s);
        const bool together =
            reconnect[static_cast<size_t>(s)] != kRedone &&
            std::all_of(children.begin(), children.end(), [&](int c) {
                return reconnect[static_cast<size_t>(c)] != kRedone && moved[static_cast<size_t>(c)] == by;
            });
        if (together)
            MovePaths(s, by);
        else
            ReconnectChildren(items, styles, m_layout, s);
    }
}

void CLtChart::MovePaths(int parent, QPoint by)
{
    const int first = m_layout.firstConnector[static_cast<size_t>(parent)];
    if (first < 0)
        return;
    const auto end = first + static_cast<std::ptrdiff_t>(m_layout.tree.ChildrenOf(parent).size());
    for (auto c = m_layout.connectors.begin() + first; c != m_layout.connectors.begin() + end; ++c) {
        for (QPoint& p : c->points)
            p += by;
        c->bounds.translate(by);
    }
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
    const bool oneItem =
        (flags & LTRC::SIZES) == 0 && (flags & (LTRC::ITEM | LTRC::ITEMANDPARENTS)) != 0 && slot >= 0;
    // Every input of a box's measure clears that box's mark when it changes
    // (its text, fields, format, fixed sizes, the grids, the fonts, the
    // measuring resolution), so measuring all again redoes only the boxes
    // not yet measured: the shapes come out the same, and a chart of many
    // boxes is not measured twice while it is being built.
    if ((flags & LTRC::SIZES) != 0 || ((flags & (LTRC::ITEM | LTRC::ITEMANDPARENTS)) != 0 && slot < 0))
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
            if (!RelayOutAround(m_changed))
                m_layoutDirty = true;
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
            m_layout.shapes.Set(i, MeasureBox(node, styles.GridForKind(node.fields->boxKind), styles.fonts));
            m_measured[i] = 1;
            if (kept != m_layout.natural.end())
                m_layout.natural.erase(kept);
        } else if (kept != m_layout.natural.end()) {
            m_layout.shapes.Set(i, kept->second);
            m_layout.natural.erase(kept);
        }
        m_layout.measured[i] = 1;
    }
}

void CLtChart::ApplyGroups()
{
    m_heightGroups.clear();
    m_widthGroups.clear();
    const auto join = [](SizeGroups& groups, int group, int size, int slot) {
        SizeGroup& g = groups[group];
        g.Count(size, 1);
        g.members.push_back(slot);
    };
    for (int s : m_layout.shownSlots) {
        const LumTreeItem& f = *items.Node(s).fields;
        if (f.heightGroup < 0 && f.widthGroup < 0)
            continue;
        const CLtBoxShape& shape = m_layout.Natural(s);
        if (f.heightGroup >= 0)
            join(m_heightGroups, f.heightGroup, shape.height, s);
        if (f.widthGroup >= 0)
            join(m_widthGroups, f.widthGroup, shape.width, s);
    }
    for (SizeGroups* groups : {&m_heightGroups, &m_widthGroups})
        for (auto& entry : *groups)
            entry.second.applied = entry.second.Size();
    for (SizeGroups* groups : {&m_heightGroups, &m_widthGroups})
        for (const auto& entry : *groups) {
            // A box in two groups is grown once, to both.
            for (const int s : entry.second.members) {
                const LumTreeItem& f = *items.Node(s).fields;
                if (groups == &m_widthGroups && f.heightGroup >= 0)
                    continue;
                m_layout.Stretch(s, styles.GridForKind(f.boxKind), AppliedSize(m_widthGroups, f.widthGroup),
                                 AppliedSize(m_heightGroups, f.heightGroup));
            }
        }
}

int CLtChart::AppliedSize(const SizeGroups& groups, int group)
{
    if (group < 0)
        return 0;
    const auto found = groups.find(group);
    return found != groups.end() ? found->second.applied : 0;
}

void CLtChart::Regroup(SizeGroups& groups, int group, int before, int after)
{
    if (group < 0 || before == after)
        return;
    const auto found = groups.find(group);
    if (found == groups.end())
        return;
    found->second.Count(before, -1);
    found->second.Count(after, 1);
}

void CLtChart::SizeGroup::Count(int size, int by)
{
    const auto at =
        std::lower_bound(counts.begin(), counts.end(), size,
                         [](const std::pair<int, int>& entry, int value) { return entry.first < value; });
    if (at != counts.end() && at->first == size) {
        at->second += by;
        if (at->second <= 0)
            counts.erase(at);
    } else if (by > 0) {
        counts.insert(at, {size, by});
    }
}

void CLtChart::AddGrownGroups(std::vector<int>& changed)
{
    if (m_heightGroups.empty() && m_widthGroups.empty())
        return;
    // A group that changes size changes every box in it: their branches
    // are laid out again with the boxes measured again.
    const size_t measuredAgain = changed.size();
    for (size_t k = 0; k < measuredAgain; ++k) {
        const LumTreeItem& f = *items.Node(changed[k]).fields;
        for (const auto& [groups, group] :
             {std::pair{&m_heightGroups, f.heightGroup}, std::pair{&m_widthGroups, f.widthGroup}}) {
            if (group < 0)
                continue;
            const auto found = groups->find(group);
            if (found == groups->end() || found->second.applied == found->second.Size())
                continue;
            found->second.applied = found->second.Size();
            changed.insert(changed.end(), found->second.members.begin(), found->second.members.end());
        }
    }
}

void CLtChart::StartShape(int slot)
{
    const auto kept = m_layout.natural.find(slot);
    if (kept != m_layout.natural.end()) {
        m_layout.shapes.Set(static_cast<size_t>(slot), kept->second);
        m_layout.natural.erase(kept);
    }
    const LumTreeItem& f = *items.Node(slot).fields;
    const int height = AppliedSize(m_heightGroups, f.heightGroup);
    const int width = AppliedSize(m_widthGroups, f.widthGroup);
    if (height > 0 || width > 0)
        m_layout.Stretch(slot, styles.GridForKind(f.boxKind), width, height);
}

void CLtChart::PlaceTree()
{
    m_tree.LayOut(items, styles, m_layout);
    for (int s : m_layout.shownSlots) {
        size_t i = static_cast<size_t>(s);
        const CLtNode& node = items.Node(s);
        m_layout.extent[i] = ExtentOf(m_layout.body[i], *node.format, node.edges->side);
    }
    const QRect content = UnitedExtents();
    // The chart begins at 0, 0.
    ShiftTree(-content.topLeft());
    if (styles.HasPageGrid()) {
        m_pageOrder.valid = false;
        LayOutPages(styles.page, m_layout, true, &m_pageMoves, &m_pageOrder);
        BuildConnectors(items, styles, m_layout);
        return;
    }
    m_pageMoves = {};
    m_pageMovesBefore = {};
    m_pageOrder = {};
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

QRect CLtChart::UnitedExtents() const
{
    SLtChartBounds sum;
    for (const int s : m_layout.shownSlots)
        sum.Add(m_layout.extent[static_cast<size_t>(s)]);
    return sum.Rect();
}

void CLtChart::FinishTreeRect(const QRect& content)
{
    SLtChartBounds sum;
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
        m_layout.extent[i] = ExtentOf(m_layout.body[i], *node.format, node.edges->side);
        m_layout.shown[i] = 1;
        chart |= m_layout.extent[i];
    }
    m_chartGrid = QRect();
    const CLtNode& gridNode = items.Node(CLtItemStore::kChartGridSlot);
    if ((gridNode.fields->collate & LTGM::DRAWN) != 0 && !styles.gridRows.empty() &&
        !styles.gridColumns.empty()) {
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
        m_layout.shapes.Set(CLtItemStore::kChartGridSlot, shape);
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
    FileBoxes(moved);
    FileConnectors(moved);
    FileLines(moved);
}

namespace {

void FileInIndex(CLtSpatialIndex& index, std::vector<QRect> rects, const QRect& bounds, bool moved)
{
    if (moved)
        index.Refill(std::move(rects), bounds);
    else
        index.Build(std::move(rects), bounds);
}

} // namespace

void CLtChart::FileBoxes(bool moved)
{
    std::vector<QRect> rects(m_layout.shownSlots.size());
    m_boxEntries.assign(m_layout.body.size(), -1);
    for (size_t k = 0; k < rects.size(); ++k) {
        const size_t i = static_cast<size_t>(m_layout.shownSlots[k]);
        rects[k] = m_layout.extent[i];
        m_boxEntries[i] = static_cast<int>(k);
    }
    FileInIndex(m_boxIndex, std::move(rects), m_layout.chartRect, moved);
}

void CLtChart::FileConnectors(bool moved)
{
    std::vector<QRect> rects;
    rects.reserve(m_layout.connectors.size());
    for (const CLtConnectorPath& c : m_layout.connectors)
        rects.push_back(FiledPathBounds(c));
    FileInIndex(m_connectorIndex, std::move(rects), m_layout.chartRect, moved);
}

void CLtChart::FileLines(bool moved)
{
    std::vector<QRect> rects;
    rects.reserve(lines.Lines().size());
    for (const CLtLine& line : lines.Lines())
        rects.push_back(line.bounds);
    FileInIndex(m_lineIndex, std::move(rects), m_layout.chartRect, moved);
}

void CLtChart::MoveInBoxIndex(const std::vector<int>& slots)
{
    std::vector<std::pair<int, QRect>> moves;
    moves.reserve(slots.size());
    for (const int s : slots)
        moves.emplace_back(m_boxEntries[static_cast<size_t>(s)], m_layout.extent[static_cast<size_t>(s)]);
    m_boxIndex.Move(moves, m_layout.chartRect);
}

void CLtChart::MoveInConnectorIndex(const std::vector<int>& parents)
{
    std::vector<std::pair<int, QRect>> moves;
    for (const int s : parents) {
        const int first = m_layout.firstConnector[static_cast<size_t>(s)];
        if (first < 0)
            continue;
        const int end = first + static_cast<int>(m_layout.tree.ChildrenOf(s).size());
        for (int c = first; c < end; ++c)
            moves.emplace_back(c, FiledPathBounds(m_layout.connectors[static_cast<size_t>(c)]));
    }
    m_connectorIndex.Move(moves, m_layout.chartRect);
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
