/*
 * Draws an arrow head from a table of unit outlines. The style number selects the table row and
 * the hollow or filled form; a transform then scales the outline, turns it along the line and puts
 * its tip on the end point. Since the row is computed from the style, the table must keep the
 * order of LtArrowHead.
 */
#include "lumtree/ArrowHeads.h"

#include "lumtree/Colors.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <iterator>

namespace {

enum class Kind { Polygon, Ellipse, OpenLine };

// One outline of a head in units of its size: the tip at (0, 0), the line
// coming from negative x. `solid` outlines are filled with the arrow's own
// colour instead of its background colour.
struct Outline {
    Kind kind;
    // Points in use; an ellipse has two, opposite corners of its bounding rectangle.
    int count;
    QPointF points[4];
    bool solid;
};

struct Shape {
    int outlines;
    Outline outline[2];
};

const Shape kShapes[] = {
    {1, {{Kind::Ellipse, 2, {{-1, -0.5}, {0, 0.5}}, false}}},                                  // circle
    {1, {{Kind::Polygon, 4, {{0, -0.5}, {0, 0.5}, {-1, 0.5}, {-1, -0.5}}, false}}},           // square
    {1, {{Kind::Polygon, 4, {{0, 0}, {-0.5, 0.5}, {-1, 0}, {-0.5, -0.5}}, false}}},           // rotated square
    {2,
     {{Kind::Polygon, 4, {{0, -0.5}, {0, 0.5}, {-1, 0.5}, {-1, -0.5}}, false},
      {Kind::Polygon, 4, {{0, 0}, {-0.5, 0.5}, {-1, 0}, {-0.5, -0.5}}, true}}},                // square with diamond
    {1, {{Kind::OpenLine, 3, {{-1, -0.5}, {0, 0}, {-1, 0.5}}, false}}},                        // outline
    {1, {{Kind::Polygon, 3, {{0, 0}, {-1, -0.25}, {-1, 0.25}}, true}}},                         // thin
    {1, {{Kind::Polygon, 4, {{0, 0}, {-1, -0.5}, {-0.7, 0}, {-1, 0.5}}, true}}},                // fat
    {1, {{Kind::Polygon, 3, {{0, 0}, {-1, -0.5}, {-1, 0.5}}, false}}},                          // delta
    {1, {{Kind::Polygon, 4, {{0, 0}, {-0.5, -0.25}, {-1, 0}, {-0.5, 0.25}}, true}}},            // diamond
};

} // namespace

void DrawArrowHead(QPainter& painter, const CLtColorMode& colors, const LumTreeArrow& arrow, const QPointF& tip,
                   const QPointF& from)
{
    // Each shape is followed by its hollow form.
    const int code = static_cast<int>(arrow.style);
    // Two styles share a row: Circle + 5 gives row 2 with remainder 1, the hollow rotated square.
    const int index = (code - static_cast<int>(LtArrowHead::Circle)) / 2;
    // None is rejected by its value because a negative difference can truncate to row 0: -1 / 2 is
    // 0.
    if (arrow.style <= LtArrowHead::None || index >= static_cast<int>(std::size(kShapes)) || arrow.size <= 0)
        return;
    const bool hollow = (code - static_cast<int>(LtArrowHead::Circle)) % 2 != 0;
    QLineF direction(from, tip);
    // Coinciding points give no direction to turn to.
    if (direction.length() <= 0)
        return;
    // Points are scaled first, then turned, then moved. QLineF angles run counter-clockwise and
    // rotate() clockwise, hence the minus: for a line going straight down the angle is 270, and
    // (-1, 0) lands above the tip.
    QTransform place;
    place.translate(tip.x(), tip.y());
    place.rotate(-direction.angle());
    place.scale(arrow.size, arrow.size);

    painter.save();
    QPen pen(colors(arrow.color, LtColorRole::Line));
    // Width 0 is one device pixel at any zoom.
    pen.setWidth(0);
    painter.setPen(pen);
    const Shape& shape = kShapes[index];
    // In table order, so the diamond lies over its square.
    for (int k = 0; k < shape.outlines; ++k) {
        const Outline& o = shape.outline[k];
        QColor fill = hollow ? colors(0xFFFFFF, LtColorRole::Fill)
                             : colors(o.solid ? arrow.color : arrow.background, LtColorRole::Solid);
        painter.setBrush(o.kind == Kind::OpenLine ? QBrush(Qt::NoBrush) : QBrush(fill));
        QPolygonF poly;
        for (int i = 0; i < o.count; ++i)
            poly << place.map(o.points[i]);
        if (o.kind == Kind::Ellipse) {
            // Mapped as a path, because a QRectF cannot hold a turned ellipse.
            QPainterPath path;
            path.addEllipse(QRectF(o.points[0], o.points[1]));
            painter.drawPath(place.map(path));
        } else if (o.kind == Kind::OpenLine) {
            painter.drawPolyline(poly);
        } else {
            painter.drawPolygon(poly);
        }
    }
    painter.restore();
}
