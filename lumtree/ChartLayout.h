#pragma once

#include "lumtree/BoxMeasurer.h"
#include "lumtree/BoxShapes.h"
#include "lumtree/PathPoints.h"
#include "lumtree/ShownTree.h"

#include <QPoint>
#include <QRect>

#include <unordered_map>
#include <vector>

class CLtBoxGrid;

// One connector from a box to one of its children: a polyline in chart
// units whose points [0, outEnd] are drawn with the parent connector's out
// line, [outEnd, commonEnd] with its common line and [commonEnd, last] with
// its in line. `firstOfParent` marks the one path that draws the shared
// out line and its arrow.
struct CLtConnectorPath {
    int parent = -1; // slots
    int child = -1;
    CLtPathPoints points;
    int outEnd = 0;
    int commonEnd = 0;
    bool firstOfParent = false;
    QRect bounds;
};

// Where everything stands after measuring and laying out: per slot the
// measured shape, the body rectangle and the extent with everything drawn
// around the body (shadow, edge shapes); the connectors; the chart
// rectangle and the page breaks.
struct CLtChartLayout {
    CLtShownTree tree;
    CLtBoxShapes shapes;
    // The measured shapes of the boxes that groups or the layout made
    // larger, by slot (of shapes); every other box stands at its measured
    // shape, which is kept only once. The next layout starts again from them.
    std::unordered_map<int, const CLtBoxShape*> natural;
    std::vector<char> measured;
    std::vector<QRect> body;
    std::vector<QRect> extent;
    std::vector<char> shown;
    std::vector<int> shownSlots; // the shown items in display order
    std::vector<int> listKind;   // tree mode: 0 across, 1-3 listed under the parent
    std::vector<int> stemOffset; // listed: the parent's stem from the parent box's near edge
    std::vector<CLtConnectorPath> connectors;
    std::vector<int> firstConnector; // tree mode: a parent's first path in connectors, -1 none
    QRect chartRect;             // chart units
    std::vector<int> pageBreaksX; // chart units, drawn in Page Layout display
    std::vector<int> pageBreaksY;
    int shownCount = 0;

    bool IsShown(int slot) const
    {
        return slot >= 0 && slot < static_cast<int>(shown.size()) && shown[static_cast<size_t>(slot)] != 0;
    }
    void Resize(int slots);
    // Grows a box's shape to at least the size given, keeping its measured
    // shape first.
    void Stretch(int slot, const CLtBoxGrid& grid, int width, int height);
    // The box's measured shape, before anything made it larger.
    const CLtBoxShape& Natural(int slot) const;
};
