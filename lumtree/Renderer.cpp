/*
 * Paints the part of a chart that lies in a requested rectangle. RenderChart takes the layout,
 * asks the chart which boxes, connectors and lines are visible there, and hands each to its
 * painter. The order of the calls is the stacking order: background, chart grid, connectors,
 * boxes, free lines and, on screen, page breaks. Colours pass through one CLtColorMode made from
 * the request, except that of the page breaks.
 */
#include "lumtree/Renderer.h"

#include "lumtree/ArrowHeads.h"
#include "lumtree/BoxPainter.h"
#include "lumtree/Chart.h"
#include "lumtree/Colors.h"
#include "lumtree/LinePainter.h"
#include "lumtree/LumTreeMessages.h"

#include <QPainter>

#include <span>

namespace {

// Paints the path from point begin to point end, both included. A piece without length is skipped,
// which lets callers pass equal indexes for a part the path lacks. A line style without a pen
// hides the line but not its arrowheads.
void PaintPiece(QPainter& painter, const CLtColorMode& colors, std::span<const QPoint> points, int begin,
                int end, const LumTreeLineFormat& line, const LumTreeConnector& con, bool arrows)
{
    if (begin >= end)
        return;
    QPen pen = LinePen(colors, line.color, line.style, line.width);
    if (pen.style() != Qt::NoPen) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(CornerPath(points, begin, end, con.cornerStyle, con.cornerSize));
    }
    if (!arrows)
        return;
    // The count needs the extra one because end is included: begin 1 and end 3 give three points,
    // so front and back are the piece's own ends.
    const std::span<const QPoint> piece =
        points.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin + 1));
    DrawArrowHead(painter, colors, line.fromArrow, piece.front(), InnerPoint(piece, true));
    DrawArrowHead(painter, colors, line.toArrow, piece.back(), InnerPoint(piece, false));
}

void PaintConnector(QPainter& painter, const CLtColorMode& colors, const CLtChart& chart, const CLtConnectorPath& c)
{
    // The format belongs to the parent item, whose connector must exist by now, as it is used
    // without a null test. The path is cut at two indexes: with five points, outEnd 1 and
    // commonEnd 2, the pieces run 0 to 1, 1 to 2 and 2 to 4, sharing their joints.
    const LumTreeConnector& con = *chart.items.Node(c.parent).connector;
    int last = static_cast<int>(c.points.size()) - 1;
    if (c.firstOfParent)
        PaintPiece(painter, colors, c.points, 0, c.outEnd, con.outLine, con, true);
    PaintPiece(painter, colors, c.points, c.outEnd, c.commonEnd, con.commonLine, con, false);
    PaintPiece(painter, colors, c.points, c.commonEnd, last, con.inLine, con, true);
}

void PaintLine(QPainter& painter, const CLtColorMode& colors, CLtFontTable& fonts, const CLtLine& line)
{
    const LumTreeLine& r = line.record;
    if (line.path.size() >= 2) {
        QPen pen = LinePen(colors, r.lineColor, r.lineStyle, r.lineWidth);
        if (pen.style() != Qt::NoPen) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(CornerPath(line.path, 0, static_cast<int>(line.path.size()) - 1, r.cornerStyle,
                                        r.cornerSize));
        }
        DrawArrowHead(painter, colors, r.startArrow, line.path.front(), InnerPoint(line.path, true));
        DrawArrowHead(painter, colors, r.endArrow, line.path.back(), InnerPoint(line.path, false));
    }
    LtColor automatic = r.lineColor;
    // Default colours of the text box and label follow the line's colour. If that is the default
    // too, the default stays and is resolved by the role passed with it.
    auto pick = [&](LtColor c) { return c == LT_COLOR_DEFAULT ? automatic : c; };
    if (!line.connectorText.isEmpty()) {
        const LumTreeRect& cr = r.connectorRect;
        QRectF box(cr.left, cr.top, cr.right - cr.left, cr.bottom - cr.top);
        painter.setPen(LinePen(colors, pick(r.connectorEdge), LTLS::SOLID, 0));
        // An automatic fill takes the line's colour, as the edge and the text do.
        LtColor fill = pick(r.connectorFill);
        // A fill still at the default here means the line is at its default as well, so it is
        // resolved in the line's role to match it.
        LtColorRole role = fill == LT_COLOR_DEFAULT ? LtColorRole::Line : LtColorRole::Fill;
        painter.setBrush(colors.IsNone(fill) ? QBrush(Qt::NoBrush) : QBrush(colors(fill, role)));
        painter.drawRect(box);
        painter.setFont(fonts.DrawFont(r.labelFont));
        painter.setPen(colors(pick(r.connectorFontColor), LtColorRole::Line));
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, line.connectorText);
    }
    if (!line.label.isEmpty()) {
        painter.setFont(fonts.DrawFont(r.labelFont));
        painter.setPen(colors(pick(r.labelColor), LtColorRole::Line));
        painter.drawText(QRectF(line.labelRect), Qt::AlignCenter | Qt::TextDontClip, line.label);
    }
}

void PaintChartGrid(QPainter& painter, const CLtColorMode& colors, CLtChart& chart, const CLtChartLayout& layout)
{
    QRect grid = chart.ChartGridRect();
    if (grid.isEmpty())
        return;
    const CLtNode& node = chart.items.Node(CLtItemStore::kChartGridSlot);
    CLtBoxPaint box;
    box.node = &node;
    box.shape = &layout.shapes[CLtItemStore::kChartGridSlot];
    box.grid = &chart.styles.GridForKind(node.fields->boxKind);
    box.body = grid;
    if (!colors.IsNone(node.format->fill))
        painter.fillRect(grid, colors(node.format->fill, LtColorRole::Fill));
    PaintCells(painter, colors, chart.styles.fonts, box);
}

void PaintPageBreaks(QPainter& painter, const CLtChart& chart, const CLtChartLayout& layout)
{
    QPen pen(FromRgb(chart.styles.page.breakColor));
    // Width 0 is a cosmetic pen in Qt: one pixel wide at whatever scale the painter has.
    pen.setWidth(0);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    const QRect& r = layout.chartRect;
    // Adds the height to top because QRect::bottom() is one unit short of the true edge; the same
    // goes for right() below.
    for (int x : layout.pageBreaksX)
        painter.drawLine(x, r.top(), x, r.top() + r.height());
    for (int y : layout.pageBreaksY)
        painter.drawLine(r.left(), y, r.left() + r.width(), y);
}

} // namespace

void RenderChart(QPainter& painter, CLtChart& chart, const CLtRenderRequest& request)
{
    const CLtChartLayout& layout = chart.Layout();
    CLtColorMode colors{request.mode};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Intersecting keeps a clip the caller has already set on the painter; restore at the end
    // brings it back unchanged.
    painter.setClipRect(request.source, Qt::IntersectClip);
    if (request.background != LT_COLOR_NONE)
        painter.fillRect(request.source, colors(request.background, LtColorRole::Fill));

    PaintChartGrid(painter, colors, chart, layout);
    std::vector<int> boxes, connectors, lines;
    // Fills the three lists with indexes, not objects: connectors index the layout's paths, boxes
    // are item slots, and lines index the chart's own lines.
    chart.Visible(request.source, boxes, connectors, lines);
    for (int i : connectors)
        PaintConnector(painter, colors, chart, layout.connectors[static_cast<size_t>(i)]);
    for (int slot : boxes) {
        const CLtNode& node = chart.items.Node(slot);
        CLtBoxPaint box;
        box.node = &node;
        box.shape = &layout.shapes[static_cast<size_t>(slot)];
        box.grid = &chart.styles.GridForKind(node.fields->boxKind);
        box.body = layout.body[static_cast<size_t>(slot)];
        box.progressMarks = chart.styles.progressMarks;
        // Selection is shown on screen only, so output for other targets does not carry it.
        box.selected = request.screen && node.selected;
        PaintBox(painter, colors, chart.styles.fonts, box);
    }
    for (int i : lines)
        PaintLine(painter, colors, chart.styles.fonts, chart.lines.Line(i));
    // Breaks are drawn last so that no box covers them, and only on screen with pageDisplay 1 and
    // pageImage 0.
    if (request.screen && chart.styles.attrs.pageDisplay == 1 && chart.styles.page.pageImage == 0)
        PaintPageBreaks(painter, chart, layout);
    painter.restore();
}
