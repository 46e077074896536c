#include "charts/network/ProjectNetworkView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/ChartPageModes.h"
#include "document/ChartDocumentAdapter.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "lumtree/LumTreeChart.h"
#include "lumtree/LumTreeMessages.h"
#include "model/fields/ChartBoxKind.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectSummary.h"
#include "platform/UiServices.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/MDIFrameWnd.h"
#include "styles/NetworkLayout.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"

#include <QPainter>

#include <algorithm>

// Building the network chart and answering the document's hints.

const CRuntimeClass CProjectNetworkView::kRuntimeClass{"CProjectNetworkView", 0,
                                                       &CreateRuntimeObject<CProjectNetworkView>};

namespace {

// The network views alive, so that the style's commands lay out the view
// that shows the chart they were given.
std::vector<CProjectNetworkView*>& LiveViews()
{
    static std::vector<CProjectNetworkView*> views;
    return views;
}

class CNetworkLayoutService : public INetworkLayout
{
public:
    bool LayOutChart(CNetworkViewStyle& style, const CLumTreeCtrl& chart, IChartDocument& document) override
    {
        for (CProjectNetworkView* view : LiveViews()) {
            if (view->Chart().Window() == chart.Window() && &view->CurrentStyle() == &style) {
                view->LayoutNow();
                view->CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
                return true;
            }
        }
        CNetworkChartLayout layout;
        layout.LayOutChart(style, chart, document);
        if (!layout.LastMessage().isEmpty())
            UiServices().MessageBox(layout.LastMessage());
        chart.Recalculate(LTRC::POSITIONS);
        return true;
    }
};

} // namespace

// The network chart's own answers beside those of every box chart; the
// task sheet's columns concern the sheet: the chart stays as it is.
const CProjectNetworkView::SHintAnswer CProjectNetworkView::kHintAnswers[] = {
    {Hint::LineStyleChanged, &CProjectNetworkView::OnLayoutStyleChanged},
    {Hint::TimescaleShown, &CProjectNetworkView::OnBandsRedrawn},
    {Hint::GroupsChanged, &CProjectNetworkView::OnLayoutStyleChanged},
    {Hint::NetworkLayout, &CProjectNetworkView::OnNetworkLayout},
    {Hint::ResourcesChanged, &CProjectNetworkView::OnFormatsChanged},
    {Hint::TimescaleStyle, &CProjectNetworkView::OnLayoutStyleChanged},
};

INetworkLayout& NetworkViewLayout()
{
    static CNetworkLayoutService layout;
    return layout;
}

CProjectNetworkView::CProjectNetworkView() : m_style(std::make_unique<CNetworkViewStyle>())
{
    m_style->ResetToDefaults(GridContent::TaskName);
    LiveViews().push_back(this);
    ChartWindow()->installEventFilter(this); // the keys go to the chart window
    RegisterNetworkCommands();
    RegisterClipboardCommands();
    RegisterBoxEditCommands();
    RegisterMenuCommands();
}

CProjectNetworkView::~CProjectNetworkView()
{
    EndPrintPreview();
    auto& views = LiveViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

CNetworkViewStyle& CProjectNetworkView::CurrentStyle() const
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return *m_style;
    const CViewList& views = document->GetViewList();
    for (const QString& name : {views.GetCurrentViewName(), views.GetCurrentNetworkViewName()})
        if (auto* named = dynamic_cast<CNetworkViewStyle*>(views.FindViewByName(name)))
            return *named;
    for (int i = 0; i < views.GetCount(); ++i)
        if (auto* first = dynamic_cast<CNetworkViewStyle*>(views.GetAt(i)))
            return *first;
    return *m_style;
}

void CProjectNetworkView::OnUpdate(CDocumentView*, int hint, CUpdateObject* object)
{
    // A change may take the pressed box's item away: a press from before it
    // drags nothing. A query for the task count changes nothing.
    if (hint != Hint::CountTasks)
        m_pressedItem = 0;
    AnswerHint(*this, kHintAnswers, hint, object);
}

void CProjectNetworkView::OnInitialUpdate()
{
    CLumTreeView::OnInitialUpdate();
    FollowFrameActivation();
}

void CProjectNetworkView::OnActivateView(bool activate)
{
    const CProjectDocument* document = GetProjectDocument();
    if (activate && !IsInPrintPreview() && (document == nullptr || !document->IsInUpdate())) {
        if (!m_active) {
            if (m_currentItem != 0)
                Chart().SetCurrent(m_currentItem);
            else
                EntryField().ShowValue(QString(), false, QString());
        }
        // Posted, so that it runs after this activation through the main
        // window; a chart of its own has no plan to ask.
        if (CMDIChildWnd* frame = GetParentFrame(); document != nullptr && document->IsLinked())
            if (CMDIFrameWnd* main = frame != nullptr ? frame->GetMDIFrame() : nullptr)
                main->PostCommand(ChartCmd::Resync);
    }
    m_active = activate;
}

CBoxChartViewStyle& CProjectNetworkView::BoxStyle() const
{
    return CurrentStyle();
}

bool CProjectNetworkView::ShowsHyperlinkSymbols() const
{
    return CurrentStyle().Value(CNetworkViewStyle::HyperlinkSymbols) != 0;
}

int CProjectNetworkView::HyperlinkSymbolPosition() const
{
    return CurrentStyle().Value(CNetworkViewStyle::HyperlinkSymbolPos);
}

// --- Building ------------------------------------------------------------------------

void CProjectNetworkView::ClearItems()
{
    CLumTreeView::ClearItems();
    Chart().ClearLines();
}

void CProjectNetworkView::CreateItems(IChartDocument& document)
{
    CurrentStyle().CreateChart(Chart(), document);
}

void CProjectNetworkView::ApplyPreservedSettings(IChartDocument& document)
{
    ShowStatus("Apply Preserved Settings");
    CNetworkViewStyle& style = CurrentStyle();
    style.ApplyXmlBuffer(Chart(), document);
    style.FreeBuffer();
}

void CProjectNetworkView::ApplyGridsAndFonts()
{
    CurrentStyle().ApplyGridsAndFonts(Chart());
}

void CProjectNetworkView::ArrangeRebuiltChart(const CViewUpdateHint* record)
{
    ShowStatus("Restore Outline");
    if (record != nullptr)
        SelectTasks(record->m_keys);
    ShowStatus("Positioning boxes");
    LayoutNow();
    if (const CProjectDocument* document = GetProjectDocument()) {
        // The box of the anchor task stored before the change is current
        // again, unless the hint names the task to show.
        const int anchor = document->GetProject().FindTaskIndex(document->GetProject().GetAnchorKey());
        if (const LumTreeHandle item = ItemOfTask(anchor))
            Chart().SetCurrent(item);
    }
    if (const LumTreeHandle hinted = ItemOfTask(HintedTask(record)))
        Chart().SetCurrent(hinted);
}

void CProjectNetworkView::ShowHintedTaskAfterSettings(const CViewUpdateHint* record)
{
    RestoreCurrentItem(record);
}

void CProjectNetworkView::OnChartArranged(bool rebuilt)
{
    if (CProjectDocument* document = GetProjectDocument();
        document != nullptr && !rebuilt && m_currentItem != 0)
        document->SetCurrentTask(TaskOfItem(m_currentItem));
}

void CProjectNetworkView::SnapshotItemFormats(IChartDocument& document)
{
    CurrentStyle().StoreXmlSnapshot(Chart(), document);
}

void CProjectNetworkView::TakeStyleCells()
{
    CNetworkViewStyle& style = CurrentStyle();
    netlayout::CNetworkLayoutGrid& grid = m_layout.Grid();
    if (!style.SavedPositions().empty()) {
        // The boxes take the cells saved with the view, every one of them.
        grid = netlayout::CNetworkLayoutGrid();
        return;
    }
    // The document's steps (a move, an insert at a cell, opened rows)
    // change the style's copy of the boxes' cells, a box's group and band
    // too: the grid takes them, and a locked pass keeps them. A box the
    // grid does not have yet (a task made at a cell) comes with its cell.
    grid.IndexBoxes();
    bool added = false;
    for (const SNetworkLayoutBox& kept : style.LayoutBoxes()) {
        const int index = grid.FindBox(kept.uid);
        if (index < 0 && (kept.row < 0 || kept.column < 0))
            continue;
        if (index < 0) {
            grid.boxes.emplace_back();
            grid.boxes.back().uid = kept.uid;
            added = true;
        }
        netlayout::SLayoutBox& box = index < 0 ? grid.boxes.back() : grid.boxes[netlayout::At(index)];
        box.group = kept.rowGroup;
        box.band = kept.columnBand;
        box.row = kept.row;
        box.column = kept.column;
        if (index < 0)
            box.milestone = box.group == netlayout::kMilestonesGroup;
    }
    if (added)
        grid.IndexBoxes();
}

void CProjectNetworkView::LayoutNow()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    TakeStyleCells();
    CChartDocumentAdapter adapter(*document, m_items);
    m_layout.PlaceBoxes(CurrentStyle(), adapter);
    ShowLayoutMessage();
}

void CProjectNetworkView::ShowLayoutMessage()
{
    if (!m_layout.LastMessage().isEmpty())
        UiServices().MessageBox(m_layout.LastMessage());
}

void CProjectNetworkView::CalculateChart(unsigned flags, LumTreeHandle item)
{
    if (m_shownMode == CViewList::Page) {
        if (CProjectDocument* document = GetProjectDocument()) {
            ChartPageModes().Paginate(Chart(), *document);
            // The layout keeps its rows and columns off the page breaks just set.
            if (Chart().GetChartFlag())
                Recalculate(Chart(), item);
        }
        return;
    }
    ShowStatus("Calculating chart");
    Chart().Recalculate(flags, item);
    if ((flags & LTRC::POSITIONS) != 0 && Chart().GetChartFlag())
        Recalculate(Chart(), item);
    UiServices().SetStatusText({});
}

void CProjectNetworkView::Recalculate(const CLumTreeCtrl& window, LumTreeHandle value)
{
    CProjectDocument* document = GetProjectDocument();
    const bool positioned = document != nullptr && window.GetChartFlag();
    if (positioned) {
        CWaitCursor wait;
        ShowStatus("Positioning boxes");
        CChartDocumentAdapter adapter(*document, m_items);
        m_layout.PositionBoxes(CurrentStyle(), window, adapter);
    }
    window.Recalculate(LTRC::POSITIONS, value);
    // The status text goes with the work it told of.
    if (positioned)
        UiServices().SetStatusText({});
}

// --- Hints -------------------------------------------------------------------------

void CProjectNetworkView::RestoreCurrentItem(const CViewUpdateHint* record)
{
    const CLumTreeCtrl& chart = Chart();
    chart.ClearSelection();
    const LumTreeHandle item = ItemOfTask(HintedTask(record));
    netlayout::SCellKey cell;
    const CProjectDocument* document = GetProjectDocument();
    if (item == 0 || document == nullptr ||
        !m_layout.GetTaskCell(static_cast<int>(document->GetProject().GetTaskUID(HintedTask(record)).Value()),
                              cell))
        return;
    ShowTask(HintedTask(record));
}

void CProjectNetworkView::OnRebuild(CViewUpdateHint* record)
{
    RebuildChart(record);
}

void CProjectNetworkView::OnBeforeChange(CViewUpdateHint*)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CChartDocumentAdapter adapter(*document, m_items);
    CurrentStyle().StoreXmlSnapshot(Chart(), adapter);
    document->GetProject().SetAnchorTask(TaskOfItem(m_currentItem));
}

void CProjectNetworkView::OnTaskChanged(CViewUpdateHint* record)
{
    CProjectDocument* document = GetProjectDocument();
    const LumTreeHandle item = ItemOfTask(HintedTask(record));
    if (document == nullptr || item == 0)
        return;
    CChartDocumentAdapter adapter(*document, m_items);
    CurrentStyle().RefreshItem(Chart(), adapter, item, false);
    // A changed date or link may move the box: the chart is laid out again.
    LayoutNow();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS, item);
    RestoreCurrentItem(record);
}

void CProjectNetworkView::OnReformat(CViewUpdateHint* record)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    RestoreCurrentItem(record);
    CChartDocumentAdapter adapter(*document, m_items);
    CNetworkViewStyle& style = CurrentStyle();
    style.UpdateItemTextsOfKind(Chart(), adapter, ChartBox::AllKinds);
    style.RefreshAllItems(Chart(), adapter);
    LayoutNow();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
}

void CProjectNetworkView::OnBandsRedrawn(CViewUpdateHint*)
{
    // Other time bands (shown, hidden, of other units or another date)
    // divide the chart anew: kept cells would stand in bands that are gone.
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    document->SetModifiedFlag();
    CurrentStyle().SetChanged(true);
    CurrentStyle().ApplyGridsAndFonts(Chart());
    OnLayoutNow();
}

void CProjectNetworkView::OnFormatsChanged(CViewUpdateHint* record)
{
    // Groups named after dates take the new date format: every box is laid
    // out afresh in the groups made anew.
    if (CurrentStyle().UsesDateGrouping())
        OnLayoutNow();
    else
        OnReformat(record);
}

void CProjectNetworkView::OnRollupChanged(CViewUpdateHint* record)
{
    CProjectDocument* document = GetProjectDocument();
    const LumTreeHandle item = ItemOfTask(HintedTask(record));
    if (document == nullptr || item == 0)
        return;
    RestoreCurrentItem(record);
    CChartDocumentAdapter adapter(*document, m_items);
    // The summary tasks above show the rolled-up values.
    const CProjectData& project = document->GetProject();
    for (int task = HintedTask(record); task >= 0; task = project.FindParentIndex(task))
        if (const LumTreeHandle at = ItemOfTask(task))
            CurrentStyle().RefreshItem(Chart(), adapter, at, false);
    if (m_currentItem != 0) {
        LayoutNow();
        CalculateChart(LTRC::SIZES | LTRC::POSITIONS, m_currentItem);
    }
}

void CProjectNetworkView::OnTaskAdded(CViewUpdateHint* record)
{
    RebuildChart(record);
    InheritArrangement(HintedTask(record));
    RestoreCurrentItem(record);
}

void CProjectNetworkView::OnTasksArrived(CViewUpdateHint* record)
{
    RebuildChart(record);
    // The arrived tasks stand among the hinted task's siblings: each box
    // without an arrangement of its own takes theirs.
    const LumTreeHandle first = ItemOfTask(HintedTask(record));
    const CLumTreeCtrl& chart = Chart();
    if (first != 0) {
        const LumTreeHandle parent = chart.GetNextItem(LTGN::PARENT, first);
        for (LumTreeHandle item = parent != 0 ? chart.GetNextItem(LTGN::FIRSTCHILD, parent)
                                              : chart.GetNextItem(LTGN::ROOT, 0);
             item != 0; item = chart.GetNextItem(LTGN::NEXTSIBLING, item))
            InheritArrangement(TaskOfItem(item));
    }
    RestoreCurrentItem(record);
}

bool CProjectNetworkView::InheritArrangement(int task)
{
    // A box added among siblings that stand in an arrangement (a listed
    // stem, two columns) joins it rather than sticking out across the page.
    const LumTreeHandle item = ItemOfTask(task);
    const CLumTreeCtrl& chart = Chart();
    LumTreeItem own;
    own.mask = LTIF::ARRANGEMENT;
    own.item = item;
    if (item == 0 || !chart.GetItem(own) || own.arrangement != LTAR::ACROSS)
        return false;
    const bool summary = BoxState(item) != BranchState::None;
    const LumTreeHandle parent = chart.GetNextItem(LTGN::PARENT, item);
    for (LumTreeHandle sibling = parent != 0 ? chart.GetNextItem(LTGN::FIRSTCHILD, parent)
                                             : chart.GetNextItem(LTGN::ROOT, 0);
         sibling != 0; sibling = chart.GetNextItem(LTGN::NEXTSIBLING, sibling)) {
        LumTreeItem other;
        other.mask = LTIF::ARRANGEMENT;
        other.item = sibling;
        if (sibling == item || (BoxState(sibling) != BranchState::None) != summary || !chart.GetItem(other) ||
            other.arrangement == LTAR::ACROSS)
            continue;
        LumTreeItem taken;
        taken.mask = LTIF::ALIGNMODE | LTIF::ARRANGEMENT | LTIF::COLLATE;
        taken.item = item;
        taken.alignMode = LTAM::BRANCHNEAREST;
        taken.arrangement = other.arrangement;
        taken.collate = 0;
        chart.SetItem(taken);
        Recalculate(chart, 0);
        return true;
    }
    return false;
}

void CProjectNetworkView::OnBoxStylesChanged(CViewUpdateHint*)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    ShowStatus("Updating chart");
    CNetworkViewStyle& style = CurrentStyle();
    CChartDocumentAdapter adapter(*document, m_items);
    style.ApplyBordersToItems(Chart(), adapter, true, style.Borders());
    style.ApplyXmlBuffer(Chart(), adapter);
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
    style.FreeBuffer();
}

void CProjectNetworkView::OnBoxGridChanged(CViewUpdateHint* record)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    ShowStatus("Updating chart");
    CNetworkViewStyle& style = CurrentStyle();
    CChartDocumentAdapter adapter(*document, m_items);
    style.ApplyGridsAndFonts(Chart());
    style.UpdateItemTextsOfKind(
        Chart(), adapter, record != nullptr && record->m_second >= 0 ? record->m_second : ChartBox::AllKinds);
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
}

void CProjectNetworkView::OnLayoutStyleChanged(CViewUpdateHint*)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CNetworkViewStyle& style = CurrentStyle();
    document->SetModifiedFlag();
    style.SetChanged(true);
    style.ApplyGridsAndFonts(Chart());
    LayoutNow();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
}

void CProjectNetworkView::OnBoxMoved(CViewUpdateHint* record)
{
    // The offsets place a box when the chart lays out its own tree; in
    // network mode the box keeps its cell and only the lines follow.
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    RestoreCurrentItem(record);
    if (m_currentItem != 0 && record != nullptr) {
        const CLumTreeCtrl& chart = Chart();
        if (record->MovedAxis() == BoxOffsetAxis::Sibling) {
            chart.SetItemAttr(m_currentItem, LTIF::SIBLINGOFFSET, record->m_value);
        } else if (record->MovedAxis() == BoxOffsetAxis::Level) {
            // An offset along the level frees the box from its row.
            chart.SetItemAttr(m_currentItem, LTIF::LEVELOFFSET, record->m_value);
            chart.SetItemAttr(m_currentItem, LTIF::ALIGNMODE,
                              record->m_value != 0 ? LTAM::INDEPENDENT : LTAM::BOXNEAREST);
        }
    }
    document->SetModifiedFlag();
    Recalculate(Chart(), 0);
}

void CProjectNetworkView::OnNetworkLayout(CViewUpdateHint* record)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    if (record != nullptr && record->m_count == 1) {
        // A whole-grid step asks for the cells saved with it, every one of them.
        m_layout.Grid() = netlayout::CNetworkLayoutGrid();
        CChartDocumentAdapter adapter(*document, m_items);
        m_layout.PlaceBoxes(CurrentStyle(), adapter);
        ShowLayoutMessage();
    } else {
        LayoutNow();
    }
    if (record != nullptr && record->m_flag) {
        CChartDocumentAdapter adapter(*document, m_items);
        for (const CTaskKey key : record->m_keys)
            if (const LumTreeHandle item = ItemOfTask(document->GetProject().FindTaskIndex(key)))
                CurrentStyle().RefreshItem(Chart(), adapter, item, false);
    }
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
    RestoreCurrentItem(record);
    if (record != nullptr)
        SelectTasks(record->m_keys);
    UiServices().SetStatusText({});
}

void CProjectNetworkView::OnTitleChanged(CViewUpdateHint* record)
{
    CProjectDocument* document = GetProjectDocument();
    // The top task's group heading shows the project's new title (its name).
    if (document != nullptr &&
        RenameTopGroup(CurrentStyle(), document->GetProject().Summary().GetText(FieldId::ProjectTitle))) {
        Recalculate(Chart(), 0);
        ChartWindow()->viewport()->update();
    }
    const LumTreeHandle item = ItemOfTask(record != nullptr ? HintedTask(record) : 0);
    if (document == nullptr || item == 0)
        return;
    CChartDocumentAdapter adapter(*document, m_items);
    CurrentStyle().RefreshItem(Chart(), adapter, item, false);
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS, item);
}

void CProjectNetworkView::PaintOverChart(QPainter& painter, const QRect& update)
{
    CLumTreeView::PaintOverChart(painter, update);
    DrawFoldSymbols(painter);
    DrawHotItem(painter);
    DrawDropGroup(painter);
    DrawCurrentItem(painter);
    DrawBoxDrag(painter);
    DrawRubberBand(painter);
}
