#pragma once

#include "lumtree/LumTreeRecords.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

struct CLtChartLayout;
class CLtFontTable;
class CLtItemStore;

// One dependency line as the control keeps it: the record with its texts
// and points copied (no pointer of the sender's is kept) and the path it
// draws, which joins the routed points to the boxes it links.
struct CLtLine {
    LumTreeLine record; // its pointers are cleared
    QString label;
    QString connectorText;
    std::vector<QPoint> routed;
    std::vector<QPoint> path;  // computed: box edge, routed points, box edge
    QRect labelRect;           // computed: where the label stands
    QRect bounds;
};

// The dependency lines of a network chart.
class CLtLineStore
{
public:
    // Copies the record; false for a point count below 0 or one with no points.
    bool Add(const LumTreeLine& line);
    void Clear() { m_lines.clear(); }
    int Count() const { return static_cast<int>(m_lines.size()); }
    const CLtLine& Line(int index) const { return m_lines[static_cast<size_t>(index)]; }
    const std::vector<CLtLine>& Lines() const { return m_lines; }

    // Joins every line to the boxes where the layout shows them and places
    // its label. A routed
    // end point beside a box runs straight into the box's facing side; a
    // line without points runs between the two box centres, cut at the
    // boxes' outlines.
    void ComputePaths(const CLtItemStore& items, const CLtChartLayout& layout, CLtFontTable& fonts);

private:
    std::vector<CLtLine> m_lines;
};

// Where a segment from `outside` towards the centre of `box` meets the
// box: straight across when the point faces a side, else towards the centre.
QPoint AttachToBox(const QPoint& outside, const QRect& box);
