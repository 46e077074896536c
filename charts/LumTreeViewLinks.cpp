/*
 * Finds, draws and follows the link symbols beside the chart's boxes. Painting and hit-testing
 * both walk the items in display order and take the square from HyperlinkSymbolRect, so a symbol
 * reacts exactly where it is placed. Link texts are read from the tasks on each call; nothing is
 * cached here.
 */
#include "charts/LumTreeView.h"
#include "model/fields/FieldIds.h"

#include "charts/ChartOverlay.h"
#include "charts/HyperlinkServices.h"
#include "document/ProjectDocument.h"
#include "model/project/TaskFieldValues.h"
#include "platform/UiServices.h"
#include "styles/SymbolPlacement.h"

#include <QFileInfo>
#include <QPainter>

// The hyperlink symbols beside the boxes and the links behind them.

namespace {

// The alpha byte is zero, yet the symbol is opaque: QColor made from a QRgb ignores alpha.
constexpr QRgb kSymbolColor = 0x7F7F7F;

// The symbol positions of the hyperlink: any positive code beyond the
// table stands beside the box's left side at its bottom.
int HyperlinkPlacement(int code)
{
    // Codes below the table's size, zero included, pass through unchanged.
    return code >= SymbolPosition::Count ? SymbolPosition::LeftBottom : code;
}

// Where relative links in a document's tasks count from: its folder.
QString LinkFolder(const CProjectDocument* document)
{
    // A document not yet saved has no folder, so its relative links get an empty base.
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
    // The item's data is the key by which the project finds the task; an item whose task is not
    // found counts as having no link.
    const CTaskFieldValues* task = document->GetProject().GetTask(Chart().GetItemData(item));
    // The address and the "#" sub-address.
    return task != nullptr ? task->GetText(FieldId::HyperlinkHref) : QString();
}

bool CLumTreeView::HyperlinkSymbolRect(LumTreeHandle item, LumTreeRect& rect) const
{
    LumTreeRect box;
    // Without a box rectangle there is nothing to place the symbol against, and rect is left as it
    // was.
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
    for (LumTreeHandle item = chart.GetNextItem(LTGN::FIRSTDISPLAY, 0); item != 0;
         item = chart.GetNextItem(LTGN::NEXTDISPLAY, item)) {
        const QString link = ItemHyperlink(item);
        LumTreeRect symbol;
        if (link.isEmpty() || !HyperlinkSymbolRect(item, symbol))
            continue;
        // Left and top edges belong to the symbol, right and bottom do not: with edges 10 and 20,
        // x from 10 to 19 hits.
        if (point.x() < symbol.left || point.x() >= symbol.right || point.y() < symbol.top ||
            point.y() >= symbol.bottom)
            continue;
        if (open)
            OpenHyperlink(link, LinkFolder(GetProjectDocument()));
        else
            UiServices().SetStatusText(link);
        // The first hit ends the search, so where symbols overlap the earlier item in display
        // order wins.
        return true;
    }
    // Only hovering clears the status text; a click that misses leaves it alone.
    if (!open)
        UiServices().SetStatusText({});
    return false;
}

void CLumTreeView::DrawHyperlinkSymbols(QPainter& painter, const QRect& update) const
{
    const CLumTreeCtrl& chart = Chart();
    painter.save();
    // Width 0 is a cosmetic pen, one pixel wide at any painter scale.
    painter.setPen(QPen(QColor(kSymbolColor), 0));
    painter.setBrush(Qt::NoBrush);
    for (LumTreeHandle item = chart.GetNextItem(LTGN::FIRSTDISPLAY, 0); item != 0;
         item = chart.GetNextItem(LTGN::NEXTDISPLAY, item)) {
        LumTreeRect r;
        if (ItemHyperlink(item).isEmpty() || !HyperlinkSymbolRect(item, r))
            continue;
        const QRect outer = OutlineRect(r.left, r.top, r.right, r.bottom);
        // drawRect with a one-pixel pen covers one pixel more to the right and bottom than the
        // rectangle's size, so the test is widened by that pixel.
        if (!outer.adjusted(0, 0, 1, 1).intersects(update))
            continue;
        painter.drawRect(outer);
        // The second square lies two pixels inside the first: edges 10 and 20 become 12 and 18.
        painter.drawRect(OutlineRect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2));
    }
    painter.restore();
}

void CLumTreeView::PaintOverChart(QPainter& painter, const QRect& update)
{
    if (ShowsHyperlinkSymbols())
        DrawHyperlinkSymbols(painter, update);
}
