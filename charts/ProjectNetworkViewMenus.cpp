/*
 * Chooses the network chart's context menu by what lies under the pointer, and runs the two
 * formatting commands offered there. Both commands first commit a pending entry, then let a dialog
 * edit the settings, and recalculate box sizes and positions only if it was accepted. The menu's
 * opening point is kept in the view until a command takes it.
 */
#include "charts/ChartCommands.h"
#include "charts/ProjectNetworkView.h"

#include "document/ChartDocumentAdapter.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "lumtree/LumTreeChart.h"
#include "styles/BorderStyle.h"
#include "styles/NetworkViewStyle.h"

#include <QContextMenuEvent>

#include <algorithm>

// The network chart's context menus, the chart's format and the boxes'
// own settings (Custom Box Settings).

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

// The width and height automatic state of the boxes: 1 all, 0 none, 2 mixed.
int AutoSizeState(const CLumTreeCtrl& chart, const std::vector<LumTreeHandle>& items, std::uint32_t mask)
{
    // -1 means no box seen yet, so the first box sets the state rather than being compared with
    // it.
    int state = -1;
    for (const LumTreeHandle item : items) {
        LumTreeItem record;
        record.mask = mask;
        record.item = item;
        chart.GetItem(record);
        const int value = mask == LTIF::HEIGHTGROUP ? record.heightGroup : record.widthGroup;
        // A group value of -2 marks an automatic size; any other value counts as fixed.
        const int automatic = value == -2 ? 1 : 0;
        // Once mixed, the state stays 2, since a box only ever yields 0 or 1. Values -2, 40, -2
        // give 1, then 2, then 2.
        state = state < 0 ? automatic : state == automatic ? state : 2;
    }
    // An empty list reports 0, not the -1 starting value.
    return std::max(state, 0);
}

} // namespace

std::vector<std::pair<int, QString>> CProjectNetworkView::ContextMenuEntries(const QPoint& point,
                                                                             bool fromKeyboard) const
{
    std::vector<std::pair<int, QString>> menu;
    const CLumTreeCtrl& chart = Chart();
    LumTreeHandle item = 0;
    // The keyboard gives no meaningful point to test, so the menu is for the current box, or for
    // the chart when there is none.
    if (fromKeyboard) {
        item = m_currentItem;
    } else {
        LumTreeHitTest hit;
        hit.x = point.x();
        hit.y = point.y();
        // A hit outside the items leaves item at 0, which selects the chart's menu below.
        if (chart.HitTest(hit) && (hit.flags & LTHT::ONITEM) != 0)
            item = hit.item;
    }
    if (item == 0) {
        const CProjectDocument* document = GetProjectDocument();
        // A task count of 1 with the root hidden is empty; with the root shown, the same count
        // gets the full chart menu.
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
    // For a box that is not current the list returned is empty.
    return menu;
}

void CProjectNetworkView::OnContextMenu(const QPoint& point, bool fromKeyboard)
{
    // Insert Row and the others act where the menu was opened.
    m_contextPoint = fromKeyboard ? QPoint(-1, -1) : point;
    // The point is stored before the menu opens, because a chosen command may need it.
    ShowContextMenu(point, fromKeyboard);
}

QPoint CProjectNetworkView::TakeContextPoint()
{
    // Taking the point also resets it to (-1, -1), the value for no point, so a later command does
    // not act at an old menu position.
    return std::exchange(m_contextPoint, QPoint(-1, -1));
}

void CProjectNetworkView::OnFormatChart()
{
    CProjectDocument* document = GetProjectDocument();
    // If the entry being edited cannot be committed, the command stops before anything changes.
    if (document == nullptr || !EntryField().CommitIfEditing())
        return;
    CNetworkViewStyle& style = CurrentStyle();
    // The adapter gets this view's item map, so the style works on the boxes of this chart.
    CChartDocumentAdapter adapter(*document, m_items);
    // A result of 0 leaves the style and the document unmarked and skips the recalculation.
    if (style.OnFormatChart(Chart(), &adapter) == 0)
        return;
    style.SetChanged(true);
    document->SetModifiedFlag();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
}

bool CProjectNetworkView::OnCustomBoxSettings()
{
    CProjectDocument* document = GetProjectDocument();
    const std::vector<LumTreeHandle> items = SelectedOrCurrent();
    // The order matters: the pending entry is committed only once there is a document and at least
    // one box to format.
    if (document == nullptr || items.empty() || !EntryField().CommitIfEditing())
        return false;
    const CLumTreeCtrl& chart = Chart();
    SCustomBoxSettings settings;
    // The size states summarise all chosen boxes, while the border values shown come from the
    // first box alone.
    settings.autoWidth = AutoSizeState(chart, items, LTIF::WIDTHGROUP);
    settings.autoHeight = AutoSizeState(chart, items, LTIF::HEIGHTGROUP);
    CBorderStyle shown;
    if (shown.ReadFromItem(items.front(), chart)) {
        settings.borderColor = shown.Value(CBorderStyle::Color);
        settings.borderWidth = shown.Value(CBorderStyle::Width);
        settings.background = shown.Value(CBorderStyle::BkColor);
    }
    // This copy tells later whether the user changed a size state or merely confirmed it.
    const SCustomBoxSettings before = settings;
    if (!NetworkDialogs().EditCustomBox(settings))
        return false;
    const CNetworkViewStyle& style = CurrentStyle();
    const CProjectData& project = document->GetProject();
    // All boxes are changed inside one recorded edit, so they share a single name, and its result
    // is what the method returns.
    const bool changed = RecordChartEdit(QStringLiteral("Custom Box Settings"), [&] {
        for (const LumTreeHandle item : items) {
            // An item that names no task has no kind or border key to look up and is passed over.
            const int task = TaskOfItem(item);
            if (task < 0)
                continue;
            // A changed size state makes every box automatic (-2) or gives
            // it the style's size for its kind; a mixed state leaves each.
            const int kind =
                project.IsSummaryTask(task) ? CBoxChartViewStyle::SummaryKind : CBoxChartViewStyle::TaskKind;
            const CItemStyle& look = style.Item(kind);
            // From mixed (2) to 1, every box gets -2; from 1 to 0, each gets its kind's size from
            // the style. If 0 stays 0, boxes with different fixed sizes keep them.
            if (settings.autoWidth != before.autoWidth && settings.autoWidth != 2)
                chart.SetItemAttr(item, LTIF::WIDTHGROUP,
                                  settings.autoWidth == 1 ? -2 : look.Value(CItemStyle::WidthGroup));
            if (settings.autoHeight != before.autoHeight && settings.autoHeight != 2)
                chart.SetItemAttr(item, LTIF::HEIGHTGROUP,
                                  settings.autoHeight == 1 ? -2 : look.Value(CItemStyle::HeightGroup));
            CBorderStyle border;
            // Going back to the style looks up the border by the task's unique ID in this view's
            // item map, so the boxes may receive different borders.
            if (settings.styleBorder) {
                border = style.Borders().Get(style.BoxStyleOf(m_items.BorderKeyOf(project.GetTaskUID(task))));
            } else if (border.ReadFromItem(item, chart)) {
                // The border was read from the box first, so values other than these three stay as
                // the box had them.
                border.SetValue(CBorderStyle::Color, settings.borderColor);
                border.SetValue(CBorderStyle::Width, settings.borderWidth);
                border.SetValue(CBorderStyle::BkColor, settings.background);
            }
            border.ApplyToItem(item, chart);
        }
    });
    // Automatic sizes and border widths affect the layout, so sizes are worked out again along
    // with positions.
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
    return changed;
}

void CProjectNetworkView::RegisterMenuCommands()
{
    // The handlers capture this view, so they must not be called after it is gone.
    OnCommand(ChartCmd::FormatChart, [this] { OnFormatChart(); });
    OnUpdateCommand(ChartCmd::FormatChart,
                    [this](CCmdUI& ui) { ui.Enable(GetProjectDocument() != nullptr); });
    OnCommand(ChartCmd::CustomBoxSettings, [this] { OnCustomBoxSettings(); });
    // Enabled by the current box alone, though the command itself works on the selected boxes
    // where there are some.
    OnUpdateCommand(ChartCmd::CustomBoxSettings, [this](CCmdUI& ui) { ui.Enable(m_currentItem != 0); });
}
