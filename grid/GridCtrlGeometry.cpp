/*
 * Converts between cells, pixels and scroll positions, and runs the scroll bars. Scroll positions
 * are pixels counted from the end of the fixed lines, yet the display starts at a whole cell:
 * GetTopLeftNonFixedCell turns the position into that cell, and visible range, cell rectangles and
 * hit tests are worked out from it. Lookups are binary searches in the prefix sums of row heights
 * and column widths, where entry i is the offset at which line i starts. The top-left cell is
 * cached in m_topLeft, so code that changes the scroll position or the layout must reset it.
 */
#include "grid/GridCtrl.h"

#include <QScrollBar>

#include <algorithm>

QRect CGridCtrl::ClientRect() const
{
    return viewport()->rect();
}

// With trackPosition the result is where the thumb stands, which can run ahead of the bar's value
// while an action or a drag is being handled.
int CGridCtrl::GetScrollPos32(int bar, bool trackPosition) const
{
    const QScrollBar* scrollBar = bar == SB_HORZ ? horizontalScrollBar() : verticalScrollBar();
    return trackPosition ? scrollBar->sliderPosition() : scrollBar->value();
}

void CGridCtrl::SetScrollPos32(int bar, int position)
{
    m_topLeft = CellId();
    // A position set outright replaces a cell still waiting to be shown.
    m_pendingVisible = CellId();
    QScrollBar* scrollBar = bar == SB_HORZ ? horizontalScrollBar() : verticalScrollBar();
    // The flag is up while the bar is moved from code. Restoring the earlier value, not false,
    // keeps it up for an outer caller that had already raised it.
    const bool guard = m_inScrollSync;
    m_inScrollSync = true;
    // setValue limits the position to the bar's range, so the value read back may be smaller than
    // the one asked for. The slider is then put on that same value.
    scrollBar->setValue(position);
    scrollBar->setSliderPosition(scrollBar->value());
    m_inScrollSync = guard;
}

// Bit 1 of m_barState stands for the horizontal bar and bit 2 for the vertical one. The policy is
// touched only when the state changes, because setting it makes the scroll area lay itself out
// again.
void CGridCtrl::EnableScrollBars(int bar, bool enable)
{
    const Qt::ScrollBarPolicy policy = enable ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == SB_HORZ || bar == SB_BOTH) {
        if (enable != ((m_barState & 1) != 0))
            setHorizontalScrollBarPolicy(policy);
        m_barState = enable ? (m_barState | 1) : (m_barState & ~1);
    }
    if (bar == SB_VERT || bar == SB_BOTH) {
        if (enable != ((m_barState & 2) != 0))
            setVerticalScrollBarPolicy(policy);
        m_barState = enable ? (m_barState | 2) : (m_barState & ~2);
    }
}

void CGridCtrl::SyncScrollBar(int bar)
{
    QScrollBar* scrollBar = bar == SB_HORZ ? horizontalScrollBar() : verticalScrollBar();
    const int maximum = bar == SB_HORZ ? m_hScrollMax : m_vScrollMax;
    const QRect client = ClientRect();
    // The page is the scrollable part of the client area, without the fixed lines. For a maximum
    // of 999 and a page of 400 the range ends at 999 - 400 + 1 = 600, and from there pixels 600 to
    // 999 fill the page exactly.
    const int page = maximum > 0 ? (bar == SB_HORZ ? client.width() - GetFixedColumnWidth()
                                                   : client.height() - GetFixedRowHeight())
                                 : 0;
    const bool guard = m_inScrollSync;
    m_inScrollSync = true;
    // The bar's own range ends where the last page begins.
    scrollBar->setRange(0, std::max(0, maximum - std::max(page, 0) + 1));
    scrollBar->setPageStep(std::max(page, 1));
    scrollBar->setSingleStep(1);
    m_inScrollSync = guard;
}

void CGridCtrl::ResetScrollBars()
{
    m_topLeft = CellId();
    QRect full = ClientRect();
    if (!m_allowDraw || full.width() <= 0 || full.height() <= 0)
        return;
    // The space held by bars now showing is added back, so the decision below starts from the area
    // without bars and does not depend on the previous outcome.
    if (m_barState & 2)
        full.setRight(full.right() + m_metrics.vScrollWidth + m_metrics.border);
    if (m_barState & 1)
        full.setBottom(full.bottom() + m_metrics.hScrollHeight + m_metrics.border);
    const int fullRight = full.right() + 1;
    const int fullBottom = full.bottom() + 1;
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    if (fixedWidth >= fullRight || fixedHeight >= fullBottom) {
        EnableScrollBars(SB_BOTH, false);
        m_hScrollMax = m_vScrollMax = 0;
        SyncScrollBar(SB_HORZ);
        SyncScrollBar(SB_VERT);
        return;
    }
    const long long neededWidth = GetVirtualWidth() - fixedWidth;
    const long long neededHeight = GetVirtualHeight() - fixedHeight;
    // Each bar takes room from the other axis, so one can force the other. Say 300 by 200 pixels
    // are free, 290 by 250 are needed and bars are 16 thick: the height overflows, the width left
    // is 284, that is too little for 290, and both bars appear.
    long long availWidth = fullRight - fixedWidth;
    if (neededHeight > fullBottom - fixedHeight)
        availWidth -= m_metrics.vScrollWidth;
    long long availHeight = fullBottom - fixedHeight;
    if (neededWidth > availWidth)
        availHeight -= m_metrics.hScrollHeight;

    const bool vertical = availHeight < neededHeight;
    // The maximum is the index of the last scrollable pixel, hence the - 1. It is capped because
    // sizes are summed in 64 bits while the bars work with int.
    m_vScrollMax = vertical ? int(std::min<long long>(neededHeight - 1, INT_MAX)) : 0;
    const bool horizontal = availWidth < neededWidth;
    m_hScrollMax = horizontal ? int(std::min<long long>(neededWidth - 1, INT_MAX)) : 0;
    EnableScrollBars(SB_VERT, vertical);
    EnableScrollBars(SB_HORZ, horizontal);
    // The bars are switched before this point because SyncScrollBar takes its page from
    // ClientRect, which changes when a bar appears or goes.
    SyncScrollBar(SB_HORZ);
    SyncScrollBar(SB_VERT);
    // The new ranges may have moved the scroll position, so a top-left cell cached in the meantime
    // is dropped.
    m_topLeft = CellId();
}

void CGridCtrl::OnHScroll(int code)
{
    OnScroll(SB_HORZ, code);
}

void CGridCtrl::OnVScroll(int code)
{
    OnScroll(SB_VERT, code);
}

void CGridCtrl::InvalidateNonFixed(int bar)
{
    if (!m_allowDraw)
        return;
    // Scrolling sideways also moves the column headers, so the area runs over the full height and
    // leaves out just the fixed columns. Vertical scrolling is the mirror case.
    QRect rect = ClientRect();
    if (bar == SB_HORZ)
        rect.setLeft(GetFixedColumnWidth());
    else
        rect.setTop(GetFixedRowHeight());
    viewport()->update(rect);
}

void CGridCtrl::OnScroll(int bar, int code)
{
    // Codes from the scroll bar itself arrive as slider actions.
    QScrollBar* scrollBar = bar == SB_HORZ ? horizontalScrollBar() : verticalScrollBar();
    // Key handling calls in with SB_ codes, while the bar sends slider actions, which are numbered
    // differently. The sender tells which set the code belongs to, so only the bar's codes are
    // translated.
    const bool fromBar = sender() == scrollBar;
    if (fromBar) {
        switch (code) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        default:
            return;
        }
    }
    EndCellEditing();
    const bool horizontal = bar == SB_HORZ;
    // While a slider action is being handled, the bar has moved its slider but not yet its value.
    // Reading the value therefore gives the position before the step, from which the new one is
    // computed.
    const int position = GetScrollPos32(bar);
    const int maximum = horizontal ? m_hScrollMax : m_vScrollMax;
    const CellId topLeft = GetTopLeftNonFixedCell();
    const int count = horizontal ? m_cols : m_rows;
    const int fixed = horizontal ? m_fixedCols : m_fixedRows;
    const auto size = [&](int index) { return horizontal ? GetColumnWidth(index) : GetRowHeight(index); };
    const QRect client = ClientRect();
    const int page =
        horizontal ? client.width() - GetFixedColumnWidth() : client.height() - GetFixedRowHeight();
    int first = horizontal ? topLeft.col : topLeft.row;

    switch (code) {
    case SB_LINEDOWN:
        // The top-left cell can be hidden, and stepping by its size of 0 would go nowhere, so
        // hidden lines are passed first. The maximum lies beyond the end of the bar's range, so
        // this test can pass at the very end; comparing positions afterwards avoids a needless
        // repaint.
        if (position < maximum && first >= 0 && first < count) {
            while (size(first) < 1 && first < count - 1)
                ++first;
            SetScrollPos32(bar, position + size(first));
            if (GetScrollPos32(bar) != position)
                InvalidateNonFixed(bar);
        }
        break;
    case SB_LINEUP:
        if (position > 0 && first > fixed) {
            int index = first - 1;
            while (size(index) < 1 && index > fixed)
                --index;
            SetScrollPos32(bar, std::max(0, position - size(index)));
            InvalidateNonFixed(bar);
        }
        break;
    case SB_PAGEDOWN:
        if (position < maximum) {
            SetScrollPos32(bar, std::min(maximum, position + page));
            InvalidateNonFixed(bar);
        }
        break;
    case SB_PAGEUP:
        if (position > 0) {
            SetScrollPos32(bar, std::max(0, position - page));
            InvalidateNonFixed(bar);
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // The thumb's position is adopted as the value, then the top-left cell is computed afresh
        // to compare it with the one taken before the move.
        SetScrollPos32(bar, GetScrollPos32(bar, true));
        const CellId now = GetTopLeftNonFixedCell(true);
        if (!(now == topLeft))
            InvalidateNonFixed(bar);
        break;
    }
    case SB_TOP:
        if (position > 0) {
            SetScrollPos32(bar, 0);
            Refresh();
        }
        break;
    case SB_BOTTOM:
        if (position < maximum) {
            SetScrollPos32(bar, maximum);
            Refresh();
        }
        break;
    default:
        break;
    }
    if (fromBar) {
        // The bar's own step is replaced by ours.
        const bool guard = m_inScrollSync;
        m_inScrollSync = true;
        scrollBar->setSliderPosition(scrollBar->value());
        m_inScrollSync = guard;
    }
}

// Qt calls this when a bar's value changes. The pixels are not shifted by the given distance,
// because fixed cells stay in place and the rest moves by whole cells; everything is redrawn
// instead.
void CGridCtrl::scrollContentsBy(int, int)
{
    m_topLeft = CellId();
    Refresh();
}

namespace {
// The first index in [from, last] whose prefix reaches value; last when none.
int FirstReaching(const std::vector<long long>& prefix, int from, int last, long long value)
{
    // Without this test the search could get a range whose start lies past its end. With no
    // scrollable lines the result is from, which equals the line count and is not a valid index.
    if (from >= last)
        return from;
    const auto it = std::lower_bound(prefix.begin() + from, prefix.begin() + last, value);
    return int(it - prefix.begin());
}
} // namespace

// The cached cell is returned unless force is set or the cache was reset. With prefixes 0, 40,
// 140, 240 and one fixed column, position 50 looks for 40 + 50 = 90 and finds column 2, which
// starts at 140. Hidden lines share their offset with the next one, so the result can be a hidden
// line.
CellId CGridCtrl::GetTopLeftNonFixedCell(bool force)
{
    if (m_topLeft.row >= 0 && m_topLeft.col >= 0 && !force)
        return m_topLeft;
    const auto& colPrefix = ColPrefix();
    const auto& rowPrefix = RowPrefix();
    const int hPos = GetScrollPos32(SB_HORZ);
    const int vPos = GetScrollPos32(SB_VERT);
    // The first column whose left edge lies at or past the scroll position.
    m_topLeft.col =
        FirstReaching(colPrefix, m_fixedCols, m_cols - 1, colPrefix[std::size_t(m_fixedCols)] + hPos);
    m_topLeft.row =
        FirstReaching(rowPrefix, m_fixedRows, m_rows - 1, rowPrefix[std::size_t(m_fixedRows)] + vPos);
    return m_topLeft;
}

CCellRange CGridCtrl::GetVisibleNonFixedCellRange(QRect* rect, bool force)
{
    const QRect client = ClientRect();
    const CellId topLeft = GetTopLeftNonFixedCell(force);
    const auto lastVisible = [](const std::vector<long long>& prefix, int first, int count, long long start,
                                long long clientEnd, long long& end) {
        if (first >= count) {
            end = start;
            return count - 1;
        }
        // The client edge is converted into a prefix offset. With prefixes 0, 40, 140, 240, 340,
        // first 1, start 40 and a client 200 wide, the target is 200; the first entry from index 2
        // on to reach it is 240 at index 3, so column 2 is the last visible one, cut off by the
        // edge.
        const long long target = clientEnd - start + prefix[std::size_t(first)];
        const auto it = std::lower_bound(prefix.begin() + first + 1, prefix.end(), target);
        // The remaining lines end before the client does, so the end is where the last line stops,
        // and the background beyond it is left to EraseBkgnd.
        if (it == prefix.end()) {
            end = start + prefix.back() - prefix[std::size_t(first)];
            return count - 1;
        }
        end = clientEnd;
        return int(it - prefix.begin()) - 1;
    };
    long long bottom = 0;
    long long right = 0;
    const int lastRow =
        lastVisible(RowPrefix(), topLeft.row, m_rows, GetFixedRowHeight(), client.height(), bottom);
    const int lastCol =
        lastVisible(ColPrefix(), topLeft.col, m_cols, GetFixedColumnWidth(), client.width(), right);
    if (rect)
        *rect = QRect(0, 0, int(right), int(bottom));
    return CCellRange(topLeft.row, topLeft.col, lastRow, lastCol);
}

bool CGridCtrl::GetCellOrigin(int row, int col, QPoint& origin)
{
    if (!IsValid(row, col))
        return false;
    CellId topLeft;
    // Cells scrolled out before the top-left one have no origin. Cells beyond the right or bottom
    // edge still get one, so success does not mean that the cell is on screen.
    if (row >= m_fixedRows || col >= m_fixedCols) {
        topLeft = GetTopLeftNonFixedCell();
        if ((row >= m_fixedRows && row < topLeft.row) || (col >= m_fixedCols && col < topLeft.col))
            return false;
    }
    const auto& colPrefix = ColPrefix();
    const auto& rowPrefix = RowPrefix();
    const long long x = col < m_fixedCols ? colPrefix[std::size_t(col)]
                                          : GetFixedColumnWidth() + colPrefix[std::size_t(col)] -
                                                colPrefix[std::size_t(topLeft.col)];
    const long long y = row < m_fixedRows ? rowPrefix[std::size_t(row)]
                                          : GetFixedRowHeight() + rowPrefix[std::size_t(row)] -
                                                rowPrefix[std::size_t(topLeft.row)];
    // Offsets are 64-bit sums. Capping them at half of INT_MAX leaves room for callers to add a
    // cell size without overflowing int.
    origin = QPoint(int(std::min<long long>(x, INT_MAX / 2)), int(std::min<long long>(y, INT_MAX / 2)));
    return true;
}

bool CGridCtrl::GetCellRect(int row, int col, QRect& rect)
{
    QPoint origin;
    if (!GetCellOrigin(row, col, origin))
        return false;
    // On failure rect keeps its old content. A hidden cell succeeds with an empty rectangle, its
    // right edge one pixel before its left.
    rect.setCoords(origin.x(), origin.y(), origin.x() + GetColumnWidth(col) - 1,
                   origin.y() + GetRowHeight(row) - 1);
    return true;
}

CellId CGridCtrl::GetCellFromPt(QPoint point, bool allowFixedCells)
{
    const CellId topLeft = GetTopLeftNonFixedCell();
    if (!allowFixedCells && !IsValid(topLeft))
        return CellId();
    // Works on one axis and gives -1 when no line is hit, so the returned cell can be valid on one
    // axis and not on the other.
    const auto find = [allowFixedCells](const std::vector<long long>& prefix, int fixed, int count,
                                        int fixedSize, int first, int at) {
        if (at < 0)
            return -1;
        if (at < fixedSize) {
            if (!allowFixedCells)
                return -1;
            const auto it = std::upper_bound(prefix.begin() + 1, prefix.begin() + fixed + 1, (long long)at);
            return int(it - prefix.begin()) - 1;
        }
        if (first < fixed || first >= count)
            return -1;
        const long long target = at - fixedSize + prefix[std::size_t(first)];
        const auto it = std::upper_bound(prefix.begin() + first + 1, prefix.end(), target);
        return it == prefix.end() ? -1 : int(it - prefix.begin()) - 1;
    };
    return CellId(find(RowPrefix(), m_fixedRows, m_rows, GetFixedRowHeight(), topLeft.row, point.y()),
                  find(ColPrefix(), m_fixedCols, m_cols, GetFixedColumnWidth(), topLeft.col, point.x()));
}

bool CGridCtrl::MouseOverRowResizeArea(QPoint point)
{
    if (point.x() >= GetFixedColumnWidth())
        return false;
    const CellId cell = GetCellFromPt(point, true);
    QPoint origin;
    if (!GetCellOrigin(cell.row, cell.col, origin))
        return false;
    // Either edge of the cell counts. With a capture of 3, a row starting at 20 and 18 high reacts
    // at 20 to 22 and at 36 to 37. The top of row 0 is left out, as there is no row above it to
    // resize.
    return (point.y() - origin.y() < m_resizeCapture && cell.row != 0) ||
           (origin.y() + GetRowHeight(cell.row) - point.y() < m_resizeCapture);
}

bool CGridCtrl::MouseOverColumnResizeArea(QPoint point)
{
    if (point.y() >= GetFixedRowHeight())
        return false;
    const CellId cell = GetCellFromPt(point, true);
    QPoint origin;
    if (!GetCellOrigin(cell.row, cell.col, origin))
        return false;
    // Same rule as for rows, with the left edge of column 0 left out.
    return (point.x() - origin.x() < m_resizeCapture && cell.col != 0) ||
           (origin.x() + GetColumnWidth(cell.col) - point.x() < m_resizeCapture);
}
