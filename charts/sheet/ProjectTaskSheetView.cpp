/*
 * Shows a project's tasks in a grid that stores no values: the row map gives each row a task or an
 * empty line, and GetCellInfo answers for a cell from the map, the current style and the document
 * adapter when the grid asks. Document hints arrive in OnUpdate, which either rebuilds the grid or
 * only measures and repaints rows. A rebuild takes column widths from the style and the focus from
 * m_currentTask and m_currentField, so code that changes rows saves these first. The outline
 * commands follow that order: change the project's key lists, save, rebuild.
 */
#include "charts/sheet/ProjectTaskSheetView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/print/PrintPreview.h"
#include "charts/sheet/ViewEntryBar.h"
#include "document/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "grid/GridCellCombo.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/project/ProjectData.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/MDIFrameWnd.h"
#include "styles/SheetCellStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/TextFont.h"
#include "styles/ViewList.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <climits>
#include <span>
#include <utility>

// Construction, the style, the row map, building and sizing the grid, the
// cells, the document's hints and the outline commands; editing is in
// ProjectTaskSheetViewEdit.cpp, the task and column commands in
// ProjectTaskSheetViewTasks.cpp, the clipboard in
// ProjectTaskSheetViewCopy.cpp, dragging in ProjectTaskSheetViewDrag.cpp
// and printing in ProjectTaskSheetViewPrint.cpp.

const CRuntimeClass CProjectTaskSheetView::kRuntimeClass{"CProjectTaskSheetView", 0,
                                                         &CreateRuntimeObject<CProjectTaskSheetView>};

namespace {

constexpr int kOutlineImageSize = 11;
const QString kMeasureText = QStringLiteral("Xy1234");

// The outline symbols of the name column, by symbol state: minus for an
// expanded summary, plus for a collapsed one, nothing for a leaf task.
std::unique_ptr<CGridImageList> MakeOutlineImages()
{
    using Info = SSheetCellDrawInfo;
    // GetCellInfo uses the symbol state directly as the index of the image, so the images must be
    // added in exactly this order.
    static_assert(Info::kExpanded == 0 && Info::kCollapsed == 1 && Info::kLeaf == 2);
    auto images = std::make_unique<CGridImageList>();
    for (int kind = Info::kExpanded; kind <= Info::kLeaf; ++kind) {
        QPixmap image(kOutlineImageSize, kOutlineImageSize);
        image.fill(Qt::transparent);
        // A leaf still gets its own, fully transparent image, which keeps index 2 valid.
        if (kind != Info::kLeaf) {
            QPainter painter(&image);
            painter.setPen(QColor(128, 128, 128));
            painter.setBrush(Qt::white);
            // With its one pixel outline the box covers pixels 1 to 9 of 11, so pixel 5 is its
            // middle and both strokes, 3 to 7, are centred on it.
            painter.drawRect(1, 1, 8, 8);
            painter.setPen(Qt::black);
            painter.drawLine(3, 5, 7, 5);
            if (kind == Info::kCollapsed)
                painter.drawLine(5, 3, 5, 7);
        }
        images->Add(image);
    }
    return images;
}

// A text style's font as the grid draws it, at its height on the screen.
GridFont SheetGridFont(const CTextFont& textFont, int height)
{
    GridFont font;
    font.face = textFont.GetFaceName();
    // The sign is dropped, so -13 and 13 both give a height of 13.
    font.height = height < 0 ? -height : height;
    // 700 and 400 are the usual weights of bold and normal type.
    font.weight = textFont.IsBold() ? 700 : 400;
    font.italic = textFont.IsItalic();
    font.underline = textFont.IsUnderline();
    return font;
}

} // namespace

CProjectTaskSheetView::CProjectTaskSheetView()
    : m_outlineImages(MakeOutlineImages()), m_style(std::make_unique<CTaskSheetViewStyle>())
{
    // The view's own style must be usable from the start: CurrentStyle returns it as long as no
    // document offers a task sheet style.
    m_style->ResetToDefaults(GridContent::TaskName);
    m_style->UpdateDerivedData();
    // The view writes the four text formats itself.
    for (const EClipboardFormat format : {EClipboardFormat::Csv, EClipboardFormat::PlainText,
                                          EClipboardFormat::RichText, EClipboardFormat::Html})
        SetCapability(format, kOfferedByView);
    setFocusPolicy(Qt::StrongFocus);
    // Comes after the images and the style are made, since the grid is given a plain pointer to
    // the images and its callback reads the style.
    MakeGrid();
    RegisterCommands();
}

CProjectTaskSheetView::~CProjectTaskSheetView()
{
    // An open preview draws through the grid: it goes before anything else.
    delete PrintPreviewOf(*this);
    // The grid goes first: nothing it does on its way may reach a view
    // whose members are gone, nor the view a grid half taken apart.
    CMyGridCtrl* grid = std::exchange(m_grid, nullptr);
    // m_grid is null from here on, so OnUpdate, GetCellInfo, resizeEvent and focusInEvent return
    // without touching the grid while it is deleted.
    if (grid != nullptr) {
        grid->viewport()->removeEventFilter(this);
        delete grid;
    }
}

void CProjectTaskSheetView::MakeGrid()
{
    m_grid = new CMyGridCtrl(this);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->SetOwner(this, kGridId);
    m_grid->SetVirtualMode(true);
    // In virtual mode the grid calls this for the content of a cell, so a changed task needs a
    // repaint and not a store into the grid.
    m_grid->SetCallbackFunc([this](GridDispInfo& info, std::intptr_t) { GetCellInfo(info); }, 0);
    // The view keeps ownership of the images; the grid must not outlive them.
    m_grid->SetImageList(m_outlineImages.get());
    m_grid->setGeometry(rect());
    m_grid->viewport()->installEventFilter(this);
    m_grid->viewport()->setAcceptDrops(true);
    m_grid->SetDragStartHandler([this](int mode, QPoint point) { OnDragStart(mode, point); });
}

CProjectDocument* CProjectTaskSheetView::GetProjectDocument() const
{
    return dynamic_cast<CProjectDocument*>(GetDocument());
}

// Picks the style in this order: the document's current view if it is a task sheet, else the first
// task sheet in the list, else the view's own style. The result is looked up at each call and
// belongs to the document in the first two cases, so changes to it change the document's view, and
// a reference should not be kept across changes of the view list.
CTaskSheetViewStyle& CProjectTaskSheetView::CurrentStyle() const
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return *m_style;
    const CViewList& views = document->GetViewList();
    if (auto* named = dynamic_cast<CTaskSheetViewStyle*>(views.FindViewByName(views.GetCurrentViewName())))
        return *named;
    for (int i = 0; i < views.GetCount(); ++i)
        if (auto* first = dynamic_cast<CTaskSheetViewStyle*>(views.GetAt(i)))
            return *first;
    return *m_style;
}

// ---------------------------------------------------------------- rows

int CProjectTaskSheetView::GetRowOfTask(int index) const
{
    // Row 0 is the heading, so 0 serves as the answer for a task that is not shown. With map rows
    // {0, 4, 7}, task 4 is in row 2 and task 5 gives 0. Negative values mark rows without a task
    // and are not searched for.
    if (index < 0)
        return 0;
    const auto found = std::find(m_map.rows.begin(), m_map.rows.end(), index);
    return found == m_map.rows.end() ? 0 : int(found - m_map.rows.begin()) + 1;
}

int CProjectTaskSheetView::GetTaskIdOfRowValue(int value) const
{
    // Three kinds of row value: -1 has no ID, a value below -1 is an empty row holding the
    // complement of its ID (-6 gives 5), and the others are task indexes.
    if (value == -1)
        return -1;
    if (value < -1)
        return ~value;
    const CProjectDocument* document = GetProjectDocument();
    return document ? document->GetProject().GetTaskID(value) : -1;
}

void CProjectTaskSheetView::BuildRowMap()
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr) {
        m_map = {};
        return;
    }
    // The map depends on the tasks, the project summary switch and whether the chart is linked;
    // after a change to one of them it is stale until built again.
    BuildTaskSheetRowMap(document->GetProject(), CurrentStyle().GetProjectSummary(), document->IsLinked(),
                         m_map);
}

void CProjectTaskSheetView::StoreBorderKeys()
{
    // Does nothing before the adapter exists.
    if (m_adapter)
        CurrentStyle().StoreBorderKeys(*m_adapter);
}

int CProjectTaskSheetView::MeasuredRowHeight()
{
    // One line in the sheet's font, or in the heading column's when that
    // is taller: every row of one line is as high, tasks and empty rows.
    const bool headingColumn = CurrentStyle().GetLockFirst() && m_grid->GetColumnCount() > 1;
    // Row 1 stands for the data rows. With a locked first column the sheet's own font is found in
    // column 1, as column 0 is drawn as a heading.
    const int data = m_grid->GetCellTextExtent(1, headingColumn ? 1 : 0, kMeasureText).height();
    return headingColumn ? std::max(data, m_grid->GetCellTextExtent(1, 0, kMeasureText).height()) : data;
}

void CProjectTaskSheetView::RebuildGrid(CViewUpdateHint* record)
{
    CTaskSheetViewStyle& style = CurrentStyle();
    BuildRowMap();
    // Read while the old rows are still in place; it is put back after sizing.
    const int keptScroll = m_grid->GetScrollPos32(SB_VERT);
    // The place to come back to, taken before the grid changes under it.
    const int keptTask = m_currentTask;
    const int keptField = m_currentField;
    // Editing stays off until rows, columns and focus fit the new map.
    m_grid->SetEditable(false);
    m_grid->SetHeaderHighlight(false);
    m_grid->SetRowResize(false);
    m_grid->SetAutoSizeStyle(3);
    // The mask keeps the three colour bytes and drops the top one.
    m_grid->SetGridBkColour(GridColour(style.GetBackColor() & 0xFFFFFF));
    m_grid->ResetSelectedRange();
    m_grid->ClearFullySelectedColumns();
    // Run after the selection is reset, so that both lists end up empty and no heading stays
    // marked for rows that are about to change.
    m_grid->UpdateFullSelection();
    m_grid->SetFocusCell(-1, -1);

    // The counts: every map entry below the heading row, and empty rows
    // after them to type new tasks into.
    const bool counted =
        m_grid->SetRowCount(GridRowsFor(m_map.Size())) && m_grid->SetColumnCount(style.GetColumnCount()) &&
        m_grid->SetFixedRowCount(1) &&
        m_grid->SetFixedColumnCount(style.GetLockFirst() && style.GetColumnCount() > 0 ? 1 : 0);
    if (!counted)
        return; // the grid has said that memory ran out; it keeps what was set
    SizeGrid(m_map.Size());
    // Needs the row heights from SizeGrid, as they decide the end of the scroll range. A kept
    // position of 900 becomes 400 when the new sheet only scrolls that far.
    m_grid->SetScrollPos32(SB_VERT, std::min(keptScroll, m_grid->GetScrollMax(SB_VERT)));
    // Both members are put back because focus changes reported during the rebuild can overwrite
    // them, and FocusAfterBuild reads them next.
    m_currentTask = keptTask;
    m_currentField = keptField;
    FocusAfterBuild(record);
    m_grid->SetEditable(true);
    m_grid->SetFixedRowSelection(true);
    m_grid->SetFixedColumnSelection(true);
    m_grid->SetHeaderSort(false);
    m_grid->Refresh();
}

void CProjectTaskSheetView::SizeGrid(int rowsToMeasure)
{
    CTaskSheetViewStyle& style = CurrentStyle();
    // What is typed into an empty row shows in the sheet's own font.
    const CSheetCellStyle& text = style.GetTextStyle(style.GetDefaultTextStyle());
    // The default cell's font goes first: the heights and widths measured below depend on it.
    const GridFont font = SheetGridFont(text.Font(), text.GetFontHeight());
    m_grid->GetDefaultCell(false, false)->SetFont(&font);
    m_measuredHeight = MeasuredRowHeight();
    const QSize measured(m_grid->GetCellTextExtent(1, 0, kMeasureText).width(), m_measuredHeight);
    // The four combinations are the default cells for data, heading row, heading column and
    // corner; all get the same size.
    for (const bool fixedRow : {false, true})
        for (const bool fixedCol : {false, true}) {
            CGridDefaultCell* cell = m_grid->GetDefaultCell(fixedRow, fixedCol);
            cell->SetWidth(measured.width());
            cell->SetHeight(measured.height());
        }
    // Empty rows start after the last map entry, with 10 entries at row 11. They have no content
    // to measure and get the height of one line.
    for (int row = m_map.Size() + 1; row < m_grid->GetRowCount(); ++row)
        m_grid->SetRowHeight(row, m_measuredHeight);
    // A width below 1 asks for the best fit of the column's content.
    for (int col = 0; col < style.GetColumnCount(); ++col) {
        // The fitted width is written back to the style, so the next build uses it without fitting
        // again.
        if (style.GetColumnWidth(col) < 1) {
            m_grid->AutoSizeColumn(col, 0, false);
            style.SetColumnWidth(col, m_grid->GetColumnWidth(col));
        }
        m_grid->SetColumnWidth(col, style.GetColumnWidth(col));
    }
    // Comes after the columns, since wrapped text needs its final width to give a height. Row 0 is
    // included, which sizes the heading row as well.
    for (int row = 0; row <= rowsToMeasure && row < m_grid->GetRowCount(); ++row)
        m_grid->AutoSizeRow(row, false);
    m_grid->ResetScrollBars();
}

void CProjectTaskSheetView::FocusAfterBuild(CViewUpdateHint* record)
{
    const CProjectDocument* document = GetProjectDocument();
    int task = m_currentTask;
    int field = m_currentField;
    if (record != nullptr && document != nullptr) {
        // m_first is a task's key, not its index, and m_second a field. A key that is no longer
        // found leaves the earlier current task in place.
        if (record->m_first >= 0) {
            const int found = document->GetProject().FindTaskIndex(CTaskKey(std::uint32_t(record->m_first)));
            if (found >= 0)
                task = found;
        }
        if (record->m_second >= 0)
            field = record->m_second;
    }
    // A task that is not shown, inside a collapsed summary for instance, leaves the grid without a
    // focus cell.
    const int row = GetRowOfTask(task);
    if (row <= 0)
        return;
    const int fixed = m_grid->GetFixedColumnCount();
    // The focus is kept out of the heading column: with one fixed column, a field found in column
    // 0 puts it in column 1.
    const int col = std::max(CurrentStyle().FindColumnOfField(field), fixed);
    m_grid->SetFocusCell(row, std::min(col, std::max(fixed, m_grid->GetColumnCount() - 1)));
    // The focus stays in view when the rows before it changed.
    if (!m_grid->IsCellVisible(row, col))
        m_grid->EnsureVisibleWhenShown(row, col);
}

void CProjectTaskSheetView::SaveColumnWidths()
{
    CTaskSheetViewStyle& style = CurrentStyle();
    // Both counts limit the loop, because the style may already have other columns than the grid
    // still shows.
    for (int col = 0; col < style.GetColumnCount() && col < m_grid->GetColumnCount(); ++col)
        style.SetColumnWidth(col, m_grid->GetColumnWidth(col));
}

int CProjectTaskSheetView::GetCurrentTaskIndex()
{
    const CellId focus = m_grid->GetFocusCell();
    // Also updates m_currentField as a side effect; without a valid focus column the last field is
    // kept. The result is negative when the focus is not on a task.
    if (focus.col >= 0 && focus.col < CurrentStyle().GetColumnCount())
        m_currentField = CurrentStyle().GetColumnField(focus.col);
    return GetTaskIndexOfRow(focus.row);
}

void CProjectTaskSheetView::RemeasureRows()
{
    // Widths the user dragged are in the grid only. SizeGrid sets the columns from the style, so
    // without this step they would jump back.
    SaveColumnWidths();
    CurrentStyle().UpdateDerivedData();
    SizeGrid(m_map.Size());
    m_grid->Refresh();
}

void CProjectTaskSheetView::RefreshOrRebuild(CViewUpdateHint* record)
{
    // Values changed but the rows may be the same: then only the hinted
    // task's row is measured again, so an edit costs what it changes.
    const STaskSheetRowMap before = m_map;
    // Overwrites m_map, which is why the old map is copied first.
    BuildRowMap();
    // The counts are compared as well as the map: a style with one more column needs a rebuild
    // though its rows are the same.
    if (m_map == before && m_grid->GetColumnCount() == CurrentStyle().GetColumnCount() &&
        m_grid->GetRowCount() == GridRowsFor(m_map.Size())) {
        RemeasureTaskRow(record);
        m_grid->Refresh();
        return;
    }
    RebuildGrid(record);
}

void CProjectTaskSheetView::RemeasureTaskRow(CViewUpdateHint* record)
{
    const CProjectDocument* document = GetProjectDocument();
    if (record == nullptr || document == nullptr)
        return;
    // A field edit names its task in the list and its field as both values.
    const CProjectData& project = document->GetProject();
    // A hint without a task key means the project's current row.
    const CTaskKey key = record->ChangedTaskKey();
    const int row = GetRowOfTask(key.IsNone() ? project.GetCurrentRow() : project.FindTaskIndex(key));
    // Row 0 would be the heading, the answer for a task that is not shown, and is skipped.
    if (row > 0 && m_grid->AutoSizeRow(row, true))
        m_grid->InvalidateCellRect(row, 0);
}

void CProjectTaskSheetView::RefreshScheduledRows(CViewUpdateHint& record)
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || !m_adapter)
        return;
    // The rows stay what they were: a schedule changes no outline. The
    // border key is taken again of the tasks whose look may have changed;
    // of the rows, those on screen are painted again (the others are drawn
    // from the tasks when shown), so that an edit that moves many tasks
    // costs what the window shows.
    const CProjectData& project = document->GetProject();
    // The border keys are stored in these items, also for tasks that are off screen.
    CChartItemMap& items = m_adapter->ChartItems();
    // The rows on screen by their tasks, each looked up by the changed tasks
    // (a window's worth, where the changed tasks may be most of the chart).
    struct SShownRow
    {
        int task, row;
        bool changed;
    };
    std::vector<SShownRow> shown;
    const CCellRange visible = m_grid->GetVisibleNonFixedCellRange();
    // Starts at row 1 at the earliest, since the heading row shows no task.
    for (int row = std::max(1, visible.minRow); visible.IsValid() && row <= visible.maxRow; ++row)
        shown.push_back({GetTaskIndexOfRow(row), row, false});
    // Order by task is what the binary searches below rely on. Rows without a task have negative
    // values and come first.
    std::sort(shown.begin(), shown.end(),
              [](const SShownRow& a, const SShownRow& b) { return a.task < b.task; });
    // Marks the rows on screen of these tasks; most changed tasks are off screen.
    const auto mark = [&shown](std::span<const int> indexes) {
        for (const int index : indexes) {
            // Indexes outside the window's range of tasks are dropped before the search. Negative
            // ones are refused too, so empty rows are not marked.
            if (index < 0 || shown.empty() || index < shown.front().task || index > shown.back().task)
                continue;
            const auto at =
                std::lower_bound(shown.begin(), shown.end(), index,
                                 [](const SShownRow& entry, int task) { return entry.task < task; });
            for (auto it = at; it != shown.end() && it->task == index; ++it)
                it->changed = true;
        }
    };
    // The first RestyledCount keys are tasks that may look different; the rest only show other
    // values. The count is limited to the keys that are there.
    const int restyled = std::min(record.RestyledCount(), static_cast<int>(record.m_keys.size()));
    // When every key has its row, the task index is read from m_rows and needs no search by key.
    const bool rowsGiven = record.m_rows.size() == record.m_keys.size();
    // The tasks that show other values alone matter on screen only. A
    // schedule lists them in row order: of those, only the rows within the
    // window's tasks are looked at.
    size_t end = record.m_keys.size();
    // With no row on screen there is nothing to paint, but the border keys of the restyled tasks
    // must still be stored.
    if (shown.empty()) {
        end = static_cast<size_t>(restyled);
    } else if (rowsGiven && std::is_sorted(record.m_rows.begin() + restyled, record.m_rows.end())) {
        // For a window over tasks 8 to 20 and value-only rows {3, 8, 12, 40}, the search starts at
        // 8 and the range ends before 40, so two tasks are marked. The loop below is then left
        // with the restyled ones.
        const auto from =
            std::lower_bound(record.m_rows.begin() + restyled, record.m_rows.end(), shown.front().task);
        mark({from, std::upper_bound(from, record.m_rows.end(), shown.back().task)});
        end = static_cast<size_t>(restyled);
    }
    for (size_t k = 0; k < end; ++k) {
        const int index = rowsGiven ? record.m_rows[k] : project.FindTaskIndex(record.m_keys[k]);
        // For a restyled task StoreBorderKey runs whether or not it is on screen; when it returns
        // false, its row is not marked here. Tasks that are no longer found are passed over.
        if (index < 0 ||
            (static_cast<int>(k) < restyled && !CTaskSheetViewStyle::StoreBorderKey(project, index, items)))
            continue;
        mark({&index, 1});
    }
    // Painting waits until all marks are set, so a row whose task was marked several times is
    // invalidated once.
    for (const SShownRow& entry : shown) {
        if (!entry.changed)
            continue;
        for (int col = 0; col < m_grid->GetColumnCount(); ++col)
            m_grid->InvalidateCellRect(entry.row, col);
    }
    // Only the hinted task's row is measured again; the other rows keep their heights.
    RemeasureTaskRow(&record);
}

// ---------------------------------------------------------------- cells

bool CProjectTaskSheetView::GetCellInfo(GridDispInfo& info)
{
    CProjectDocument* document = GetProjectDocument();
    if (m_grid == nullptr)
        return false;
    GridItem& item = info.item;
    // Cleared first, because only a cell with an outline symbol sets an indent below.
    item.data = 0;
    const CTaskSheetViewStyle& style = CurrentStyle();
    const int col = item.col;
    // The grid may ask for a column the style no longer has, between a style change and the
    // rebuild.
    if (col < 0 || col >= style.GetColumnCount())
        return false;
    const bool headingColumn = style.GetLockFirst() && col == 0;
    if (item.row == 0) {
        item.format = style.GetColumnTitleDrawFlags(col);
        // The corner above a locked first column has a format but no title.
        if (headingColumn)
            return true;
        item.text = style.GetColumnTitle(col, m_adapter.get());
        if (m_grid->IsColumnFullySelected(col))
            item.state |= GridCellSelected;
        return true;
    }
    // From here the value decides: 0 or more is a task, below -1 an empty row with an ID, and -1 a
    // row that shows nothing.
    const int value = GetTaskIndexOfRow(item.row);
    if (value >= 0 && document != nullptr && m_adapter) {
        SSheetCellDrawInfo draw;
        draw.column = col;
        style.GetCellDrawInfo(value, draw, *m_adapter);
        item.format = draw.drawFlags;
        item.text = draw.text;
        // The heading column keeps the grid's heading look.
        if (!headingColumn) {
            // A height of 0 means the task brings no font of its own, and the grid's font stays.
            if (draw.fontHeight != 0)
                item.font = SheetGridFont(draw.font, draw.fontHeight);
            item.textColour = GridColour(draw.textColor & 0xFFFFFF);
            item.backColour = GridColour(draw.backColor & 0xFFFFFF);
        }
        // The state is the index into the outline images, and the indent travels with it in data.
        if (draw.symbolState != SSheetCellDrawInfo::kNoSymbol) {
            item.image = draw.symbolState;
            item.data = draw.indent;
        }
        if (draw.state & SSheetCellDrawInfo::kComboEdit)
            item.state |= GridCellUseCombo;
    } else if (value < -1) {
        item.format = style.GetColumnDrawFlags(col);
        // An empty row shows its ID and nothing else: value -8 gives "7". Its other cells only
        // take the colours of the default text style.
        if (style.GetColumnField(col) == FieldId::Id) {
            item.text = QString::number(~value);
        } else {
            const CSheetCellStyle& blank = style.GetTextStyle(style.GetDefaultTextStyle());
            item.textColour = GridColour(blank.GetFontColor() & 0xFFFFFF);
            item.backColour = GridColour(blank.GetFillColor() & 0xFFFFFF);
        }
    }
    // The heading cell looks selected along with its row, except in rows without any value.
    if (headingColumn && value != -1 && m_grid->IsRowFullySelected(item.row))
        item.state |= GridCellSelected;
    return true;
}

// ---------------------------------------------------------------- hints

void CProjectTaskSheetView::OnInitialUpdate()
{
    CProjectDocument* document = GetProjectDocument();
    if (document != nullptr)
        m_adapter = std::make_unique<CChartDocumentAdapter>(*document, m_items);
    CView::OnInitialUpdate();
    // The entry field is the sheet's while its window is the active one.
    FollowFrameActivation();
}

void CProjectTaskSheetView::OnUpdate(CDocumentView*, int hint, CUpdateObject* object)
{
    auto* record = dynamic_cast<CViewUpdateHint*>(object);
    if (m_grid == nullptr)
        return;
    // A hint can come before OnInitialUpdate, so the adapter is made here as well when a document
    // is there.
    if (GetProjectDocument() != nullptr && !m_adapter)
        m_adapter = std::make_unique<CChartDocumentAdapter>(*GetProjectDocument(), m_items);
    switch (hint) {
    case Hint::Everything:
        // Border keys are taken afresh before the rows are built and drawn.
        StoreBorderKeys();
        RebuildGrid(record);
        break;
    case Hint::ShowCurrentView:
        StoreBorderKeys();
        RebuildGrid(record);
        break;
    case Hint::BeforeChange:
        // Widths and focus are read now, while the grid still matches the tasks. After the change
        // the row numbers may mean other tasks, and the rebuild relies on what was saved here.
        SaveColumnWidths();
        if (CProjectDocument* document = GetProjectDocument()) {
            const int current = GetCurrentTaskIndex();
            m_currentTask = current;
            // Without a current task the anchor keeps its former value.
            if (current >= 0)
                document->GetProject().SetAnchorTask(current);
        }
        break;
    case Hint::FieldChanged:
        // The grid stores nothing: the row shows the new value when drawn.
        RemeasureTaskRow(record);
        m_grid->Refresh();
        break;
    case Hint::Rebuild:
    case Hint::TaskAdded:
    case Hint::TasksMoved:
    case Hint::TasksCopied:
    case Hint::TasksPasted:
        StoreBorderKeys();
        RebuildGrid(record);
        break;
    case Hint::Reformat:
        // The flag with a list of keys announces a schedule whose changed tasks are known: only
        // these are handled. Otherwise the map is built again and compared.
        if (record != nullptr && record->m_flag && !record->m_keys.empty()) {
            RefreshScheduledRows(*record);
            break;
        }
        StoreBorderKeys();
        RefreshOrRebuild(record);
        break;
    case Hint::RollupChanged:
        m_grid->Refresh();
        break;
    case Hint::BoxStylesChanged:
        // Other styles can change fonts and so row heights, but not which rows there are; the map
        // is left as it is.
        RemeasureRows();
        break;
    case Hint::ResourcesChanged:
        StoreBorderKeys();
        m_grid->Refresh();
        break;
    case Hint::ColumnsChanged:
        RebuildGrid(record);
        for (int row = 0; row <= m_map.Size(); ++row)
            m_grid->AutoSizeRow(row, false);
        m_grid->ResetScrollBars();
        break;
    case Hint::CountTasks:
        // This hint is a question: the view answers by writing into the sender's record and
        // changes nothing itself.
        if (record != nullptr) {
            record->m_count = m_map.taskRows;
            record->m_flag = CurrentStyle().GetProjectSummary();
        }
        break;
    default:
        break;
    }
}

void CProjectTaskSheetView::OnActivateView(bool activate)
{
    if (m_grid == nullptr)
        return;
    const CDocument* document = GetDocument();
    // Nothing is reset or fetched while the document is in the middle of an update.
    if (activate && (document == nullptr || !document->IsInUpdate())) {
        // m_active still holds the previous state, so the entry bar is emptied only when the view
        // becomes active, not when it is activated again.
        if (!m_active) {
            CViewEntryBar& bar = ViewEntryBar();
            bar.SetText({});
            bar.SetPrompt({});
            bar.ShowSpin(false);
            bar.SetReadOnly(true);
        }
        // A chart linked to a plan catches up with it when its sheet comes
        // forward (through the main window, after this activation); a chart
        // of its own has no plan to ask.
        const CProjectDocument* project = GetProjectDocument();
        if (CMDIChildWnd* frame = GetParentFrame(); project != nullptr && project->IsLinked())
            if (CMDIFrameWnd* main = frame != nullptr ? frame->GetMDIFrame() : nullptr)
                main->PostCommand(SheetCmd::Resync);
    }
    m_active = activate;
    if (activate)
        m_grid->setFocus();
}

void CProjectTaskSheetView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    if (m_grid != nullptr)
        m_grid->setGeometry(rect());
}

void CProjectTaskSheetView::focusInEvent(QFocusEvent* event)
{
    CView::focusInEvent(event);
    // The view passes the keyboard focus on, so that keys reach the grid.
    if (m_grid != nullptr)
        m_grid->setFocus();
}

// ---------------------------------------------------------------- outline commands

void CProjectTaskSheetView::StoreOutline(const std::vector<CTaskKey>& collapsed,
                                         const std::vector<CTaskKey>& hidden)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CProjectData& project = document->GetProject();
    project.CollapsedKeys().Clear();
    for (const CTaskKey key : collapsed)
        project.CollapsedKeys().Append(key);
    project.HiddenKeys().Clear();
    for (const CTaskKey key : hidden)
        project.HiddenKeys().Append(key);
    // Must be read before the rebuild, while the focus row still belongs to the old map.
    const int current = GetCurrentTaskIndex();
    if (current >= 0)
        project.SetAnchorTask(current);
    // The rebuild puts the focus back on this task; if the change has hidden it, no cell gets the
    // focus.
    m_currentTask = current;
    SaveColumnWidths();
    RebuildGrid();
}

void CProjectTaskSheetView::OnHideSubtasks()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    const CProjectData& project = document->GetProject();
    std::vector<CTaskKey> collapsed = project.CollapsedKeys().Keys();
    bool added = false;
    // GetSelectedTasks leaves out tasks below another selected one, so a nested summary keeps its
    // own state when its parent is collapsed.
    for (const int task : GetSelectedTasks()) {
        const CTaskKey key = project.GetTaskUID(task);
        if (project.IsSummaryTask(task) && !project.CollapsedKeys().Contains(key)) {
            collapsed.push_back(key);
            added = true;
        }
    }
    // Without a newly collapsed summary the sheet is not rebuilt.
    if (added)
        StoreOutline(collapsed, project.HiddenKeys().Keys());
}

void CProjectTaskSheetView::OnShowSubtasks()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    // Keys are collected, not indexes: fetching subtasks from the plan can add tasks and shift the
    // indexes behind them.
    std::vector<CTaskKey> summaries;
    for (const int task : GetSelectedTasks())
        if (document->GetProject().IsSummaryTask(task))
            summaries.push_back(document->GetProject().GetTaskUID(task));
    document->FetchSubtasksFromPlan(summaries, false);
    const CProjectData& project = document->GetProject();
    std::vector<CTaskKey> collapsed = project.CollapsedKeys().Keys();
    std::vector<CTaskKey> hidden = project.HiddenKeys().Keys();
    bool changed = false;
    const auto drop = [&changed](std::vector<CTaskKey>& keys, CTaskKey key) {
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found != keys.end()) {
            keys.erase(found);
            changed = true;
        }
    };
    for (const CTaskKey key : summaries) {
        // The index is looked up anew, now that the subtasks have been fetched.
        const int task = project.FindTaskIndex(key);
        drop(collapsed, key);
        const int level = project.GetOutlineLevel(task);
        // Walks the branch until a task is no deeper than the summary. Only direct children come
        // off the hidden list: under a summary of level 2, tasks of level 3 are shown and a hidden
        // one of level 4 stays hidden.
        for (int i = task + 1; i < project.GetTaskCount() && project.GetOutlineLevel(i) > level; ++i)
            if (project.GetOutlineLevel(i) == level + 1)
                drop(hidden, project.GetTaskUID(i));
    }
    if (changed)
        StoreOutline(collapsed, hidden);
}

void CProjectTaskSheetView::OnShowAllSubtasks()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    // Fetched first and in any case; the lists are cleared, and the sheet rebuilt here, only when
    // one of them has an entry.
    document->FetchSubtasksFromPlan({}, true);
    const CProjectData& project = document->GetProject();
    if (!project.CollapsedKeys().IsEmpty() || !project.HiddenKeys().IsEmpty())
        StoreOutline({}, {});
}

void CProjectTaskSheetView::OnShowSummaryTasksOnly()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    const CProjectData& project = document->GetProject();
    std::vector<CTaskKey> hidden = project.HiddenKeys().Keys();
    // Tasks that are no summary join those already hidden, while collapsed summaries stay
    // collapsed.
    for (int i = 0; i < project.GetTaskCount(); ++i)
        if (!project.IsSummaryTask(i))
            hidden.push_back(project.GetTaskUID(i));
    StoreOutline(project.CollapsedKeys().Keys(), hidden);
}

void CProjectTaskSheetView::OnFocusBranch()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CProjectData& project = document->GetProject();
    int current = GetCurrentTaskIndex();
    // The command is a switch: without a focused branch the current task becomes it, otherwise the
    // focus is lifted and the whole project shows again.
    if (project.GetFocusIndex() < 0) {
        if (current <= 0)
            return; // the project summary task is no branch of its own
        project.SetAnchorTask(current);
        project.SetFocusTask(current);
    } else {
        project.SetFocusTask(-1);
        if (current >= 0)
            project.SetAnchorTask(current);
    }
    // The focus cell goes back to the same task, whose row number is likely to change.
    m_currentTask = current;
    SaveColumnWidths();
    RebuildGrid();
}

void CProjectTaskSheetView::OnToggleOutline()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    const CProjectData& project = document->GetProject();
    const int current = GetCurrentTaskIndex();
    if (current < 0 || !project.IsSummaryTask(current))
        return;
    const CTaskKey key = project.GetTaskUID(current);
    if (project.CollapsedKeys().Contains(key)) {
        // Opening works on all selected tasks, whereas collapsing below touches the focused
        // summary alone.
        OnShowSubtasks();
        return;
    }
    std::vector<CTaskKey> collapsed = project.CollapsedKeys().Keys();
    collapsed.push_back(key);
    StoreOutline(collapsed, project.HiddenKeys().Keys());
}

void CProjectTaskSheetView::OnProjectSummaryTask()
{
    CProjectDocument* document = GetProjectDocument();
    CTaskSheetViewStyle& style = CurrentStyle();
    // Taken before the rebuild, which resets the focus cell.
    const CellId focus = m_grid->GetFocusCell();
    const bool shown = !style.GetProjectSummary();
    style.SetProjectSummary(shown);
    style.SetChanged(true);
    if (document != nullptr)
        document->SetModifiedFlag(true);
    // With -1 the rebuild sets no focus, which leaves it to the shifted cell below.
    m_currentTask = -1;
    SaveColumnWidths();
    RebuildGrid();
    // The summary row comes first, so the others move by one: a focus in row 4 goes to 5 when it
    // is shown and to 3 when it is hidden. Row 1 stays row 1, never the heading.
    if (focus.IsValid())
        m_grid->SetFocusCell(std::max(1, focus.row + (shown ? 1 : -1)), focus.col);
}

// ---------------------------------------------------------------- selection

void CProjectTaskSheetView::GetSelectedCells(std::vector<int>& rows, std::vector<int>& cols) const
{
    // The two lists run in parallel, one entry for each selected cell, row by row and then by
    // column. GetSelectedBlock and GetSelectedTasks depend on this order. Heading cells are left
    // out.
    rows.clear();
    cols.clear();
    const CCellRange bounds = m_grid->GetSelectionBounds();
    if (!bounds.IsValid())
        return;
    const int firstRow = std::max(bounds.minRow, m_grid->GetFixedRowCount());
    const int firstCol = std::max(bounds.minCol, m_grid->GetFixedColumnCount());
    for (int row = firstRow; row <= bounds.maxRow; ++row)
        for (int col = firstCol; col <= bounds.maxCol; ++col)
            if (m_grid->IsCellSelected(row, col)) {
                rows.push_back(row);
                cols.push_back(col);
            }
}

bool CProjectTaskSheetView::GetSelectedBlock(std::vector<int>& rows, std::vector<int>& cols)
{
    // Turns a list of cells into a list of rows and one of columns, if each row has the same
    // columns selected. Rows {2, 2, 3, 3} with columns {1, 4, 1, 4} become {2, 3} and {1, 4};
    // without cell (3, 4) the answer is false. On false both lists are unchanged.
    if (rows.empty() || cols.empty())
        return false;
    const int firstRow = rows.front();
    std::vector<int> firstCols;
    for (std::size_t i = 0; i < rows.size() && rows[i] == firstRow; ++i)
        firstCols.push_back(cols[i]);
    std::vector<int> distinct;
    std::size_t i = 0;
    while (i < rows.size()) {
        const int row = rows[i];
        std::size_t count = 0;
        for (; i < rows.size() && rows[i] == row; ++i, ++count)
            if (std::find(firstCols.begin(), firstCols.end(), cols[i]) == firstCols.end())
                return false;
        // Each cell occurs once and is already known to lie in a column of the first row, so equal
        // counts mean equal columns.
        if (count != firstCols.size())
            return false;
        distinct.push_back(row);
    }
    rows = std::move(distinct);
    cols = std::move(firstCols);
    return true;
}

std::vector<int> CProjectTaskSheetView::GetSelectedTasks() const
{
    std::vector<int> tasks;
    std::vector<int> rows, cols;
    GetSelectedCells(rows, cols);
    // Comparing with the last row is enough, because the cells come grouped by row.
    int lastRow = -1;
    for (const int row : rows) {
        // A row counts once, however many of its cells are selected.
        if (row == lastRow)
            continue;
        lastRow = row;
        const int value = GetTaskIndexOfRow(row);
        if (value >= 0)
            tasks.push_back(value);
    }
    const CellId focus = m_grid->GetFocusCell();
    const int focused = GetTaskIndexOfRow(focus.row);
    // The focused task counts as selected even outside the selection, and is then added at the
    // end, out of row order.
    if (focused >= 0 && std::find(tasks.begin(), tasks.end(), focused) == tasks.end())
        tasks.push_back(focused);
    RemoveDescendants(tasks);
    return tasks;
}

void CProjectTaskSheetView::RemoveDescendants(std::vector<int>& tasks) const
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    const CProjectData& project = document->GetProject();
    // The sorted copy is for the binary search only; the tasks that remain keep the caller's
    // order.
    std::vector<int> sorted = tasks;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> kept;
    for (const int task : tasks) {
        if (std::find(kept.begin(), kept.end(), task) != kept.end())
            continue;
        bool descends = false;
        // Climbs through all ancestors, not just the parent: a selected grandparent removes the
        // task too, even if the parent is not selected. Tasks {7, 3} with 3 above 7 become {3}.
        for (int parent = project.FindParentIndex(task); parent >= 0 && !descends;
             parent = project.FindParentIndex(parent))
            descends = std::binary_search(sorted.begin(), sorted.end(), parent);
        if (!descends)
            kept.push_back(task);
    }
    tasks = std::move(kept);
}

std::vector<int> CProjectTaskSheetView::RowsToTaskIndices(const std::vector<int>& rows) const
{
    std::vector<int> tasks;
    // Rows without a task are dropped, so the result can be shorter than the input; a row listed
    // twice gives its task twice.
    for (const int row : rows) {
        const int value = GetTaskIndexOfRow(row);
        if (value >= 0)
            tasks.push_back(value);
    }
    return tasks;
}

bool CProjectTaskSheetView::HasNoTaskRows(const std::vector<int>& rows) const
{
    // Also true for an empty list.
    return std::none_of(rows.begin(), rows.end(), [this](int row) { return GetTaskIndexOfRow(row) >= 0; });
}

bool CProjectTaskSheetView::IsSummaryRowSelected() const
{
    std::vector<int> rows, cols;
    GetSelectedCells(rows, cols);
    // Index 0 is the project summary task; other summary tasks do not count here.
    return std::any_of(rows.begin(), rows.end(), [this](int row) { return GetTaskIndexOfRow(row) == 0; });
}

bool CProjectTaskSheetView::IsOnOutlineSymbol(int row, int col, QPoint point) const
{
    const CProjectDocument* document = GetProjectDocument();
    const CTaskSheetViewStyle& style = CurrentStyle();
    const int task = GetTaskIndexOfRow(row);
    // Only a summary task has a symbol to hit, and only in the name column while names are
    // indented.
    if (document == nullptr || !m_adapter || row <= 0 || task < 0 ||
        !document->GetProject().IsSummaryTask(task) || !style.GetIndentName() ||
        style.GetColumnField(col) != FieldId::Name)
        return false;
    QRect cell;
    if (!m_grid->GetCellRect(row, col, cell))
        return false;
    // QRect's right and bottom are the last pixels inside, so 1 is added to get edges that are
    // outside: a cell from 10 with width 20 ends at 29 and gives 30.
    SSheetRect square{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1};
    // Takes the whole cell and narrows it in place to the square of the symbol, as the cells are
    // drawn with the same style.
    style.GetIndentRect(task, *m_adapter, square);
    return point.x() >= square.left && point.x() < square.right && point.y() >= square.top &&
           point.y() < square.bottom;
}

// ---------------------------------------------------------------- notifications

long CProjectTaskSheetView::OnGridNotify(CGridCtrl&, int code, int row, int col)
{
    switch (code) {
    case GridNotifyFocusChanged:
        return OnFocusCellChanged(row, col);

    case GridNotifyCursorQuery:
        // row and col carry the point's y and x.
        {
            const QPoint point(col, row);
            const CellId cell = m_grid->GetCellFromPt(point, true);
            // CursorAt reads the answer: 0 gives the arrow over a symbol, -1 the cross over the
            // rest of the cell.
            return IsOnOutlineSymbol(cell.row, cell.col, point) ? 0 : -1;
        }
    default:
        return OnSheetNotify(code, row, col);
    }
}

void RegisterTaskSheetView()
{
    RegisterRuntimeClass(CProjectTaskSheetView::kRuntimeClass);
}
