#include "charts/sheet/ProjectTaskSheetView.h"

#include "charts/sheet/TaskSheetEditing.h"
#include "charts/sheet/ViewEntryBar.h"
#include "document/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "platform/UiServices.h"
#include "styles/TaskSheetViewStyle.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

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

bool CProjectTaskSheetView::GetCopyBlock(SSheetCopyBlock& block)
{
    block = {};
    std::vector<int> rows, cols;
    GetSelectedCells(rows, cols);
    if (!GetSelectedBlock(rows, cols))
        return false;
    SaveColumnWidths();
    const CTaskSheetViewStyle& style = CurrentStyle();
    const CProjectDocument* document = GetProjectDocument();
    for (const int col : cols) {
        SSheetCopyColumn column;
        column.align = style.GetColumnDataAlign(col);
        column.width = style.GetColumnWidth(col);
        column.outline = style.GetColumnField(col) == FieldId::Name && style.GetIndentName();
        block.columns.push_back(column);
    }
    block.styles.assign(style.GetTextStyles().begin(), style.GetTextStyles().end());
    for (const int row : rows) {
        const int value = GetTaskIndexOfRow(row);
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
            copied.style = style.GetDefaultTextStyle();
        }
        block.rows.push_back(std::move(copied));
    }
    return true;
}

QByteArray CProjectTaskSheetView::RenderText(char separator)
{
    SSheetCopyBlock block;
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

void CProjectTaskSheetView::PutBlockOnClipboard(const SSheetCopyBlock& block, const QByteArray& taskData)
{
    auto* data = new QMimeData;
    const QByteArray text = RenderSheetText(block, '\t');
    data->setText(QString::fromUtf8(text));
    data->setData(QStringLiteral("text/csv"), RenderSheetText(block, ','));
    data->setData(QStringLiteral("text/rtf"), RenderSheetRtf(block));
    const QByteArray html = RenderSheetHtml(block);
    // Receivers that read HTML take the fragment; the envelope stays with
    // the clipboard's own format name.
    const qsizetype start = html.indexOf("<html>");
    data->setHtml(QString::fromUtf8(html.mid(start < 0 ? 0 : start)));
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\""), html);
    if (!taskData.isEmpty())
        data->setData(kTaskDataMime, taskData);
    QApplication::clipboard()->setMimeData(data);
}

void CProjectTaskSheetView::CopyOrCut(bool cut)
{
    if (ViewEntryBar().IsEditing())
        return; // the entry field copies its own text
    std::vector<int> rows, cols;
    GetSelectedCells(rows, cols);
    if (!GetSelectedBlock(rows, cols)) {
        AfxMessageBox(kNotValidSelection, MB::OK | MB::ICONERROR);
        return;
    }
    SSheetCopyBlock block;
    GetCopyBlock(block);
    if (m_grid->FullySelectedRows().empty()) {
        if (HasNoTaskRows(rows)) {
            AfxMessageBox(kNothingToCopy, MB::OK | MB::ICONERROR);
            return;
        }
        PutBlockOnClipboard(block, {});
        if (cut)
            AfxMessageBox(kCutUnimplemented, MB::OK | MB::ICONERROR);
        return;
    }
    if (HasNoTaskRows(m_grid->FullySelectedRows())) {
        AfxMessageBox(kRowWithoutTask, MB::OK | MB::ICONERROR);
        return;
    }
    std::vector<int> tasks = RowsToTaskIndices(m_grid->FullySelectedRows());
    if (cut && std::find(tasks.begin(), tasks.end(), 0) != tasks.end()) {
        AfxMessageBox(ProjectSummaryTaskMessage(), MB::OK | MB::ICONERROR);
        return;
    }
    RemoveDescendants(tasks);
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    PutBlockOnClipboard(block, SheetTasksAsData(*document, tasks));
    if (cut)
        DeleteSheetTasks(*document, tasks, true, 2);
}

void CProjectTaskSheetView::UpdateCopyCut(CCmdUI& ui, bool cut)
{
    const QString plain = cut ? QStringLiteral("Cu&t\tCtrl+X") : QStringLiteral("&Copy\tCtrl+C");
    if (ViewEntryBar().IsEditing()) {
        ui.SetText(plain);
        return; // the entry field's own state
    }
    const bool rows = !m_grid->FullySelectedRows().empty();
    ui.Enable(true);
    if (cut)
        ui.SetText(rows ? QStringLiteral("Cu&t Task\tCtrl+X") : QStringLiteral("Cu&t Cell\tCtrl+X"));
    else
        ui.SetText(rows ? QStringLiteral("&Copy Task\tCtrl+C") : QStringLiteral("&Copy Cell\tCtrl+C"));
}

void CProjectTaskSheetView::OnPasteBefore()
{
    if (ViewEntryBar().IsEditing())
        return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    CProjectDocument* document = GetProjectDocument();
    if (data == nullptr || document == nullptr || !data->hasFormat(kTaskDataMime))
        return;
    // The data ends where the clipboard's bytes end: nothing beyond them is read.
    const QByteArray bytes = data->data(kTaskDataMime);
    PasteSheetTasks(*document, bytes, GetCurrentTaskIndex());
}
