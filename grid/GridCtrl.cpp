/*
 * Sets up a scrolling grid widget and keeps its row and column sizes, from which it works out cell
 * positions, automatic sizes and scrolling a cell into view. Each axis has a vector of sizes, a
 * total and prefix sums that are rebuilt when next asked for; SetSizeAt and SizesChanged keep them
 * in step after a change. Automatic sizing asks the cells for their extents and, in virtual mode,
 * sends the owner a cache hint before and after. Default cells hold the fallback fonts and
 * colours, which follow the measurer and the palette.
 */
#include "grid/GridCtrl.h"

#include "grid/GridCellCombo.h"

#include <QApplication>
#include <QScrollBar>

#include <algorithm>

namespace {
// The lines one wheel notch scrolls: the platform's setting, else 3.
int WheelScrollLinesSetting()
{
    const int lines = QApplication::wheelScrollLines();
    return lines > 0 ? lines : 3;
}
} // namespace

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent)
    : QAbstractScrollArea(parent), m_measurer(std::make_shared<CGridFontMeasurer>()),
      m_palette(CGridPalette::FromApplication()), m_metrics(CGridMetrics::FromApplication()),
      m_cellClass(&CGridCell::kRuntimeClass), m_comboCell(std::make_unique<CGridCellCombo>()),
      m_indentedCell(std::make_unique<CGridCellIndented>())
{
    RegisterGridCellClasses();
    for (auto& cell : m_defaultCells)
        cell = std::make_unique<CGridDefaultCell>();
    // These copies record which system colours were handed out, so that SetPalette can tell them
    // from colours the application chose.
    m_windowText = m_palette.windowText;
    m_window = m_palette.window;
    m_face = m_palette.btnFace;
    m_shadow = m_palette.btnShadow;
    m_gridBkColour = m_shadow;
    m_wheelLines = WheelScrollLinesSetting();
    SetupDefaultCells();

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled); // composed characters start edits too
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt no longer erases the viewport before a paint, so painting has to cover the whole exposed
    // area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive even with no button held.
    viewport()->setMouseTracking(true);
    // Actions that arrive while the grid itself is adjusting the bars are ignored, so they do not
    // scroll it a second time.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        if (!m_inScrollSync)
            OnScroll(SB_HORZ, action);
    });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        if (!m_inScrollSync)
            OnScroll(SB_VERT, action);
    });
    // Fonts added to the system or taken from it may change what a font's
    // name stands for: the lines drawn in it are laid out again.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        // The measurer is looked up when the signal arrives, so one set later is the one cleared;
        // it may have no font cache.
        if (CGridFontCache* fonts = m_measurer->Fonts())
            fonts->Clear();
    });

    // Counts come last because the default cells, already measured by now, give new rows their
    // height and new columns their width.
    SetRowCount(rows);
    SetColumnCount(cols);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
}

CGridCtrl::~CGridCtrl()
{
    m_selection.Clear();
    m_prevSelection.Clear();
    m_cells.clear();
}

void CGridCtrl::SetTextMeasurer(std::shared_ptr<IGridTextMeasurer> measurer)
{
    // The grid shares ownership of the measurer. It is dereferenced without a test when sizes are
    // fitted, so it must not be null.
    m_measurer = std::move(measurer);
    for (auto& cell : m_defaultCells)
        if (const GridFont* font = cell->GetFont()) {
            // GetFont points into the cell's own storage, which SetFont replaces, so the font is
            // copied first. Setting the same font again makes the cell measure its margin and
            // default sizes with the new measurer.
            const GridFont copy = *font;
            cell->SetFont(&copy);
        }
}

void CGridCtrl::SetPalette(const CGridPalette& palette)
{
    // Default colours that still follow the system take the new ones; what
    // the application set stays.
    for (std::size_t i = 0; i < m_defaultCells.size(); ++i) {
        CGridDefaultCell& cell = *m_defaultCells[i];
        // A colour equal to the remembered one counts as following the system. The remembered
        // colours must therefore stay unchanged until every default cell has been compared.
        if (cell.GetTextClr() == m_windowText)
            cell.SetTextClr(palette.windowText);
        // Only the first default cell, the one for ordinary cells, uses the window colour; the
        // heading cells use the button face.
        const GridColour given = i == 0 ? m_window : m_face;
        if (cell.GetBackClr() == given)
            cell.SetBackClr(i == 0 ? palette.window : palette.btnFace);
    }
    if (m_gridBkColour == m_shadow)
        m_gridBkColour = palette.btnShadow;
    m_palette = palette;
    m_windowText = palette.windowText;
    m_window = palette.window;
    m_face = palette.btnFace;
    m_shadow = palette.btnShadow;
    Refresh();
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(bool fixedRow, bool fixedCol) const
{
    // Index 0 is an ordinary cell, 1 a fixed column, 2 a fixed row and 3 the corner where both
    // meet. The grid keeps ownership of the cell returned.
    return m_defaultCells[(fixedRow ? 2 : 0) + (fixedCol ? 1 : 0)].get();
}

void CGridCtrl::SetupDefaultCells()
{
    const GridFont messageFont = FromQFont(QApplication::font());
    for (std::size_t i = 0; i < m_defaultCells.size(); ++i) {
        CGridDefaultCell& cell = *m_defaultCells[i];
        // The grid must be set before the font, because SetFont measures with the grid's measurer.
        cell.SetGrid(this);
        cell.SetTextClr(m_windowText);
        cell.SetBackClr(i == 0 ? m_window : m_face);
        // A font already chosen is kept when the defaults are set up again.
        if (!cell.GetFont())
            cell.SetFont(&messageFont);
    }
}

// ---------------------------------------------------------------- notifications

long CGridCtrl::SendMessageToParent(int row, int col, int code)
{
    // Without an owner the answer is 0, the same as an owner that returns 0.
    return m_owner ? m_owner->OnGridNotify(*this, code, row, col) : 0;
}

void CGridCtrl::SendDisplayRequestToParent(GridDispInfo& info)
{
    // The control id and code are filled in here; the caller supplies the rest of the request and
    // reads the answer from the same structure.
    info.controlId = m_controlId;
    info.code = GridNotifyGetDispInfo;
    if (m_owner)
        m_owner->OnGridDispInfo(*this, info);
}

void CGridCtrl::SendCacheHintToParent(const CCellRange& range)
{
    if (m_owner)
        m_owner->OnGridCacheHint(*this, range);
}

// ---------------------------------------------------------------- sizes

int CGridCtrl::GetRowHeight(int row) const
{
    // An index out of range gives -1, which cannot be mistaken for a hidden row, whose height is
    // 0.
    return row < 0 || row >= m_rows ? -1 : m_rowHeights[std::size_t(row)];
}

int CGridCtrl::GetColumnWidth(int col) const
{
    return col < 0 || col >= m_cols ? -1 : m_colWidths[std::size_t(col)];
}

bool CGridCtrl::SetRowHeight(int row, int height)
{
    // Zero is accepted and hides the row; automatic sizing then leaves it hidden.
    if (row < 0 || row >= m_rows || height < 0)
        return false;
    SetSizeAt(SB_VERT, row, height);
    ResetScrollBars();
    return true;
}

bool CGridCtrl::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= m_cols || width < 0)
        return false;
    SetSizeAt(SB_HORZ, col, width);
    ResetScrollBars();
    return true;
}

namespace {
void BuildPrefix(const std::vector<int>& sizes, std::vector<long long>& prefix)
{
    // One entry more than there are sizes: 20, 30, 10 give 0, 20, 50, 60, so entry i is where item
    // i starts and entry i + 1 is where it ends.
    prefix.resize(sizes.size() + 1);
    prefix[0] = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        prefix[i + 1] = prefix[i] + sizes[i];
}
} // namespace

const std::vector<long long>& CGridCtrl::RowPrefix() const
{
    // Rebuilt only when marked stale or when the number of rows no longer matches, so a run of
    // size changes costs one rebuild. A later rebuild rewrites the vector behind the returned
    // reference.
    if (!m_rowPrefixValid || m_rowPrefix.size() != m_rowHeights.size() + 1) {
        BuildPrefix(m_rowHeights, m_rowPrefix);
        m_rowPrefixValid = true;
    }
    return m_rowPrefix;
}

const std::vector<long long>& CGridCtrl::ColPrefix() const
{
    if (!m_colPrefixValid || m_colPrefix.size() != m_colWidths.size() + 1) {
        BuildPrefix(m_colWidths, m_colPrefix);
        m_colPrefixValid = true;
    }
    return m_colPrefix;
}

void CGridCtrl::SizesChanged(int bar)
{
    const std::vector<int>& sizes = bar == SB_HORZ ? m_colWidths : m_rowHeights;
    // Adds everything up afresh, for callers that wrote to the size vectors directly. After a
    // single change SetSizeAt is cheaper.
    long long total = 0;
    for (int size : sizes)
        total += size;
    (bar == SB_HORZ ? m_colTotal : m_rowTotal) = total;
    InvalidatePrefix(bar);
}

void CGridCtrl::SetSizeAt(int bar, int index, int size)
{
    // The total moves by the difference alone: 20 becoming 35 adds 15. It must be taken before the
    // old size is overwritten, and the caller must have checked the index.
    std::vector<int>& sizes = bar == SB_HORZ ? m_colWidths : m_rowHeights;
    (bar == SB_HORZ ? m_colTotal : m_rowTotal) += size - sizes[std::size_t(index)];
    sizes[std::size_t(index)] = size;
    InvalidatePrefix(bar);
}

long long CGridCtrl::GetVirtualHeight() const
{
    return m_rowTotal;
}

long long CGridCtrl::GetVirtualWidth() const
{
    return m_colTotal;
}

namespace {
// The headings' total without rebuilding the prefix sums of every row.
int LeadingTotal(const std::vector<long long>& prefix, bool valid, const std::vector<int>& sizes, int count)
{
    // The cap keeps both ways of summing inside the vectors when there are fewer sizes than
    // headings.
    count = std::min<int>(count, int(sizes.size()));
    if (valid && prefix.size() == sizes.size() + 1)
        return int(prefix[std::size_t(count)]);
    long long total = 0;
    for (int i = 0; i < count; ++i)
        total += sizes[std::size_t(i)];
    return int(total);
}
} // namespace

int CGridCtrl::GetFixedRowHeight() const
{
    return LeadingTotal(m_rowPrefix, m_rowPrefixValid, m_rowHeights, m_fixedRows);
}

int CGridCtrl::GetFixedColumnWidth() const
{
    return LeadingTotal(m_colPrefix, m_colPrefixValid, m_colWidths, m_fixedCols);
}

bool CGridCtrl::FitToCells(int bar, int index, int first, int last, bool resetScroll)
{
    const bool column = bar == SB_HORZ;
    const SGridAxis axis = Axis(bar);
    // A hidden row or column, of size 0, is refused and so stays hidden.
    if (index < 0 || index >= axis.count || axis.sizes[std::size_t(index)] < 1)
        return false;
    // Lets one loop serve both directions: the fixed index is the column or the row, and the
    // argument runs across it.
    const auto cellAt = [column, index](int across) {
        return column ? CellId(across, index) : CellId(index, across);
    };
    if (m_virtual) {
        // In virtual mode the owner hears the whole span first, so it can fetch the data before
        // cells are asked for one by one.
        const CellId from = cellAt(first);
        const CellId to = cellAt(last);
        SendCacheHintToParent(CCellRange(from.row, from.col, to.row, to.col));
    }
    CGridDC dc(nullptr, *m_measurer, m_palette);
    int size = 0;
    for (int across = first; across <= last; ++across) {
        const CellId at = cellAt(across);
        if (CGridCellBase* cell = GetCell(at.row, at.col)) {
            const QSize extent = cell->GetCellExtent(&dc);
            size = std::max(size, column ? extent.width() : extent.height());
        }
    }
    // An empty range tells the owner that the sweep is over.
    if (m_virtual)
        SendCacheHintToParent(CCellRange());
    SetSizeAt(bar, index, size);
    // Callers that fit many rows or columns pass false and reset the scroll bars once at the end.
    if (resetScroll)
        ResetScrollBars();
    return true;
}

bool CGridCtrl::AutoSizeColumn(int col, int style, bool resetScroll)
{
    if (style == 0)
        style = m_autoSizeStyle;
    // Bit 1 of the style takes in the fixed rows and bit 2 the others. With 10 rows of which 2 are
    // fixed, style 1 measures rows 0 to 1, style 2 rows 2 to 9 and style 3 all of them.
    const int first = (style & 1) ? 0 : m_fixedRows;
    const int last = (style & 2) ? m_rows - 1 : m_fixedRows - 1;
    return FitToCells(SB_HORZ, col, first, last, resetScroll);
}

bool CGridCtrl::AutoSizeRow(int row, bool resetScroll)
{
    return FitToCells(SB_VERT, row, 0, m_cols - 1, resetScroll);
}

void CGridCtrl::AutoSizeColumns(int style)
{
    for (int col = 0; col < m_cols; ++col)
        if (m_colWidths[std::size_t(col)] > 0)
            AutoSizeColumn(col, style, false);
    ResetScrollBars();
}

void CGridCtrl::AutoSizeRows()
{
    for (int row = 0; row < m_rows; ++row)
        if (m_rowHeights[std::size_t(row)] > 0)
            AutoSizeRow(row, false);
    ResetScrollBars();
}

void CGridCtrl::AutoSize(int style)
{
    if (style == 0)
        style = m_autoSizeStyle;
    const int first = (style & 1) ? 0 : m_fixedRows;
    const int last = (style & 2) ? m_rows - 1 : m_fixedRows - 1;
    if (m_virtual)
        SendCacheHintToParent(CCellRange(first, 0, last, m_cols - 1));
    // Rows start from 1 and not 0, because 0 means hidden and the loop below would skip them. Rows
    // already hidden keep their 0.
    for (int row = first; row <= last; ++row)
        if (m_rowHeights[std::size_t(row)] > 0)
            m_rowHeights[std::size_t(row)] = 1;
    CGridDC dc(nullptr, *m_measurer, m_palette);
    for (int col = 0; col < m_cols; ++col) {
        if (m_colWidths[std::size_t(col)] <= 0)
            continue;
        // The column can start from 0, as its hidden test has already been passed. Each cell is
        // measured once and widens its column and heightens its row together.
        m_colWidths[std::size_t(col)] = 0;
        for (int row = first; row <= last; ++row) {
            if (m_rowHeights[std::size_t(row)] <= 0)
                continue;
            if (CGridCellBase* cell = GetCell(row, col)) {
                const QSize extent = cell->GetCellExtent(&dc);
                m_colWidths[std::size_t(col)] = std::max(m_colWidths[std::size_t(col)], extent.width());
                m_rowHeights[std::size_t(row)] = std::max(m_rowHeights[std::size_t(row)], extent.height());
            }
        }
    }
    if (m_virtual)
        SendCacheHintToParent(CCellRange());
    // The loops above wrote to the vectors directly, so the totals and prefix sums must be brought
    // up to date before the scroll bars use them.
    SizesChanged(SB_HORZ);
    SizesChanged(SB_VERT);
    ResetScrollBars();
    Refresh();
}

QSize CGridCtrl::GetCellTextExtent(int row, int col, const QString& text)
{
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetTextExtent(text, nullptr) : QSize(0, 0);
}

void CGridCtrl::Refresh()
{
    // While drawing is switched off the request is dropped, not remembered.
    if (m_allowDraw)
        viewport()->update();
}

bool CGridCtrl::IsCellVisible(int row, int col)
{
    const QRect client = ClientRect();
    const bool fixedRow = row < m_fixedRows;
    const bool fixedCol = col < m_fixedCols;
    CellId topLeft;
    // The corner cells never scroll, so the top-left cell is looked up only for the others. A cell
    // before it on a scrolling axis is out of view.
    if (!(fixedRow && fixedCol)) {
        topLeft = GetTopLeftNonFixedCell();
        if ((!fixedCol && col < topLeft.col) || (!fixedRow && row >= 0 && row < topLeft.row))
            return false;
    }
    const auto& colPrefix = ColPrefix();
    const auto& rowPrefix = RowPrefix();
    // The left edge of the cell: fixed columns from 0, others from the
    // fixed width and the top-left column.
    const long long x =
        fixedCol ? colPrefix[std::size_t(std::max(col, 0))]
                 : GetFixedColumnWidth() + colPrefix[std::size_t(col)] - colPrefix[std::size_t(topLeft.col)];
    if (x >= client.width())
        return false;
    // A negative row asks about the column alone.
    if (row < 0)
        return true;
    const long long y =
        fixedRow ? rowPrefix[std::size_t(row)]
                 : GetFixedRowHeight() + rowPrefix[std::size_t(row)] - rowPrefix[std::size_t(topLeft.row)];
    return y < client.height();
}

void CGridCtrl::EnsureVisible(int row, int col)
{
    if (!m_allowDraw || !IsValid(row, col))
        return;
    // The focused widget is remembered because scrolling can take the focus away; it is handed
    // back at the end.
    QWidget* focused = QApplication::focusWidget();
    const CCellRange visible = GetVisibleNonFixedCellRange();
    const QRect client = ClientRect();
    // The end position comes straight from the prefix sums instead of one
    // line step per row or column: a target past the view ends with its far
    // edge at the client edge (or as the first cell when it is larger), a
    // target before the view becomes the first cell.
    const auto settle = [this](int bar, int index, int fixed, int firstVisible, long long avail,
                               const std::vector<long long>& prefix) {
        // Fixed rows and columns are always in view, so on their axis nothing moves; the same
        // holds when there is no visible cell to start from.
        if (index < fixed || firstVisible < 0)
            return;
        int first = -1;
        if (index < firstVisible) {
            first = index;
        } else if (prefix[std::size_t(index) + 1] - prefix[std::size_t(firstVisible)] > avail) {
            // With one fixed column of 50, others of 100 and 250 pixels free, column 4 ends at
            // 450, so the view must start at 200 or later. The first column to do so is 3, at 250,
            // and the position becomes 250 - 50 = 200. For a column wider than the view the search
            // runs to its end and gives the column itself.
            const long long start = prefix[std::size_t(index) + 1] - avail;
            first =
                int(std::lower_bound(prefix.begin() + fixed, prefix.begin() + index, start) - prefix.begin());
        }
        if (first >= 0)
            SetScrollPos32(bar, int(prefix[std::size_t(first)] - prefix[std::size_t(fixed)]));
    };
    settle(SB_HORZ, col, m_fixedCols, visible.minCol, client.width() - GetFixedColumnWidth(), ColPrefix());
    settle(SB_VERT, row, m_fixedRows, visible.minRow, client.height() - GetFixedRowHeight(), RowPrefix());
    if (focused && focused != QApplication::focusWidget())
        focused->setFocus();
}

void CGridCtrl::EnsureVisibleWhenShown(int row, int col)
{
    if (isVisible()) {
        EnsureVisible(row, col);
        return;
    }
    // Only one cell is remembered, so a later request replaces an earlier one.
    m_pendingVisible = CellId(row, col);
}

bool CGridCtrl::InvalidateCellRect(int row, int col)
{
    // Validity is tested before visibility, because IsCellVisible indexes the prefix sums without
    // checking the upper bounds.
    if (!m_allowDraw || !IsValid(row, col) || !IsCellVisible(row, col))
        return false;
    QRect rect;
    if (!GetCellRect(row, col, rect))
        return false;
    // The area is one pixel larger to the right and below than the cell's rectangle.
    viewport()->update(rect.adjusted(0, 0, 1, 1));
    return true;
}
