// The network chart's group and band headings: clicks that fold groups,
// the headings' menus and the fold symbols drawn over the chart.
#include "charts/network/ProjectNetworkView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "platform/CmdTarget.h"
#include "styles/NetworkViewStyle.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPen>

namespace {

// The fold symbol's grey and how far its bars stay inside the square.
constexpr int kFoldGrey = 127;
// Measured in chart units: it goes through ChartToClient together with the square's edges, and the
// extra +1 and -2 further down are client pixels.
constexpr int kFoldBarInset = 2;

} // namespace

// Returns true only when a group was folded or unfolded, so any other click is left to the caller.
// ClientToChart rewrites the point in place, so the layout can be asked only after that call has
// succeeded.
bool CProjectNetworkView::OnHeadingClick(const QPoint& clientPoint)
{
    LumTreePoint point{clientPoint.x(), clientPoint.y()};
    if (!Chart().GetChartFlag() || !Chart().ClientToChart(point))
        return false;
    CNetworkViewStyle& style = CurrentStyle();
    if (!m_layout.ToggleGroupAtPoint(style, point.x, point.y))
        return false;
    style.SetChanged(true);
    CProjectDocument* document = GetProjectDocument();
    // Folding changes the layout, so it is redone first and the chart's sizes and positions are
    // calculated from the result.
    LayoutNow();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
    // This view is up to date by now and names itself as the sender of the update. Without a
    // document the fold still takes effect in this chart.
    if (document != nullptr) {
        document->SetModifiedFlag();
        document->UpdateAllViews(this, Hint::GroupsChanged);
    }
    return true;
}

std::vector<std::pair<int, QString>> CProjectNetworkView::HeadingMenuEntries(const QPoint& clientPoint) const
{
    LumTreePoint point{clientPoint.x(), clientPoint.y()};
    if (!Chart().GetChartFlag() || !Chart().ClientToChart(point))
        return {};
    // Both headings show the same text but carry different commands. Any other hit yields an empty
    // list, which ShowHeadingMenu treats as no menu.
    switch (m_layout.HeaderAtChartPoint(point.x, point.y).kind) {
    case netlayout::EHeaderHit::Timeband:
        return {{ChartCmd::FormatTimescale, QStringLiteral("&Format...")}};
    case netlayout::EHeaderHit::Group:
        return {{ChartCmd::FormatGroups, QStringLiteral("&Format...")}};
    default:
        return {};
    }
}

// True means a menu was opened, even if the user closed it without choosing anything.
bool CProjectNetworkView::ShowHeadingMenu(const QPoint& clientPoint)
{
    const std::vector<std::pair<int, QString>> entries = HeadingMenuEntries(clientPoint);
    if (entries.empty())
        return false;
    QMenu menu(this);
    for (const auto& [id, text] : entries) {
        QAction* action = menu.addAction(text);
        CCmdUI ui(id);
        const_cast<CProjectNetworkView*>(this)->OnUpdateCmdUI(ui);
        action->setEnabled(ui.IsEnabled());
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const int command = id;
        QObject::connect(action, &QAction::triggered, this, [this, command] { OnCmdMsg(command); });
    }
    // exec blocks until the menu closes, so the menu can live on the stack. The point is relative
    // to the viewport, so the viewport maps it.
    menu.exec(ChartWindow()->viewport()->mapToGlobal(clientPoint));
    return true;
}

void CProjectNetworkView::DrawFoldSymbols(QPainter& painter) const
{
    // View > Outline Symbols shows or hides them; a click on a heading folds either way.
    if (CurrentStyle().Value(CNetworkViewStyle::OutlineSymbols) == 0)
        return;
    const std::vector<CNetworkChartLayout::SFoldSymbol> symbols = m_layout.FoldSymbols();
    if (symbols.empty())
        return;
    const CLumTreeCtrl& chart = Chart();
    // Converts one chart point; callers that need a single axis pass 0 for the other and ignore
    // it.
    const auto client = [&](int x, int y) {
        LumTreePoint point{x, y};
        chart.ChartToClient(point);
        return QPoint(point.x, point.y);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(kFoldGrey, kFoldGrey, kFoldGrey));
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const CNetworkChartLayout::SFoldSymbol& symbol : symbols) {
        const netlayout::SGridRect& r = symbol.rect;
        const QPoint topLeft = client(r.left, r.top);
        const QPoint bottomRight = client(r.right, r.bottom);
        // QRect counts its bottom right corner as inside, hence the one pixel less: edges at 10
        // and 20 give corners 10 and 19 and a width of 10.
        const QRect square(topLeft, bottomRight - QPoint(1, 1));
        if (square.width() < 3 || square.height() < 3)
            continue;
        painter.drawRect(square);
        const int middleY = (client(0, (r.top + r.bottom) / 2)).y();
        const int middleX = (client((r.left + r.right) / 2, 0)).x();
        // If client and chart units coincide, edges at 10 and 20 give a bar from 10 + 2 + 1 = 13
        // to 20 - 2 - 2 = 16.
        const int left = client(r.left + kFoldBarInset, 0).x() + 1;
        const int right = client(r.right - kFoldBarInset, 0).x() - 2;
        painter.drawLine(left, middleY, right, middleY);
        // The horizontal bar alone makes a minus for an open group; the upright one turns it into
        // a plus for a folded group.
        if (symbol.folded) {
            const int top = client(0, r.top + kFoldBarInset).y() + 1;
            const int bottom = client(0, r.bottom - kFoldBarInset).y() - 2;
            painter.drawLine(middleX, top, middleX, bottom);
        }
    }
    painter.restore();
}
