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
    // A size group's boxes and how many of them have each measured size
    // along the group's side, so that one box measured again tells whether
    // the group's size changed without looking at the others.
    struct SizeGroup
    {
        std::map<int, int> counts; // measured size -> boxes of that size
        std::vector<int> members;
        int applied = 0; // the size the layout gave its boxes
        int Size() const { return counts.empty() ? 0 : counts.rbegin()->first; }
    };
    using SizeGroups = std::map<int, SizeGroup>;
    void ApplyGroups();
    // The size a group gave its boxes in the last layout, 0 for no group.
    static int AppliedSize(const SizeGroups& groups, int group);
    // A box of the group measured again, from one size to another.
    static void Regroup(SizeGroups& groups, int group, int before, int after);
    // A box's measured shape, grown to its groups' sizes.
    void StartShape(int slot);
    // Adds the boxes of every group whose size the boxes in `changed` changed.
    void AddGrownGroups(std::vector<int>& changed);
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
    // Takes the pages' moves off every box, and puts the boxes on the pages
    // again after the tree was laid out again around some; `everythingMoved`
    // when the tree moved as a whole.
    void TakeOffPages();
    void PutOnPages(bool everythingMoved);
    // Groups whose size the new shapes change add their boxes to `changed`.
    bool RelayOutAround(std::vector<int>& changed);

    CLtChartLayout m_layout;
    CLtTreeLayout m_tree;
    // The size groups of the shown boxes, by group.
    SizeGroups m_heightGroups;
    SizeGroups m_widthGroups;
    std::vector<int> m_changed;   // scratch of Update
    CLtTreeLayout::Moves m_moves;
    // How far the pages moved each box from where the tree put it, by slot,
    // in the last pass and in the one before; kept while pages are shown.
    std::vector<QPoint> m_pageMoves;
    std::vector<QPoint> m_pageMovesBefore;
    std::vector<QPoint> m_treeMoves; // scratch of PutOnPages
    std::vector<char> m_reconnect;   // scratch of PutOnPages
    std::vector<char> m_measured;
    std::vector<int> m_remeasure; // slots whose content changed since a clean layout
    bool m_allSizesDirty = true;
    bool m_layoutDirty = true;
    CLtSpatialIndex m_boxIndex;
    CLtSpatialIndex m_connectorIndex;
    CLtSpatialIndex m_lineIndex;
    QRect m_chartGrid;
};
