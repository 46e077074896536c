/*
 * Serves the sheet's selection to the clipboard and carries out its copy, cut and paste commands.
 * CopyOrCut checks the selection, then hands a clipboard source built on this view to the
 * clipboard. The Render and Write methods produce the bytes: the text, RTF and HTML ones go
 * through GetCopyBlock, while task data comes from the fully selected rows. Each of them reads the
 * selection and the document anew when it is called, so the result follows their state at that
 * moment.
 */
#include "charts/sheet/ProjectTaskSheetView.h"

#include "charts/sheet/TaskSheetEditing.h"
#include "charts/sheet/ViewEntryBar.h"
#include "document/ChartDocumentAdapter.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "platform/UiServices.h"
#include "styles/TaskSheetViewStyle.h"

#include "document/ClipboardSource.h"

#include <QIODevice>
#include <QMimeData>

#include <memory>

// The task sheet's clipboard: blocks of cells and whole tasks copied as
// TAB- and comma-separated text, RTF and HTML.

namespace {

const QString kNotValidSelection = QStringLiteral("This is not a valid selection.\n\nEither select fulls "
                                                  "rows, or select the same columns for each row that is "
                                                  "selected.");
const QString kNothingToCopy = QStringLiteral(
    "There is nothing to cut or copy.\n\nSelect the information you want to cut or copy, making "
    "sure your selection contains cells that are not empty.");
const QString kRowWithoutTask = QStringLiteral("The row you selected does not contain a task.\n\nSelect a "
                                               "row containing task information, and then try again.");
const QString kCutUnimplemented = QStringLiteral("Cell data copied, but CUT is unimplemented.");

} // namespace

// Collects columns, text styles and rows of the selection into one block that the three renderers
// share. The block is cleared first, so it is empty when false reports a selection that does not
// form a block.
bool CProjectTaskSheetView::GetCopyBlock(SSheetCopyBlock& block)
{
    block = {};
    std::vector<int> rows, cols;
    GetSelectedCells(rows, cols);
    if (!GetSelectedBlock(rows, cols))
        return false;
    // Must come before the loop below, which takes the widths from the style and not from the
    // grid.
    SaveColumnWidths();
    const CTaskSheetViewStyle& style = CurrentStyle();
    const CProjectDocument* document = GetProjectDocument();
    for (const int col : cols) {
        SSheetCopyColumn column;
        column.align = style.GetColumnDataAlign(col);
        column.width = style.GetColumnWidth(col);
        // Only the name column is marked for outlining, and only while the style indents names.
        column.outline = style.GetColumnField(col) == FieldId::Name && style.GetIndentName();
        block.columns.push_back(column);
    }
    block.styles.assign(style.GetTextStyles().begin(), style.GetTextStyles().end());
    for (const int row : rows) {
        const int value = GetTaskIndexOfRow(row);
        // Only -1 ends the block. Any other negative value is a row without a task inside the
        // sheet and keeps its place: values 3, -2, 4, -1 give three rows, the middle one with no
        // texts.
        if (value == -1)
            break; // past the last task: the rest is empty
        SSheetCopyRow copied;
        copied.task = value >= 0;
        if (copied.task && document != nullptr && m_adapter) {
            copied.style = style.GetTaskTextStyle(value, *m_adapter);
            copied.indentLevel = style.GetTaskIndent(value, *m_adapter);
            for (const int col : cols)
                copied.texts.append(m_adapter->GetTaskFieldText(value, style.GetColumnField(col),
                                                                style.GetColumnFormat(col)));
        } else {
            // Also reached for a real task when there is no document or adapter: that row still
            // counts as a task but has no texts.
            copied.style = style.GetDefaultTextStyle();
        }
        block.rows.push_back(std::move(copied));
    }
    return true;
}

QByteArray CProjectTaskSheetView::RenderText(char separator)
{
    SSheetCopyBlock block;
    // An invalid selection gives empty bytes, which WriteSheetBytes reports as a failure.
    return GetCopyBlock(block) ? RenderSheetText(block, separator) : QByteArray();
}

QByteArray CProjectTaskSheetView::RenderRtf()
{
    SSheetCopyBlock block;
    return GetCopyBlock(block) ? RenderSheetRtf(block) : QByteArray();
}

QByteArray CProjectTaskSheetView::RenderHtml()
{
    SSheetCopyBlock block;
    return GetCopyBlock(block) ? RenderSheetHtml(block) : QByteArray();
}

namespace {

bool WriteSheetBytes(QIODevice& file, const QByteArray& bytes)
{
    // Having nothing to write counts as failure, and so does a partial write or an error from the
    // device.
    return !bytes.isEmpty() && file.write(bytes) == bytes.size();
}

} // namespace

bool CProjectTaskSheetView::WriteCsv(QIODevice& file)
{
    return WriteSheetBytes(file, RenderText(','));
}

bool CProjectTaskSheetView::WriteText(QIODevice& file)
{
    return WriteSheetBytes(file, RenderText('\t'));
}

bool CProjectTaskSheetView::WriteRtf(QIODevice& file)
{
    return WriteSheetBytes(file, RenderRtf());
}

bool CProjectTaskSheetView::WriteHtml(QIODevice& file)
{
    return WriteSheetBytes(file, RenderHtml());
}

// The two reference formats succeed without writing a byte, because a drop only asks whether they
// are offered and takes the dragged items from the view itself. Task data needs at least one fully
// selected row, so a selection of single cells returns false.
bool CProjectTaskSheetView::WriteFormat(EClipboardFormat format, QIODevice& file)
{
    if (format == EClipboardFormat::TaskReference || format == EClipboardFormat::ColumnReference)
        return true;
    CProjectDocument* document = GetProjectDocument();
    if (format != EClipboardFormat::TaskData || document == nullptr)
        return false;
    std::vector<int> tasks = RowsToTaskIndices(m_grid->FullySelectedRows());
    // The same reduction as in CopyOrCut, so for one selection the data is built from the very
    // list of tasks that a cut deletes.
    RemoveDescendants(tasks);
    return !tasks.empty() && WriteSheetBytes(file, SheetTasksAsData(*document, tasks));
}

void CProjectTaskSheetView::CopyOrCut(bool cut)
{
    // While a value is typed, the commands work on the entry field's text.
    if (ViewEntryBar().IsEditing()) {
        if (cut)
            EntryField().Cut();
        else
            EntryField().Copy();
        return;
    }
    std::vector<int> rows, cols;
    GetSelectedCells(rows, cols);
    if (!GetSelectedBlock(rows, cols)) {
        AfxMessageBox(kNotValidSelection, MB::OK | MB::ICONERROR);
        return;
    }
    // Until SetClipboard takes it over, the source belongs to this function: every early return
    // below destroys it and leaves the clipboard as it was.
    auto source = std::make_unique<CClipboardSource>(this, false);
    if (m_grid->FullySelectedRows().empty()) {
        if (HasNoTaskRows(rows)) {
            AfxMessageBox(kNothingToCopy, MB::OK | MB::ICONERROR);
            return;
        }
        CClipboardSource::SetClipboard(std::move(source));
        // A cut of cells has already copied them at this point; the message says that their
        // contents stay in the sheet.
        if (cut)
            AfxMessageBox(kCutUnimplemented, MB::OK | MB::ICONERROR);
        return;
    }
    if (HasNoTaskRows(m_grid->FullySelectedRows())) {
        AfxMessageBox(kRowWithoutTask, MB::OK | MB::ICONERROR);
        return;
    }
    std::vector<int> tasks = RowsToTaskIndices(m_grid->FullySelectedRows());
    // Task index 0 is the project summary task. It can be copied but not cut, so one such row
    // refuses the whole cut before anything is placed on the clipboard.
    if (cut && std::find(tasks.begin(), tasks.end(), 0) != tasks.end()) {
        AfxMessageBox(ProjectSummaryTaskMessage(), MB::OK | MB::ICONERROR);
        return;
    }
    RemoveDescendants(tasks);
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    if (document->IsLinked()) {
        // A plan's tasks go to the plan's own clipboard.
        document->CutCopyLinkedTasks(document->GetTopTaskIndex(), !cut);
        return;
    }
    // Offered for whole tasks only; this is the format that OnPasteBefore looks for.
    source->AddFormat(EClipboardFormat::TaskData);
    // The clipboard is set before the deletion because WriteFormat builds the data from the
    // selected rows and the live document, both of which the deletion changes.
    CClipboardSource::SetClipboard(std::move(source));
    if (cut)
        DeleteSheetTasks(*document, tasks, true, TaskRemoval::Cut);
}

void CProjectTaskSheetView::UpdateCopyCut(CCmdUI& ui, bool cut)
{
    const QString plain = cut ? QStringLiteral("Cu&t\tCtrl+X") : QStringLiteral("&Copy\tCtrl+C");
    if (ViewEntryBar().IsEditing()) {
        ui.SetText(plain);
        ui.Enable(EntryField().HasSelectedText());
        return;
    }
    const bool rows = !m_grid->FullySelectedRows().empty();
    // Outside the entry field the command stays enabled whatever is selected; CopyOrCut explains
    // an unusable selection with a message.
    ui.Enable(true);
    if (cut)
        ui.SetText(rows ? QStringLiteral("Cu&t Task\tCtrl+X") : QStringLiteral("Cu&t Cell\tCtrl+X"));
    else
        ui.SetText(rows ? QStringLiteral("&Copy Task\tCtrl+C") : QStringLiteral("&Copy Cell\tCtrl+C"));
}

void CProjectTaskSheetView::OnPasteBefore()
{
    if (ViewEntryBar().IsEditing()) {
        EntryField().Paste();
        return;
    }
    const QMimeData* data = ClipboardMimeData();
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    // Tasks a plan put on its clipboard come from the plan.
    if (MimeOffers(data, EClipboardFormat::Dara)) {
        // Tested ahead of the task data, so the plan's own clipboard wins when both formats are
        // offered.
        document->PasteTasks(InsertRelation::At, GetCurrentTaskIndex());
        return;
    }
    if (!MimeOffers(data, EClipboardFormat::TaskData))
        return;
    // The data ends where the clipboard's bytes end: nothing beyond them is read.
    PasteSheetTasks(*document, SheetClipboardText(MimeFormatData(data, EClipboardFormat::TaskData)),
                    GetCurrentTaskIndex());
}
