/*
 * Keeps the range of one or two pages a preview shows and steps it over the page grid. Pages count
 * from 1 here but from 0 in the grid conversions, so Target takes one off before converting and
 * adds one after. CanStep and DoStep both rest on Target, so a button's state and its effect
 * agree.
 */
#include "charts/print/PreviewPages.h"

#include "charts/print/PageInfo.h"

#include <algorithm>

CPreviewPages::CPreviewPages(const CPageInfo& setup, int pageCount, int shown)
    : m_setup(&setup), m_count(std::max(1, pageCount)), m_shown(1)
{
    SetShown(shown);
}

CPreviewPages::CPreviewPages(int pagesAcross, int pagesDown, int pageCount, int shown)
    : m_across(std::max(1, pagesAcross)), m_down(std::max(1, pagesDown)), m_count(std::max(1, pageCount)),
      m_shown(1)
{
    SetShown(shown);
}

void CPreviewPages::PageToRowCol(int page, int& row, int& column) const
{
    if (m_setup != nullptr) {
        m_setup->PageToRowCol(page, row, column);
        return;
    }
    row = page / m_across;
    column = page % m_across;
}

int CPreviewPages::RowColToPage(int row, int column) const
{
    return m_setup != nullptr ? m_setup->RowColToPage(row, column) : row * m_across + column;
}

int CPreviewPages::LastShown() const
{
    return std::min(m_current + m_shown - 1, m_count);
}

void CPreviewPages::SetCurrent(int page)
{
    // With two pages shown the pair ends at the last page at the latest.
    const int last = std::max(1, m_count - m_shown + 1);
    // Of five pages with two shown, last is 4: asking for page 5 shows 4 and 5.
    m_current = std::clamp(page, 1, last);
}

void CPreviewPages::SetShown(int shown)
{
    m_shown = shown >= 2 && m_count >= 2 ? 2 : 1;
    SetCurrent(m_current);
}

int CPreviewPages::Target(Step step) const
{
    // Up and left go from the first page shown, down and right from the last.
    const int from = step == Up || step == Left ? m_current : LastShown();
    int row = 0;
    int column = 0;
    PageToRowCol(from - 1, row, column);
    const int across = m_setup != nullptr ? std::max(1, m_setup->GetPagesAcross()) : m_across;
    const int down = m_setup != nullptr ? std::max(1, m_setup->GetPagesDown()) : m_down;
    switch (step) {
    case Left:
        if (column <= 0)
            return 0;
        --column;
        break;
    case Right:
        if (column >= across - 1)
            return 0;
        ++column;
        break;
    case Up:
        if (row <= 0)
            return 0;
        --row;
        break;
    case Down:
        if (row >= down - 1)
            return 0;
        ++row;
        break;
    }
    // The grid may have cells past the last page: with 5 pages on a plain 3 x 2 grid, down from
    // page 3 reaches page 6, hence 0.
    const int page = RowColToPage(row, column) + 1;
    return page >= 1 && page <= m_count ? page : 0;
}

bool CPreviewPages::CanStep(Step step) const
{
    return Target(step) != 0;
}

bool CPreviewPages::DoStep(Step step)
{
    const int page = Target(step);
    if (page == 0)
        return false;
    // The clamp may shorten the move: with three pages, right from 1-2 targets 3 and shows 2-3.
    SetCurrent(page);
    return true;
}
