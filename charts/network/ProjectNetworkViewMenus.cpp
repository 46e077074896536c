/*
 * Chooses the entries of the network chart's context menu from what lies under the pointer and
 * connects the format commands to the current style's dialogs. Opening a menu first stores the
 * point it was opened at, so that a command run from it can fetch that point once through
 * TakeContextPoint. The format handlers look up the current style when they run, not when they are
 * registered, so they follow a change of style.
 */
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/network/ProjectNetworkView.h"

#include "document/ChartDocumentAdapter.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "lumtree/LumTreeChart.h"
#include "styles/NetworkViewStyle.h"

#include <QContextMenuEvent>

#include <algorithm>

// The network chart's context menus and the chart's format.

namespace {

using SNetMenuEntry = CLumTreeView::SMenuEntry;

// An empty chart offers only a first task.
constexpr SNetMenuEntry kNetEmptyChartEntries[] = {
    {ChartCmd::InsertAfter, "&Insert Task"},
};
// Anywhere on the chart but a box.
constexpr SNetMenuEntry kNetChartEntries[] = {
    {ChartCmd::FormatChart, "&Format Chart..."},
    {0, nullptr},
    {ChartCmd::InsertRow, "Insert &Row"},
    {ChartCmd::InsertColumn, "Insert &Column"},
    {ChartCmd::DeleteRow, "&Delete Row"},
    {ChartCmd::DeleteColumn, "Delete Col&umn"},
    {0, nullptr},
    {ChartCmd::SelectAll, "Select &All"},
    {CLumTreeView::kZoomSubmenuId, "&Zoom"},
};
// On the current box.
constexpr SNetMenuEntry kNetTaskEntries[] = {
    {ChartCmd::InsertAfter, "&Insert Task"},
    {ChartCmd::InsertRow, "Insert &Row"},
    {ChartCmd::InsertColumn, "Insert &Column"},
    {0, nullptr},
    {ChartCmd::PasteBefore, "&Paste"},
    {0, nullptr},
    {ChartCmd::CustomBoxSettings, "Custom &Box Settings..."},
};

} // namespace

// With no item hit, the chart menu or the empty chart's menu is returned; on the current box, the
// task menu. Any other box gives an empty list.
std::vector<std::pair<int, QString>> CProjectNetworkView::ContextMenuEntries(const QPoint& point,
                                                                             bool fromKeyboard) const
{
    std::vector<std::pair<int, QString>> menu;
    const CLumTreeCtrl& chart = Chart();
    const LumTreeHandle item = ContextMenuItem(point, fromKeyboard);
    if (item == 0) {
        const CProjectDocument* document = GetProjectDocument();
        // One task still counts as empty while the root is hidden, since task 0 is the top task
        // and would not be drawn. With the root shown, the same plan gets the full chart menu.
        const bool empty =
            document == nullptr || (document->GetProject().GetTaskCount() < 2 && !chart.GetShowRoot());
        if (empty)
            AddMenuEntries(menu, kNetEmptyChartEntries);
        else
            AddMenuEntries(menu, kNetChartEntries);
        return menu;
    }
    // Another box than the current one has no menu of its own.
    if (item == m_currentItem)
        AddMenuEntries(menu, kNetTaskEntries);
    return menu;
}

// The point must be stored before the menu is shown, because a command chosen there may need it. A
// menu opened from the keyboard has no pointer position, so (-1, -1) is stored to mean none.
void CProjectNetworkView::OnContextMenu(const QPoint& point, bool fromKeyboard)
{
    // Insert Row and the others act where the menu was opened.
    m_contextPoint = fromKeyboard ? QPoint(-1, -1) : point;
    ShowContextMenu(point, fromKeyboard);
}

// Reading the point also resets it to (-1, -1), so a second call, or a later command started
// without a menu, does not act at an old place.
QPoint CProjectNetworkView::TakeContextPoint()
{
    return std::exchange(m_contextPoint, QPoint(-1, -1));
}

void CProjectNetworkView::OnFormatChart()
{
    CProjectDocument* document = GetProjectDocument();
    // A cell entry still in progress is committed before the dialog opens; if it cannot be,
    // nothing is formatted.
    if (document == nullptr || !EntryField().CommitIfEditing())
        return;
    CNetworkViewStyle& style = CurrentStyle();
    CChartDocumentAdapter adapter(*document, m_items);
    // Zero means there is nothing to apply, so neither the style nor the document is marked as
    // changed and the chart is not recalculated.
    if (style.OnFormatChart(Chart(), &adapter) == 0)
        return;
    style.SetChanged(true);
    document->SetModifiedFlag();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
}

// The handlers capture this view, so they must not be run after it is gone.
void CProjectNetworkView::RegisterMenuCommands()
{
    OnCommandAfterEntry(ChartCmd::FormatChart, [this] { OnFormatChart(); });
    OnUpdateCommand(ChartCmd::FormatChart,
                    [this](CCmdUI& ui) { ui.Enable(GetProjectDocument() != nullptr); });
    RegisterFormatCommand(ChartCmd::FormatFields, [this](IChartDocument& document) {
        return CurrentStyle().OnFormatFields(&document);
    });
    RegisterFormatCommand(ChartCmd::FormatLines, [this](IChartDocument& document) {
        return CurrentStyle().OnFormatDependencies(&document);
    });
    RegisterFormatCommand(ChartCmd::FormatBorders, [this](IChartDocument& document) {
        return CurrentStyle().OnFormatBorders(&document);
    });
    // The tree chart's "Lines..." are this chart's dependency lines.
    OnUpdateCommand(ChartCmd::FormatLines, [this](CCmdUI& ui) {
        // The handler sets the text along with the enabled state, so the shared command reads
        // differently here.
        ui.Enable(GetProjectDocument() != nullptr);
        ui.SetText(QStringLiteral("&Dependency Lines..."));
    });
}
