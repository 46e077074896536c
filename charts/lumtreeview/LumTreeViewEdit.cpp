#include "charts/lumtreeview/LumTreeView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/CustomBoxSettings.h"
#include "charts/lumtreeview/GoToDialog.h"
#include "charts/lumtreeview/WbsEditRules.h"
#include "document/ChartDocumentAdapter.h"
#include "document/EntryField.h"
#include "document/FindSettings.h"
#include "document/ProjectDocument.h"
#include "document/ViewActions.h"
#include "lumtree/LumTreeChart.h"
#include "lumtree/LumTreeMessages.h"
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/project/ProjectLocale.h"
#include "platform/InstalledHook.h"
#include "styles/BorderStyle.h"
#include "styles/BoxChartViewStyle.h"
#include "styles/CellStyle.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

// The editing both box charts share: the selection commands, the summary
// boxes' alignment and arrangement, box placement, Find Next, Go To and
// the current box's field in the entry field.

namespace {

// The item's placement fields as the control keeps them.
LumTreeItem ReadBoxPlacement(const CLumTreeCtrl& chart, LumTreeHandle item)
{
    LumTreeItem record;
    // The mask names the fields to fetch, so any field that a caller reads from the record has to
    // be listed here.
    record.mask = LTIF::BOXKIND | LTIF::SUMMARYALIGN | LTIF::ALIGNMODE | LTIF::SIBLINGOFFSET |
                  LTIF::LEVELOFFSET | LTIF::CONNECTORALIGN | LTIF::ARRANGEMENT | LTIF::COLLATE;
    record.item = item;
    chart.GetItem(record);
    return record;
}

// A single hook at file scope, shared by all views rather than held by each one.
CInstalledHook<CLumTreeView::DropMenu> installedTreeDropMenu;

} // namespace

CLumTreeView::DropMenu* CLumTreeView::SetDropMenu(DropMenu* menu)
{
    return installedTreeDropMenu.Install(menu);
}

// Each entry pairs a number with its enabled state, and texts runs parallel to the entries, so it
// must hold at least as many strings in the same order. The pop-up yields the chosen entry's
// number, or 0 when it is dismissed; an entry numbered 0 could not be told from a dismissal.
int CLumTreeView::ChooseFromDropMenu(const std::vector<std::pair<int, bool>>& entries,
                                     const char* const* texts, const QPoint& point)
{
    const auto showMenu = [this, texts](const std::vector<std::pair<int, bool>>& choices, const QPoint& at) {
        QMenu menu(this);
        for (std::size_t i = 0; i < choices.size(); ++i) {
            QAction* action = menu.addAction(QString::fromLatin1(texts[i]));
            action->setEnabled(choices[i].second);
            action->setData(choices[i].first);
        }
        const QAction* chosen = menu.exec(at);
        return chosen != nullptr ? chosen->data().toInt() : 0;
    };
    // QMenu::exec expects screen coordinates, so the viewport point is mapped before it is handed
    // on.
    return installedTreeDropMenu.Call(showMenu, entries, ChartWindow()->viewport()->mapToGlobal(point));
}

// The current box stands in only when nothing is selected; a current box outside the selection is
// left out. With box 5 current and boxes 7 and 9 selected the result is 7 and 9, without 5.
std::vector<LumTreeHandle> CLumTreeView::SelectedOrCurrent() const
{
    const CLumTreeCtrl& chart = Chart();
    std::vector<LumTreeHandle> items;
    for (LumTreeHandle item = chart.GetNextItem(LTGN::FIRSTSELECTED, 0); item != 0;
         item = chart.GetNextItem(LTGN::NEXTSELECTED, item))
        items.push_back(item);
    if (items.empty() && m_currentItem != 0)
        items.push_back(m_currentItem);
    return items;
}

// None covers four cases: no document, a box without a task, a task that is no summary, and a
// summary without child boxes. SummaryBoxesConcerned uses that to filter its boxes.
// PartlyCollapsed means the box itself is open but something below it is collapsed.
BranchState CLumTreeView::BoxState(LumTreeHandle item) const
{
    const CProjectDocument* document = GetProjectDocument();
    const int task = TaskOfItem(item);
    const CLumTreeCtrl& chart = Chart();
    if (document == nullptr || task < 0 || !document->GetProject().IsSummaryTask(task) ||
        chart.GetNextItem(LTGN::FIRSTCHILD, item) == 0)
        return BranchState::None;
    if (!chart.IsItemExpanded(item))
        return BranchState::Collapsed;
    return chart.GetNextItem(LTGN::HASCOLLAPSED, item) != 0 ? BranchState::PartlyCollapsed
                                                            : BranchState::Expanded;
}

// --- The selection -----------------------------------------------------------------------

void CLumTreeView::RegisterBoxEditCommands()
{
    RegisterSelectCommands();
    RegisterPlacementCommands();
    RegisterEntryCommands();
    // Enter, a double-click on a box and the menu: the task of the box the
    // user is on, which the project's own current task need not be.
    OnCommand(ChartCmd::TaskInformation, [this] {
        CProjectDocument* document = GetProjectDocument();
        const int task = TaskOfItem(m_currentItem);
        if (document != nullptr && task >= 0 && EntryField().CommitIfEditing())
            document->ShowTaskInfo(task);
    });
    OnUpdateCommand(ChartCmd::TaskInformation,
                    [this](CCmdUI& ui) { ui.Enable(TaskOfItem(m_currentItem) >= 0); });
    OnCommand(ChartCmd::FindNext, [this] {
        if (EntryField().CommitIfEditing())
            FindNext();
    });
    OnCommand(ChartCmd::GoTo, [this] {
        // A refused entry ends the command here, before the dialog opens.
        if (!EntryField().CommitIfEditing())
            return;
        QString text;
        // Trimming matters to GoTo, whose digit test would fail on a leading or trailing space.
        if (GoToDialog().Ask(this, text))
            GoTo(text.trimmed());
    });
}

// The recalculation runs even without a document; only the modified flag depends on one.
// AlignBoxes and ResetPosition call this from inside RecordChartEdit, while OnCustomBoxSettings
// calls it after the edit is recorded.
void CLumTreeView::MarkLayoutChanged(LumTreeHandle item)
{
    if (CProjectDocument* document = GetProjectDocument())
        document->SetModifiedFlag();
    Recalculate(Chart(), item);
    UpdateOverChart();
}

// Any arrangement other than ACROSS counts as listed; without a current box the answer is false.
bool CLumTreeView::IsCurrentListed() const
{
    return m_currentItem != 0 && ReadBoxPlacement(Chart(), m_currentItem).arrangement != LTAR::ACROSS;
}

// Only adds to the selection: a box that fails the test keeps the state it had. Selecting a branch
// and then the summary tasks therefore leaves the union of both selected.
void CLumTreeView::SelectWhere(const std::function<bool(LumTreeHandle)>& test)
{
    const CLumTreeCtrl& chart = Chart();
    for (LumTreeHandle item = chart.GetNextItem(LTGN::ROOT, 0); item != 0; item = chart.GetNextItem(item))
        if (test(item))
            chart.SelectItem(item, true);
    UpdateOverChart();
    ChartWindow()->viewport()->update();
}

void CLumTreeView::RegisterSelectCommands()
{
    const auto isSummary = [this](LumTreeHandle item) {
        const CProjectDocument* document = GetProjectDocument();
        const int task = TaskOfItem(item);
        return document != nullptr && task >= 0 && document->GetProject().IsSummaryTask(task);
    };
    OnCommand(ChartCmd::SelectAll, [this] { SelectWhere([](LumTreeHandle) { return true; }); });
    OnCommand(ChartCmd::SelectSummaryTasks, [this, isSummary] { SelectWhere(isSummary); });
    // Boxes without a task are excluded explicitly, because isSummary is false for them too and
    // its negation alone would let them in.
    OnCommand(ChartCmd::SelectTasks, [this, isSummary] {
        SelectWhere(
            [this, isSummary](LumTreeHandle item) { return TaskOfItem(item) >= 0 && !isSummary(item); });
    });
    // The current box is matched by equality, so the branch includes its own top.
    OnCommand(ChartCmd::SelectBranch, [this] {
        const LumTreeHandle current = m_currentItem;
        SelectWhere([this, current](LumTreeHandle item) {
            return item == current || Chart().IsDescendantOf(item, current);
        });
    });
    // Takes direct children only. The test for 0 is needed because a box without a parent reports
    // 0, which would equal a missing current box.
    OnCommand(ChartCmd::SelectSubtasks, [this] {
        const LumTreeHandle current = m_currentItem;
        SelectWhere([this, current](LumTreeHandle item) {
            return current != 0 && Chart().GetNextItem(LTGN::PARENT, item) == current;
        });
    });
    OnCommand(ChartCmd::SelectLevel, [this] {
        const CProjectDocument* document = GetProjectDocument();
        const int currentTask = TaskOfItem(m_currentItem);
        if (document == nullptr || currentTask < 0)
            return;
        const CProjectData& project = document->GetProject();
        const int level = project.GetOutlineLevel(currentTask);
        // Levels are compared by the project's outline level, not by depth in the tree. The
        // reference to project stays valid because SelectWhere finishes before the handler
        // returns.
        SelectWhere([this, &project, level](LumTreeHandle item) {
            const int task = TaskOfItem(item);
            return task >= 0 && project.GetOutlineLevel(task) == level;
        });
    });
    const auto needsCurrent = [this](CCmdUI& ui) { ui.Enable(m_currentItem != 0); };
    for (const int id : {ChartCmd::SelectBranch, ChartCmd::SelectSubtasks, ChartCmd::SelectLevel})
        OnUpdateCommand(id, needsCurrent);
}

// Brings the selected boxes level with the current one. With nothing selected, the current box
// itself becomes independent with offset 0. Otherwise siblings copy the current box's stored
// offset and boxes of other branches get a measured one. The current box and its ancestors are
// skipped.
void CLumTreeView::AlignBoxes()
{
    const CLumTreeCtrl& chart = Chart();
    const LumTreeHandle current = m_currentItem;
    if (current == 0)
        return;
    const LumTreeItem currentPlacement = ReadBoxPlacement(chart, current);
    std::vector<LumTreeHandle> selected;
    for (LumTreeHandle item = chart.GetNextItem(LTGN::FIRSTSELECTED, 0); item != 0;
         item = chart.GetNextItem(LTGN::NEXTSELECTED, item))
        selected.push_back(item);
    bool changed = false;
    if (selected.empty()) {
        chart.SetItemAttr(current, LTIF::ALIGNMODE, LTAM::INDEPENDENT);
        chart.SetItemAttr(current, LTIF::LEVELOFFSET, 0);
        changed = true;
    }
    // A box of another branch is compared along the level axis (down the
    // page in a top-down chart): its place without its own offset against
    // the current box's place, all in chart units (the body rectangles and
    // the offsets alike).
    const int orientation = BoxOrientation();
    // The far edges are negated for bottom-up and right-to-left charts, so a larger result means
    // further along the level axis in all four orientations. In a bottom-up chart, bottoms at 500
    // and 300 become -500 and -300, and the second box is the deeper one.
    const auto levelPlace = [orientation](const LumTreeRect& r) {
        switch (orientation) {
        case LTOR::BOTTOMTOP:
            return -r.bottom;
        case LTOR::LEFTRIGHT:
            return r.left;
        case LTOR::RIGHTLEFT:
            return -r.right;
        default:
            return r.top;
        }
    };
    LumTreeRect currentRect;
    const bool haveCurrentRect = chart.GetPartRect(current, LTPART::BODY, currentRect);
    for (const LumTreeHandle item : selected) {
        if (item == current || chart.IsDescendantOf(current, item))
            continue;
        // Siblings hang from the same parent, so the stored offset can be copied and no rectangle
        // is needed.
        if (chart.HaveSameParent(item, current)) {
            chart.SetItemAttr(item, LTIF::ALIGNMODE, LTAM::INDEPENDENT);
            chart.SetItemAttr(item, LTIF::LEVELOFFSET, currentPlacement.levelOffset);
            changed = true;
            continue;
        }
        LumTreeRect rect;
        // Without both body rectangles there is nothing to compare, and the box keeps its
        // placement.
        if (!haveCurrentRect || !chart.GetPartRect(item, LTPART::BODY, rect))
            continue;
        const LumTreeItem placement = ReadBoxPlacement(chart, item);
        // A box's own offset counts only in INDEPENDENT mode, so only then is it taken off. In a
        // top-down chart, a box with top 140 and offset 40 has base place 100; with the current
        // box at 180 its new offset is 80.
        const int basePlace =
            levelPlace(rect) - (placement.alignMode == LTAM::INDEPENDENT ? placement.levelOffset : 0);
        // Such a box would need a negative offset: a base place of 200 against a current place of
        // 180 would give -20. It is left as it is.
        if (basePlace > levelPlace(currentRect))
            continue;
        chart.SetItemAttr(item, LTIF::ALIGNMODE, LTAM::INDEPENDENT);
        chart.SetItemAttr(item, LTIF::LEVELOFFSET, levelPlace(currentRect) - basePlace);
        changed = true;
    }
    // When no attribute was written, the modified flag and the layout are left alone here.
    if (changed)
        MarkLayoutChanged(current);
}

// Puts the boxes back to what the view style prescribes: nearest to the parent, no level offset,
// and the sibling offset from the style's Before value. Boxes of summary tasks take the summary
// look and also get Stem and Drop back. The kind is decided by the task alone, so a summary
// without child boxes still counts as one, unlike in BoxState.
void CLumTreeView::ResetPosition()
{
    const CProjectDocument* document = GetProjectDocument();
    const std::vector<LumTreeHandle> boxes = SelectedOrCurrent();
    // No box: nothing to put back, and the chart stays as it was.
    if (document == nullptr || boxes.empty())
        return;
    const CLumTreeCtrl& chart = Chart();
    const CBoxChartViewStyle& style = BoxStyle();
    for (const LumTreeHandle item : boxes) {
        const int task = TaskOfItem(item);
        const bool summary = task >= 0 && document->GetProject().IsSummaryTask(task);
        const CItemStyle& look =
            style.Item(summary ? CBoxChartViewStyle::SummaryKind : CBoxChartViewStyle::TaskKind);
        chart.SetItemAttr(item, LTIF::ALIGNMODE, LTAM::BOXNEAREST);
        chart.SetItemAttr(item, LTIF::LEVELOFFSET, 0);
        chart.SetItemAttr(item, LTIF::SIBLINGOFFSET, look.Value(CItemStyle::Before));
        if (summary) {
            chart.SetItemAttr(item, LTIF::STEM, look.Value(CItemStyle::Stem));
            chart.SetItemAttr(item, LTIF::DROP, look.Value(CItemStyle::Drop));
        }
    }
    MarkLayoutChanged(m_currentItem);
}

std::vector<LumTreeHandle> CLumTreeView::SummaryBoxesConcerned() const
{
    const CLumTreeCtrl& chart = Chart();
    std::vector<LumTreeHandle> boxes;
    for (LumTreeHandle item = chart.GetNextItem(LTGN::FIRSTSELECTED, 0); item != 0;
         item = chart.GetNextItem(LTGN::NEXTSELECTED, item))
        if (BoxState(item) != BranchState::None)
            boxes.push_back(item);
    // The selection is asked again instead of testing boxes for emptiness. A selection that holds
    // no usable summary must give an empty result, not fall back to the current box.
    if (chart.GetNextItem(LTGN::FIRSTSELECTED, 0) == 0 && m_currentItem != 0 &&
        BoxState(m_currentItem) != BranchState::None)
        boxes.push_back(m_currentItem);
    return boxes;
}

// Finds out whether the summary boxes agree on one attribute. The member any stays false when
// there are no such boxes; on the first difference mixed is set and the walk stops, with value
// still holding the first box's setting. Values 2, 2, 1 give any, mixed and 2. A mask other than
// SUMMARYALIGN reads the connector alignment.
CLumTreeView::SSharedValue CLumTreeView::SharedSummaryValue(std::uint32_t mask) const
{
    SSharedValue shared;
    for (const LumTreeHandle item : SummaryBoxesConcerned()) {
        const LumTreeItem fields = ReadBoxPlacement(Chart(), item);
        const int value = mask == LTIF::SUMMARYALIGN ? fields.summaryAlign : fields.connectorAlign;
        if (!shared.any) {
            shared.any = true;
            shared.value = value;
        } else if (shared.value != value) {
            shared.mixed = true;
            return shared;
        }
    }
    return shared;
}

namespace {

// The ten arrangements: the leaf children's arrangement and collate flag,
// and the summary children's arrangement (aligned with their branch,
// nearest the parent, in the "List All" forms).
struct SArrangement
{
    int leaf;
    int collate;
    int summary;
    bool listAll;
};

// Indexed by the command's distance from ArrangeFirst, so the rows must stay in the order of the
// command ids and the id range must not exceed ten. Index 3, {1, 0, 1, true}, gives leaf children
// arrangement 1 without collating, and summary children arrangement 1 plus the branch alignment.
constexpr SArrangement kArrangements[] = {
    {0, 0, 0, false}, {1, 0, 0, false}, {1, 1, 0, false}, {1, 0, 1, true},  {2, 0, 0, false},
    {2, 1, 0, false}, {2, 0, 2, true},  {3, 0, 0, false}, {3, 1, 0, false}, {3, 0, 3, true},
};

} // namespace

void CLumTreeView::RegisterPlacementCommands()
{
    // The distance from SummaryLeft is itself the stored alignment value, so the ids must stay
    // consecutive and in the order of those values. The update handler uses the same subtraction
    // to set the radio mark.
    OnCommandRange(ChartCmd::SummaryLeft, ChartCmd::SummaryStretch, [this](int id) {
        const std::vector<LumTreeHandle> boxes = SummaryBoxesConcerned();
        if (boxes.empty() || !EntryField().CommitIfEditing())
            return;
        RecordChartEdit(QStringLiteral("Summary Align"), [&] {
            for (const LumTreeHandle item : boxes)
                Chart().SetItemAttr(item, LTIF::SUMMARYALIGN, id - ChartCmd::SummaryLeft);
        });
    });
    OnUpdateCommandRange(ChartCmd::SummaryLeft, ChartCmd::SummaryStretch, [this](CCmdUI& ui) {
        const SSharedValue shared = SharedSummaryValue(LTIF::SUMMARYALIGN);
        ui.Enable(shared.any);
        ui.SetRadio(shared.Is(ui.Id() - ChartCmd::SummaryLeft));
    });
    OnCommand(ChartCmd::AlignConnectors, [this] {
        const std::vector<LumTreeHandle> boxes = SummaryBoxesConcerned();
        if (boxes.empty() || !EntryField().CommitIfEditing())
            return;
        // The new value is settled once, before anything is written, so all boxes end up alike
        // instead of each one flipping its own setting.
        const int value = SharedSummaryValue(LTIF::CONNECTORALIGN).Is(1) ? 0 : 1;
        RecordChartEdit(QStringLiteral("Align Connectors"), [&] {
            for (const LumTreeHandle item : boxes)
                Chart().SetItemAttr(item, LTIF::CONNECTORALIGN, value);
        });
    });
    OnUpdateCommand(ChartCmd::AlignConnectors, [this](CCmdUI& ui) {
        const SSharedValue shared = SharedSummaryValue(LTIF::CONNECTORALIGN);
        ui.Enable(shared.any);
        ui.SetCheck(shared.mixed ? CheckState::Mixed : CheckOf(shared.Is(1)));
    });
    OnCommandRange(ChartCmd::ArrangeFirst, ChartCmd::ArrangeLast, [this](int id) {
        const CProjectDocument* document = GetProjectDocument();
        if (document == nullptr || !EntryField().CommitIfEditing())
            return;
        const SArrangement& arrangement = kArrangements[id - ChartCmd::ArrangeFirst];
        const CLumTreeCtrl& chart = Chart();
        RecordChartEdit(QStringLiteral("Arrangement"), [&] {
            for (const LumTreeHandle parent : SelectedOrCurrent()) {
                const int task = TaskOfItem(parent);
                if (task < 0 || !document->GetProject().IsSummaryTask(task))
                    continue;
                for (LumTreeHandle child = chart.GetNextItem(LTGN::FIRSTCHILD, parent); child != 0;
                     child = chart.GetNextItem(LTGN::NEXTSIBLING, child)) {
                    // Whether a child is a leaf depends on the tree: a child without child boxes
                    // is one, whatever its task is.
                    const bool leaf = chart.GetNextItem(LTGN::FIRSTCHILD, child) == 0;
                    chart.SetItemAttr(child, LTIF::ARRANGEMENT,
                                      leaf ? arrangement.leaf : arrangement.summary);
                    // Summary children keep their collate flag, and they keep their align mode too
                    // unless the chosen row is one of the list-all forms.
                    if (leaf)
                        chart.SetItemAttr(child, LTIF::COLLATE, arrangement.collate);
                    else if (arrangement.listAll)
                        chart.SetItemAttr(child, LTIF::ALIGNMODE, LTAM::BRANCHNEAREST);
                }
            }
        });
    });
    // The mask makes no difference here, since any is set by the first summary box whichever
    // attribute is read.
    OnUpdateCommandRange(ChartCmd::ArrangeFirst, ChartCmd::ArrangeLast,
                         [this](CCmdUI& ui) { ui.Enable(SharedSummaryValue(LTIF::SUMMARYALIGN).any); });
    OnCommand(ChartCmd::AlignBoxes, [this] {
        if (EntryField().CommitIfEditing())
            RecordChartEdit(QStringLiteral("Align Boxes"), [this] { AlignBoxes(); });
    });
    // Offered only when some selected box differs from the current one, which serves as the
    // reference.
    OnUpdateCommand(ChartCmd::AlignBoxes, [this](CCmdUI& ui) {
        const std::vector<LumTreeHandle> selected = SelectedOrCurrent();
        ui.Enable(m_currentItem != 0 && std::any_of(selected.begin(), selected.end(),
                                                    [this](LumTreeHandle i) { return i != m_currentItem; }));
    });
    OnCommand(ChartCmd::ResetPosition, [this] {
        if (EntryField().CommitIfEditing())
            RecordChartEdit(QStringLiteral("Reset Position"), [this] { ResetPosition(); });
    });
    // Needs no wrapping here, because OnCustomBoxSettings commits the entry and records the change
    // itself.
    OnCommand(ChartCmd::CustomBoxSettings, [this] { OnCustomBoxSettings(); });
    OnUpdateCommand(ChartCmd::CustomBoxSettings, [this](CCmdUI& ui) {
        ui.Enable(GetProjectDocument() != nullptr && !SelectedOrCurrent().empty());
    });
}

// The adapter is built anew for each run and ends with it, so format must not keep the reference
// it is given. The number format returns is ignored.
void CLumTreeView::RegisterFormatCommand(int command, std::function<int(IChartDocument&)> format)
{
    OnCommand(command, [this, format = std::move(format)] {
        CProjectDocument* document = GetProjectDocument();
        if (document == nullptr || !EntryField().CommitIfEditing())
            return;
        CChartDocumentAdapter adapter(*document, m_items);
        format(adapter);
    });
    OnUpdateCommand(command, [this](CCmdUI& ui) { ui.Enable(GetProjectDocument() != nullptr); });
}

// --- Custom Box Settings ---------------------------------------------------------------

WbsEdit::DropPlace CLumTreeView::DropPositionOn(LumTreeHandle item, const QPoint& point, bool before,
                                                bool after, bool subtask, int* sides) const
{
    const CLumTreeCtrl& chart = Chart();
    LumTreeItem fields;
    fields.mask = LTIF::ARRANGEMENT;
    fields.item = item;
    chart.GetItem(fields);
    const bool listed = fields.arrangement != LTAR::ACROSS;
    const int orientation = BoxOrientation();
    // Siblings run across the page in a vertical chart, and listing them turns that round. Listed
    // boxes in a top-down chart give true != true, so across is false; listed boxes in a
    // left-to-right chart give false != true, so across is true.
    const bool across = (orientation == LTOR::TOPBOTTOM || orientation == LTOR::BOTTOMTOP) != listed;
    LumTreeRect outer;
    // Without an outer rectangle there is no place to drop, and sides is not written.
    if (!chart.GetPartRect(item, LTPART::OUTER, outer))
        return std::nullopt;
    // QRect's two-point constructor counts the second corner as inside, hence the 1 taken off:
    // left 10 and right 50 give a width of 40.
    const QRect box(QPoint(outer.left, outer.top), QPoint(outer.right - 1, outer.bottom - 1));
    const WbsEdit::DropPlace position = WbsEdit::DropPosition(box, point, before, after, subtask, across);
    if (sides != nullptr)
        *sides = WbsEdit::DropSideBits(position, across, orientation, listed);
    return position;
}

void CLumTreeView::OnCustomBoxSettings()
{
    const CProjectDocument* document = GetProjectDocument();
    const std::vector<LumTreeHandle> boxes = SelectedOrCurrent();
    if (document == nullptr || boxes.empty() || !EntryField().CommitIfEditing())
        return;
    const CLumTreeCtrl& chart = Chart();
    const SCustomBoxSettings shown = ReadCustomBoxSettings(chart, boxes);
    // The dialog works on a copy, so that ApplyCustomBoxSettings receives both what was shown and
    // what was chosen.
    SCustomBoxSettings chosen = shown;
    if (!CustomBoxDialog().Edit(chosen))
        return;
    const CBoxChartViewStyle& style = BoxStyle();
    const CProjectData& project = document->GetProject();
    // A box without a task gets a default key instead of an index lookup with a negative task.
    const auto keyOf = [this, &project](LumTreeHandle box) {
        const int task = TaskOfItem(box);
        return task >= 0 ? m_items.BorderKeyOf(project.GetTaskUID(task)) : CBorderKey();
    };
    const auto styleOf = [&style, &keyOf](LumTreeHandle box) {
        const CItemStyle& item = style.Item(keyOf(box).BoxKind());
        return SCustomBoxStyle{item.Value(CItemStyle::HeightGroup), item.Value(CItemStyle::WidthGroup)};
    };
    const auto borderOf = [&style, &keyOf, &chart](LumTreeHandle box) {
        // The shared border table is used when the key yields a valid box style under the current
        // policy; otherwise the border is read from the box's own attributes.
        const int boxStyle = keyOf(box).Part(style.GetBorderPolicy());
        if (BoxStyle::IsValid(boxStyle))
            return style.Borders().Get(boxStyle);
        CBorderStyle own;
        own.ReadFromItem(box, chart);
        return own;
    };
    SCustomBoxChange change;
    // The change flags are filled inside the recorded call but read only when it returns true; an
    // edit that leaves the style unchanged stops below.
    const bool recorded = RecordChartEdit(QStringLiteral("Custom Box Settings"), [&] {
        change = ApplyCustomBoxSettings(chart, boxes, shown, chosen, styleOf, borderOf);
    });
    if (!recorded)
        return;
    // New sizes or border depths move boxes: the chart lays out again.
    if (change.sizes || change.depths) {
        MarkLayoutChanged(m_currentItem);
        return;
    }
    // What is left moves no box, so the modified flag and a repaint are enough.
    if (CProjectDocument* edited = GetProjectDocument())
        edited->SetModifiedFlag();
    ChartWindow()->viewport()->update();
}

// --- Find Next -----------------------------------------------------------------------------

void CLumTreeView::FindNext()
{
    const SFindSettings& settings = FindSettings();
    const CLumTreeCtrl& chart = Chart();
    // Comes before the checks, so the selection is cleared even when there is no text to look for.
    chart.ClearSelection();
    const LumTreeHandle start = m_currentItem;
    if (start == 0 || settings.text.isEmpty())
        return;
    const LumTreeHandle top = chart.GetNextItem(LTGN::ROOT, 0);
    const bool topShown = chart.GetShowRoot();
    const auto step = [&](LumTreeHandle item) {
        LumTreeHandle next =
            chart.GetNextItem(settings.forward ? LTGN::NEXTDISPLAY : LTGN::PREVDISPLAY, item);
        if (next == 0) // wrap around
            next = settings.forward ? chart.GetNextItem(LTGN::FIRSTDISPLAY, 0) : chart.GetLastItem();
        // A top box that is not shown is stepped over: forwards to the box after it, backwards
        // round to the last box.
        if (next == top && !topShown)
            next = settings.forward ? chart.GetNextItem(LTGN::NEXTDISPLAY, next) : chart.GetLastItem();
        return next;
    };
    // The walk ends back at the start, and also when it cannot go on (a
    // start that is not on the walk would otherwise loop for ever).
    const std::size_t limit = std::size_t(std::max(1, chart.GetShownCount())) + 2;
    // Starting one step on keeps the current box out of the search, so repeating the command moves
    // to the next match. If no other box matches, the current box stays where it is.
    LumTreeHandle item = step(start);
    // With 5 shown boxes the limit is 7, so at most seven boxes are tested.
    for (std::size_t steps = 0; item != 0 && item != start && steps < limit; ++steps, item = step(item)) {
        if (WbsEdit::FindMatches(chart.GetItemText(item), settings.text, settings.matchCase,
                                 settings.wholeWord)) {
            chart.SetCurrent(item);
            return;
        }
    }
}

// --- Go To ---------------------------------------------------------------------------------------

bool CLumTreeView::GoTo(const QString& text)
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return false;
    if (text.isEmpty())
        return false;
    const CProjectData& project = document->GetProject();
    // Only a text of digits alone is a task ID: "1.2" is an outline code
    // and is looked for among the VOK codes.
    const bool allDigits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    // A digit string too large for int leaves isId false and is then compared with the Vok field
    // like any other text. Leading zeros do not matter for an ID: "007" finds task 7.
    bool isId = false;
    const int id = allDigits ? text.toInt(&isId) : 0;
    const CLumTreeCtrl& chart = Chart();
    for (LumTreeHandle item = chart.GetNextItem(LTGN::ROOT, 0); item != 0; item = chart.GetNextItem(item)) {
        const int task = TaskOfItem(item);
        if (task < 0)
            continue;
        const bool found =
            isId ? project.GetTaskID(task) == id : project.FormatTaskFieldAt(task, FieldId::Vok, 0) == text;
        // The first match in tree order wins, and the rest of the tree is not searched.
        if (found) {
            chart.SetCurrent(item);
            return true;
        }
    }
    // Only a search that found nothing beeps; an empty text or a missing document returns false
    // silently.
    QApplication::beep();
    return false;
}

// --- The entry field ------------------------------------------------------------------------

int CLumTreeView::CurrentFieldId() const
{
    if (m_currentItem == 0)
        return -1;
    const CGridStyle& grid = BoxStyle().Grid(Chart().GetItemAttr512(m_currentItem));
    // m_currentField can lie beyond this box's grid, as it is kept when the current box changes
    // and grids may differ in size. The index is clamped for this lookup only: field 4 in a grid
    // of 3 cells reads cell 2. An empty grid asks for cell 0, and a null cell gives -1.
    const CCellStyle* cell =
        grid.GetCell(std::clamp(m_currentField, 0, std::max(0, grid.GetCellCount() - 1)));
    return cell != nullptr ? cell->Value(CCellStyle::Field) : -1;
}

void CLumTreeView::MoveField(bool forward)
{
    if (m_currentItem == 0)
        return;
    const CGridStyle& grid = BoxStyle().Grid(Chart().GetItemAttr512(m_currentItem));
    const int next = forward ? grid.NextCell(m_currentField) : grid.PrevCell(m_currentField);
    // A negative result means there is no cell that way, so the field stays; the redraw below
    // happens in either case.
    if (next >= 0) {
        m_currentField = next;
        OnCurrentCellChosen();
    }
    Chart().RedrawItem(m_currentItem, 10);
    UpdateOverChart();
}

// Loads the entry field from the task field under the current box. Without a document, task or
// field it shows an empty, read-only value, and a locked field is shown but not writable. It runs
// when the state of EntryOk is updated, on cancel and after a successful commit.
void CLumTreeView::ShowEntryValue()
{
    const CProjectDocument* document = GetProjectDocument();
    const int task = TaskOfItem(m_currentItem);
    const int field = CurrentFieldId();
    if (document == nullptr || task < 0 || field < 0) {
        EntryField().ShowValue(QString(), false, QString());
        return;
    }
    const CProjectData& project = document->GetProject();
    const bool writable = !document->IsFieldLocked(task, field);
    const QString caption = QStringLiteral("Edit Field (%1)").arg(GetFieldTable().GetFieldNameRef(field));
    EntryField().ShowValue(project.FormatTaskFieldAt(task, field, FieldStyle::Plain), writable, caption);
}

// The caller gets the result through hit: on a miss its item is 0 and neither selection nor
// current box changes. On a hit the selection is adjusted first, then the current box moves, and
// the clicked cell is taken last, so that it applies to the new current box.
void CLumTreeView::SelectAtPoint(const QPoint& point, Qt::KeyboardModifiers modifiers, LumTreeHitTest& hit)
{
    const CLumTreeCtrl& chart = Chart();
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    hit = LumTreeHitTest();
    hit.x = point.x();
    hit.y = point.y();
    if (!chart.HitTest(hit) || (hit.flags & LTHT::ONITEM) == 0) {
        hit.item = 0;
        return;
    }
    if (hit.item != m_currentItem) {
        // The first Ctrl+click brings the current box into the selection. With A current and
        // nothing selected, Ctrl+click on B marks A here, and the toggle below marks B.
        if (ctrl && m_currentItem != 0 && chart.GetNextItem(LTGN::FIRSTSELECTED, 0) == 0)
            chart.SelectItem(m_currentItem, true);
        // A plain click on a box that is already selected keeps the whole selection; on any other
        // box it clears it.
        if (!ctrl && !chart.IsItemSelected(hit.item))
            chart.ClearSelection();
        chart.SetCurrent(hit.item);
    } else if (!ctrl && !chart.IsItemSelected(hit.item)) {
        chart.ClearSelection();
    }
    if (ctrl) {
        chart.SelectItem(hit.item, !chart.IsItemSelected(hit.item));
        chart.RedrawItem(hit.item, 10);
    }
    if ((hit.flags & LTHT::PART) != 0 && hit.part >= 0 && hit.part != m_currentField) {
        m_currentField = hit.part;
        OnCurrentCellChosen();
        chart.RedrawItem(hit.item, 10);
    }
    UpdateOverChart();
}

// Returns true when the key is used up. F2 and the Tab keys count as used even without a current
// box, whereas a typed character needs one.
bool CLumTreeView::OnFieldKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    switch (key) {
    case Qt::Key_F2:
        if (m_currentItem != 0)
            EntryField().BeginEntry(0);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Qt usually reports Shift+Tab as Key_Backtab; Key_Tab with Shift held is treated as
        // backwards as well.
        MoveField(key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier) == 0);
        return true;
    default:
        break;
    }
    // A character typed on a box starts editing its field with that character.
    if (!ctrl && m_currentItem != 0 && text.size() == 1 && text[0].isPrint() && text[0] != QLatin1Char(' ')) {
        // The character goes along as one UTF-16 unit, where F2 passes 0. A space, a Ctrl
        // combination and text of more than one unit do not get here and are reported as unused.
        EntryField().BeginEntry(text[0].unicode());
        return true;
    }
    return false;
}

void CLumTreeView::RegisterEntryCommands()
{
    // Asking for the command's state also reloads the field, so the value shown follows the
    // current box without a separate notification.
    OnUpdateCommand(ChartCmd::EntryOk, [this](CCmdUI& ui) {
        ShowEntryValue();
        ui.Enable(m_currentItem != 0);
    });
    OnCommand(ChartCmd::EntryOk, [this] { CommitEntry(); });
    const auto cancel = [this] {
        ShowEntryValue();
        ChartWindow()->setFocus(Qt::OtherFocusReason);
    };
    // The arrows beside the field step the value shown (up is -1: negated).
    OnCommand(ChartCmd::EntrySpin, [this] {
        const CProjectDocument* document = GetProjectDocument();
        const int field = CurrentFieldId();
        CEntryField& entry = EntryField();
        QString text = entry.Text();
        // The step is made on a local copy of the text, which goes back into the field only when
        // StepFieldValue reports success.
        if (document != nullptr && field >= 0 && document->StepFieldValue(text, -entry.SpinStep(), field))
            entry.SetText(text);
    });
    OnCommand(ChartCmd::EntryCancel, cancel);
    OnCommand(ChartCmd::EntryCancelReadOnly, cancel);
}

// Runs change and files it as one undoable action. False means either that there is no document,
// in which case change is not run at all, or that the style came out the same. Callers put every
// attribute write inside change, since writes made outside it would miss one of the two snapshots.
bool CLumTreeView::RecordChartEdit(const QString& description, const std::function<void()>& change)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return false;
    // The boxes' own formats before and after the change become the
    // action's two snapshots of the view style; Undo and Redo load them.
    CBoxChartViewStyle& style = BoxStyle();
    const CLumTreeCtrl& chart = Chart();
    CChartDocumentAdapter adapter(*document, m_items);
    const CProjectData& project = document->GetProject();
    // The action carries the keys of all tasks in the project, not just those whose boxes are
    // being edited.
    std::vector<CTaskKey> keys;
    keys.reserve(std::size_t(project.GetTaskCount()));
    for (int i = 0; i < project.GetTaskCount(); ++i)
        keys.push_back(project.GetTaskUID(i));
    auto action =
        std::make_unique<CTaskListAction>(style.GetName(), keys, std::vector<CTaskKey>(), description, true);
    const CSnapshotKey key = action->GetSnapshotKey();
    // Brings the boxes' formats into the style before its buffer is read. The same call after
    // change() makes the two buffers comparable; without it, attributes written to the chart would
    // not show up as a difference.
    SnapshotItemFormats(adapter);
    const QByteArray before = style.GetBuffer();
    change();
    SnapshotItemFormats(adapter);
    // Nothing differs: the unfiled action is destroyed with its pointer, and the chart is only
    // laid out again.
    if (style.GetBuffer() == before) {
        Recalculate(chart, m_currentItem);
        return false;
    }
    // The order matters. The buffer still holds the new state here, so it is committed under the
    // After key first; only then are the old bytes put back and committed under the plain key.
    style.CommitBuffer(key.After());
    style.SetBuffer(before);
    style.CommitBuffer(key);
    // The history takes ownership, and gets the action only once both snapshots are committed.
    document->GetHistory().AddAction(std::move(action));
    return true;
}

// True means that nothing stands in the way of going on, which includes having no document, task
// or field to write to. False is returned only when EditTaskField refuses the text.
bool CLumTreeView::CommitEntry()
{
    CProjectDocument* document = GetProjectDocument();
    const int task = TaskOfItem(m_currentItem);
    const int field = CurrentFieldId();
    if (document == nullptr || task < 0 || field < 0)
        return true;
    CEntryField& entry = EntryField();
    if (!document->EditTaskField(task, field, entry.Text())) {
        // The refused text is kept and selected for retyping, and the focus is not moved to the
        // chart.
        entry.SelectAllText();
        return false;
    }
    // Replaces the typed text with the stored value in the field's own format.
    ShowEntryValue();
    ChartWindow()->setFocus(Qt::OtherFocusReason);
    // The key that ended the edit moves on as it would in the chart.
    const int key = entry.LastKey();
    if (key == VK_TAB)
        MoveField(true);
    else if (key == VK_UP || key == VK_DOWN) {
        // The arrow is replayed as a key press to the chart window, so the chart's own key
        // handling decides where it leads. sendEvent delivers at once and does not take ownership,
        // so the event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, key == VK_UP ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(ChartWindow(), &press);
    }
    return true;
}
