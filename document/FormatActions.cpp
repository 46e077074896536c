/*
 * Carries out the format commands on view styles, with Undo and Redo copying whole records instead
 * of working out differences. CopyInto gets a style and a direction: it checks by dynamic_cast
 * that the style is of the expected kind, returns false with the style untouched when it is not,
 * and otherwise copies the before or after record over it. UpdateHint names what the views must
 * bring up to date. Actions whose change was made beforehand skip the copying once, through a flag
 * that Do clears.
 */
#include "document/FormatActions.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/ChartBoxKind.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewStyle.h"

#include <array>
#include <cstddef>

// --- Box grids -----------------------------------------------------------------------

QString CFormatBoxesAction::GetDescription() const
{
    return m_grids.kind != ChartBox::SummaryKind ? QStringLiteral("Format Task Boxes")
                                                 : QStringLiteral("Format Summary Boxes");
}

// The base action takes tree charts only; the network variant overrides this test and shares the
// copying.
bool CFormatBoxesAction::IsOwnKind(const CBoxChartViewStyle& style) const
{
    return dynamic_cast<const CVOKViewStyle*>(&style) != nullptr;
}

bool CFormatBoxesAction::CopyInto(CViewStyle& style, bool after)
{
    auto* boxes = dynamic_cast<CBoxChartViewStyle*>(&style);
    if (boxes == nullptr || !IsOwnKind(*boxes))
        return false;
    boxes->SetChanged(true);
    boxes->Grid(m_grids.kind).CopyFrom(after ? m_grids.after : m_grids.before);
    // Must follow the copy, since the fields are taken from the grid: resolved earlier, they would
    // still be those of the replaced one.
    boxes->ResolveBoxFields(m_grids.kind);
    return true;
}

int CFormatBoxesAction::UpdateHint(bool) const
{
    return Hint::BoxGridChanged;
}

bool CFormatFieldsAction::IsOwnKind(const CBoxChartViewStyle& style) const
{
    return dynamic_cast<const CNetworkViewStyle*>(&style) != nullptr;
}

// --- Lines ---------------------------------------------------------------------------

bool CFormatLinesAction::CopyInto(CViewStyle& style, bool after)
{
    auto* tree = dynamic_cast<CVOKViewStyle*>(&style);
    if (tree == nullptr)
        return false;
    tree->Connector().CopyFrom(after ? m_lines.after : m_lines.before);
    return true;
}

int CFormatLinesAction::UpdateHint(bool) const
{
    return Hint::LineStyleChanged;
}

bool CFormatDependencyLinesAction::CopyInto(CViewStyle& style, bool after)
{
    auto* network = dynamic_cast<CNetworkViewStyle*>(&style);
    if (network == nullptr)
        return false;
    network->Dependencies().CopyFrom(after ? m_lines.after : m_lines.before);
    return true;
}

int CFormatDependencyLinesAction::UpdateHint(bool) const
{
    return Hint::LineStyleChanged;
}

// --- Borders and text styles ---------------------------------------------------------

bool CFormatBordersAction::IsOwnKind(const CBoxChartViewStyle& style) const
{
    return dynamic_cast<const CVOKViewStyle*>(&style) != nullptr;
}

bool CFormatBordersListAction::IsOwnKind(const CBoxChartViewStyle& style) const
{
    return dynamic_cast<const CNetworkViewStyle*>(&style) != nullptr;
}

bool CFormatBordersAction::CopyInto(CViewStyle& style, bool after)
{
    auto* boxes = dynamic_cast<CBoxChartViewStyle*>(&style);
    if (boxes == nullptr || !IsOwnKind(*boxes))
        return false;
    // Tree charts are marked in both directions; on a network chart only doing or redoing marks
    // the style.
    if (after || MarksUndoChanged())
        boxes->SetChanged(true);
    boxes->SetBorderPolicy(after ? m_borders.policyAfter : m_borders.policyBefore);
    const CBoxBorderStyles& borders = after ? m_borders.after : m_borders.before;
    for (int i = 0; i < BoxStyle::kCount; ++i)
        boxes->Borders().Get(i).CopyFrom(borders.Get(i));
    return true;
}

int CFormatBordersAction::UpdateHint(bool) const
{
    return Hint::BoxStylesChanged;
}

bool CFormatTextStylesAction::CopyInto(CViewStyle& style, bool after)
{
    auto* sheet = dynamic_cast<CTaskSheetViewStyle*>(&style);
    if (sheet == nullptr)
        return false;
    sheet->SetChanged(true);
    sheet->SetFontPolicy(after ? m_styles.policyAfter : m_styles.policyBefore);
    const StyleChange::STextStyles::Styles& styles = after ? m_styles.after : m_styles.before;
    for (std::size_t i = 0; i < styles.size(); ++i)
        sheet->TextStylesRef()[i].CopyFrom(styles[i]);
    sheet->UpdateDerivedData(); // the sheet's fonts follow the styles
    return true;
}

int CFormatTextStylesAction::UpdateHint(bool) const
{
    return Hint::BoxStylesChanged;
}

// --- Columns -------------------------------------------------------------------------

CFormatColumnsAction::CFormatColumnsAction(const CTaskSheetViewStyle& style, bool alreadyDone)
    : CStyleCopyAction(style.GetName()), m_before(style.Columns()), m_after(style.Columns()),
      m_alreadyDone(alreadyDone)
{
}

// The constructor filled both sides with the columns of that moment, so a side not recorded keeps
// them. Made with a column 80 wide and recorded with After once it is 120, the action undoes to 80
// and redoes to 120.
void CFormatColumnsAction::Record(const CTaskSheetViewStyle& style, Recording which)
{
    (which == Before ? m_before : m_after) = style.Columns();
}

void CFormatColumnsAction::Do(CProjectDocument& document)
{
    if (!m_alreadyDone) {
        Perform(document, true);
        return;
    }
    // The sheet already has the change, so only the link is told the fields. With the flag
    // cleared, a later Redo takes the branch above and copies the columns.
    m_alreadyDone = false;
    document.PushViewFieldsToLink();
}

bool CFormatColumnsAction::CopyInto(CViewStyle& style, bool after)
{
    auto* sheet = dynamic_cast<CTaskSheetViewStyle*>(&style);
    if (sheet == nullptr)
        return false;
    // Undo leaves the flag as it is: a style marked by the change stays marked after it is taken
    // back.
    if (after)
        sheet->SetChanged(true);
    sheet->Columns() = after ? m_after : m_before;
    return true;
}

int CFormatColumnsAction::UpdateHint(bool) const
{
    return Hint::ColumnsChanged;
}

// --- Network chart time band and groups ----------------------------------------------

bool CFormatTimescaleAction::CopyInto(CViewStyle& style, bool after)
{
    auto* network = dynamic_cast<CNetworkViewStyle*>(&style);
    if (network == nullptr)
        return false;
    network->Timeband().CopyFrom(after ? m_after : m_before);
    return true;
}

// Compares the two records and ignores the direction, so Undo and Redo give the same hint. If
// Units differs, the chart is laid out again; if only label texts differ, the loop finds nothing
// and the bands are restyled.
int CFormatTimescaleAction::UpdateHint(bool) const
{
    // What divides the chart into bands; anything else is the bands' look.
    for (const int value : {CTimebandStyle::Show, CTimebandStyle::Field, CTimebandStyle::Units,
                            CTimebandStyle::Count, CTimebandStyle::WeekStart})
        if (m_before.Value(value) != m_after.Value(value))
            return Hint::TimescaleShown;
    return Hint::TimescaleStyle;
}

CFormatGroupsAction::CFormatGroupsAction(QString viewName, CGroupStyle before, CGroupStyle after,
                                         const CNetworkGroupList& nodesBefore,
                                         const CNetworkGroupList& nodesAfter, bool savedLock,
                                         std::vector<SSavedPosition> positions)
    : CStyleCopyAction(std::move(viewName)), m_before(std::move(before)), m_after(std::move(after)),
      m_savedLock(savedLock), m_positions(std::move(positions))
{
    // The action needs nodes of its own, so that later edits to the chart's nodes cannot alter
    // what Undo restores.
    CopyGroupNodeList(nodesBefore, m_nodesBefore);
    CopyGroupNodeList(nodesAfter, m_nodesAfter);
}

bool CFormatGroupsAction::CopyInto(CViewStyle& style, bool after)
{
    auto* network = dynamic_cast<CNetworkViewStyle*>(&style);
    if (network == nullptr)
        return false;
    network->Groups().CopyFrom(after ? m_after : m_before);
    CopyGroupNodeList(after ? m_nodesAfter : m_nodesBefore, network->GroupNodes());
    // Doing sets the lock to the stored value; undoing touches it only when positions were kept.
    // With an empty list, Undo restores the grouping and nodes but leaves lock and positions
    // alone.
    if (after) {
        network->SetLocked(m_savedLock);
    } else if (!m_positions.empty()) {
        // The boxes go back to the cells they had; the layout finds each
        // one's group from its fields again.
        network->SetLocked(true);
        network->SavedPositions() = m_positions;
    }
    return true;
}

int CFormatGroupsAction::UpdateHint(bool) const
{
    return Hint::GroupsChanged;
}

// --- The chart dialog ----------------------------------------------------------------

void CFormatChartAction::Do(CProjectDocument& document)
{
    // Unlike the column action, this first call does nothing at all, not even telling the link the
    // fields. The next Do, a Redo, performs normally.
    if (m_alreadyDone) {
        m_alreadyDone = false;
        return;
    }
    Perform(document, true);
}

bool CFormatChartAction::IsOwnKind(const CBoxChartViewStyle& style) const
{
    return dynamic_cast<const CVOKViewStyle*>(&style) != nullptr;
}

bool CFormatNetworkChartAction::IsOwnKind(const CBoxChartViewStyle& style) const
{
    return dynamic_cast<const CNetworkViewStyle*>(&style) != nullptr;
}

bool CFormatChartAction::CopyInto(CViewStyle& style, bool after)
{
    auto* boxes = dynamic_cast<CBoxChartViewStyle*>(&style);
    if (boxes == nullptr || !IsOwnKind(*boxes))
        return false;
    // The box kind is the index into the pair of item styles, so the two kinds must stay 0 and 1.
    const std::array<CItemStyle, 2>& items = after ? m_chart.itemsAfter : m_chart.itemsBefore;
    for (const CBoxChartViewStyle::BoxKind kind :
         {CBoxChartViewStyle::SummaryKind, CBoxChartViewStyle::TaskKind})
        boxes->Item(kind).CopyFrom(items[kind]);
    const std::vector<int>& values = after ? m_chart.valuesAfter : m_chart.valuesBefore;
    // Settings and values match by position and the shorter list ends the loop: with four settings
    // and three values, the fourth setting keeps its current value.
    for (std::size_t i = 0; i < m_chart.settings.size() && i < values.size(); ++i)
        boxes->SetKindSetting(m_chart.settings[i], values[i]);
    // The boxes' own formats as they were with these values; the views put
    // them back on the boxes.
    boxes->LoadSnapshot(after ? m_chart.key.After() : m_chart.key);
    return true;
}

int CFormatChartAction::UpdateHint(bool) const
{
    return Hint::ShowCurrentView;
}

void CFormatChartAction::Finished(CProjectDocument& document)
{
    document.ShowRefreshStatus();
}

// Drops both snapshots that this action's Undo and Redo load, so it must come only when neither
// can run any more. A key that is none has no snapshots to drop, and a view that is not found is
// skipped.
void CFormatChartAction::Discard(CProjectDocument& document)
{
    if (m_chart.key.IsNone())
        return;
    if (CViewStyle* style = FindView(document)) {
        style->RemoveSnapshot(m_chart.key);
        style->RemoveSnapshot(m_chart.key.After());
    }
}
