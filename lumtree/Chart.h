#pragma once

#include "lumtree/ChartLayout.h"
#include "lumtree/DependencyLines.h"
#include "lumtree/ItemStore.h"
#include "lumtree/SpatialIndex.h"
#include "lumtree/StyleStore.h"
#include "lumtree/TreeLayout.h"

#include <QRect>

#include <map>
#include <vector>

class QPaintDevice;

// The chart without its window: items, styles and lines, and the layout
// made from them. Changes mark what they invalidate; the layout is brought
// up to date when something asks for geometry, so a hidden chart measures,
// lays out and draws like a shown one.
//
// In a tree chart the control places the boxes; in a network chart (the
// chart attribute under LTCA::NETWORK set to 1) boxes stand where the
// program put them and a box it did not place is not shown.
class CLtChart
{
public:
    CLtItemStore items;
    CLtStyleStore styles;
    CLtLineStore lines;

    // The device whose fonts measure the boxes; null for the screen. Only
    // its resolution is kept, so the device may go away after the call.
    void SetMeasureDevice(const QPaintDevice* device);

    // What a change invalidates.
    void ItemSizeChanged(int slot);
    // The item's text changed, which counts only through the box's measured
    // shape: the box is measured again at the next update, and the layout
    // is redone only when the shape came out different.
    void ItemContentChanged(int slot);
    void AllSizesChanged();
    void LayoutChanged();

    // Recalculation on request (LTRC bits; `slot` the one item to measure again, -1 all).
    void Recalculate(unsigned flags, int slot);
    // Brings the layout up to date.
    const CLtChartLayout& Layout();
    bool IsNetwork() const { return styles.attrs.network == 1; }

    // Shown items, connectors and lines that meet a chart rectangle, each ascending.
    void Visible(const QRect& window, std::vector<int>& boxes, std::vector<int>& connectors,
                 std::vector<int>& lines);

    // The chart-grid item's body when it is drawn, else an empty rectangle.
    QRect ChartGridRect();

private:
    void Update();
    void Measure();
    void ApplyGroups();
    // The largest measured height and width in each size group.
    void GroupSizes(std::map<int, int>& heights, std::map<int, int>& widths) const;
    // A box's measured shape, grown to its groups' sizes.
    void StartShape(int slot);
    void PlaceTree();
    // Moves every shown box of a tree chart.
    void ShiftTree(QPoint shift);
    // The chart rectangle of a tree chart from its boxes' extents as laid
    // out (before the chart was moved to begin at 0, 0) and its connectors.
    void FinishTreeRect(const QRect& content);
    // Every shown box's extent together.
    QRect UnitedExtents() const;
    void PlaceNetwork();
    void FinishLines();
    // `moved`: the same boxes, connectors and lines as before, some moved.
    void BuildIndexes(bool moved = false);
    // Measures the boxes whose content changed; lists the shown ones whose
    // shape came out different.
    void RemeasureChanged(std::vector<int>& changed);
    // Lays out again around the boxes whose shapes changed, when nothing
    // else did; false when the whole layout must be redone.
    bool RelayOutAround(const std::vector<int>& changed);

    CLtChartLayout m_layout;
    CLtTreeLayout m_tree;
    // The sizes the last layout's groups gave their boxes, by group.
    std::map<int, int> m_groupHeights;
    std::map<int, int> m_groupWidths;
    std::vector<int> m_changed;   // scratch of Update
    CLtTreeLayout::Moves m_moves;
    std::vector<char> m_measured;
    std::vector<int> m_remeasure; // slots whose content changed since a clean layout
    bool m_allSizesDirty = true;
    bool m_layoutDirty = true;
    CLtSpatialIndex m_boxIndex;
    CLtSpatialIndex m_connectorIndex;
    CLtSpatialIndex m_lineIndex;
    QRect m_chartGrid;
};
