#include "charts/tree/ProjectVOKView.h"

#include "charts/lumtreeview/ChartOverlay.h"
#include "document/ProjectDocument.h"
#include "styles/GridStyle.h"
#include "styles/SymbolPlacement.h"
#include "styles/VOKViewStyle.h"

#include <QPainter>

// What the view paints over the chart: the hyperlink and outline symbols
// and the marks of the hot and the current box.

namespace {

constexpr QRgb kOverlaySymbolColor = 0x7F7F7F;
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
    m_bandTracker.Draw(painter);
    m_insertTracker.Draw(painter);
    m_borderTracker.Draw(painter);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(kMarkColor), 0, Qt::DashLine));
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
    painter.setPen(QPen(QColor(kOverlaySymbolColor), 0));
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
        const bool fullyExpanded =
            chart.IsItemExpanded(item) && chart.GetNextItem(LTGN::HASCOLLAPSED, item) == 0;
        if (!fullyExpanded)
            painter.drawLine(midX, s.top + 2, midX, s.bottom - 3);
    }
    painter.restore();
}
