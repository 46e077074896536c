#include "charts/lumtreeview/LumTreeView.h"
#include "model/fields/FieldIds.h"

#include "charts/lumtreeview/ChartOverlay.h"
#include "charts/lumtreeview/HyperlinkServices.h"
#include "document/ProjectDocument.h"
#include "model/project/TaskFieldValues.h"
#include "platform/UiServices.h"
#include "styles/SymbolPlacement.h"

#include <QFileInfo>
#include <QPainter>

// The hyperlink symbols beside the boxes and the links behind them.

namespace {

constexpr QRgb kSymbolColor = 0x7F7F7F;

// The symbol positions of the hyperlink: any positive code beyond the
// table stands beside the box's left side at its bottom.
int HyperlinkPlacement(int code)
{
    return code >= SymbolPosition::Count ? SymbolPosition::LeftBottom : code;
}

// Where relative links in a document's tasks count from: its folder.
QString LinkFolder(const CProjectDocument* document)
{
    if (document == nullptr || document->GetPathName().isEmpty())
        return {};
    return QFileInfo(document->GetPathName()).absolutePath();
}

} // namespace

QString CLumTreeView::ItemHyperlink(LumTreeHandle item) const
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return {};
    const CTaskFieldValues* task = document->GetProject().GetTask(Chart().GetItemData(item));
    // The address and the "#" sub-address.
    return task != nullptr ? task->GetText(FieldId::HyperlinkHref) : QString();
}

bool CLumTreeView::HyperlinkSymbolRect(LumTreeHandle item, LumTreeRect& rect) const
{
    LumTreeRect box;
    if (!Chart().GetPartRect(item, LTPART::BOX, box))
        return false;
    const SymbolRect symbol =
        PlaceSymbolRect(HyperlinkPlacement(HyperlinkSymbolPosition()), {box.left, box.top, box.right, box.bottom});
    rect = {symbol.left, symbol.top, symbol.right, symbol.bottom};
    return true;
}

bool CLumTreeView::HyperlinkAt(const QPoint& point, bool open)
{
    const CLumTreeCtrl& chart = Chart();
    const auto under = [&](LumTreeHandle item, QString& link) {
        link = ItemHyperlink(item);
        LumTreeRect symbol;
        return !link.isEmpty() && HyperlinkSymbolRect(item, symbol) && point.x() >= symbol.left &&
               point.x() < symbol.right && point.y() >= symbol.top && point.y() < symbol.bottom;
    };
    // The boxes near the point; where symbols overlap, the first in display
    // order wins, so only then are all boxes walked.
    const int reach = SymbolReach(HyperlinkPlacement(HyperlinkSymbolPosition())) + 1;
    QString link;
    LumTreeHandle found = 0;
    int hits = 0;
    for (const LumTreeHandle item : chart.ItemsInClientRect(QRect(point, QSize(1, 1)), reach)) {
        QString candidate;
        if (under(item, candidate) && hits++ == 0) {
            found = item;
            link = candidate;
        }
    }
    if (hits > 1) {
        found = 0;
        for (LumTreeHandle item = chart.GetNextItem(LTGN::FIRSTDISPLAY, 0); item != 0 && found == 0;
             item = chart.GetNextItem(LTGN::NEXTDISPLAY, item))
            if (under(item, link))
                found = item;
    }
    if (found != 0) {
        if (open)
            OpenHyperlink(link, LinkFolder(GetProjectDocument()));
        else
            UiServices().SetStatusText(link);
        return true;
    }
    if (!open)
        UiServices().SetStatusText({});
    return false;
}

void CLumTreeView::DrawHyperlinkSymbols(QPainter& painter, const QRect& update) const
{
    const CLumTreeCtrl& chart = Chart();
    painter.save();
    painter.setPen(QPen(QColor(kSymbolColor), 0));
    painter.setBrush(Qt::NoBrush);
    // Only the boxes near the window: the chart may hold a great many.
    const int reach = SymbolReach(HyperlinkPlacement(HyperlinkSymbolPosition())) + 1;
    for (const LumTreeHandle item : chart.ItemsInClientRect(update, reach)) {
        LumTreeRect r;
        if (ItemHyperlink(item).isEmpty() || !HyperlinkSymbolRect(item, r))
            continue;
        const QRect outer = OutlineRect(r.left, r.top, r.right, r.bottom);
        if (!outer.adjusted(0, 0, 1, 1).intersects(update))
            continue;
        painter.drawRect(outer);
        painter.drawRect(OutlineRect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2));
    }
    painter.restore();
}

void CLumTreeView::PaintOverChart(QPainter& painter, const QRect& update)
{
    if (ShowsHyperlinkSymbols())
        DrawHyperlinkSymbols(painter, update);
}
