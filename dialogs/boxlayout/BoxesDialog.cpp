/*
 * Extends the base box layout dialog with a colour picker for progress and a pair of clipboard
 * buttons, all placed in the base's extra row. Copy and paste both work on the dialog's working
 * grid, and a paste rebuilds the preview and restarts the selection. Whether Paste can be pressed
 * is read from the clipboard when the dialog opens and again after a copy.
 */
#include "dialogs/boxlayout/BoxLayoutDialog.h"

#include "dialogs/controls/ColorPicker.h"
#include "document/GridData.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

// The Boxes form of the box layout: the progress bar's colour, and the
// whole grid copied and pasted as "Grid Data".

CBoxesDlg::CBoxesDlg(QWidget* parent) : CBoxLayoutDlg(parent)
{
    setWindowTitle(QStringLiteral("Boxes"));
    ExtraRow()->addWidget(new QLabel(QStringLiteral("Progress:"), this));
    ExtraRow()->addWidget(AddColourPicker(ProgressColour, QStringLiteral("None")));
    m_copyButton = new QPushButton(QStringLiteral("Copy"), this);
    m_pasteButton = new QPushButton(QStringLiteral("Paste"), this);
    ExtraRow()->addStretch();
    ExtraRow()->addWidget(m_copyButton);
    ExtraRow()->addWidget(m_pasteButton);
    connect(m_copyButton, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(m_pasteButton, &QPushButton::clicked, this, [this] { OnPaste(); });
}

void CBoxesDlg::OnInitDialog()
{
    CBoxLayoutDlg::OnInitDialog();
    m_pasteButton->setEnabled(ClipboardHasGridData());
}

void CBoxesDlg::StoreFieldValues(int cell)
{
    // A cell number without a style skips the progress colour, but the base still gets its turn.
    if (CCellStyle* style = m_grid.GetCell(cell))
        StoreCellProgress(m_values.progress, *style);
    CBoxLayoutDlg::StoreFieldValues(cell);
}

void CBoxesDlg::OnCopy()
{
    CopyGridDataToClipboard(m_grid);
    m_pasteButton->setEnabled(ClipboardHasGridData());
}

void CBoxesDlg::OnPaste()
{
    CGridStyle pasted;
    // The paste fills a local grid first, so a failed one leaves m_grid and the preview untouched.
    if (!PasteGridDataFromClipboard(pasted))
        return;
    m_grid = pasted;
    RebuildPreview();
    const int cell = InitialCell();
    // The preview's SetSelection does not call the selection listener, so the dialog's range and
    // the preview's frame are each set here.
    SelectRange(cell, cell);
    Preview().SetSelection(cell);
}
