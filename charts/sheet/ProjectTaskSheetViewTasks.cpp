/*
 * Carries out the sheet's task and column commands. Task commands turn the selected or focused
 * rows into task indexes or IDs and pass these to functions that work on the document; a row's
 * value tells a task (0 or more) from a blank row (negative). Column commands change the style and
 * the grid side by side, size the rows again and end in RecordColumnChange, which compares the
 * style with a snapshot taken before the change. That snapshot must therefore be taken before the
 * style is touched.
 */
#include "charts/sheet/ProjectTaskSheetView.h"

#include "charts/sheet/TaskSheetEditing.h"
#include "charts/sheet/ViewEntryBar.h"
#include "document/ChartDocumentAdapter.h"
#include "document/EntryField.h"
#include "document/FormatActions.h"
#include "document/ProjectDocument.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "platform/UiServices.h"
#include "styles/TaskSheetViewStyle.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <memory>

// The task commands of the sheet (insert, delete, indent, Task
// Information) and its column commands (definition, widths).

namespace {

const QString kNotAdjacent =
    QStringLiteral("This operation can be performed only on selections that are adjacent to each other.");
const QString kNoInsertBeforeSummary =
    QStringLiteral("You cannot insert tasks before a project summary task.");

} // namespace

void CProjectTaskSheetView::OnIndent(bool indent)
{
    CProjectDocument* document = GetProjectDocument();
    const std::vector<int> tasks = GetSelectedTasks();
    if (document != nullptr && !tasks.empty())
        IndentSheetTasks(*document, tasks, indent);
}

// Inserts as many tasks as there are rows selected: three adjacent rows give three tasks. They go
// behind the task of the last row when after is set, else before the first row; a last row without
// a task falls back to the second way.
void CProjectTaskSheetView::OnInsertTask(bool after)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    std::vector<int> rows, cols;
    GetSelectedCells(rows, cols);
    if (rows.empty()) {
        // Without a selection the focus cell's row is the place.
        const CellId focus = m_grid->GetFocusCell();
        // Row 0 is the heading row and is no place for a task. The column is raised to the first
        // one that is not a heading column.
        if (focus.row > 0) {
            rows.push_back(focus.row);
            cols.push_back(std::max(focus.col, m_grid->GetFixedColumnCount()));
        }
    }
    if (!GetSelectedBlock(rows, cols)) {
        AfxMessageBox(kNotAdjacent, MB::OK | MB::ICONERROR);
        return;
    }
    const int count = int(rows.size());
    // Index 0 passes here, so inserting after the project summary task is allowed, while inserting
    // before it is refused further down.
    if (const int last = GetTaskIndexOfRow(rows.back()); after && last >= 0) {
        InsertSheetTasks(*document, last, count, true);
        return;
    }
    const int value = GetTaskIndexOfRow(rows.front());
    const int id = GetTaskIdOfRowValue(value);
    if (id == 0) {
        AfxMessageBox(kNoInsertBeforeSummary, MB::OK | MB::ICONERROR);
        return;
    }
    // New tasks before a task; a blank row of a linked plan opens its IDs.
    if (value > 0)
        InsertSheetTasks(*document, value, count, false);
    else if (id > 0)
        ShiftSheetTaskIds(*document, id, count);
}

// An edit in progress takes the command for its own text. Otherwise it removes the selected tasks
// or, when no task is selected, the blank rows.
void CProjectTaskSheetView::OnDeleteTask()
{
    CViewEntryBar& bar = ViewEntryBar();
    if (bar.IsEditing()) {
        EntryField().Clear(); // the entry field deletes its own text
        return;
    }
    if (!bar.CommitIfEditing())
        return;
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    const std::vector<int> tasks = GetSelectedTasks();
    if (tasks.empty()) {
        // Only blank rows: the missing IDs they stand for are removed.
        std::vector<int> rows, cols;
        GetSelectedCells(rows, cols);
        if (GetSelectedBlock(rows, cols) && HasNoTaskRows(rows)) {
            // With blank rows for the IDs 5, 6 and 7 selected, the shift starts at ID 5 with a
            // count of -3. A selection that mixes in other rows, or has gaps, ends without a
            // message.
            const int id = GetTaskIdOfRowValue(GetTaskIndexOfRow(rows.front()));
            if (id > 0)
                ShiftSheetTaskIds(*document, id, -int(rows.size()));
        }
        return;
    }
    // Index 0 is the project summary task. It stops the whole command: with tasks 0 and 4
    // selected, 4 is not deleted either.
    if (IsSummaryRowSelected() || std::find(tasks.begin(), tasks.end(), 0) != tasks.end()) {
        AfxMessageBox(ProjectSummaryTaskMessage(), MB::OK | MB::ICONERROR);
        return;
    }
    // A summary row, however many of its cells are selected, asks first.
    DeleteTasksAskingForSummary(*document, tasks);
}

void CProjectTaskSheetView::OnTaskInformation()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    // A row with a task shows that task; any other row offers a new task under the ID worked out
    // from the focus row. The task count is tested first because NewTaskIdOfRow reads the ID of
    // the last task, which an empty project does not have.
    const int current = GetCurrentTaskIndex();
    if (current >= 0)
        ShowSheetTaskInfo(*document, current, -1);
    else if (document->GetProject().GetTaskCount() > 0)
        ShowSheetTaskInfo(*document, -1, NewTaskIdOfRow(m_grid->GetFocusCell().row));
}

// Gives the ID a new task would take on a blank row, or -1 for the heading row, a row that has a
// task, or a view without a document.
int CProjectTaskSheetView::NewTaskIdOfRow(int row) const
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || row <= 0)
        return -1;
    const int value = GetTaskIndexOfRow(row);
    // A blank row between tasks keeps its missing ID as the bitwise complement: ID 5 is held as
    // -6, and ~(-6) is 5 again. The value -1 is left for rows below the last one.
    if (value < -1)
        return ~value;
    if (value >= 0)
        return -1;
    // Below the last row: one ID after the last task for every empty row.
    const CProjectData& project = document->GetProject();
    // With 10 mapped rows and 12 as the last ID, row 11 gets 13 and row 13 gets 12 + 1 + (13 - 10
    // - 1) = 15.
    const int last = project.GetTaskCount() - 1;
    return project.GetTaskID(last) + 1 + (row - m_map.Size() - 1);
}

// ---------------------------------------------------------------- columns

void CProjectTaskSheetView::RecordColumnChange(const CSheetColumns& before, bool shown)
{
    // The state after the change is read from the style here, so callers must have stored the
    // final widths and columns first.
    CTaskSheetViewStyle& style = CurrentStyle();
    const CSheetColumns after = style.Columns();
    style.SetChanged(true);
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    // The document counts as modified even if no history entry follows. The entry is added only
    // when the style's name leads back to this same object, because the action is given the name
    // and not the style.
    document->SetModifiedFlag(true);
    // Unless the grid shows the change already, the history's performance
    // tells the sheet to rebuild its grid from the columns (a dropped or
    // inserted column is only in the style so far).
    if (document->GetViewList().FindViewByName(style.GetName()) == &style)
        document->GetHistory().AddAction(
            std::make_unique<CFormatColumnsAction>(style.GetName(), before, after, shown));
}

void CProjectTaskSheetView::SizeRowsAfterColumnChange(bool wrapping)
{
    // A wrapping column can change the height of any row, so the headings and all mapped rows are
    // measured again, with one reset of the scroll bars at the end. Without wrapping only the
    // heading row can need a new height.
    if (wrapping) {
        for (int row = 0; row <= m_map.Size(); ++row)
            m_grid->AutoSizeRow(row, false);
        m_grid->ResetScrollBars();
    } else {
        m_grid->AutoSizeRow(0, true);
    }
    m_grid->Refresh();
}

void CProjectTaskSheetView::OnColumnDefinition(int col)
{
    CTaskSheetViewStyle& style = CurrentStyle();
    if (col < 0 || col >= style.GetColumnCount())
        return;
    // Widths set in the grid go into the style first; otherwise the snapshot would hold older
    // ones, and undoing would bring those back.
    SaveColumnWidths();
    const CSheetColumns before = style.Columns();
    // The style is edited in place, hence the snapshot above. A result of 0 ends the command with
    // nothing recorded.
    if (style.OnColumnDefinition(col, m_adapter.get()) == 0)
        return;
    // A width below 1 asks for a fit to the contents. The measured width is stored back, so that
    // the style ends up with a real one.
    if (style.GetColumnWidth(col) < 1) {
        m_grid->AutoSizeColumn(col, 0, true);
        style.SetColumnWidth(col, m_grid->GetColumnWidth(col));
    } else {
        m_grid->SetColumnWidth(col, style.GetColumnWidth(col));
    }
    SizeRowsAfterColumnChange(style.IsWrappingColumn(col));
    RecordColumnChange(before);
}

void CProjectTaskSheetView::OnColumnWidthChanged(int autoSize, int col)
{
    CTaskSheetViewStyle& style = CurrentStyle();
    if (col < 0 || col >= style.GetColumnCount())
        return;
    // The style still holds the widths before the change.
    const CSheetColumns before = style.Columns();
    style.SetColumnWidth(col, m_grid->GetColumnWidth(col));
    bool wrapping = style.IsWrappingColumn(col);
    // A change to one fully selected column carries over to the others: with 3, 4 and 5 selected,
    // dragging 3 to a width of 120 makes all three 120, while auto-sizing fits each to its own
    // contents.
    if (m_grid->IsColumnFullySelected(col)) {
        for (const int other : m_grid->FullySelectedColumns()) {
            if (other == col || other >= style.GetColumnCount())
                continue;
            if (autoSize == GridWidthAutoSized)
                m_grid->AutoSizeColumn(other, 0, true);
            else
                m_grid->SetColumnWidth(other, m_grid->GetColumnWidth(col));
            style.SetColumnWidth(other, m_grid->GetColumnWidth(other));
            // One wrapping column among those changed is enough to have all rows measured.
            wrapping = wrapping || style.IsWrappingColumn(other);
        }
    }
    SizeRowsAfterColumnChange(wrapping);
    // The grid has the new widths already, so the history need not have it rebuilt.
    RecordColumnChange(before, true);
}

int CProjectTaskSheetView::ColumnCommandTarget(int clicked) const
{
    // The first of the fully selected columns, else the column clicked;
    // never a heading column.
    const std::vector<int>& full = m_grid->FullySelectedColumns();
    // With columns 5 and 3 selected and 7 clicked, the target is 3. The order of the list does not
    // matter.
    const int target = !full.empty() ? *std::min_element(full.begin(), full.end()) : clicked;
    return std::max(target, m_grid->GetFixedColumnCount());
}

void CProjectTaskSheetView::OnInsertColumn(int clicked)
{
    CTaskSheetViewStyle& style = CurrentStyle();
    SaveColumnWidths();
    const CSheetColumns before = style.Columns();
    // The target may equal the column count, which puts the new column behind the last one.
    const int target = std::min(ColumnCommandTarget(clicked), style.GetColumnCount());
    if (!style.InsertColumn(target))
        return;
    // The column has to be in the style before its definition can be edited. When the definition
    // is not accepted it is taken out again; the grid has not been touched by then.
    if (style.OnColumnDefinition(target, m_adapter.get()) == 0) {
        style.RemoveColumn(target);
        return;
    }
    m_grid->InsertColumn(QString(), 37, target);
    if (style.GetColumnWidth(target) < 1) {
        m_grid->AutoSizeColumn(target, 0, true);
        style.SetColumnWidth(target, m_grid->GetColumnWidth(target));
    } else {
        m_grid->SetColumnWidth(target, style.GetColumnWidth(target));
    }
    // The selected column numbers date from before the insertion, and columns from the target on
    // have moved one to the right.
    m_grid->ClearFullySelectedColumns();
    SizeRowsAfterColumnChange(style.IsWrappingColumn(target));
    RecordColumnChange(before);
}

void CProjectTaskSheetView::OnHideColumns(int clicked)
{
    CTaskSheetViewStyle& style = CurrentStyle();
    // A copy, as the list is sorted below and the grid's columns change during the loop. The
    // clicked column counts only without a full selection, and only if it is not a heading column.
    std::vector<int> columns = m_grid->FullySelectedColumns();
    if (columns.empty() && clicked >= m_grid->GetFixedColumnCount())
        columns.push_back(clicked);
    if (columns.empty())
        return;
    SaveColumnWidths();
    const CSheetColumns before = style.Columns();
    std::sort(columns.begin(), columns.end());
    bool wrapping = false;
    // Goes from right to left so that the numbers still to come stay valid: of 2 and 5, removing 2
    // first would leave 5 at position 4. Wrapping is asked before the column is gone.
    for (auto column = columns.rbegin(); column != columns.rend(); ++column) {
        wrapping = wrapping || style.IsWrappingColumn(*column);
        style.RemoveColumn(*column);
        m_grid->DeleteColumn(*column);
    }
    m_grid->ClearFullySelectedColumns();
    SizeRowsAfterColumnChange(wrapping);
    RecordColumnChange(before);
}

void CProjectTaskSheetView::ShowHeadingMenu(QPoint point)
{
    // Opens only over the heading row, and not over the heading columns.
    const CellId cell = m_grid->GetCellFromPt(point, true);
    if (cell.row != 0 || cell.col < m_grid->GetFixedColumnCount())
        return;
    // The menu takes the button's release: the press that opened it ends here.
    m_grid->EndButtonPress();
    QMenu menu(this);
    QAction* insert = menu.addAction(QStringLiteral("&Insert Column..."));
    QAction* define = menu.addAction(QStringLiteral("&Column Definition..."));
    QAction* hide = menu.addAction(QStringLiteral("&Hide Column"));
    // The point is in viewport coordinates and the menu needs global ones. Dismissing the menu
    // returns null, which matches none of the actions.
    QAction* chosen = menu.exec(m_grid->viewport()->mapToGlobal(point));
    if (chosen == insert)
        OnInsertColumn(cell.col);
    else if (chosen == define)
        OnColumnDefinition(cell.col);
    else if (chosen == hide)
        OnHideColumns(cell.col);
}
