/*
 * Binds the view's print, preview and page setup commands, and applies what the page setup dialog
 * hands back. OnPageSetup lets the dialog work on a copy of the current choices and then stores
 * only the parts that differ.
 */
#include "charts/lumtreeview/LumTreeView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/print/BorderPageInfo.h"
#include "charts/print/ChartPrinting.h"
#include "charts/print/PageSetupDialog.h"
#include "charts/print/PrintPreview.h"
#include "document/ProjectDocument.h"
#include "styles/BoxChartViewStyle.h"
#include "styles/ViewList.h"

// The chart views' printing commands.

void CLumTreeView::RegisterPrintCommands()
{
    OnCommand(ChartCmd::FilePrint, [this] { PrintChartView(*this, {}); });
    OnCommand(ChartCmd::FilePrintDirect, [this] { PrintChartView(*this, {true, {}}); });
    OnCommand(ChartCmd::FilePrintPreview, [this] { ShowPrintPreview(*this); });
    OnCommand(ChartCmd::FilePageSetup, [this] { OnPageSetup(); });
}

void CLumTreeView::OnPageSetup()
{
    CBorderPageInfo& setup = PageSetupOf(*this);
    CProjectDocument* document = GetProjectDocument();
    CBoxChartViewStyle& style = BoxStyle();
    SPageSetupChoice choice;
    choice.settings = setup.Settings();
    choice.layoutName = style.GetPageLayoutName();
    choice.document = document;
    // Nothing has been written to the view yet, so leaving here keeps its setup as it was.
    if (!PromptChartPageSetup(choice))
        return;
    bool changed = false;
    if (!(choice.settings == setup.Settings())) {
        setup.Settings() = choice.settings;
        // The old page division was worked out from the previous settings.
        setup.ResetPagination();
        changed = true;
    }
    if (choice.layoutName != style.GetPageLayoutName()) {
        // The view prints with the layout chosen from now on.
        style.SetPageLayoutName(choice.layoutName);
        style.SetChanged(true);
        changed = true;
    }
    // An unchanged choice does not mark the document modified or lay its pages out again.
    if (changed && document != nullptr) {
        document->SetModifiedFlag(true);
        LayOutPageViewsAgain(*document);
    }
    // This comes last so that the preview opens with the new settings, and not a second time from
    // within a preview.
    if (choice.preview && !IsInPrintPreview())
        ShowPrintPreview(*this);
}
