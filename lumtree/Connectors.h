#pragma once

class CLtItemStore;
struct CLtChartLayout;
class CLtStyleStore;

// Builds the connector paths of a laid-out tree from its final box
// rectangles. A parent's connector record decides the path: 1 a drop stem
// to a bar across the children, 2 straight lines, 3 a stem then straight
// lines, 4 a separate elbow per child; listed children hang from a stem at
// the parent's stem offset, from the box itself when the stem is under it,
// else from the parent's connector as the children across do (a phase's
// leaf siblings listed beside the phases join the bar). Connectors leave
// the parent at its out point and enter each child at the child's in point
// (edge1 to edge2 along the facing edges).
void BuildConnectors(const CLtItemStore& items, const CLtStyleStore& styles, CLtChartLayout& layout);
// Builds again the paths from `parent` to its children in place, after
// their boxes moved; the tree and the connector records are as they were
// when the connectors were built.
void ReconnectChildren(const CLtItemStore& items, const CLtStyleStore& styles, CLtChartLayout& layout,
                       int parent);
