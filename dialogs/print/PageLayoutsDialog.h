#pragma once

#include <QDialog>
#include <QString>

#include "charts/print/BorderPresets.h"
#include "lumtreectrl/LumTreeCtrl.h"

#include <memory>

class CBorderStyle;

class CGridStyle;
class CPrintStyle;
class CPrintStyleList;
class CProjectDocument;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

// "Page Layouts": the document's page layouts, listed by name, with the
// selected one's description, and Edit, New, Copy, Rename, Delete (while
// two or more remain), Import and Export. Every change marks the layout
// and the document modified; a rename goes through the document, which
// also renames the layout in the views that print with it.
class CPrintStylesDlg : public QDialog
{
public:
    CPrintStylesDlg(CProjectDocument& document, CPrintStyleList& layouts, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    QLineEdit* Description() const { return m_description; }
    QPushButton* DeleteButton() const { return m_delete; }
    // The context menu as it would show now (Edit..., Rename, Copy, Delete).
    QMenu* ContextMenu();

    void Refill();
    CPrintStyle* Selected() const;
    void Select(const QString& name);
    void OnNew();
    void OnCopy();
    void OnEdit();
    void OnDelete();
    void OnImport();
    void OnExport();
    // The end of editing an item's label: refused names keep the old one.
    bool OnRename(QListWidgetItem* item, const QString& name);
    // Whether anything was changed while the dialog was open.
    bool AnyChange() const { return m_anyChange; }

private:
    void StoreDescription(CPrintStyle* layout);
    void Changed(CPrintStyle* layout);

    CProjectDocument& m_document; // not owned
    CPrintStyleList& m_layouts;   // not owned
    QString m_selectedName;
    CPrintStyle* m_shown = nullptr; // the layout whose description the edit shows
    bool m_descriptionChanged = false;
    bool m_filling = false;
    bool m_anyChange = false;
    QListWidget* m_list;      // child
    QLineEdit* m_description; // child
    QPushButton* m_delete;    // child
    QMenu* m_menu = nullptr;  // child
};

// "Page Layout": one layout's block as the printed pages frame the chart
// with it (its cells, fonts and border, shown as one box), its switches
// "Every page" (the block on every page) and "Sheet numbers" (a page
// number on every page), its border ("Border...": outline, width, shadow
// and colours as the border presets) and its cells ("Cells...": the box
// cell-layout editor, which says so when it is not available). The
// working layout goes back into the layout on OK.
class CPageLayoutDlg : public QDialog
{
public:
    explicit CPageLayoutDlg(const CPrintStyle& layout, QWidget* parent = nullptr,
                            CProjectDocument* document = nullptr);
    ~CPageLayoutDlg() override;
    // The working layout with the dialog's switches, border and cells.
    void Store(CPrintStyle& layout) const;
    QCheckBox* EveryPage() const { return m_everyPage; }
    QCheckBox* SheetNumbers() const { return m_sheetNumbers; }
    QPushButton* CellsButton() const { return m_cells; }
    // What "Border..." does once the choice is made: the shown box takes it.
    void ApplyBorder(const SBorderPreset& choice);
    // What "Cells..." does: the block's grid goes to the cell-layout editor
    // and, when it gives one back, becomes the working layout's and shows.
    void EditCells();
    const CPrintStyle& Working() const { return *m_working; }
    // The control that shows the block, and its one box.
    const CLumTreeCtrl& Block() const { return *m_block; }
    LumTreeHandle BlockItem() const { return m_blockItem; }

private:
    void ChooseBorder();
    void ShowBlock();

    std::unique_ptr<CPrintStyle> m_working; // owned: the layout being edited
    CProjectDocument* m_document;           // not owned; may be null
    std::unique_ptr<CLumTreeCtrl> m_block;  // owned; its window is a child
    LumTreeHandle m_blockItem = 0;
    QCheckBox* m_everyPage;                 // child
    QCheckBox* m_sheetNumbers;              // child
    QPushButton* m_cells;                   // child
};

// The box cell-layout editor for a page layout's block: edits the grid in
// place and answers whether it changed. Until that editor is built the
// program's own says it is not available and changes nothing; tests
// install theirs.
using BlockCellEditor = bool (*)(CGridStyle& grid, QWidget* parent);
bool EditBlockCells(CGridStyle& grid, QWidget* parent);
void SetBlockCellEditor(BlockCellEditor editor);

// The Border dialog for a page layout's border: edits the border in place
// ("Reset" gives `defaults`) and answers whether it was confirmed. The
// program installs the one Border dialog of the formatting dialogs; without
// one the layout dialog offers its own border choices.
using LayoutBorderEditor = bool (*)(CBorderStyle& border, const CBorderStyle& defaults, QWidget* parent);
void SetLayoutBorderEditor(LayoutBorderEditor editor);

// Renames a layout of the document as its rename operation: refused for
// a blank name or one another layout has; the views that print with the
// layout follow the new name.
bool RenamePageLayout(CProjectDocument& document, CPrintStyle& layout, const QString& name);

// The Page Layout dialog on a working copy of a layout of the document;
// on OK a change goes back into the layout, which with the document is
// marked changed. False when nothing changed.
bool EditPageLayoutCopy(CProjectDocument& document, CPrintStyle& layout);
// The same for the layout of that exact name; false, nothing done, when
// the document has none of that name.
bool EditPageLayoutNamed(CProjectDocument& document, const QString& name);

// Opens "Page Layouts" on the document's layouts (the command File Page Layouts).
void ShowPageLayoutsDialog(CProjectDocument& document);
// Edits one layout of a document with the Page Layout dialog; false on
// Cancel. Tests install their own.
bool EditPageLayout(CPrintStyle& layout, CProjectDocument* document = nullptr);
void SetPageLayoutEditor(bool (*editor)(CPrintStyle& layout));
