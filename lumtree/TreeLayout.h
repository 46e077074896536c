#pragma once

class CLtItemStore;
struct CLtChartLayout;
class CLtStyleStore;

// The organisation-chart layout of the shown tree.
//
// It works along two axes: the level axis runs from a box to its children
// (down for top-to-bottom charts), the sibling axis across a row of
// siblings. Each branch is laid out once, children before parents, as a
// block of its bounding box, so a pass costs time linear in the boxes.
//
// Under a parent, children lie across the page (arrangement 0) or are
// listed along a stem (1 stem left, 2 stem right, 3 two columns); a run of
// listed children forms one list, and collated leaves gather into the
// first. The parent stands over its children by its summary alignment (0
// first child, 1 centre, 2 last child, 3 stretched over them all). A box's
// sibling-axis offset is the space before it, its level-axis offset moves
// it (and its branch) away from its parent while its alignment mode is 6.
//
// Fills the body rectangles, shown flags and list placement of the layout;
// boxes must be measured first. Connectors follow from the final boxes
// (BuildConnectors), so that moving boxes off page breaks keeps them.
void LayOutTree(const CLtItemStore& items, const CLtStyleStore& styles, CLtChartLayout& layout);
