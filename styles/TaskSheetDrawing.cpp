/*
 * Answers what the sheet needs to draw a task's cell, with GetCellDrawInfo bringing the parts
 * together. The text style comes from the task's border key in the document's item map, of which
 * the font policy selects one part. StoreBorderKeys fills that map from the project, so it has to
 * run before cells are drawn and again when the tasks' state has changed.
 */
#include "styles/TaskSheetViewStyle.h"

#include "styles/ChartDocument.h"
#include "styles/ChartItemMap.h"

#include "model/fields/BorderKey.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "model/project/TaskFieldValues.h"

// What the task sheet asks of its style to draw a cell: flags, text style,
// outline indent and symbol, and the cell's text.

namespace {

// The grid's horizontal alignment flag.
unsigned AlignFlag(ColumnAlign align)
{
    switch (align) {
    case ColumnAlign::Left:
        return DT_LEFT;
    case ColumnAlign::Right:
        return DT_RIGHT;
    case ColumnAlign::Centre:
        break;
    }
    // Centre and values outside the enumeration end here.
    return DT_CENTER;
}

constexpr int kIndentStep = 20; // pixels per outline level
constexpr int kSymbolSize = 12;

} // namespace

unsigned CTaskSheetViewStyle::GetColumnTitleDrawFlags(int column) const
{
    return AlignFlag(GetColumnTitleAlign(column)) | kTitleDrawFlags;
}

unsigned CTaskSheetViewStyle::GetColumnDrawFlags(int column) const
{
    return AlignFlag(GetColumnDataAlign(column)) | (IsWrappingColumn(column) ? kWrapDrawFlags : kLineDrawFlags);
}

// Text fields wrap, except the two named here, which stay on one line like the other kinds. An
// index outside the columns does not wrap.
bool CTaskSheetViewStyle::IsWrappingColumn(int column) const
{
    if (!m_columns.IsIndex(column))
        return false;
    const int field = GetColumnField(column);
    return GetFieldTable().GetFieldType(field) == FieldKind::Text && field != FieldId::Vok &&
           field != FieldId::OutlineNumber;
}

// With a focus task, levels count from it: for a focus at level 3, the focus itself gets 1 and a
// task at level 4 gets 2. A focus index of 0 counts as no focus, and then a shown project summary
// moves each task one level in.
int CTaskSheetViewStyle::GetTaskIndent(int row, const IChartDocument& document) const
{
    const CProjectData& data = document.GetProjectData();
    const int level = data.GetOutlineLevel(row);
    const int focus = data.GetFocusIndex();
    if (focus > 0)
        return level + 1 - data.GetOutlineLevel(focus);
    return level + (GetProjectSummary() ? 1 : 0);
}

// Turns the cell's rectangle into that of the outline symbol. At indent 1 a cell with left 100,
// top 10 and bottom 30 gives left 104, right 116, top 14 and bottom 26. The top is worked out
// first because it needs the cell's old bottom.
void CTaskSheetViewStyle::GetIndentRect(int row, const IChartDocument& document, SSheetRect& rect) const
{
    rect.left += kIndentStep * GetTaskIndent(row, document) - 16;
    rect.right = rect.left + kSymbolSize;
    rect.top = rect.top + (rect.bottom - rect.top) / 2 - kSymbolSize / 2;
    rect.bottom = rect.top + kSymbolSize;
}

int CTaskSheetViewStyle::GetTaskTextStyle(int row, const IChartDocument& document) const
{
    const CProjectData& data = document.GetProjectData();
    if (data.GetTask(row) == nullptr)
        return GetDefaultTextStyle();
    return document.ChartItems().BorderKeyOf(data.GetTaskUID(row)).Part(m_fontPolicy);
}

// The style for a row without a task: the plain task of the current policy, so that it matches the
// set of styles in use.
int CTaskSheetViewStyle::GetDefaultTextStyle() const
{
    switch (m_fontPolicy) {
    case BoxStyle::Flags:
        return BoxStyle::NoFlagTask;
    case BoxStyle::Progress:
        return BoxStyle::NotStartedTask;
    default:
        return BoxStyle::NoncriticalTask;
    }
}

void CTaskSheetViewStyle::StoreBorderKeys(IChartDocument& document) const
{
    const CProjectData& data = document.GetProjectData();
    CChartItemMap& keys = document.ChartItems();
    // Cleared first so that no key of a task that has since gone remains.
    keys.Clear();
    keys.Reserve(data.GetTaskCount());
    for (int i = 0; i < data.GetTaskCount(); ++i)
        StoreBorderKey(data, i, keys);
}

// A missing task stores no key and answers false. Keys go by the task's UID, not its row, which is
// how GetTaskTextStyle looks them up.
bool CTaskSheetViewStyle::StoreBorderKey(const CProjectData& project, int index, CChartItemMap& keys)
{
    const CTaskFieldValues* task = project.GetTask(index);
    if (task == nullptr)
        return false;
    keys.SetBorderKey(project.GetTaskUID(index), CBorderKey::OfTask(*task, project.IsSummaryTask(index)));
    return true;
}

void CTaskSheetViewStyle::GetCellDrawInfo(int row, SSheetCellDrawInfo& info, const IChartDocument& document) const
{
    // Set before the early return, so a row without a task shows no symbol; the other members then
    // keep what the caller put in.
    info.symbolState = SSheetCellDrawInfo::kNoSymbol;
    const CProjectData& data = document.GetProjectData();
    if (data.GetTask(row) == nullptr)
        return;
    const int column = info.column;
    const int field = GetColumnField(column);
    const bool summary = data.IsSummaryTask(row);

    // A locked first column keeps the sheet's plain look, whatever the task.
    if (column != 0 || !m_lockFirst) {
        const CSheetCellStyle& style = GetTextStyle(GetTaskTextStyle(row, document));
        info.font = style.Font();
        info.fontHeight = style.GetFontHeight();
        info.textColor = style.GetFontColor();
        info.backColor = style.GetFillColor();
        if (field == FieldId::Name && m_indentName) {
            // Pixels: indent 2 gives 40.
            info.indent = kIndentStep * GetTaskIndent(row, document);
            if (!summary)
                info.symbolState = SSheetCellDrawInfo::kLeaf;
            else if (data.CollapsedKeys().Contains(data.GetTaskUID(row)))
                info.symbolState = SSheetCellDrawInfo::kCollapsed;
            else
                info.symbolState = SSheetCellDrawInfo::kExpanded;
        }
    }
    // Yes/no and list values are edited by choosing from their words.
    const int kind = GetFieldTable().GetFieldType(field);
    // The flag is added to the state the caller passed in. A field that is locked for this row
    // does not get it.
    if ((kind == FieldKind::Flag || kind == FieldKind::List) && !document.IsFieldLocked(row, field, summary))
        info.state |= SSheetCellDrawInfo::kComboEdit;
    info.drawFlags = GetColumnDrawFlags(column);
    info.text = document.GetTaskFieldText(row, field, GetColumnFormat(column));
}
