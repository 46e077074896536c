/*
 * Builds the boxes of a chart from its document, restyles the ones already there, and answers the
 * document's hints. A hint is looked up in a table of member pointers, and its answer may lead to
 * a full rebuild or to the lighter reapplication of settings. Both run inside a scoped pass and
 * call the kinds' virtual steps in a fixed order, since boxes must exist before they are styled,
 * measured and placed. The control's current item comes back through its change notice, which is
 * where the view's own copy is updated and the starting cell chosen.
 */
#include "charts/lumtreeview/LumTreeView.h"

#include "document/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "lumtree/LumTreeChart.h"
#include "platform/UiServices.h"
#include "styles/BoxChartViewStyle.h"
#include "styles/CellStyle.h"
#include "styles/GridStyle.h"
#include "styles/ViewList.h"

// The build both box charts run, with the kinds' own steps called where
// they differ, and the hint answers they share.

CLumTreeView::CBuildPass::CBuildPass(CLumTreeView& view) : m_view(view)
{
    UiServices().BeginWaitCursor();
}

// Runs on every way out of the pass. The pass is declared before the steps it covers, so the
// status text clears and the overlay repaints only after the last of them.
CLumTreeView::CBuildPass::~CBuildPass()
{
    UiServices().SetStatusText({});
    m_view.UpdateOverChart();
    UiServices().EndWaitCursor();
}

// Gives null both for no object and for an object of another type, so an answer that needs the
// record must test it first.
CViewUpdateHint* CLumTreeView::HintRecord(CUpdateObject* object)
{
    return dynamic_cast<CViewUpdateHint*>(object);
}

bool CLumTreeView::AnswerBoxChartHint(int hint, CViewUpdateHint* record)
{
    // The pointers name virtual members, so calling through them reaches the kind's override.
    // Several hints may share one answer: tasks moved, copied and pasted all end in
    // OnTasksArrived.
    static const SHintAnswerOf<CLumTreeView> kAnswers[] = {
        {Hint::Everything, &CLumTreeView::OnRebuild},
        {Hint::ShowCurrentView, &CLumTreeView::OnViewSettings},
        {Hint::BeforeChange, &CLumTreeView::OnBeforeChange},
        {Hint::FieldChanged, &CLumTreeView::OnTaskChanged},
        {Hint::Rebuild, &CLumTreeView::OnRebuild},
        {Hint::Reformat, &CLumTreeView::OnReformat},
        {Hint::RollupChanged, &CLumTreeView::OnRollupChanged},
        {Hint::TaskAdded, &CLumTreeView::OnTaskAdded},
        {Hint::TasksMoved, &CLumTreeView::OnTasksArrived},
        {Hint::TasksCopied, &CLumTreeView::OnTasksArrived},
        {Hint::PagesChanged, &CLumTreeView::OnPagesChanged},
        {Hint::BoxStylesChanged, &CLumTreeView::OnBoxStylesChanged},
        {Hint::BoxGridChanged, &CLumTreeView::OnBoxGridChanged},
        {Hint::BoxMoved, &CLumTreeView::OnBoxMoved},
        {Hint::TasksPasted, &CLumTreeView::OnTasksArrived},
        {Hint::TitlesChanged, &CLumTreeView::OnTitleChanged},
        {Hint::CountTasks, &CLumTreeView::OnCountTasks},
    };
    for (const SHintAnswerOf<CLumTreeView>& entry : kAnswers) {
        if (entry.hint == hint) {
            (this->*entry.answer)(record);
            return true;
        }
    }
    return false;
}

void CLumTreeView::ClearItems()
{
    Chart().DeleteAllItems();
    m_items.Clear();
    // The handles die with the items, so they are zeroed here; a later change notice then finds no
    // previous box to redraw.
    m_currentItem = 0;
    m_hotItem = 0;
}

void CLumTreeView::RebuildChart(const CViewUpdateHint* record)
{
    CBuildPass pass(*this);
    CProjectDocument* document = GetProjectDocument();
    const CLumTreeCtrl& chart = Chart();
    LumTreeViewState scroll;
    // Must come before ClearItems, which zeroes m_currentItem. Without a current box no scroll
    // position is saved or restored.
    const bool keepScroll = m_currentItem != 0 && chart.SaveViewState(scroll);
    ClearItems();
    if (document != nullptr && document->GetProject().GetTaskCount() > 0) {
        CChartDocumentAdapter adapter(*document, m_items);
        CreateItems(adapter);
        ApplyPreservedSettings(adapter);
    }
    ShowStatus("Set Grids, Fonts");
    ApplyGridsAndFonts();
    ArrangeRebuiltChart(record);
    SetViewMode(document != nullptr ? document->GetViewList().GetMode() : CViewList::Normal, true);
    // Restored once the boxes are placed and the mode is set, but before ShowCurrentItem, which
    // may scroll on to bring the current box into sight.
    if (keepScroll)
        chart.RestoreViewState(scroll);
    ShowCurrentItem();
    // A chart opens showing its top left (its first box in sight), whatever
    // its current box and the window's size while it was built.
    if (!m_built)
        ScrollToTopLeft();
    m_built = true;
    ShowStatus("Load Item Settings");
    OnChartArranged(true);
}

void CLumTreeView::ScrollToTopLeft()
{
    const CLumTreeCtrl& chart = Chart();
    LumTreeRect rect;
    if (!chart.GetChartRect(rect))
        return;
    // A point above and left of the chart: the scroll bars stop at their start.
    LumTreeViewState topLeft{rect.left - (rect.right - rect.left) - 1,
                             rect.top - (rect.bottom - rect.top) - 1};
    // For a chart spanning 10 to 410 across, the left value asked for is 10 - 400 - 1 = -391,
    // which lies beyond the chart's start.
    chart.RestoreViewState(topLeft);
}

void CLumTreeView::ApplyViewSettings(const CViewUpdateHint* record)
{
    CProjectDocument* document = GetProjectDocument();
    // Tested before the pass begins, so a view without a document shows no wait cursor and leaves
    // the status bar alone.
    if (document == nullptr)
        return;
    CBuildPass pass(*this);
    CChartDocumentAdapter adapter(*document, m_items);
    ShowStatus("Apply View Settings");
    BoxStyle().UpdateChartItems(Chart(), adapter);
    ApplyPreservedSettings(adapter);
    ShowStatus("Set Grids, Fonts");
    ApplyGridsAndFonts();
    ShowStatus("Calculating chart");
    PlaceItems();
    RecalculateView(LTRC::SIZES | LTRC::POSITIONS);
    ShowHintedTaskAfterSettings(record);
    if (record != nullptr)
        SelectTasks(record->m_keys);
    // Comes last, so the current box is the one left in sight after the hinted task and the
    // selection are dealt with.
    ShowCurrentItem();
    OnChartArranged(false);
}

int CLumTreeView::HintedTask(const CViewUpdateHint* record) const
{
    const CProjectDocument* document = GetProjectDocument();
    // The key travels as a signed number in which a negative value means no task, hence the test
    // before the cast to unsigned.
    if (record == nullptr || document == nullptr || record->m_first < 0)
        return -1;
    return document->GetProject().FindTaskIndex(CTaskKey(static_cast<std::uint32_t>(record->m_first)));
}

void CLumTreeView::SelectTasks(const std::vector<CTaskKey>& keys)
{
    const CProjectDocument* document = GetProjectDocument();
    // A single key selects nothing. Boxes already selected stay so, because this only adds to the
    // selection.
    if (document == nullptr || keys.size() < 2)
        return;
    for (const CTaskKey key : keys)
        if (const LumTreeHandle item = ItemOfTask(document->GetProject().FindTaskIndex(key)))
            Chart().SelectItem(item, true);
}

void CLumTreeView::ShowTask(int task)
{
    const LumTreeHandle item = ItemOfTask(task);
    if (item == 0)
        return;
    if (item == m_currentItem)
        Chart().EnsureVisible(item);
    else
        Chart().SetCurrent(item);
}

void CLumTreeView::ShowCurrentItem()
{
    if (m_currentItem != 0)
        Chart().EnsureVisible(m_currentItem);
    else if (const LumTreeHandle first = Chart().GetNextItem(LTGN::FIRSTDISPLAY, 0))
        Chart().SetCurrent(first);
}

void CLumTreeView::OnViewSettings(CViewUpdateHint* record)
{
    ApplyViewSettings(record);
}

void CLumTreeView::OnPagesChanged(CViewUpdateHint*)
{
    // Tests the mode shown, not the document's, since the document may keep a page mode that this
    // view could not show.
    if (m_shownMode == CViewList::Page)
        RecalculateView(LTRC::SIZES | LTRC::POSITIONS);
}

void CLumTreeView::OnCountTasks(CViewUpdateHint* record)
{
    if (record == nullptr)
        return;
    // The record carries the answer back: the sender's own object is filled in, so without one
    // there is nothing to do.
    record->m_count = Chart().GetShownCount();
    record->m_flag = BoxStyle().GetProjectSummary();
}

int CLumTreeView::FirstTypedCell(LumTreeHandle item) const
{
    // Typing on a box goes to its first field a value may be typed into (a
    // name beside an ID), else to its first cell.
    const CProjectDocument* document = GetProjectDocument();
    const int task = TaskOfItem(item);
    if (item == 0 || document == nullptr || task < 0)
        return 0;
    const CGridStyle& grid = BoxStyle().Grid(Chart().GetItemAttr512(item));
    // If cell 0 is a locked ID and cell 1 a free name, the walk returns 1. It ends after as many
    // steps as there are cells, or sooner when NextCell does not move forward, so a wrap to the
    // start cannot loop.
    for (int cell = 0, steps = 0; steps < grid.GetCellCount(); cell = grid.NextCell(cell), ++steps) {
        const CCellStyle* style = grid.GetCell(cell);
        if (style != nullptr && !document->IsFieldLocked(task, style->Value(CCellStyle::Field)))
            return cell;
        if (grid.NextCell(cell) <= cell)
            break;
    }
    return 0;
}

void CLumTreeView::OnChartNotify(const LumTreeNotify& notify)
{
    if (notify.code != LTN::CURRENTCHANGED || (notify.mask & LTN::CHANGED_CURRENT) == 0)
        return;
    const CLumTreeCtrl& chart = Chart();
    const LumTreeHandle previous = m_currentItem;
    if (previous != 0)
        chart.RedrawItem(previous, 10);
    m_currentItem = notify.newItem;
    // A notice repeating the same item keeps the field the user had chosen; only a different box
    // resets it.
    if (previous != notify.newItem) {
        m_currentField = CellOfNewCurrent(m_currentItem);
        OnCurrentCellChosen();
    }
    // The margin of 10 covers the red frame, which stands outside the box; the previous box was
    // redrawn with the same margin to wipe its frame.
    if (m_currentItem != 0)
        chart.RedrawItem(m_currentItem, 10);
    OnCurrentItemChanged(previous);
    UpdateOverChart();
}
