#pragma once

#include "dialogs/base/DataDialog.h"
#include "dialogs/boxlayout/BoxCellValues.h"

#include <array>

class CColorPicker;
class CLinePicker;
class QCheckBox;
class QPushButton;

// "Cell Edges": a line style, width and colour for the chosen sides of the
// selected cells ("Top", "Bottom", "Left", "Right", "Horizontals Inside",
// "Verticals Inside"), or for the whole grid: "Clear All" takes every line
// away, "Set All" draws the inside lines of the box's interior. The inside
// choices need more than one selected cell.
class CCellEdgesDlg : public CDataDialog
{
public:
    explicit CCellEdgesDlg(bool severalCells, QWidget* parent = nullptr);

    ECellEdgesAnswer m_answer = ECellEdgesAnswer::Sides;
    SCellEdges m_edges; // style 5 (no line), width 0 at first

    CLinePicker* StylePicker() const { return m_style; }
    CColorPicker* ColourPicker() const { return m_colour; }
    QCheckBox* SideCheck(int index) const { return m_sides[static_cast<std::size_t>(index)]; }
    QPushButton* SetAllButton() const { return m_setAll; }
    QPushButton* ClearAllButton() const { return m_clearAll; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CLinePicker* m_style; // children
    CColorPicker* m_colour;
    std::array<QCheckBox*, 6> m_sides{}; // in the order of the side bits
    QPushButton* m_setAll;
    QPushButton* m_clearAll;
    bool m_setAllChosen = false;
    bool m_clearAllChosen = false;
};
