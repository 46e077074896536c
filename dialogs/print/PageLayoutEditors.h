#pragma once

class CBorderStyle;
class CGridStyle;
class CPrintStyle;
class CProjectDocument;
class QWidget;

// What the page layout dialogs hand to editors outside them, each a service
// the program installs: the cells of a layout's block, its border, and (for
// tests) the Page Layout dialog itself.

// The box cell-layout editor for a page layout's block: edits the grid in
// place and answers whether it changed. The program installs the box
// layout dialog; until then the stand-in says it is not available and
// changes nothing.
class CBlockCellEditor
{
public:
    virtual ~CBlockCellEditor() = default;
    virtual bool EditCells(CGridStyle& grid, QWidget* parent) = 0;

protected:
    CBlockCellEditor() = default;
    CBlockCellEditor(const CBlockCellEditor&) = default;
    CBlockCellEditor& operator=(const CBlockCellEditor&) = default;
};
CBlockCellEditor& BlockCellEditor();
// Installs an editor (not owned), or the stand-in with nullptr.
[[nodiscard]] CBlockCellEditor* SetBlockCellEditor(CBlockCellEditor* editor);
// Edits a block's cells with the editor in force.
bool EditBlockCells(CGridStyle& grid, QWidget* parent);

// The Border dialog for a page layout's border: edits the border in place
// ("Reset" gives `defaults`) and answers whether it was confirmed. The
// program installs the one Border dialog of the formatting dialogs; until
// then the layout dialog's own border choices (`CBorderChooser`) edit it.
class CLayoutBorderEditor
{
public:
    virtual ~CLayoutBorderEditor() = default;
    virtual bool EditBorder(CBorderStyle& border, const CBorderStyle& defaults, QWidget* parent) = 0;

protected:
    CLayoutBorderEditor() = default;
    CLayoutBorderEditor(const CLayoutBorderEditor&) = default;
    CLayoutBorderEditor& operator=(const CLayoutBorderEditor&) = default;
};
CLayoutBorderEditor& LayoutBorderEditor();
// Installs an editor (not owned), or the layout dialog's own choices with
// nullptr.
[[nodiscard]] CLayoutBorderEditor* SetLayoutBorderEditor(CLayoutBorderEditor* editor);

// Edits one layout of a document (null: of no document) with the Page
// Layout dialog; false on Cancel. Tests install their own answer.
class CPageLayoutEditor
{
public:
    virtual ~CPageLayoutEditor() = default;
    virtual bool EditLayout(CPrintStyle& layout, CProjectDocument* document) = 0;

protected:
    CPageLayoutEditor() = default;
    CPageLayoutEditor(const CPageLayoutEditor&) = default;
    CPageLayoutEditor& operator=(const CPageLayoutEditor&) = default;
};
CPageLayoutEditor& PageLayoutEditor();
// Installs an editor (not owned), or the Page Layout dialog with nullptr.
[[nodiscard]] CPageLayoutEditor* SetPageLayoutEditor(CPageLayoutEditor* editor);
// Edits a layout with the editor in force.
bool EditPageLayout(CPrintStyle& layout, CProjectDocument* document = nullptr);
