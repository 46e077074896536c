#include "charts/sheet/ProjectTaskSheetView.h"
#include "model/fields/FieldStyles.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/sheet/TaskSheetEditing.h"
#include "charts/sheet/ViewEntryBar.h"
#include "document/ChartDocumentAdapter.h"
#include "document/ClipboardFormats.h"
#include "document/ProjectDocument.h"
#include "grid/GridCellCombo.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/project/ProjectData.h"
#include "platform/UiServices.h"
#include "styles/TaskSheetViewStyle.h"

#include <QContextMenuEvent>
#include <QMimeData>
#include <QTimer>

// Editing in the task sheet: the focus cell and the entry field, in-place
// edits, the commands of the Edit and View menus and the column commands
// of the heading.

namespace {

} // namespace

void CProjectTaskSheetView::RegisterCommands()
{
    // Every command that changes something first commits a typed entry.
    const auto committed = [](auto handler) {
        return [handler] {
            if (ViewEntryBar().CommitIfEditing())
                handler();
        };
    };
    OnCommand(SheetCmd::HideSubtasks, committed([this] { OnHideSubtasks(); }));
    OnCommand(SheetCmd::ShowSubtasks, committed([this] { OnShowSubtasks(); }));
    OnCommand(SheetCmd::ShowAllSubtasks, committed([this] { OnShowAllSubtasks(); }));
    OnCommand(SheetCmd::ShowSummaryTasksOnly, committed([this] { OnShowSummaryTasksOnly(); }));
    OnCommand(SheetCmd::FocusBranch, committed([this] { OnFocusBranch(); }));
    OnUpdateCommand(SheetCmd::FocusBranch, [this](CCmdUI& ui) {
        const CProjectDocument* document = GetProjectDocument();
        ui.Enable(true);
        ui.SetCheck(document != nullptr && document->GetProject().GetFocusIndex() > 0 ? 1 : 0);
    });
    OnCommand(SheetCmd::ToggleOutline, committed([this] { OnToggleOutline(); }));
    OnCommand(SheetCmd::ProjectSummaryTask, committed([this] { OnProjectSummaryTask(); }));
    OnUpdateCommand(SheetCmd::ProjectSummaryTask, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(CurrentStyle().GetProjectSummary() ? 1 : 0);
    });
    OnCommand(SheetCmd::FormatTextStyles, committed([this] {
                  if (m_adapter)
                      CurrentStyle().OnFormatTextStyles(m_adapter.get());
              }));
    OnCommand(SheetCmd::GroupHeaderFormat, [] {});
    // The sheet has no groups: greyed rather than doing nothing.
    OnUpdateCommand(SheetCmd::GroupHeaderFormat, [](CCmdUI& ui) { ui.Enable(false); });
    OnCommand(SheetCmd::EntryOk, [this] { OnEntryOk(); });
    // The entry field is the sheet's while it is active (without these the
    // main window would take it back, empty and read-only, at every idle).
    for (const int id : {SheetCmd::EntryOk, SheetCmd::EntryCancel})
        OnUpdateCommand(id, [](CCmdUI& ui) { ui.Enable(ViewEntryBar().IsEditing()); });
    OnCommand(SheetCmd::EntryCancel, [this] {
        ViewEntryBar().SetText(m_currentText);
        m_grid->setFocus();
    });
    OnCommand(SheetCmd::EntryCancelReadOnly, [this] { m_grid->setFocus(); });
    OnCommand(SheetCmd::EntrySpin, [this] { OnIncDec(); });
    OnCommand(SheetCmd::TaskInformation, committed([this] { OnTaskInformation(); }));
    OnCommand(SheetCmd::EditDelete, [this] { OnDeleteTask(); });
    OnUpdateCommand(SheetCmd::EditDelete, [](CCmdUI& ui) { ui.Enable(true); });
    OnCommand(SheetCmd::InsertBefore, committed([this] { OnInsertTask(false); }));
    OnCommand(SheetCmd::InsertTask, committed([this] { OnInsertTask(true); }));
    OnCommand(SheetCmd::Indent, committed([this] { OnIndent(true); }));
    OnCommand(SheetCmd::Outdent, committed([this] { OnIndent(false); }));
    OnCommand(SheetCmd::EditCopy, [this] { CopyOrCut(false); });
    OnCommand(SheetCmd::EditCut, [this] { CopyOrCut(true); });
    OnUpdateCommand(SheetCmd::EditCopy, [this](CCmdUI& ui) { UpdateCopyCut(ui, false); });
    OnUpdateCommand(SheetCmd::EditCut, [this](CCmdUI& ui) { UpdateCopyCut(ui, true); });
    OnCommand(SheetCmd::EditPasteBefore, [this] { OnPasteBefore(); });
    OnUpdateCommand(SheetCmd::EditPasteBefore, [](CCmdUI& ui) {
        // Into the entry field only text; the sheet itself says what it can
        // paste when asked.
        const QMimeData* data = ClipboardMimeData();
        ui.Enable(!ViewEntryBar().IsEditing() || (data != nullptr && data->hasText()));
    });
    const auto focusColumn = [this] { return m_grid->GetFocusCell().col; };
    OnCommand(SheetCmd::InsertColumn, committed([this, focusColumn] { OnInsertColumn(focusColumn()); }));
    OnCommand(SheetCmd::ColumnDefinition,
              committed([this, focusColumn] { OnColumnDefinition(ColumnCommandTarget(focusColumn())); }));
    OnCommand(SheetCmd::HideColumn, committed([this, focusColumn] { OnHideColumns(focusColumn()); }));
    OnCommand(SheetCmd::FilePrint, [this] { OnFilePrint(false); });
    OnCommand(SheetCmd::FilePrintDirect, [this] { OnFilePrint(true); });
    OnCommand(SheetCmd::FilePrintPreview, [this] { OnFilePrintPreview(); });
    OnCommand(SheetCmd::FilePageSetup, [this] { OnPageSetup(); });
    // The menu's Select All is the grid's, as Ctrl+A.
    for (const int id : {SheetCmd::EditSelectAll, SheetCmd::SelectAll}) {
        OnCommand(id, [this] {
            if (m_grid != nullptr)
                m_grid->SelectAllNotify();
        });
        OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(m_grid != nullptr && m_grid->IsSelectable()); });
    }
}

// ---------------------------------------------------------------- focus and entry field

long CProjectTaskSheetView::OnFocusCellChanged(int row, int col)
{
    CProjectDocument* document = GetProjectDocument();
    const CTaskSheetViewStyle& style = CurrentStyle();
    m_currentTask = GetTaskIndexOfRow(row);
    // The focused row's task is the chart's current task, as the current
    // box is in the charts: whole-chart commands (Goto Project) act on it.
    if (document != nullptr && m_currentTask >= 0)
        document->SetCurrentTask(m_currentTask);
    m_currentField = col >= 0 && col < style.GetColumnCount() ? style.GetColumnField(col) : -1;
    m_currentText.clear();
    QString prompt;
    bool readOnly = true;
    bool numeric = false;
    if (document != nullptr && m_currentField >= 0) {
        const CProjectData& project = document->GetProject();
        readOnly = project.IsFieldReadOnly(m_currentTask, m_currentField);
        if (m_currentTask >= 0 && project.GetTask(m_currentTask) != nullptr) {
            m_currentText = project.FormatTaskFieldAt(m_currentTask, m_currentField, FieldStyle::Plain);
            prompt =
                QStringLiteral("Edit Field (%1)").arg(GetFieldTitle(&project.FieldTitles(), m_currentField));
            numeric = !readOnly && IsSteppedField(m_currentField);
        }
    }
    CViewEntryBar& bar = ViewEntryBar();
    bar.ShowSpin(numeric);
    bar.SetPrompt(prompt);
    bar.SetText(m_currentText);
    bar.SetReadOnly(readOnly);
    return 0;
}

void CProjectTaskSheetView::OnEntryOk()
{
    CViewEntryBar& bar = ViewEntryBar();
    QString text = bar.GetText();
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    m_grid->setFocus();
    const bool emptyRow = m_currentTask == -1 && m_grid->GetFocusCell().row > m_map.Size();
    if ((m_currentTask >= 0 || emptyRow) && m_currentField >= 0) {
        if (CommitFieldText(m_currentTask, m_currentField, text)) {
            bar.SetText(m_currentText);
            // Tab, Up and Down move on as the key would in the sheet.
            const int key = bar.GetLastKey();
            if (key == VK_TAB || key == VK_UP || key == VK_DOWN)
                m_grid->OnKeyDown(key, 0);
        } else {
            bar.FocusAndSelectAll();
        }
    }
    bar.SetLastKey(VK_RETURN);
}

void CProjectTaskSheetView::OnIncDec()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || m_currentField < 0)
        return;
    CViewEntryBar& bar = ViewEntryBar();
    const QString stepped = StepSheetFieldText(*document, bar.GetText(), -bar.GetSpinDelta(), m_currentField);
    bar.SetText(stepped);
}

bool CProjectTaskSheetView::CommitFieldText(int task, int field, const QString& text)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return false;
    const CProjectData& project = document->GetProject();
    if (task < 0) {
        // Typing into an empty row below the tasks makes a new task there;
        // an empty text makes none.
        if (text.trimmed().isEmpty() || !AddSheetTask(*document, field, text))
            return false;
        task = project.GetTaskCount() - 1;
        m_currentTask = task;
    } else if (!EditSheetField(*document, task, field, text)) {
        return false; // the document has shown the field's message
    }
    // The view may have been rebuilt by the edit's hints: the value to show
    // is read again from the model.
    if (task < project.GetTaskCount())
        m_currentText = project.FormatTaskFieldAt(task, field, FieldStyle::Plain);
    return true;
}

// ---------------------------------------------------------------- grid notifications

long CProjectTaskSheetView::OnSheetNotify(int code, int row, int col)
{
    switch (code) {
    case GridNotifyBeginLabelEdit:
        return OnBeginLabelEdit(row, col);
    case GridNotifyEndLabelEdit:
        return OnEndLabelEdit(row, col);
    case NM_RCLICK:
        if (m_headingMenuAt) {
            const QPoint at = *m_headingMenuAt;
            m_headingMenuAt.reset();
            ShowHeadingMenu(at);
        }
        return 0;
    case NM_CLICK:
        if (ViewEntryBar().CommitIfEditing() && IsOnOutlineSymbol(row, col, m_grid->LastButtonDownPoint()))
            PostToggleOutline();
        return 0;
    case NM_DBLCLK:
        OnGridDblClk(row, col);
        return 0;
    case GridNotifyColumnWidthChanged:
        OnColumnWidthChanged(row, col);
        return 0;
    default:
        return 0;
    }
}

void CProjectTaskSheetView::PostToggleOutline()
{
    // After the grid's own handler has returned: the toggle rebuilds the grid.
    QTimer::singleShot(0, this, [this] { OnCmdMsg(SheetCmd::ToggleOutline); });
}

long CProjectTaskSheetView::OnBeginLabelEdit(int row, int col)
{
    const CProjectDocument* document = GetProjectDocument();
    const CTaskSheetViewStyle& style = CurrentStyle();
    m_currentTask = GetTaskIndexOfRow(row);
    m_currentField = col >= 0 && col < style.GetColumnCount() ? style.GetColumnField(col) : -1;
    if (document == nullptr || m_currentField < 0)
        return -1;
    const CProjectData& project = document->GetProject();
    const bool locked = project.IsFieldReadOnly(m_currentTask, m_currentField);
    if (m_currentTask >= 0 && project.GetTask(m_currentTask) != nullptr) {
        const QStringList options = FieldOptionWords(project, m_currentField);
        if (!options.isEmpty())
            m_grid->VirtualComboCell().SetOptions(options);
    }
    return locked ? -1 : 0;
}

long CProjectTaskSheetView::OnEndLabelEdit(int row, int col)
{
    const CTaskSheetViewStyle& style = CurrentStyle();
    const int task = GetTaskIndexOfRow(row);
    const int field = col >= 0 && col < style.GetColumnCount() ? style.GetColumnField(col) : -1;
    m_currentTask = task;
    m_currentField = field;
    const bool emptyRow = task == -1 && row > m_map.Size();
    if ((task >= 0 || emptyRow) && field >= 0) {
        const QString text = m_grid->GetKeptEditText();
        if (CommitFieldText(task, field, text))
            ViewEntryBar().SetText(m_currentText);
        else if (!(emptyRow && text.trimmed().isEmpty()))
            return GridEditRefused; // the field's message was shown; the text stays to be mended
    }
    // The grid keeps nothing: the next paint shows the model's value.
    return GridEditKeepOld;
}

void CProjectTaskSheetView::OnGridDblClk(int row, int col)
{
    if (!ViewEntryBar().CommitIfEditing())
        return;
    const CProjectDocument* document = GetProjectDocument();
    if (row == 0) {
        OnColumnDefinition(col);
        return;
    }
    const int task = GetTaskIndexOfRow(row);
    if (document != nullptr && task > 0 && document->GetProject().IsSummaryTask(task) &&
        col < m_grid->GetFixedColumnCount()) {
        PostToggleOutline();
        return;
    }
    OnTaskInformation();
}

bool CProjectTaskSheetView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_grid == nullptr)
        return CView::eventFilter(watched, event);
    if (watched == m_grid->viewport() && event->type() == QEvent::ContextMenu) {
        const QPoint at = static_cast<QContextMenuEvent*>(event)->pos();
        // A right press that may start a drag of the selected columns opens
        // the menu only once the button comes up without a drag.
        if (m_grid->IsRightDragPending())
            m_headingMenuAt = at;
        else
            ShowHeadingMenu(at);
        return true;
    }
    if (watched == m_grid->viewport() && OnDragEvent(event))
        return true;
    return CView::eventFilter(watched, event);
}
