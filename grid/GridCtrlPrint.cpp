/*
 * Splits the grid into printed pages and draws one page per PrintPage call. OnBeginPrinting has to
 * succeed first: it fixes the page size in grid units, records where each page's rows and columns
 * start and sets the page count. PrintPage then moves m_printOrigin from header to heading
 * columns, heading rows, body and footer, and the helpers draw relative to it. They also read
 * m_firstPrintRow, m_firstPrintCol and the usable sizes, so those must be set before a helper
 * runs.
 */
#include "grid/GridCtrl.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>

#include <algorithm>

// Printing: the grid's rows and columns laid out on pages of a fixed size
// in grid units, the heading rows and columns repeated on every page, a
// header (title, application) and a footer (page number, date).

namespace {

const QString kPrintAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ");
constexpr GridColour kPrintBlack = GridRgb(0, 0, 0);

// The first index of each page when sizes from first to end - 1 are laid
// out on pages of the usable size. A size larger than a page gets a page
// of its own (never an empty page before it, never a second page).
std::vector<int> PageStarts(int first, int end, int usable, const std::function<int(int)>& sizeOf)
{
    // The first start is there even when the range is empty, so the result has at least one page.
    std::vector<int> starts{first};
    long long sum = 0;
    for (int i = first; i < end; ++i) {
        const int size = sizeOf(i);
        // With sizes 40, 50 and 30 on a usable 100, the first two make 90, the third would make
        // 120, and so index 2 starts a new page.
        if (sum > 0 && sum + size > usable) {
            starts.push_back(i);
            sum = size;
        } else {
            sum += size;
        }
    }
    return starts;
}

} // namespace

// A negative argument keeps the current value, while 0 is a real setting. Left and right are
// counted in character widths; header, footer and gap in text lines.
void CGridCtrl::SetPrintMargins(int header, int footer, int left, int right, int top, int bottom, int gap)
{
    const auto keep = [](int& value, int given) {
        if (given >= 0)
            value = given;
    };
    keep(m_headerLines, header);
    keep(m_footerLines, footer);
    keep(m_leftMargin, left);
    keep(m_rightMargin, right);
    keep(m_topMargin, top);
    keep(m_bottomMargin, bottom);
    keep(m_gapLines, gap);
}

// An unusable device is refused before any state changes, which also keeps the divisions below
// away from zero. After success PrintPage works until OnEndPrinting.
bool CGridCtrl::OnBeginPrinting(CGridDC& dc, const SGridPrintDevice& device, SGridPrintInfo& info)
{
    if (device.width <= 0 || device.height <= 0 || device.dpiX <= 0 || device.dpiY <= 0)
        return false;
    const QSize alphabet = dc.Measurer().TextExtent(m_printFont, kPrintAlphabet);
    m_charHeight = std::max(1, alphabet.height());
    m_charWidth = std::max(1, alphabet.width() / 52);
    const int marginWidth = (m_leftMargin + m_rightMargin) * m_charWidth;
    m_printerWidth = device.width;
    m_printerHeight = device.height;
    // Fixed scale converts device dots to screen units and takes three quarters: 4800 dots at 600
    // dpi on a 96 dpi screen are 768, so the page is 576 wide.
    if (m_fixedScalePrint) {
        m_pageWidth = (device.width * device.screenDpiX / device.dpiX) * 3 / 4;
        m_pageHeight = (device.height * device.screenDpiY / device.dpiY) * 3 / 4;
    } else {
        // Otherwise the page is as wide as the grid plus its margins, and its height follows the
        // device's proportions: 1400 wide on a 2000 by 3000 device gives 2100. The cap keeps the
        // width within int, and the long long product avoids an overflow.
        m_pageWidth = int(std::min<long long>(GetVirtualWidth() + marginWidth, 1 << 30));
        m_pageHeight = int((long long)m_pageWidth * device.height / device.width);
    }
    // What remains for body rows after header, footer, the gap at both ends and the repeated
    // heading rows. A page height of 1000 with 2 header lines, 2 footer lines, a gap of 1, a line
    // height of 16 and headings of 20 leaves 884.
    m_usableHeight =
        m_pageHeight - (m_headerLines + m_footerLines + 2 * m_gapLines) * m_charHeight - GetFixedRowHeight();
    m_usableWidth = m_pageWidth - GetFixedColumnWidth() - marginWidth;

    m_printRowStarts =
        PageStarts(m_fixedRows, m_rows, m_usableHeight, [this](int row) { return GetRowHeight(row); });
    // Without fixed scale the page width was taken from the grid's own width, so the columns are
    // not split.
    if (m_fixedScalePrint)
        m_printColStarts =
            PageStarts(m_fixedCols, m_cols, m_usableWidth, [this](int col) { return GetColumnWidth(col); });
    else
        m_printColStarts = {m_fixedCols};
    m_pagesAcross = int(m_printColStarts.size());
    // Three groups of rows and two of columns make six pages.
    info.maxPage = int(m_printRowStarts.size()) * m_pagesAcross;
    info.currentPage = 1;
    m_printing = true;
    return true;
}

void CGridCtrl::OnEndPrinting(CGridDC&, SGridPrintInfo&)
{
    m_printing = false;
}

// Takes points relative to m_printOrigin and adds it here, so callers must not shift them
// beforehand.
void CGridCtrl::PrintLine(CGridDC& dc, QPoint from, QPoint to)
{
    dc.Polyline({from + m_printOrigin, to + m_printOrigin}, kPrintBlack);
}

// A position without a cell object prints no content, but the callers still draw its grid lines.
void CGridCtrl::PrintCellAt(CGridDC& dc, int row, int col, const QRect& rect)
{
    if (CGridCellBase* cell = GetCell(row, col))
        cell->PrintCell(dc, row, col, Shifted(rect));
}

// Changes m_printOrigin, m_usableWidth and m_firstPrintCol while it works, because the helpers
// read them, and puts them back before the next step or page depends on them.
void CGridCtrl::PrintPage(CGridDC& dc, SGridPrintInfo& info)
{
    if (!m_printing || info.currentPage < 1 || info.currentPage > info.maxPage)
        return;
    QPainter* painter = dc.Painter();
    if (painter) {
        painter->save();
        // Qt maps the logical page onto the whole device from here on, so the drawing below stays
        // in grid units. The save and restore pair undoes this.
        painter->setViewport(0, 0, m_printerWidth, m_printerHeight);
        painter->setWindow(0, 0, std::max(1, m_pageWidth), std::max(1, m_pageHeight));
    }
    const int marginWidth = (m_leftMargin + m_rightMargin) * m_charWidth;
    const int fixedRowHeight = GetFixedRowHeight();
    const int fixedColWidth = GetFixedColumnWidth();

    m_printOrigin = QPoint(m_leftMargin * m_charWidth, 0);
    info.drawRect = QRect(QPoint(0, 0), QPoint(m_pageWidth - marginWidth, m_headerLines * m_charHeight));
    PrintHeader(dc, info);
    // Skips the header, the gap and the height of the heading rows, because the heading columns
    // are printed first and stand beside the body.
    m_printOrigin.ry() += (m_headerLines + m_gapLines) * m_charHeight + fixedRowHeight;

    // Pages run across before they run down: with two across, page 4 is the second row group and
    // the second column group.
    const int pageRow = (info.currentPage - 1) / m_pagesAcross;
    const int pageCol = (info.currentPage - 1) % m_pagesAcross;
    m_firstPrintRow = m_printRowStarts[std::size_t(pageRow)];
    m_firstPrintCol = m_printColStarts[std::size_t(pageCol)];
    m_printEndRow = std::size_t(pageRow + 1) < m_printRowStarts.size()
                        ? m_printRowStarts[std::size_t(pageRow + 1)]
                        : m_rows;
    const int endRow = m_printEndRow;
    const int endCol = std::size_t(pageCol + 1) < m_printColStarts.size()
                           ? m_printColStarts[std::size_t(pageCol + 1)]
                           : m_cols;

    PrintHeadingColumns(dc, info);

    // The heading rows run from column 0 on the first page column, so that
    // one run prints the heading columns and the page's columns.
    m_printOrigin.ry() -= fixedRowHeight;
    info.drawRect.setBottom(fixedRowHeight);
    const int keptFirstCol = m_firstPrintCol;
    // The heading rows are measured from the left edge of the heading columns, so their width is
    // added to the limit for this run only.
    m_usableWidth += fixedColWidth;
    if (pageCol == 0)
        m_firstPrintCol = 0;
    PrintHeadingRows(dc, info);
    m_usableWidth -= fixedColWidth;
    m_firstPrintCol = keptFirstCol;

    // From here local (0, 0) is the corner of the page's first body cell.
    m_printOrigin += QPoint(fixedColWidth, fixedRowHeight);
    if (m_firstPrintRow < m_rows) {
        // m_gridLines is 1 for horizontal lines, 2 for vertical ones and 3 for both.
        const bool horizontal = m_gridLines == 1 || m_gridLines == 3;
        const bool vertical = m_gridLines == 2 || m_gridLines == 3;
        int top = 0;
        for (int row = m_firstPrintRow; row < endRow; ++row) {
            const int height = GetRowHeight(row);
            // Edges are inclusive: a row of height 20 at top 0 ends at 19, and the next begins at
            // 20.
            int bottom = top + height - 1;
            // A row taller than the page prints clipped on its own page.
            if (bottom > m_usableHeight) {
                if (row != m_firstPrintRow)
                    break;
                bottom = m_usableHeight;
            }
            int left = 0;
            for (int col = m_firstPrintCol; col < endCol; ++col) {
                int right = left + GetColumnWidth(col) - 1;
                if (right > m_usableWidth) {
                    if (col != m_firstPrintCol)
                        break;
                    right = m_usableWidth;
                }
                const QRect rect(QPoint(left, top), QPoint(right, bottom));
                PrintCellAt(dc, row, col, rect);
                if (horizontal) {
                    // Starting one unit further left joins the line to the neighbour's right
                    // border; column 0 has no neighbour.
                    const int from = col == 0 ? left : left - 1;
                    PrintLine(dc, {from, bottom}, {right, bottom});
                    // A row draws its bottom line, which serves as the top of the next, so only
                    // the page's first row needs a top line too.
                    if (row == 0 || row == m_firstPrintRow)
                        PrintLine(dc, {from, top - 1}, {right, top - 1});
                }
                if (vertical) {
                    const int from = row == m_firstPrintRow ? top : top - 1;
                    PrintLine(dc, {right, from}, {right, bottom});
                    if (col == 0)
                        PrintLine(dc, {left - 1, from}, {left - 1, bottom});
                }
                left = right + 1;
            }
            top = bottom + 1;
        }
        // The footer band is measured up from the page's bottom edge, so its place does not depend
        // on how many rows were printed.
        m_printOrigin = QPoint(m_leftMargin * m_charWidth, m_pageHeight - m_footerLines * m_charHeight);
        info.drawRect = QRect(QPoint(0, 0), QPoint(m_pageWidth - marginWidth, m_footerLines * m_charHeight));
        PrintFooter(dc, info);
    }
    m_printOrigin = QPoint();
    if (painter)
        painter->restore();
}

// rect acts as a running position: each cell starts just after rect.right(), so a second call with
// the same rect continues the row where the first stopped. The caller sets top and bottom.
// firstColumn asks for a left border on the next cell and is cleared once that is drawn.
void CGridCtrl::PrintRowCells(int firstCol, int endCol, int row, QRect& rect, CGridDC& dc, bool& firstColumn)
{
    const bool horizontal = m_gridLines == 1 || m_gridLines == 3;
    const bool vertical = m_gridLines == 2 || m_gridLines == 3;
    for (int col = firstCol; col < endCol && col < m_cols; ++col) {
        const int left = rect.right() + 1;
        int right = left + GetColumnWidth(col) - 1;
        if (right > m_usableWidth) {
            // The page's first column prints clipped when it alone is too wide.
            if (col != m_firstPrintCol && col != m_fixedCols)
                break;
            right = m_usableWidth;
        }
        rect.setLeft(left);
        rect.setRight(right);
        PrintCellAt(dc, row, col, rect);
        if (horizontal) {
            const int from = col == 0 ? left : left - 1;
            PrintLine(dc, {from, rect.bottom()}, {right, rect.bottom()});
            if (row == 0)
                PrintLine(dc, {from, rect.top() - 1}, {right, rect.top() - 1});
        }
        if (vertical) {
            const int from = row == 0 ? rect.top() : rect.top() - 1;
            PrintLine(dc, {right, from}, {right, rect.bottom()});
            if (firstColumn) {
                PrintLine(dc, {left - 1, from}, {left - 1, rect.bottom()});
                firstColumn = false;
            }
        }
    }
}

void CGridCtrl::PrintHeadingRows(CGridDC& dc, SGridPrintInfo&)
{
    bool firstColumn = true;
    int top = 0;
    for (int row = 0; row < m_fixedRows; ++row) {
        // A right edge of -1 makes the first cell start at 0.
        QRect rect(QPoint(0, top), QPoint(-1, top + GetRowHeight(row) - 1));
        // Later page columns repeat the heading columns first, then go on with their own. On the
        // first page column m_firstPrintCol is 0, so with fixed columns present a single run
        // covers both.
        if (m_firstPrintCol >= m_fixedCols) {
            const bool kept = firstColumn;
            PrintRowCells(0, m_fixedCols, row, rect, dc, firstColumn);
            // Restores the flag the heading columns may have used up, so that the page's own
            // columns can still draw their left border.
            firstColumn = kept;
        }
        PrintRowCells(m_firstPrintCol, m_cols, row, rect, dc, firstColumn);
        top = rect.bottom() + 1;
    }
}

// Expects m_printOrigin to be below the heading rows already. Rows are stopped and clipped by the
// same rule as the body in PrintPage; the two must stay alike or the headings would no longer line
// up with their rows.
void CGridCtrl::PrintHeadingColumns(CGridDC& dc, SGridPrintInfo&)
{
    const bool horizontal = m_gridLines == 1 || m_gridLines == 3;
    const bool vertical = m_gridLines == 2 || m_gridLines == 3;
    bool first = true;
    int left = 0;
    for (int col = 0; col < m_fixedCols; ++col) {
        const int right = left + GetColumnWidth(col) - 1;
        int top = 0;
        for (int row = m_firstPrintRow; row < m_printEndRow; ++row) {
            int bottom = top + GetRowHeight(row) - 1;
            if (bottom > m_usableHeight) {
                if (row != m_firstPrintRow)
                    break;
                bottom = m_usableHeight;
            }
            const QRect rect(QPoint(left, top), QPoint(right, bottom));
            PrintCellAt(dc, row, col, rect);
            if (horizontal) {
                const int from = col == 0 ? left : left - 1;
                PrintLine(dc, {from, bottom}, {right, bottom});
                if (first)
                    PrintLine(dc, {from, top - 1}, {right, top - 1});
            }
            if (vertical) {
                PrintLine(dc, {right, row == 0 ? top : top - 1}, {right, bottom});
                if (col == 0)
                    PrintLine(dc, {left, top - 1}, {left, bottom});
            }
            first = false;
            top = bottom + 1;
        }
        left = right + 1;
    }
}

// Title and application name share one band, centred and at the right, and an empty one is left
// out. The text needs the shifted band, while PrintLine takes the unshifted corners because it
// adds the origin itself.
void CGridCtrl::PrintHeader(CGridDC& dc, SGridPrintInfo& info)
{
    GridFont bold = m_printFont;
    bold.weight = 700;
    const QRect band = Shifted(info.drawRect);
    const unsigned line = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (!info.title.isEmpty())
        dc.DrawText(info.title, band, line | DT_CENTER, bold, kPrintBlack);
    if (!info.appTitle.isEmpty())
        dc.DrawText(info.appTitle, band, line | DT_RIGHT, bold, kPrintBlack);
    PrintLine(dc, info.drawRect.bottomLeft(), info.drawRect.bottomRight());
}

void CGridCtrl::PrintFooter(CGridDC& dc, SGridPrintInfo& info)
{
    PrintLine(dc, info.drawRect.topLeft(), info.drawRect.topRight());
    GridFont bold = m_printFont;
    bold.weight = 700;
    const QRect band = Shifted(info.drawRect);
    const unsigned line = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const QString page = QStringLiteral("Page %1 of %2").arg(info.currentPage).arg(info.maxPage);
    dc.DrawText(page, band, line | DT_LEFT, bold, kPrintBlack);
    // A date text from the caller is used as it is. Without one the clock is read for each page,
    // so a long print run can show different times.
    const QString date = !info.dateText.isEmpty()
                             ? info.dateText
                             : QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    dc.DrawText(date, band, line | DT_RIGHT, bold, kPrintBlack);
}
