/*
 * Turns key presses and input method text into focus moves, selection, scrolling and cell edits.
 * keyPressEvent translates the Qt key: navigation and command keys go to OnKeyDown, where
 * KeyTarget works out the next cell and FocusByKey moves there, while printable text goes through
 * OnChar to OnImeChar and opens an editor. A false result from KeyTarget means the key is not for
 * the grid, and it travels back so that Tab can leave the grid or the event can be ignored. Text
 * from an input method joins the typed route at OnImeChar.
 */
#include "grid/GridCtrl.h"

#include "grid/GridCell.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

// A result of 0 sends the key down the text route in keyPressEvent. Tab and Backtab share one
// code, so the direction has to come from GridKeyModifiers.
int GridVirtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_F2:
        return VK_F2;
    case Qt::Key_A:
        return 'A';
    default:
        return 0;
    }
}

// Backtab counts as Shift even if the modifier is not reported, because GridVirtualKey has already
// merged it with Tab.
unsigned GridKeyModifiers(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return ((modifiers & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab ? GridKeyShift : 0u) |
           ((modifiers & Qt::ControlModifier) ? GridKeyCtrl : 0u) |
           ((modifiers & Qt::AltModifier) ? GridKeyAlt : 0u);
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    m_keyModifiers = GridKeyModifiers(*event);
    const int key = GridVirtualKey(event->key());
    // The base class is called by name because the grid's own focusNextPrevChild refuses to move
    // while m_handleTab is set and a cell has the focus.
    if (key == VK_TAB && (!m_handleTab || (m_keyModifiers & GridKeyCtrl))) {
        // Ctrl+Tab always leaves the grid.
        QAbstractScrollArea::focusNextPrevChild(!(m_keyModifiers & GridKeyShift));
        return;
    }
    // The letter A is a command only together with Ctrl. Otherwise it falls through to the text
    // route and starts an edit like other letters.
    if (key != 0 && (key != 'A' || (m_keyModifiers & GridKeyCtrl))) {
        if (!OnKeyDown(key, m_keyModifiers)) {
            if (key == VK_TAB)
                QAbstractScrollArea::focusNextPrevChild(!(m_keyModifiers & GridKeyShift));
            else
                event->ignore(); // Escape and Enter reach the dialog that holds the grid
        }
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        OnChar(text.at(0).unicode(), m_keyModifiers);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Returns true when the grid has used the key, even if the focus stays put: Down on the last row
// is still handled and does not reach the parent. Without a valid focus cell no key is used.
bool CGridCtrl::OnKeyDown(int key, unsigned modifiers)
{
    if (!IsValid(m_focus))
        return false;
    CellId next = m_focus;
    bool wrapped = false;
    if (!KeyTarget(key, modifiers, next, wrapped))
        return false;
    if (next != m_focus)
        FocusByKey(next, key, (modifiers & GridKeyShift) != 0, wrapped);
    return true;
}

// Looks from the given line on, itself included, for one with a size above 0, and returns -1 when
// the grid or the fixed lines are reached first. With row 5 hidden, Down from row 4 starts at 5
// and yields 6.
int CGridCtrl::NextShownLine(int bar, int from, int step) const
{
    const bool rows = bar == SB_VERT;
    const int first = rows ? m_fixedRows : m_fixedCols;
    const int end = rows ? m_rows : m_cols;
    for (int at = from; step > 0 ? at < end : at >= first; at += step)
        if ((rows ? GetRowHeight(at) : GetColumnWidth(at)) > 0)
            return at;
    return -1;
}

// Moves along the row and wraps to the neighbouring row at its end. It returns false at the first
// scrollable cell going back and at the last cell going forward. The wrapped flag later tells
// FocusByKey to scroll on both axes.
bool CGridCtrl::TabTarget(bool back, CellId& next, bool& wrapped) const
{
    if (back) {
        int col = m_focus.col - 1;
        if (m_focus.col <= m_fixedCols) {
            if (m_focus.row <= m_fixedRows)
                return false; // the key goes to the previous control
            next.row = m_focus.row - 1;
            col = m_cols - 1;
            wrapped = true;
        }
        if (const int shown = NextShownLine(SB_HORZ, col, -1); shown >= 0)
            next.col = shown;
        return true;
    }
    int col = m_focus.col + 1;
    if (m_focus.col == m_cols - 1) {
        if (m_focus.row >= m_rows - 1)
            return false; // the key goes to the next control
        next.row = m_focus.row + 1;
        col = m_fixedCols;
        wrapped = true;
    }
    if (const int shown = NextShownLine(SB_HORZ, col, 1); shown >= 0)
        next.col = shown;
    return true;
}

bool CGridCtrl::KeyTarget(int key, unsigned modifiers, CellId& next, bool& wrapped)
{
    const bool shift = (modifiers & GridKeyShift) != 0;
    const bool ctrl = (modifiers & GridKeyCtrl) != 0;
    const auto rowShown = [this](int row) { return GetRowHeight(row) > 0; };
    const auto colShown = [this](int col) { return GetColumnWidth(col) > 0; };

    switch (key) {
    case 'A':
        if (ctrl)
            SelectAllNotify();
        return true;
    case VK_DELETE:
        OnEditCell(m_focus.row, m_focus.col, QString());
        return true;
    case VK_DOWN:
    case VK_UP: {
        const int step = key == VK_DOWN ? 1 : -1;
        if (const int row = NextShownLine(SB_VERT, m_focus.row + step, step); row >= 0)
            next.row = row;
        return true;
    }
    case VK_TAB:
        return TabTarget(shift, next, wrapped);
    case VK_RIGHT:
    case VK_LEFT: {
        const int step = key == VK_RIGHT ? 1 : -1;
        if (const int col = NextShownLine(SB_HORZ, m_focus.col + step, step); col >= 0)
            next.col = col;
        return true;
    }
    case VK_NEXT:
    case VK_PRIOR: {
        // The focus moves by as many rows as the page scroll moved the top row: if that goes from
        // 10 to 25, focus row 12 becomes 27. If the top row does not change, the scroll has
        // reached its end and the focus jumps to the last or first scrollable row.
        const int before = GetTopLeftNonFixedCell().row;
        OnVScroll(key == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP);
        const int after = GetTopLeftNonFixedCell(true).row;
        if (before == after)
            next.row = key == VK_NEXT ? m_rows - 1 : m_fixedRows;
        else if (key == VK_NEXT)
            next.row = std::min(m_rows - 1, m_focus.row + (after - before));
        else
            next.row = std::max(m_fixedRows, m_focus.row + (after - before));
        return true;
    }
    case VK_HOME: {
        // OnScroll has no separate cases for left and right. This works because the Win32 codes
        // SB_LEFT and SB_RIGHT have the same values as SB_TOP and SB_BOTTOM.
        OnHScroll(SB_LEFT);
        if (ctrl) {
            OnVScroll(SB_TOP);
            next.row = m_fixedRows;
        }
        // Starts at the first scrollable column and passes hidden ones, stopping at the last
        // column even if that is hidden too.
        int col = m_fixedCols;
        while (col < m_cols - 1 && !colShown(col))
            ++col;
        next.col = col;
        while (next.row < m_rows - 1 && !rowShown(next.row))
            ++next.row;
        return true;
    }
    case VK_END: {
        OnHScroll(SB_RIGHT);
        if (ctrl) {
            OnVScroll(SB_BOTTOM);
            next.row = m_rows - 1;
        }
        int col = m_cols - 1;
        while (col > m_fixedCols + 1 && !colShown(col))
            --col;
        next.col = col;
        while (next.row > m_fixedRows + 1 && !rowShown(next.row))
            --next.row;
        return true;
    }
    case VK_F2:
        BeginCellEdit(m_focus.row, m_focus.col, QPoint(-1, -1), VK_LBUTTON);
        return true;
    default:
        return false;
    }
}

void CGridCtrl::FocusByKey(CellId next, int key, bool shift, bool wrapped)
{
    // OnSelecting acts according to the mouse mode, so a selecting mode is set just for this call.
    // If a mouse action is already under way, its selection is left alone and only the focus
    // moves.
    if (m_mouseMode == GridMouseNothing) {
        m_prevSelection.Clear();
        m_mouseMode = m_wholeRow ? GridMouseSelectRow : GridMouseSelectCells;
        // With Shift the start stays, so the selection grows from it to the new cell. Shift+Tab
        // means going back, not extending, and therefore sets a new start.
        if (!shift || key == VK_TAB)
            m_selectionStart = next;
        OnSelecting(next);
        m_mouseMode = GridMouseNothing;
    }
    SetFocusCell(next);
    // One line step in the direction of the key comes first, and EnsureVisible does whatever is
    // still missing. Page, Home and End have no branch here because KeyTarget has already scrolled
    // for them.
    if (!IsCellVisible(next)) {
        if (key == VK_TAB && !shift) {
            if (wrapped) {
                OnVScroll(SB_LINEDOWN);
                SetScrollPos32(SB_HORZ, 0);
            } else {
                OnHScroll(SB_LINERIGHT);
            }
        } else if (key == VK_TAB) {
            if (wrapped) {
                OnVScroll(SB_LINEUP);
                // The maximum lies beyond the bar's range, so the bar limits it to the start of
                // the last page.
                SetScrollPos32(SB_HORZ, m_hScrollMax);
            } else {
                OnHScroll(SB_LINELEFT);
            }
        } else if (key == VK_LEFT || key == VK_RIGHT) {
            OnHScroll(key == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT);
        } else if (key == VK_UP || key == VK_DOWN) {
            OnVScroll(key == VK_UP ? SB_LINEUP : SB_LINEDOWN);
        }
        EnsureVisible(next);
        Refresh();
    }
    EnsureVisible(next);
}

// Qt asks this before it delivers a plain Tab to keyPressEvent. Returning false lets the key
// arrive there.
bool CGridCtrl::focusNextPrevChild(bool next)
{
    // While the grid handles Tab, the key moves between its cells.
    if (m_handleTab && IsValid(m_focus))
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void CGridCtrl::OnChar(unsigned ch, unsigned modifiers)
{
    if (m_handleTab && ch == VK_TAB)
        return;
    OnImeChar(ch, modifiers);
}

void CGridCtrl::OnImeChar(unsigned ch, unsigned modifiers)
{
    if ((modifiers & GridKeyCtrl) || m_mouseMode != GridMouseNothing || ch == VK_ESCAPE)
        return;
    // The added flag marks the value as a character. Without it a typed character could be taken
    // for a key code, since the ranges overlap: a full stop has the same number as the Win32
    // VK_DELETE.
    BeginCellEdit(m_focus.row, m_focus.col, QPoint(-1, -1), ch | GridTypedChar);
}

void CGridCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    // Text composed by an input method starts an edit as a typed character
    // does; the rest of it follows into the editor that opened.
    const QString text = event->commitString();
    if (text.isEmpty() || !IsValid(m_focus)) {
        QAbstractScrollArea::inputMethodEvent(event);
        return;
    }
    event->accept();
    OnImeChar(text.at(0).unicode(), 0);
    // The cell is looked up again after OnImeChar, which may have declined to start an edit. For
    // the committed text "abc", the "a" opens the editor and "bc" is sent on to it.
    CGridCellBase* cell = IsValid(m_focus) ? GetCell(m_focus.row, m_focus.col) : nullptr;
    QWidget* editor = cell != nullptr && cell->IsEditing() ? cell->GetEditWnd() : nullptr;
    if (text.size() > 1 && editor != nullptr) {
        QInputMethodEvent rest;
        rest.setCommitString(text.mid(1));
        QCoreApplication::sendEvent(editor, &rest);
    }
}
