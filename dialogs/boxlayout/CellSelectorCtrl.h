#pragma once

#include "lumtreectrl/LumTreeCtrl.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

class CChartOverlay;
class QWidget;

// The preview of the box layout dialog: a chart control showing one box,
// on which the user picks a cell, or a range of cells by dragging or by
// Shift-clicking when range selection is on. The selection is the range
// between the anchor (where it began) and the active cell (where it ends),
// both cell indexes of the box's grid; a hatched frame, 2 pixels outside
// the cells, shows it.
//
// Example: with range selection on, a press on cell 0 and a drag to cell 4
// of a 3 x 3 grid selects cells 0, 1, 3 and 4: anchor 0, active 4, and
// the listener hears of cells 0 (the press) and 4 (the move to it).
//
// A press beside the cells changes nothing and tells no one; the chart's
// own box selection is not used here.
class CCellSelectorCtrl : public QObject, public CLumTreeCtrl
{
public:
    CCellSelectorCtrl() = default;
    ~CCellSelectorCtrl() override;
    CCellSelectorCtrl(const CCellSelectorCtrl&) = delete;
    CCellSelectorCtrl& operator=(const CCellSelectorCtrl&) = delete;

    // Creates the chart window as a child of `parent` and starts watching
    // its mouse and painting.
    bool Create(QWidget* parent);

    void SetSelection(int cell) { SetSelectionRange(cell, cell); }
    void SetSelectionRange(int anchor, int active);
    // Off collapses a selected range to its anchor.
    void SetMultiSelect(bool multiSelect);
    bool IsMultiSelect() const { return m_multiSelect; }
    bool IsDragging() const { return m_dragging; }

    // Told after the user changed the selection (never for the Set calls).
    void SetSelectionListener(std::function<void()> listener) { m_selectionListener = std::move(listener); }
    // Told of a right click on a cell: the cell and the global position.
    void SetContextListener(std::function<void(int cell, QPoint global)> listener)
    {
        m_contextListener = std::move(listener);
    }

    // The cell under a client point of the shown item; -1 beside the cells.
    int CellAt(QPoint client) const;
    // The frame's rectangle in client pixels (the cells' union grown by 2);
    // empty without an item or a cell.
    QRect SelectionFrame() const;

    // The box shown (set by the dialog after inserting it), the anchor and
    // the active cell.
    LumTreeHandle m_item = 0;
    int m_anchor = 0;
    int m_active = 0;
    // The flags of the last press's hit test.
    std::uint32_t m_hitFlags = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Repaint() const;
    void NotifySelChange() const;
    bool OnPress(QPoint client, bool shift);
    void OnMove(QPoint client);

    CChartOverlay* m_overlay = nullptr; // child of the chart's client area
    bool m_dragging = false;
    bool m_multiSelect = false;
    std::function<void()> m_selectionListener;
    std::function<void(int, QPoint)> m_contextListener;
};
