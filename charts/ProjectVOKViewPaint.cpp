#include "charts/ProjectVOKView.h"

#include "charts/ChartOverlay.h"
#include "document/ProjectDocument.h"
#include "styles/GridStyle.h"
#include "styles/SymbolPlacement.h"
#include "styles/VOKViewStyle.h"

#include <QPainter>
#include <QPolygon>

// What the view paints over the chart: the hyperlink and outline symbols
// and the marks of the hot and the current box.

namespace {

constexpr QRgb kSymbolColor = 0x7F7F7F;
constexpr QRgb kMarkColor = 0xFF0000;
constexpr int kMarkGap = 4;       // the marks stand this far outside the box
constexpr int kTriangleDepth = 8; // the hot part's side markers

// The outline of a control rectangle grown by d on every side.
QRect Grown(const LumTreeRect& r, int d)
{
    return OutlineRect(r.left - d, r.top - d, r.right + d, r.bottom + d);
}

// A filled triangle pointing at the side of the marked rectangle, outside it.
QPolygon SideTriangle(const QRect& mark, int side)
{
    const int h = kTriangleDepth;
    const int half = kTriangleDepth / 2;
    const QPoint c = mark.center();
    switch (side) {
    case 1: // top
        return QPolygon({QPoint(c.x() - half, mark.top() - h), QPoint(c.x() + half, mark.top() - h),
                         QPoint(c.x(), mark.top())});
    case 2: // left
        return QPolygon({QPoint(mark.left() - h, c.y() - half), QPoint(mark.left() - h, c.y() + half),
                         QPoint(mark.left(), c.y())});
    case 4: // bottom
        return QPolygon({QPoint(c.x() - half, mark.bottom() + h), QPoint(c.x() + half, mark.bottom() + h),
                         QPoint(c.x(), mark.bottom())});
    default: // right
        return QPolygon({QPoint(mark.right() + h, c.y() - half), QPoint(mark.right() + h, c.y() + half),
                         QPoint(mark.right(), c.y())});
    }
}

} // namespace

void CProjectVOKView::PaintOverChart(QPainter& painter, const QRect& update)
{
    CLumTreeView::PaintOverChart(painter, update);
    if (CurrentStyle().Get(CVOKViewStyle::OutlineSymbols) != 0)
        DrawOutlineSymbols(painter, update);
    DrawHotItem(painter);
    DrawCurrentItem(painter);
    DrawTracking(painter);
}

void CProjectVOKView::DrawTracking(QPainter& painter)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(kMarkColor), 0, Qt::DashLine));
    switch (m_press) {
    case EPress::RubberBand:
        painter.drawRect(QRect(m_pressPoint, m_pressMoved).normalized());
        break;
    case EPress::InsertDrag:
        painter.drawLine(m_pressPoint, m_pressMoved);
        break;
    case EPress::BorderDrag: {
        LumTreeRect box;
        if (m_currentItem != 0 && Chart().GetPartRect(m_currentItem, LTPART::BOX, box))
            painter.drawRect(Grown(box, kMarkGap).translated(m_pressMoved - m_pressPoint));
        break;
    }
    default:
        break;
    }
    // The boxes of a drag follow the mouse.
    const QPoint shift = m_dragAt - m_dragStart;
    if (!m_dragFrames.empty() && !shift.isNull())
        for (const QRect& frame : m_dragFrames)
            painter.drawRect(frame.translated(shift));
    painter.restore();
}

void CProjectVOKView::DrawOutlineSymbols(QPainter& painter, const QRect& update)
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    const CProjectData& project = document->GetProject();
    const CLumTreeCtrl& chart = Chart();
    const int position = CurrentStyle().Get(CVOKViewStyle::OutlineSymbolPos);
    painter.save();
    painter.setPen(QPen(QColor(kSymbolColor), 0));
    painter.setBrush(Qt::NoBrush);
    // Only the boxes near the window: the chart may hold a great many.
    for (const LumTreeHandle item : chart.ItemsInClientRect(update, SymbolReach(position) + 1)) {
        const int task = TaskOfItem(item);
        LumTreeRect box;
        // A summary box has a branch to open and close: the project summary
        // task of a plan without tasks has none.
        if (task < 0 || !project.IsSummaryTask(task) || chart.GetNextItem(LTGN::FIRSTCHILD, item) == 0 ||
            !chart.GetPartRect(item, LTPART::BOX, box))
            continue;
        const SymbolRect s = PlaceSymbolRect(position, {box.left, box.top, box.right, box.bottom});
        const QRect square = OutlineRect(s.left, s.top, s.right, s.bottom);
        if (!square.adjusted(0, 0, 1, 1).intersects(update))
            continue;
        painter.drawRect(square);
        const int midY = (s.top + s.bottom) / 2;
        const int midX = (s.left + s.right) / 2;
        painter.drawLine(s.left + 2, midY, s.right - 3, midY);
        // Plus while the branch or a branch inside it is collapsed.
        const bool fullyExpanded = chart.IsItemExpanded(item) && chart.GetNextItem(LTGN::HASCOLLAPSED, item) == 0;
        if (!fullyExpanded)
            painter.drawLine(midX, s.top + 2, midX, s.bottom - 3);
    }
    painter.restore();
}

void CProjectVOKView::DrawHotItem(QPainter& painter)
{
    LumTreeRect outer;
    if (m_hotItem == 0 || !Chart().GetPartRect(m_hotItem, LTPART::OUTER, outer))
        return;
    const QRect mark = Grown(outer, kMarkGap);
    painter.save();
    painter.setPen(QPen(QColor(kMarkColor), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mark);
    painter.setBrush(QColor(kMarkColor));
    for (const int side : {1, 2, 4, 8})
        if ((m_hotPart & side) != 0)
            painter.drawPolygon(SideTriangle(mark, side));
    painter.restore();
}

void CProjectVOKView::DrawCurrentItem(QPainter& painter)
{
    DrawCurrentItemFrame(painter, m_currentItem);
    // The field the entry field edits, when the box shows more than one.
    LumTreeRect cell;
    if (m_currentItem != 0 && CurrentStyle().Grid(Chart().GetItemAttr512(m_currentItem)).GetCellCount() > 1 &&
        Chart().GetPartRect(m_currentItem, m_currentField, cell)) {
        painter.save();
        painter.setPen(QPen(QColor(kMarkColor), 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(Grown(cell, -1));
        painter.restore();
    }
}
