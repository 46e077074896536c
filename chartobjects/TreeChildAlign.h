#pragma once

// How a child lines up across the row of its siblings: by its box's edge
// nearest the parent, its centre or its far edge; by the same three of its
// branch's tree-spaced extent; or by its box's near edge set off by the
// item's own margin align. A code outside the set aligns the near box edge.
enum class TreeChildAlign {
    BoxNear = 0,
    BoxCentre = 1,
    BoxFar = 2,
    BranchNear = 3,
    BranchCentre = 4,
    BranchFar = 5,
    BoxNearOffset = 6,
};

// The same alignment once the tree's orientation has turned near and far
// into sides of the page: what a row's placing lines up on its cross line.
// Rows running across use the top, bottom and centre values, rows running
// down the left, right and centre ones; an "Offset" value puts the box's
// near edge the margin align further from the parent than the line.
enum class ChildCrossAlign {
    BoxTop = 0,
    BoxCentre = 1,
    BoxBottom = 2,
    BoxLeft = 3,
    BoxRight = 4,
    TreeTop = 5,
    TreeCentre = 6,
    TreeBottom = 7,
    TreeLeft = 8,
    TreeRight = 9,
    BoxTopOffset = 14,
    BoxBottomOffset = 15,
    BoxLeftOffset = 16,
    BoxRightOffset = 17,
};
