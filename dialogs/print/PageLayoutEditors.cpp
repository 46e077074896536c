/*
 * Routes three kinds of page layout editing (block cells, border and whole layout) through
 * services that can be replaced. Each service pairs an interface with a default class defined
 * here. The Edit functions ask the service for its editor on every call, so a newly installed one
 * takes effect at the next edit.
 */
#include "dialogs/print/PageLayoutEditors.h"

#include "charts/print/BorderPresets.h"
#include "charts/print/PrintStyle.h"
#include "dialogs/print/BorderChooser.h"
#include "dialogs/print/PageLayoutsDialog.h"
#include "platform/InstalledService.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/gui/MessageBoxes.h"

namespace {

class CNoBlockCellEditor : public CBlockCellEditor
{
public:
    // Answers false, so the caller treats the grid as unchanged.
    bool EditCells(CGridStyle&, QWidget*) override
    {
        AfxMessageBox(LoadResourceString(StringId::BlockCellsNotAvailable), MB::OK | MB::ICONINFORMATION);
        return false;
    }
};

class CChooserBorderEditor : public CLayoutBorderEditor
{
public:
    // The defaults go unused, as this chooser has no reset. The border is turned into preset
    // choices for the dialog and written back from them only after OK.
    bool EditBorder(CBorderStyle& border, const CBorderStyle&, QWidget* parent) override
    {
        CBorderChooser chooser(GetBorderPreset(border), parent);
        if (chooser.exec() != QDialog::Accepted)
            return false;
        SetBorderPreset(border, chooser.Choice());
        return true;
    }
};

class CDialogPageLayoutEditor : public CPageLayoutEditor
{
public:
    // The dialog edits a copy of its own; the layout is written only by Store, after OK.
    bool EditLayout(CPrintStyle& layout, CProjectDocument* document) override
    {
        CPageLayoutDlg dialog(layout, SafeOwnerWindow(), document);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        dialog.Store(layout);
        return true;
    }
};

CInstalledService<CBlockCellEditor, CNoBlockCellEditor> g_cellEditor;
CInstalledService<CLayoutBorderEditor, CChooserBorderEditor> g_borderEditor;
CInstalledService<CPageLayoutEditor, CDialogPageLayoutEditor> g_layoutEditor;

} // namespace

CBlockCellEditor& BlockCellEditor()
{
    return g_cellEditor.Get();
}

CBlockCellEditor* SetBlockCellEditor(CBlockCellEditor* editor)
{
    return g_cellEditor.Install(editor);
}

bool EditBlockCells(CGridStyle& grid, QWidget* parent)
{
    return BlockCellEditor().EditCells(grid, parent);
}

CLayoutBorderEditor& LayoutBorderEditor()
{
    return g_borderEditor.Get();
}

CLayoutBorderEditor* SetLayoutBorderEditor(CLayoutBorderEditor* editor)
{
    return g_borderEditor.Install(editor);
}

CPageLayoutEditor& PageLayoutEditor()
{
    return g_layoutEditor.Get();
}

CPageLayoutEditor* SetPageLayoutEditor(CPageLayoutEditor* editor)
{
    return g_layoutEditor.Install(editor);
}

bool EditPageLayout(CPrintStyle& layout, CProjectDocument* document)
{
    return PageLayoutEditor().EditLayout(layout, document);
}
