/*
 * Lets the user pick a line and the cell sides it applies to, and turns the controls into an
 * SCellEdges and an answer. DoDataExchange loads the line and colour into the pickers and, on
 * saving, packs the ticked sides into a bit mask. The flags handed to the two extra buttons decide
 * which answer is stored.
 */
#include "dialogs/boxlayout/CellEdgesDialog.h"

#include "dialogs/base/DialogHelpers.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/LinePicker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

CCellEdgesDlg::CCellEdgesDlg(bool severalCells, QWidget* parent) : CDataDialog(parent)
{
    setWindowTitle(QStringLiteral("Cell Edges"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_style = MakeDialogLinePicker(this, QStringLiteral("None"));
    m_colour = MakeDialogColorPicker(this, QStringLiteral("Same As Box Border"), QStringLiteral("Box"));
    form->addRow(QStringLiteral("Style:"), m_style);
    form->addRow(QStringLiteral("Color:"), m_colour);
    layout->addLayout(form);
    auto* apply = new QGroupBox(QStringLiteral("Apply To"), this);
    auto* grid = new QGridLayout(apply);
    const char* const texts[] = {"Top", "Bottom", "Left", "Right", "Horizontals Inside", "Verticals Inside"};
    // The index gives both the place and the bit: Right is 3, so it lands in row 1, column 1 and
    // is saved as bit 3.
    for (std::size_t i = 0; i < m_sides.size(); ++i) {
        m_sides[i] = new QCheckBox(QString::fromLatin1(texts[i]), apply);
        grid->addWidget(m_sides[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    // The inside lines lie between cells, so a single cell has none; the save skips a disabled
    // box.
    m_sides[4]->setEnabled(severalCells);
    m_sides[5]->setEnabled(severalCells);
    layout->addWidget(apply);
    QDialogButtonBox* buttons = AddCommandButtons(*this, *layout);
    m_setAll = static_cast<QPushButton*>(
        AddEndingButton(*this, *buttons, QStringLiteral("Set All"), m_setAllChosen));
    m_clearAll = static_cast<QPushButton*>(
        AddEndingButton(*this, *buttons, QStringLiteral("Clear All"), m_clearAllChosen));
}

void CCellEdgesDlg::DoDataExchange(CDataExchange& dx)
{
    // Loading sets the line and the colour only; the side boxes start unticked whatever
    // m_edges.sides holds.
    if (!dx.m_bSaveAndValidate) {
        m_style->SetLine(m_edges.style, m_edges.width);
        m_colour->SetColour(static_cast<ColorRef>(m_edges.colour));
        return;
    }
    m_edges.style = m_style->m_style;
    m_edges.width = m_style->m_width;
    m_edges.colour = static_cast<int>(m_colour->GetColour());
    // The mask is rebuilt from zero: Top (bit 0) and Right (bit 3) ticked give 1 + 8 = 9.
    m_edges.sides = 0;
    for (std::size_t i = 0; i < m_sides.size(); ++i)
        if (m_sides[i]->isEnabled() && m_sides[i]->isChecked())
            m_edges.sides |= 1 << i;
    // The sides are stored even for Clear All and Set All, so a caller has to look at m_answer
    // before using them.
    m_answer = m_clearAllChosen ? ECellEdgesAnswer::ClearAll
               : m_setAllChosen ? ECellEdgesAnswer::SetAll
                                : ECellEdgesAnswer::Sides;
}
