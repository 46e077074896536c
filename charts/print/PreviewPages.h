#pragma once

class CPageInfo;

// Which pages a print preview shows and how it steps over the page grid:
// left and right move one column, up and down one row, in the page order
// of the page setup. On a 3 x 2 grid (across then down) page right from
// page 3 is not possible, and page down from page 2 goes to page 5.
// Two pages show side by side; the last page shown never passes the last
// page.
class CPreviewPages
{
public:
    enum Step { Left, Right, Up, Down };

    // Pages count from 1; the setup must be paginated.
    CPreviewPages(const CPageInfo& setup, int pageCount, int shown);
    // Pages numbered across then down over a grid of the given size (a
    // printed grid of rows and columns).
    CPreviewPages(int pagesAcross, int pagesDown, int pageCount, int shown);

    int Current() const { return m_current; }
    int Shown() const { return m_shown; }
    int PageCount() const { return m_count; }
    int LastShown() const;
    void SetCurrent(int page);
    void SetShown(int shown);
    // The one/two-page toggle is offered when not zoomed in and there is
    // more than one page (or two pages show).
    bool CanToggle(bool zoomedIn) const { return !zoomedIn && (m_count > 1 || m_shown == 2); }
    void Toggle() { SetShown(m_shown == 1 ? 2 : 1); }

    bool CanStep(Step step) const;
    // False, unchanged, when the step is not possible.
    bool DoStep(Step step);

private:
    int Target(Step step) const; // 0 when there is none

    void PageToRowCol(int page, int& row, int& column) const;
    int RowColToPage(int row, int column) const;

    const CPageInfo* m_setup = nullptr; // not owned; null: the plain grid below
    int m_across = 1;
    int m_down = 1;
    int m_count;
    int m_shown;
    int m_current = 1;
};
