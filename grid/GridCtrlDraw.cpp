/*
 * Paints the grid on the screen or into an image, and redoes its layout when the widget is resized
 * or shown. Both painting routes wrap a QPainter in a CGridDC and meet in OnDraw, which fills the
 * backgrounds, then draws the cells, then the grid lines, so each step lies over the one before.
 * The visible range and the scroll state behind it decide which cells are visited and where they
 * land. Two fields steer the rest: m_allowDraw turns painting off, and m_pendingVisible holds a
 * cell to bring into view once the widget has its size.
 */
#include "grid/GridCtrl.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>

#include <algorithm>
#include <utility>

void CGridCtrl::paintEvent(QPaintEvent* event)
{
    // Qt buffers the window already; the double-buffer setting needs no
    // bitmap of our own.
    QPainter painter(viewport());
    CGridDC dc(&painter, *m_measurer, m_palette);
    OnDraw(dc, event->rect());
    // The band that follows a border drag.
    if (m_resizeBand >= 0 && (m_mouseMode == GridMouseSizingCol || m_mouseMode == GridMouseSizingRow)) {
        const QRect client = ClientRect();
        // The band is two pixels thick around m_resizeBand: a value of 120 covers pixels 119 and
        // 120. XOR with white inverts whatever lies below, so the band shows on light and dark
        // cells alike, but it has to be painted after OnDraw.
        const QRect band = m_mouseMode == GridMouseSizingCol ? QRect(m_resizeBand - 1, 0, 2, client.height())
                                                             : QRect(0, m_resizeBand - 1, client.width(), 2);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(band, Qt::white);
    }
}

// Draws the part of the grid now in view, at the size of the client area. With m_allowDraw false
// OnDraw returns at once and the image stays white. The resize band is left out because paintEvent
// adds it separately.
QImage CGridCtrl::RenderToImage()
{
    QImage image(ClientRect().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CGridDC dc(&painter, *m_measurer, m_palette);
    OnDraw(dc, image.rect());
    return image;
}

void CGridCtrl::EraseBkgnd(CGridDC& dc, const QRect& clip)
{
    QRect visible;
    GetVisibleNonFixedCellRange(&visible);
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    // Empty or inverted areas are dropped here, so callers can pass raw min and max results
    // without testing for overlap. With a clip starting at x = 300 and fixed columns 80 wide, the
    // corner gets left 300 and right 80, and nothing is filled.
    const auto fill = [&dc](int left, int top, int right, int bottom, GridColour colour) {
        if (right > left && bottom > top)
            dc.FillRect(QRect(left, top, right - left, bottom - top), colour);
    };
    // QRect::right() and bottom() name the last pixel inside, so 1 is added to get the exclusive
    // edges that the width and height arithmetic in fill needs.
    const int clipRight = clip.right() + 1;
    const int clipBottom = clip.bottom() + 1;
    const int visRight = visible.right() + 1;
    const int visBottom = visible.bottom() + 1;
    fill(clip.left(), clip.top(), std::min(clipRight, fixedWidth), std::min(clipBottom, fixedHeight),
         GetDefaultCell(true, true)->GetBackClr());
    fill(clip.left(), clip.top(), std::min(clipRight, fixedWidth), std::min(clipBottom, visBottom),
         GetDefaultCell(false, true)->GetBackClr());
    if (clipRight > fixedWidth && clip.left() < visRight)
        fill(std::max(clip.left(), fixedWidth - 1), clip.top(), std::min(clipRight, visRight),
             std::min(clipBottom, fixedHeight), GetDefaultCell(true, false)->GetBackClr());
    fill(std::max(clip.left(), fixedWidth), std::max(clip.top(), fixedHeight), std::min(clipRight, visRight),
         std::min(clipBottom, visBottom), GetDefaultCell(false, false)->GetBackClr());
    fill(std::max(clip.left(), visRight), clip.top(), clipRight, clipBottom, m_gridBkColour);
    fill(clip.left(), std::max(clip.top(), visBottom), std::min(clipRight, visRight), clipBottom,
         m_gridBkColour);
}

void CGridCtrl::OnDraw(CGridDC& dc, const QRect& clip)
{
    if (!m_allowDraw)
        return;
    EraseBkgnd(dc, clip);
    const int fixedHeight = GetFixedRowHeight();
    const int fixedWidth = GetFixedColumnWidth();
    QRect visibleRect;
    const CCellRange visible = GetVisibleNonFixedCellRange(&visibleRect);
    const int minRow = visible.minRow;
    const int minCol = visible.minCol;
    const int maxRow = visible.maxRow;
    const int maxCol = visible.maxCol;
    // In virtual mode the parent hears the visible range before any cell is fetched, and a default
    // range once drawing is over. The early return above comes before both calls, so they stay
    // paired.
    if (m_virtual)
        SendCacheHintToParent(visible);

    // Top-left corner: no clip test.
    int bottom = -1;
    for (int row = 0; row < m_fixedRows; ++row) {
        const int top = bottom + 1;
        bottom = top + GetRowHeight(row) - 1;
        int right = -1;
        for (int col = 0; col < m_fixedCols; ++col) {
            const int left = right + 1;
            right = left + GetColumnWidth(col) - 1;
            QRect rect;
            rect.setCoords(left, top, right, bottom);
            if (CGridCellBase* cell = GetCell(row, col))
                cell->Draw(dc, row, col, rect, false);
        }
    }
    // One pass over rows and columns with positions accumulated along the
    // way; rows and cells outside the clip box are skipped.
    const auto pass = [&](int firstRow, int lastRow, int startY, int firstCol, int lastCol, int startX) {
        // Starting one pixel before startY makes the first top equal startY. A row of height 0
        // ends at top - 1, so the next row begins at the same top and hidden rows take no space.
        // Skipped rows must still add their height, which is why the clip test follows the
        // addition.
        int rowBottom = startY - 1;
        for (int row = firstRow; row <= lastRow; ++row) {
            const int top = rowBottom + 1;
            rowBottom = top + GetRowHeight(row) - 1;
            if (top > clip.bottom())
                break;
            if (rowBottom < clip.top())
                continue;
            int colRight = startX - 1;
            for (int col = firstCol; col <= lastCol; ++col) {
                const int left = colRight + 1;
                colRight = left + GetColumnWidth(col) - 1;
                if (left > clip.right())
                    break;
                if (colRight < clip.left())
                    continue;
                QRect rect;
                rect.setCoords(left, top, colRight, rowBottom);
                if (CGridCellBase* cell = GetCell(row, col))
                    cell->Draw(dc, row, col, rect, false);
            }
        }
    };
    // Row headers scroll only vertically and column headers only horizontally, so each pass takes
    // the visible range on one axis and the fixed lines on the other. With no scrollable rows
    // maxRow is minRow - 1 and the loops do not run.
    if (minRow >= 0)
        pass(minRow, maxRow, fixedHeight, 0, m_fixedCols - 1, 0);
    if (minCol >= 0)
        pass(0, m_fixedRows - 1, 0, minCol, maxCol, fixedWidth);
    if (minRow >= 0 && minCol >= 0)
        pass(minRow, maxRow, fixedHeight, minCol, maxCol, fixedWidth);

    // Grid lines over the non-fixed cells only.
    if (minRow >= 0 && minCol >= 0) {
        // 1 stands for horizontal lines, 2 for vertical lines and 3 for both. Each line takes the
        // last pixel of its cell: with fixedWidth 40 and a column 60 wide, x becomes 100 and the
        // line is drawn at 99.
        if (m_gridLines == 2 || m_gridLines == 3) {
            int x = fixedWidth;
            for (int col = minCol; col <= maxCol; ++col) {
                x += GetColumnWidth(col);
                dc.Polyline({{x - 1, fixedHeight}, {x - 1, visibleRect.bottom() + 1}}, m_gridLineColour);
            }
        }
        if (m_gridLines == 1 || m_gridLines == 3) {
            int y = fixedHeight;
            for (int row = minRow; row <= maxRow; ++row) {
                y += GetRowHeight(row);
                dc.Polyline({{fixedWidth, y - 1}, {visibleRect.right() + 1, y - 1}}, m_gridLineColour);
            }
        }
    }
    if (m_virtual)
        SendCacheHintToParent(CCellRange());
}

bool CGridCtrl::RedrawCell(int row, int col)
{
    // Outside a paint cycle a cell is redrawn by invalidating it; the paint
    // that follows draws it with its grid lines.
    return InvalidateCellRect(row, col);
}

void CGridCtrl::SetRedraw(bool allowDraw, bool resetScrollBars)
{
    if (allowDraw && !m_allowDraw) {
        m_allowDraw = true;
        Refresh();
    }
    // The flag has to be set before ResetScrollBars, which returns without doing anything while
    // drawing is off.
    m_allowDraw = allowDraw;
    if (resetScrollBars)
        ResetScrollBars();
}

void CGridCtrl::SetGridFont(const GridFont& font)
{
    for (auto& cell : m_defaultCells)
        cell->SetFont(&font);
    Refresh();
}

const GridFont* CGridCtrl::GetGridFont() const
{
    return m_defaultCells[0]->GetFont();
}

void CGridCtrl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_inResize)
        return;
    // ResetScrollBars can show or hide a bar, which resizes the viewport and sends another resize
    // event. The flag makes that nested call return early, and the outer call finishes the work.
    m_inResize = true;
    EndCellEditing();
    ResetScrollBars();
    m_inResize = false;
    // A grid shown for the first time gets its real size here.
    if (isVisible())
        ShowPendingCell();
}

void CGridCtrl::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    ShowPendingCell();
}

void CGridCtrl::ShowPendingCell()
{
    // The field is cleared before EnsureVisible runs, so a request is taken once even if scrolling
    // leads back here through another event.
    const CellId cell = std::exchange(m_pendingVisible, CellId());
    if (cell.IsValid())
        EnsureVisible(cell);
}
