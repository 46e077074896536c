#pragma once

// Where along an item's box, on the axis the tree grows along, a connector
// line meets it: the near edge, a tenth of the box in from it, the centre, a
// tenth in from the far edge, or the far edge. Values stored out of this set
// meet the box at its centre.
enum class ConnectionPoint {
    NearEdge = 0,
    NearTenth = 1,
    Centre = 2,
    FarTenth = 3,
    FarEdge = 4,
};
